// The address of a company's profile page on the portal.
#ifndef ZELM_PROFILE_URL_H
#define ZELM_PROFILE_URL_H

#include <cstddef>

#include "common/edition.h"

#ifndef ZELM_PORTAL_HOST
#error "ZELM_PORTAL_HOST is set by the build (CMake cache variable of the same name)"
#endif

// The host and optional port of the portal's profile pages, fixed at build time.
static const char PORTAL_HOST[] = ZELM_PORTAL_HOST;

// "http://", the host, the edition's path, any int's digits and ".html": the
// buffer is sized for the host the build was given, so no URL is ever cut.
const size_t PROFILE_URL_SIZE =
    (sizeof "http://" - 1) + (sizeof PORTAL_HOST - 1) + (sizeof PROFILE_PATH - 1) + 11 + sizeof ".html";

// Writes the URL of code's profile page into url (PROFILE_URL_SIZE bytes).
void format_profile_url(char *url, int code);

#endif
