# One Debian package per edition, zelm-independent and zelm-consolidated; their
# files never overlap, so both install side by side, and each stands alone.
# The runtime libraries come from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelm-${ZELM_EDITION})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "zelm developers <zelm@example.org>")
set(CPACK_DEBIAN_PACKAGE_SOURCE zelm)
# The summary stays short enough for a one-line list of packages; no line of
# the long description is longer than 80 columns.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "fiscal-year results of listed companies, ${ZELM_EDITION} edition")
set(CPACK_PACKAGE_DESCRIPTION
    "Fetches the fiscal-year results of listed companies from the profile\n\
pages of a financial portal into a Shift_JIS block file, prints the file\n\
and browses it in a sortable, filterable list window.\n\
This is the ${ZELM_EDITION} edition: its commands are ${ZELM_BIN_PREFIX}_fetch,\n\
${ZELM_BIN_PREFIX}_dump and ${ZELM_BIN_PREFIX}_grid, and its block file is ${ZELM_BLOCK_FILE}.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# strip keeps the compilers' notes in .comment; Debian's own tools drop them.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip_comments.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET zelm_grid)
  # Qt loads its platform plugins at run time, out of dpkg-shlibdeps' sight.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  # A refusal of the viewer's launcher started from the desktop is shown by
  # the first of these dialogs that is installed.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
      "fonts-ipafont-gothic | fonts-noto-cjk, zenity | kdialog | x11-utils")
endif()
include(CPack)
