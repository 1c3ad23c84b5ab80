// One filter field's text read once into a condition, and the test of a cell against it.
#ifndef ZELM_FILTER_CONDITION_H
#define ZELM_FILTER_CONDITION_H

// A cell is at most 63 bytes, so at most 63 characters: a longer needle can never match.
const int FILTER_NEEDLE_SIZE = 64;

enum FilterKind {
    FILTER_NONE,     // empty field: every cell passes
    FILTER_INVALID,  // not a condition: every cell passes, the field shows it
    FILTER_NUMBER,   // a comparison of the cell's number
    FILTER_TEXT      // the cell contains the needle
};

enum FilterOp { FILTER_EQUAL, FILTER_LESS, FILTER_AT_MOST, FILTER_GREATER, FILTER_AT_LEAST, FILTER_BETWEEN };

// How a column's cells are read: as the sort reads them (atof), or as text.
enum FilterColumnType { FILTER_COLUMN_NUMBER, FILTER_COLUMN_TEXT };

struct FilterCondition {
    FilterKind kind;
    FilterOp op;
    double low;   // the bound; FILTER_BETWEEN: the lower end
    double high;  // FILTER_BETWEEN: the upper end
    int needle_length;  // characters in needle; -1 when longer than any cell
    char32_t needle[FILTER_NEEDLE_SIZE];  // folded (see fold_text_char)
};

// Reads field, UTF-8 as typed, into condition for a column of type; returns its kind.
FilterKind parse_filter_condition(FilterCondition *condition, const char *field, FilterColumnType type);

// Whether the cell (Shift_JIS bytes as the list holds them) meets the condition.
// No condition and an invalid one pass every cell; an empty cell meets no number.
bool filter_cell_matches(const FilterCondition *condition, const char *cell);

// The number atof reads from cell, read faster for plain figures such as "-12.34".
double read_cell_number(const char *cell);

// The character that text comparison sees: ASCII letters in lower case, full-width
// ASCII and the ideographic space as ASCII, half-width katakana as full-width.
char32_t fold_text_char(char32_t c);

#endif
