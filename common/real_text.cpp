// Reading a real number from outside text exactly as atof does, faster.
#include <charconv>
#include <cstdint>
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

// Powers of ten a double holds exactly.
static const double EXACT_TENS[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
const int MOST_SHORT_DIGITS = 15;

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
const uint64_t ZEROS = 0x3030303030303030ULL;  // eight '0's

// Whether the eight bytes of word are all digits, and their value if so:
// three multiplications instead of eight dependent steps. The first byte of
// the text is the lowest of the word.
static bool word_digits(uint64_t word, uint64_t *value)
{
    const uint64_t HIGH_HALVES = 0xF0F0F0F0F0F0F0F0ULL;
    // A digit's high half is 3, and adding 6 leaves it 3 (no carry leaves a byte).
    if ((word & HIGH_HALVES) != ZEROS || ((word + 0x0606060606060606ULL) & HIGH_HALVES) != ZEROS) return false;
    word -= ZEROS;
    word = word * 10 + (word >> 8);  // every other byte: a pair of digits
    const uint64_t PAIRS = 0x000000FF000000FFULL;
    *value = ((word & PAIRS) * (100 + (1000000ULL << 32)) + ((word >> 16) & PAIRS) * (1 + (10000ULL << 32))) >> 32;
    return true;
}

// The first eight digits of an amount, which most cells are.
static bool eight_digits(const char *at, uint64_t *value)
{
    uint64_t word;
    memcpy(&word, at, 8);
    return word_digits(word, value);
}

// The last count (1 to 7) bytes before end as digits, the eight bytes before
// end read at once: those before them, read already, count as '0's.
static bool last_digits(const char *end, int count, uint64_t *value)
{
    uint64_t word;
    memcpy(&word, end - 8, 8);
    uint64_t read = (1ULL << (8 * (8 - count))) - 1;
    return word_digits((word & ~read) | (ZEROS & read), value);
}
#else
static bool eight_digits(const char *, uint64_t *)
{
    return false;
}

static bool last_digits(const char *, int, uint64_t *)
{
    return false;
}
#endif

static const uint64_t WHOLE_TENS[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// A whole text that is a plain decimal of at most 15 digits, as nearly every
// figure of a block file is: its digits and its power of ten are exact
// doubles, so their one correctly rounded quotient is the correctly rounded
// value, which is atof's. false for anything else.
static bool short_decimal(const char *text, const char *end, double *value)
{
    const char *at = text < end && *text == '-' ? text + 1 : text;
    uint64_t digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    if (end - at >= 8 && eight_digits(at, &digits)) {
        count = 8;
        at += 8;
        // An amount's other digits, up to 15 in all, at once too.
        int rest = static_cast<int>(end - at);
        uint64_t last;
        if (rest > 0 && rest <= MOST_SHORT_DIGITS - 8 && last_digits(end, rest, &last)) {
            digits = digits * WHOLE_TENS[rest] + last;
            count += rest;
            at = end;
        }
    }
    for (; at < end; at++) {
        if (*at >= '0' && *at <= '9') {
            if (++count > MOST_SHORT_DIGITS) return false;
            digits = digits * 10 + static_cast<uint64_t>(*at - '0');
            decimals += point;
        } else if (*at == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0) return false;
    double magnitude = static_cast<double>(digits);
    if (decimals > 0) magnitude /= EXACT_TENS[decimals];  // a whole amount, most of them, needs no division
    *value = *text == '-' ? -magnitude : magnitude;
    return true;
}

double read_real(const char *text, size_t length)
{
    const char *end = text + length;
    double quick;
    if (short_decimal(text, end, &quick)) return quick;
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
