// Reading a decimal integer from outside text without overflow.
#ifndef ZELM_INT_TEXT_H
#define ZELM_INT_TEXT_H

#include <cerrno>
#include <climits>
#include <cstdlib>

// The atoi reading (leading white space, an optional sign, digits up to the
// first other byte; none give 0), but a value past the int range stops at
// INT_MIN or INT_MAX: atoi would wrap it, and range checks after it would
// see a small number where the text held a huge one.
inline int read_int(const char *text)
{
    int saved = errno;
    long value = strtol(text, nullptr, 10);
    errno = saved;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

#endif
