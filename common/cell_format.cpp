// One period's value of one field as the text that the file and the list show.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/cell_format.h"
#include "common/sjis_cut.h"

// Copies text cut to size - 1 bytes, as snprintf cuts; returns the kept length.
static size_t store_cut(char *out, size_t size, const char *text, size_t length)
{
    size_t kept = length < size ? length : size - 1;
    memcpy(out, text, kept);
    out[kept] = '\0';
    return kept;
}

// Ends the text that the standard conversion wrote at out; returns its length.
static size_t end_text(char *out, char *end)
{
    *end = '\0';
    return static_cast<size_t>(end - out);
}

// Most figures are whole or short decimals of at most 15 digits: their text is
// the integer nearest value * 10^decimals with a point put in, once that integer
// is known to be the right one. false when that is not sure (a tie, a value too
// large, NaN, an infinity); the text goes into out of at least SCALED_TEXT_SIZE
// bytes, unterminated.
static const double SCALES[] = {1.0, 10.0, 100.0};
// Integers of at most 15 digits: scaled, they and their halves are exact.
const double LARGEST_SCALED = 1e15;
// Its text: a sign, 15 digits and a point, and the bytes that writing
// eight digits at a time puts past them.
const size_t SCALED_TEXT_SIZE = 32;

static const char DIGIT_PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Each puts its digits at at and returns the end.
static char *put_digit(char *at, unsigned digit)
{
    *at = static_cast<char>('0' + digit);
    return at + 1;
}

static char *put_pair(char *at, unsigned pair)
{
    memcpy(at, DIGIT_PAIRS + 2 * pair, 2);
    return at + 2;
}

const uint64_t EIGHT_DIGITS = 100000000;

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// The eight decimal digits of value (under 10^8), leading zeros included,
// one to a byte, the first in the lowest: a few multiplications instead of a
// division per digit pair. The halves' quotients by 100, then the pairs' by
// 10, are each worked out side by side within one word.
static uint64_t eight_digits(uint32_t value)
{
    uint64_t halves = value / 10000 | static_cast<uint64_t>(value % 10000) << 32;
    uint64_t hundreds = (halves * 10486 >> 20) & 0x0000007F0000007FULL;
    uint64_t pairs = hundreds | (halves - hundreds * 100) << 16;
    uint64_t tens = (pairs * 103 >> 10) & 0x000F000F000F000FULL;
    return tens | (pairs - tens * 10) << 8;
}

// value's digits (under 10^8), at least one; eight bytes are written whatever
// the count. With all, its leading zeros too.
static char *put_eight(char *at, uint32_t value, bool all)
{
    uint64_t digits = eight_digits(value);
    int zeros = all ? 0 : digits ? __builtin_ctzll(digits) / 8 : 7;
    uint64_t text = (digits + 0x3030303030303030ULL) >> (8 * zeros);
    memcpy(at, &text, 8);
    return at + 8 - zeros;
}

// Digits of a value under 10^16.
static char *put_whole(char *at, uint64_t value)
{
    if (value < EIGHT_DIGITS) return put_eight(at, static_cast<uint32_t>(value), false);
    at = put_eight(at, static_cast<uint32_t>(value / EIGHT_DIGITS), false);
    return put_eight(at, static_cast<uint32_t>(value % EIGHT_DIGITS), true);
}
#else
// Digits of a value under 10^16, worked out from the right a pair at a time.
static char *put_whole(char *at, uint64_t value)
{
    char digits[16];
    char *start = digits + sizeof digits;
    for (; value >= 100; value /= 100) memcpy(start -= 2, DIGIT_PAIRS + 2 * (value % 100), 2);
    if (value >= 10)
        memcpy(start -= 2, DIGIT_PAIRS + 2 * value, 2);
    else
        *--start = static_cast<char>('0' + value);
    size_t count = static_cast<size_t>(digits + sizeof digits - start);
    memcpy(at, start, count);
    return at + count;
}
#endif

static bool scaled_fixed(char *out, size_t *length, double value, int decimals)
{
    double scale = SCALES[decimals];
    double scaled = value * scale;
    if (!(scaled > -LARGEST_SCALED && scaled < LARGEST_SCALED)) return false;
    // A candidate (nearbyint saves and restores the floating-point state: slow).
    double nearest = static_cast<double>(static_cast<int64_t>(scaled + (scaled < 0 ? -0.5 : 0.5)));
    // Rounding keeps order and every k + 1/2 here is a double, so the rounded
    // product lies less than a half from nearest only when the exact one does:
    // then nearest is what printf rounds the exact value to, and no tie.
    if (!(std::fabs(scaled - nearest) < 0.5)) return false;
    uint64_t whole = static_cast<uint64_t>(std::fabs(nearest));
    unsigned fraction = 0;
    // Constant divisors: a division by the scale itself is slow.
    if (decimals == 2) {
        fraction = static_cast<unsigned>(whole % 100);
        whole /= 100;
    } else if (decimals == 1) {
        fraction = static_cast<unsigned>(whole % 10);
        whole /= 10;
    }
    char *at = out;
    if (std::signbit(value)) *at++ = '-';  // as printf: -0.4 is "-0", -0.001 "-0.00"
    at = put_whole(at, whole);
    if (decimals > 0) {
        *at++ = '.';
        at = decimals == 2 ? put_pair(at, fraction) : put_digit(at, fraction);
    }
    *length = static_cast<size_t>(at - out);
    return true;
}

// printf's "%.Nf" byte for byte (NaN, infinities and -0 included): the scaled
// integer where it is sure, else the standard conversion. Both fail rather
// than cut, so a text too long for out is made whole and then cut.
static size_t format_fixed(char *out, size_t size, double value, int decimals)
{
    size_t length = 0;
    if (size > SCALED_TEXT_SIZE && scaled_fixed(out, &length, value, decimals)) return end_text(out, out + length);
    char whole[FORMATTED_CELL_SIZE];
    if (scaled_fixed(whole, &length, value, decimals)) return store_cut(out, size, whole, length);
    std::to_chars_result direct = std::to_chars(out, out + size - 1, value, std::chars_format::fixed, decimals);
    if (direct.ec == std::errc()) return end_text(out, direct.ptr);
    std::to_chars_result result = std::to_chars(whole, whole + sizeof whole, value, std::chars_format::fixed, decimals);
    return store_cut(out, size, whole, static_cast<size_t>(result.ptr - whole));
}

// "%i" of each value, joined by '/' ("%i/%i/%i" of a date), cut like snprintf.
static size_t format_ints(char *out, size_t size, const int *values, int count)
{
    char whole[3 * 12];
    char *at = whole;
    for (int k = 0; k < count; k++) {
        if (k > 0) *at++ = '/';
        at = std::to_chars(at, whole + sizeof whole, values[k]).ptr;
    }
    return store_cut(out, size, whole, static_cast<size_t>(at - whole));
}

// "%i/%i" (year, month) or "%i/%i/%i" (and the day) of the row's date.
static size_t format_date(char *out, size_t size, const SettlementRecord *record, RecordField field,
                          int count)
{
    const struct tm *date = field == FIELD_PERIOD_END ? &record->period_end : &record->announced;
    int parts[3] = {date->tm_year + 1900, date->tm_mon + 1, date->tm_mday};
    return format_ints(out, size, parts, count);
}

size_t format_cell(char *out, size_t size, const SettlementRecord *record, const BlockRow *row)
{
    if (size == 0) return 0;
    const double *value = record_double(record, row->field);
    double number = value ? *value : 0.0;
    switch (row->format) {
    case CELL_YEAR_MONTH: return format_date(out, size, record, row->field, 2);
    case CELL_YEAR_MONTH_DAY: return format_date(out, size, record, row->field, 3);
    case CELL_INT: return format_ints(out, size, &record->months, 1);
    case CELL_FIXED0: return format_fixed(out, size, number, 0);
    case CELL_FIXED1: return format_fixed(out, size, number, 1);
    case CELL_FIXED2: return format_fixed(out, size, number, 2);
    case CELL_TEXT:
        copy_sjis_cut(out, size, record->dividend_note ? record->dividend_note : "");
        return strlen(out);
    }
    return 0;
}
