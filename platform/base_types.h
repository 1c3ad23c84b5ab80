// The integer type, the 32-bit word and the truth values both platform layers are spelt in.
#ifndef ZELM_BASE_TYPES_H
#define ZELM_BASE_TYPES_H

#include <cstdint>

typedef int BOOL;
typedef uint32_t DWORD;

const BOOL TRUE = 1;
const BOOL FALSE = 0;

#endif
