// Fuzz target: the fast %i and %.Nf formatting against the C library's own.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/decimal_text.h"

// Input: 8 bytes of a double, 4 of an int, one byte for the decimals and
// one for the output buffer's size (cut buffers must match snprintf too).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 14) return 0;
    double value;
    int number;
    memcpy(&value, data, sizeof value);
    memcpy(&number, data + 8, sizeof number);
    int decimals = data[12] % (MAX_FAST_DECIMALS + 1);
    size_t out_size = data[13] % 48;

    char fast[48], slow[48];
    memset(fast, 0x55, sizeof fast);
    memset(slow, 0x55, sizeof slow);
    int fast_length = format_fixed(fast, out_size, value, decimals);
    int slow_length = snprintf(slow, out_size, "%.*f", decimals, value);
    if (fast_length != slow_length || memcmp(fast, slow, sizeof fast) != 0) abort();

    memset(fast, 0x55, sizeof fast);
    memset(slow, 0x55, sizeof slow);
    fast_length = format_int(fast, out_size, number);
    slow_length = snprintf(slow, out_size, "%i", number);
    if (fast_length != slow_length || memcmp(fast, slow, sizeof fast) != 0) abort();
    return 0;
}
