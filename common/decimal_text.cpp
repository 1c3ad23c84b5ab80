// Decimal text of numbers exactly as printf's "%i" and "%.Nf" give it, fast.
//
// A finite double is mant * 2^exp exactly. For up to two decimals,
// mant * 10^decimals stays below 2^60, so the value scaled by 10^decimals is
// an exact integer shifted by exp, and rounding it to the nearest integer
// (ties to even, as the C library rounds the exact binary value) is one
// shift and one comparison. Only values too large for 64 bits, NaN and
// infinities go to snprintf.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "common/decimal_text.h"

static const uint64_t POWERS_OF_TEN[MAX_FAST_DECIMALS + 1] = {1, 10, 100};

// Scaled magnitudes below 2^63 leave the shift room; larger ones are rare.
const uint64_t FAST_LIMIT = uint64_t(1) << 63;

static const char DIGIT_PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the digits of value ending just before end; returns the first digit.
static char *write_digits(char *end, uint64_t value)
{
    while (value >= 100) {
        unsigned pair = static_cast<unsigned>(value % 100) * 2;
        value /= 100;
        *--end = DIGIT_PAIRS[pair + 1];
        *--end = DIGIT_PAIRS[pair];
    }
    if (value >= 10) {
        unsigned pair = static_cast<unsigned>(value) * 2;
        *--end = DIGIT_PAIRS[pair + 1];
        *--end = DIGIT_PAIRS[pair];
    } else {
        *--end = static_cast<char>('0' + value);
    }
    return end;
}

// Copies text like snprintf stores it: cut to size - 1 bytes, always a NUL.
static int store_text(char *out, size_t size, const char *text, size_t length)
{
    if (size > 0) {
        size_t kept = length < size ? length : size - 1;
        memcpy(out, text, kept);
        out[kept] = '\0';
    }
    return static_cast<int>(length);
}

// Rounds |value| * 10^decimals to the nearest integer, ties to even.
// False when the result might not fit below FAST_LIMIT.
static bool scaled_magnitude(uint64_t bits, int decimals, uint64_t *scaled)
{
    int biased = static_cast<int>((bits >> 52) & 0x7FF);
    uint64_t mant = bits & ((uint64_t(1) << 52) - 1);
    int exp;
    if (biased == 0) {
        exp = -1074;  // subnormal
    } else {
        mant |= uint64_t(1) << 52;
        exp = biased - 1075;
    }
    uint64_t n = mant * POWERS_OF_TEN[decimals];  // below 2^60
    if (exp >= 0) {
        if (exp >= 63 || n > (FAST_LIMIT - 1) >> exp) return false;
        *scaled = n << exp;
        return true;
    }
    int shift = -exp;
    if (shift >= 62) {  // n < 2^60 is below half of 2^shift: rounds to 0
        *scaled = 0;
        return true;
    }
    uint64_t whole = n >> shift;
    uint64_t rest = n & ((uint64_t(1) << shift) - 1);
    uint64_t half = uint64_t(1) << (shift - 1);
    if (rest > half || (rest == half && (whole & 1))) whole++;
    *scaled = whole;
    return true;
}

int format_fixed(char *out, size_t size, double value, int decimals)
{
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    uint64_t scaled;
    bool finite = ((bits >> 52) & 0x7FF) != 0x7FF;
    if (decimals < 0 || decimals > MAX_FAST_DECIMALS || !finite ||
        !scaled_magnitude(bits, decimals, &scaled))
        return snprintf(out, size, "%.*f", decimals, value);

    char text[32];
    char *end = text + sizeof text;
    char *at = end;
    if (decimals > 0) {
        uint64_t unit = POWERS_OF_TEN[decimals];
        uint64_t fraction = scaled % unit;
        scaled /= unit;
        for (int d = 0; d < decimals; d++) {
            *--at = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        *--at = '.';
    }
    at = write_digits(at, scaled);
    // printf keeps the sign of a negative value that rounds to zero: "-0".
    if (bits >> 63) *--at = '-';
    return store_text(out, size, at, static_cast<size_t>(end - at));
}

int format_int(char *out, size_t size, int value)
{
    char text[16];
    char *end = text + sizeof text;
    int64_t wide = value;  // INT_MIN has no int magnitude
    uint64_t magnitude = static_cast<uint64_t>(wide < 0 ? -wide : wide);
    char *at = write_digits(end, magnitude);
    if (value < 0) *--at = '-';
    return store_text(out, size, at, static_cast<size_t>(end - at));
}
