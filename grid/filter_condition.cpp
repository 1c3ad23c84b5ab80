// One filter field's text read once into a condition, and the test of a cell against it.
#include <cstdlib>
#include <cstring>

#include "grid/filter_condition.h"
#include "grid/text_fold.h"
#include "platform/window/qt_text.h"

// The folded field's bytes, blanks at either end left out; -1 when they do not fit.
static int fold_field(const char *field, char *text, int size)
{
    QByteArray folded = fold_text(QString::fromUtf8(field)).toUtf8();
    int start = 0, length = static_cast<int>(folded.size());
    while (start < length && (folded[start] == ' ' || folded[start] == '\t')) start++;
    while (length > start && (folded[length - 1] == ' ' || folded[length - 1] == '\t')) length--;
    if (length - start >= size) return -1;
    memcpy(text, folded.constData() + start, static_cast<size_t>(length - start));
    text[length - start] = '\0';
    return length - start;
}

// A decimal number, sign and digits with an optional fraction, as all of [from, to).
static bool read_number(const char *from, const char *to, double *value)
{
    while (from < to && *from == ' ') from++;
    char ascii[FILTER_NEEDLE_SIZE];
    int n = 0;
    int digits = 0;
    int points = 0;
    for (const char *p = from; p < to; p++) {
        bool sign = (*p == '-' || *p == '+') && p == from;
        bool digit = *p >= '0' && *p <= '9';
        if (!sign && !digit && *p != '.') return false;
        if (*p == '.' && ++points > 1) return false;
        digits += digit;
        ascii[n++] = *p;
    }
    if (digits == 0) return false;
    ascii[n] = '\0';
    *value = atof(ascii);
    return true;
}

static FilterKind parse_number_condition(FilterCondition *condition, const char *text, int length)
{
    const char *end = text + length;
    for (const char *p = text; p + 1 < end; p++) {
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
    char text[FILTER_NEEDLE_SIZE];
    int length = fold_field(field ? field : "", text, sizeof text);
    if (length == 0) return condition->kind = FILTER_NONE;
    if (type == FILTER_COLUMN_NUMBER)
        return condition->kind = length < 0 ? FILTER_INVALID : parse_number_condition(condition, text, length);
    condition->needle_length = length;
    if (length > 0) memcpy(condition->needle, text, static_cast<size_t>(length) + 1);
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

void fold_cell_text(const char *cell, char *out, int size)
{
    QByteArray folded = fold_text(unicode_text(cell)).toUtf8();
    int length = static_cast<int>(folded.size()) < size ? static_cast<int>(folded.size()) : size - 1;
    memcpy(out, folded.constData(), static_cast<size_t>(length));
    out[length] = '\0';
}

bool filter_folded_matches(const FilterCondition *condition, const char *folded_cell)
{
    if (condition->kind != FILTER_TEXT) return true;
    // Both are whole UTF-8 characters: a byte match is a character match.
    return condition->needle_length >= 0 && strstr(folded_cell, condition->needle) != nullptr;
}

bool filter_cell_matches(const FilterCondition *condition, const char *cell)
{
    switch (condition->kind) {
    case FILTER_NUMBER: return number_matches(condition, cell);
    case FILTER_TEXT: {
        char folded[FILTER_NEEDLE_SIZE];
        fold_cell_text(cell, folded, sizeof folded);
        return filter_folded_matches(condition, folded);
    }
    default: return true;
    }
}
