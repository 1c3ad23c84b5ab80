// Decimal text of numbers exactly as printf's "%i" and "%.Nf" give it, fast.
#ifndef ZELM_DECIMAL_TEXT_H
#define ZELM_DECIMAL_TEXT_H

#include <cstddef>

// Fixed-point decimals the fast path handles; the cell formats use 0 to 2.
const int MAX_FAST_DECIMALS = 2;

// Writes what snprintf(out, size, "%.*f", decimals, value) writes, byte for
// byte, and returns what it returns: the full length, even when out is cut.
int format_fixed(char *out, size_t size, double value, int decimals);

// Writes what snprintf(out, size, "%i", value) writes and returns its result.
int format_int(char *out, size_t size, int value);

#endif
