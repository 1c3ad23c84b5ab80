# Checks ZELM_PORTAL_HOST, which is pasted into every page URL: only a host
# name and an optional port from 1 to 65535 pass. Run alone with cmake -P to
# try a value without configuring the tree.
if(NOT ZELM_PORTAL_HOST MATCHES "^[A-Za-z0-9.-]+(:[0-9]+)?$")
  message(FATAL_ERROR "ZELM_PORTAL_HOST '${ZELM_PORTAL_HOST}': only letters, digits, '-', '.' "
                      "and an optional ':port' may form the portal host")
endif()
string(REGEX REPLACE ":.*$" "" zelm_portal_name "${ZELM_PORTAL_HOST}")
string(LENGTH "${zelm_portal_name}" zelm_portal_name_length)
set(zelm_portal_port_ok TRUE)
if(ZELM_PORTAL_HOST MATCHES ":([0-9]+)$")
  set(zelm_portal_port "${CMAKE_MATCH_1}")
  string(LENGTH "${zelm_portal_port}" zelm_portal_port_length)
  # Length first: a long run of digits would overflow the number comparison.
  if(zelm_portal_port_length GREATER 5 OR zelm_portal_port GREATER 65535 OR zelm_portal_port LESS 1)
    set(zelm_portal_port_ok FALSE)
  endif()
endif()
if(zelm_portal_name_length GREATER 253 OR NOT zelm_portal_port_ok)
  message(FATAL_ERROR "ZELM_PORTAL_HOST '${ZELM_PORTAL_HOST}': a host name has at most 253 "
                      "characters and a port is a number from 1 to 65535")
endif()
