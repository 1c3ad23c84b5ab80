// Reading a real number from outside text exactly as atof does, faster.
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "common/real_text.h"

// Whether from_chars reads text as atof does: it does for a number that
// begins at once with a digit or a point, after at most a minus. It takes no
// leading blank and no '+', reads "0x1p3" as 0 and has its own inf and nan,
// so anything else goes to the C library.
static bool plain_start(const char *text, const char *end)
{
    const char *at = text < end && *text == '-' ? text + 1 : text;
    if (at == end) return false;
    if (*at == '.') return true;
    if (*at < '0' || *at > '9') return false;
    return !(*at == '0' && at + 1 < end && (at[1] == 'x' || at[1] == 'X'));
}

double read_real(const char *text, size_t length)
{
    const char *end = text + length;
    if (plain_start(text, end)) {
        double value;
        // A value out of range is left unread: strtod says what it becomes.
        if (std::from_chars(text, end, value).ec == std::errc()) return value;
    }
    return strtod(text, nullptr);
}

double read_real(const char *text)
{
    return read_real(text, strlen(text));
}
