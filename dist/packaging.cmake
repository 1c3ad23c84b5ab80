# One Debian package per edition, zelm-independent and zelm-consolidated; their
# files never overlap, so both install side by side, and each stands alone.
# The runtime libraries come from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelm-${ZELM_EDITION})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "zelm developers <zelm@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "results of listed companies, ${ZELM_EDITION} statements (${ZELM_BIN_PREFIX}_* commands)")
set(CPACK_PACKAGE_DESCRIPTION
    "Fetches the fiscal-year results of listed companies from a portal's profile pages\n\
into a Shift_JIS block file, prints it and browses it in a sortable list.\n\
This is the ${ZELM_EDITION} edition: its commands are ${ZELM_BIN_PREFIX}_fetch,\n\
${ZELM_BIN_PREFIX}_dump and ${ZELM_BIN_PREFIX}_grid, and its block file is ${ZELM_BLOCK_FILE}.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET zelm_grid)
  # Qt loads its platform plugins at run time, out of dpkg-shlibdeps' sight.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic | fonts-noto-cjk")
endif()
include(CPack)
