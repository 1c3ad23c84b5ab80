// The address of a company's profile page on the portal.
#include <cstdio>

#include "fetch/profile_url.h"

void format_profile_url(char *url, int code)
{
    snprintf(url, PROFILE_URL_SIZE, "http://%s%s%4i.html", PORTAL_HOST, PROFILE_PATH, code);
}
