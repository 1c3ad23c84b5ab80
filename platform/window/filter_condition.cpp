// One filter field's text read once into a condition, and the test of a cell against it.
#include <cstdlib>
#include <cstring>

#include "platform/window/filter_condition.h"
#include "platform/window/sjis_text.h"

// Room for a folded field or cell; the field's text beyond it cannot match anyway.
const int FOLD_SIZE = 2 * FILTER_NEEDLE_SIZE;
const char32_t REPLACEMENT = 0xFFFD;

// Half-width katakana U+FF61..U+FF9F as their full-width forms.
static const char16_t FULL_WIDTH_KANA[] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9,
    0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB,
    0x30AD, 0x30AF, 0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1,
    0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5,
    0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9,
    0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C,
};
static_assert(sizeof FULL_WIDTH_KANA / sizeof FULL_WIDTH_KANA[0] == 0xFF9F - 0xFF61 + 1,
              "one full-width form per half-width katakana");

char32_t fold_text_char(char32_t c)
{
    if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;
    else if (c == 0x3000) c = ' ';
    else if (c >= 0xFF61 && c <= 0xFF9F) c = FULL_WIDTH_KANA[c - 0xFF61];
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    return c;
}

// The katakana with the (semi-)voiced mark that half-width text writes as two
// characters, or 0 when base takes no such mark.
static char32_t voiced_kana(char32_t base, bool semi)
{
    bool ha_row = base >= 0x30CF && base <= 0x30DB && (base - 0x30CF) % 3 == 0;
    if (semi) return ha_row ? base + 2 : 0;
    if (ha_row) return base + 1;
    if (base == 0x30A6) return 0x30F4;  // ウ
    bool ka_to = (base >= 0x30AB && base <= 0x30C1 && (base - 0x30AB) % 2 == 0) || base == 0x30C4 ||
                 base == 0x30C6 || base == 0x30C8;
    return ka_to ? base + 1 : 0;
}

// Appends the folded form of c to text; a half-width voiced mark joins the kana before it.
// Returns the new length, or -1 when text is full.
static int append_folded(char32_t *text, int length, char32_t c)
{
    if ((c == 0xFF9E || c == 0xFF9F) && length > 0) {
        char32_t voiced = voiced_kana(text[length - 1], c == 0xFF9F);
        if (voiced) {
            text[length - 1] = voiced;
            return length;
        }
    }
    if (length >= FOLD_SIZE) return -1;
    text[length] = fold_text_char(c);
    return length + 1;
}

// One UTF-8 character at *s; a malformed sequence reads as one replacement character.
static char32_t next_utf8(const unsigned char **s)
{
    const unsigned char *p = *s;
    int extra = p[0] < 0x80 ? 0 : p[0] >= 0xC2 && p[0] < 0xE0 ? 1 : p[0] >= 0xE0 && p[0] < 0xF0 ? 2
              : p[0] >= 0xF0 && p[0] < 0xF5 ? 3 : -1;
    *s = p + 1;
    if (extra < 0) return REPLACEMENT;
    char32_t c = extra ? p[0] & (0x3F >> extra) : p[0];
    for (int i = 1; i <= extra; i++) {
        if ((p[i] & 0xC0) != 0x80) return REPLACEMENT;
        c = c << 6 | (p[i] & 0x3F);
    }
    *s = p + 1 + extra;
    return c;
}

// The folded characters of a UTF-8 text; -1 when they do not fit.
static int fold_utf8(const char *utf8, char32_t *text)
{
    const unsigned char *s = reinterpret_cast<const unsigned char *>(utf8);
    int length = 0;
    while (*s && length >= 0) length = append_folded(text, length, next_utf8(&s));
    return length;
}

// The field's folded characters, blanks at either end left out; -1 when too long.
static int fold_field(const char *field, char32_t *text)
{
    int length = fold_utf8(field, text);
    if (length < 0) return -1;
    int start = 0;
    while (start < length && (text[start] == ' ' || text[start] == '\t')) start++;
    while (length > start && (text[length - 1] == ' ' || text[length - 1] == '\t')) length--;
    memmove(text, text + start, (length - start) * sizeof text[0]);
    return length - start;
}

// A decimal number, sign and digits with an optional fraction, as all of [from, to).
static bool read_number(const char32_t *from, const char32_t *to, double *value)
{
    while (from < to && *from == ' ') from++;
    char ascii[FOLD_SIZE + 1];
    int n = 0;
    int digits = 0;
    int points = 0;
    for (const char32_t *p = from; p < to; p++) {
        bool sign = (*p == '-' || *p == '+') && p == from;
        bool digit = *p >= '0' && *p <= '9';
        if (!sign && !digit && *p != '.') return false;
        if (*p == '.' && ++points > 1) return false;
        digits += digit;
        ascii[n++] = static_cast<char>(*p);
    }
    if (digits == 0) return false;
    ascii[n] = '\0';
    *value = atof(ascii);
    return true;
}

static FilterKind parse_number_condition(FilterCondition *condition, const char32_t *text, int length)
{
    const char32_t *end = text + length;
    for (const char32_t *p = text; p + 1 < end; p++) {
        if (p[0] != '.' || p[1] != '.') continue;
        double a, b;
        if (!read_number(text, p, &a) || !read_number(p + 2, end, &b)) return FILTER_INVALID;
        condition->op = FILTER_BETWEEN;
        condition->low = a < b ? a : b;  // 20..10 means the same range as 10..20
        condition->high = a < b ? b : a;
        return FILTER_NUMBER;
    }
    FilterOp op = FILTER_EQUAL;
    int skip = 0;
    if (length >= 2 && text[0] == '>' && text[1] == '=') op = FILTER_AT_LEAST, skip = 2;
    else if (length >= 2 && text[0] == '<' && text[1] == '=') op = FILTER_AT_MOST, skip = 2;
    else if (length >= 1 && text[0] == '>') op = FILTER_GREATER, skip = 1;
    else if (length >= 1 && text[0] == '<') op = FILTER_LESS, skip = 1;
    else if (length >= 1 && text[0] == '=') skip = 1;
    if (!read_number(text + skip, end, &condition->low)) return FILTER_INVALID;
    condition->op = op;
    return FILTER_NUMBER;
}

FilterKind parse_filter_condition(FilterCondition *condition, const char *field, FilterColumnType type)
{
    memset(condition, 0, sizeof *condition);
    char32_t text[FOLD_SIZE];
    int length = fold_field(field ? field : "", text);
    if (length == 0) return condition->kind = FILTER_NONE;
    if (type == FILTER_COLUMN_NUMBER)
        return condition->kind = length < 0 ? FILTER_INVALID : parse_number_condition(condition, text, length);
    condition->needle_length = length > 0 && length <= FILTER_NEEDLE_SIZE ? length : -1;
    if (condition->needle_length > 0) memcpy(condition->needle, text, length * sizeof text[0]);
    return condition->kind = FILTER_TEXT;
}

// Powers of ten up to the most decimals a short mantissa can have; all exact.
static const double POWERS_OF_TEN[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// Digits whose integer a double holds exactly.
const int EXACT_DIGITS = 15;

double read_cell_number(const char *cell)
{
    // Plain figures as the list writes them: the integer of their digits is exact and
    // so is the power of ten, so one correctly rounded division gives atof's double.
    const char *p = cell;
    bool negative = *p == '-';
    if (negative) p++;
    unsigned long long mantissa = 0;
    int digits = 0;
    int decimals = 0;
    for (; *p >= '0' && *p <= '9'; p++, digits++) mantissa = mantissa * 10 + (*p - '0');
    if (*p == '.')
        for (p++; *p >= '0' && *p <= '9'; p++, digits++, decimals++) mantissa = mantissa * 10 + (*p - '0');
    bool plain = digits > 0 && digits <= EXACT_DIGITS && *p != 'e' && *p != 'E' && *p != 'x' && *p != 'X';
    if (!plain) return atof(cell);
    double value = static_cast<double>(mantissa) / POWERS_OF_TEN[decimals];
    return negative ? -value : value;
}

static bool number_matches(const FilterCondition *condition, const char *cell)
{
    if (!cell[0]) return false;  // a period the company lacks is not a zero
    double v = read_cell_number(cell);
    switch (condition->op) {
    case FILTER_EQUAL: return v == condition->low;
    case FILTER_LESS: return v < condition->low;
    case FILTER_AT_MOST: return v <= condition->low;
    case FILTER_GREATER: return v > condition->low;
    case FILTER_AT_LEAST: return v >= condition->low;
    case FILTER_BETWEEN: return v >= condition->low && v <= condition->high;
    }
    return false;
}

// The cell's folded characters, read as CP932: a byte that starts no character
// reads as a replacement character (sjis_to_utf8 marks it so).
static int fold_cell(const char *cell, char32_t *text)
{
    char utf8[UTF8_TEXT_SIZE];
    sjis_to_utf8(cell, utf8, sizeof utf8);
    int length = fold_utf8(utf8, text);
    return length < 0 ? FOLD_SIZE : length;
}

static bool text_matches(const FilterCondition *condition, const char *cell)
{
    int n = condition->needle_length;
    if (n < 0) return false;
    char32_t text[FOLD_SIZE];
    int length = fold_cell(cell, text);
    for (int at = 0; at + n <= length; at++)
        if (memcmp(text + at, condition->needle, n * sizeof text[0]) == 0) return true;
    return false;
}

bool filter_cell_matches(const FilterCondition *condition, const char *cell)
{
    switch (condition->kind) {
    case FILTER_NUMBER: return number_matches(condition, cell);
    case FILTER_TEXT: return text_matches(condition, cell);
    default: return true;
    }
}
