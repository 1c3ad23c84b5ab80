// Reading a real number from outside text exactly as atof does, faster.
#ifndef ZELM_REAL_TEXT_H
#define ZELM_REAL_TEXT_H

#include <cstddef>

// The atof reading of text (leading white space, an optional sign, the
// longest decimal or hexadecimal number, inf or nan; 0 when there is none),
// the same double bit for bit.
double read_real(const char *text);

// The same for text whose NUL is length bytes on (a NUL before it ends the number too).
double read_real(const char *text, size_t length);

#endif
