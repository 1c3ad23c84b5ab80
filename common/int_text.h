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
    // Up to nine digits at the very start and no more: what the files hold,
    // read without the library (no blank, no sign, no overflow to mind).
    int digits = 0;
    int count = 0;
    for (; count < 9 && text[count] >= '0' && text[count] <= '9'; count++) digits = digits * 10 + (text[count] - '0');
    if (count > 0 && !(text[count] >= '0' && text[count] <= '9')) return digits;
    int saved = errno;
    long value = strtol(text, nullptr, 10);
    errno = saved;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

#endif
