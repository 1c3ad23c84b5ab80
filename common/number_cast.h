// Truncation of a parsed real number to int that cannot overflow.
#ifndef ZELM_NUMBER_CAST_H
#define ZELM_NUMBER_CAST_H

#include <climits>

// Toward zero like a C cast, but out-of-range values stop at the int limits and
// NaN gives 0: a cast of those would be undefined behaviour.
inline int double_to_int(double value)
{
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return INT_MAX;
    if (value <= -2147483648.0) return INT_MIN;
    return static_cast<int>(value);
}

#endif
