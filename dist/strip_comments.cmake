# Run by cpack before it packs: drops the .comment section of every installed
# program, as dh_strip does.
find_program(objcopy NAMES objcopy REQUIRED)
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/lib/zelm/*")
if(NOT programs)
  message(FATAL_ERROR "strip_comments: no program under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program ${programs})
  execute_process(COMMAND ${objcopy} --remove-section=.comment ${program} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "strip_comments: objcopy failed on ${program}")
  endif()
endforeach()
