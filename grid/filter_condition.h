// One filter field's text read once into a condition, and the test of a cell against it.
#ifndef ZELM_GRID_FILTER_CONDITION_H
#define ZELM_GRID_FILTER_CONDITION_H

// Room for a folded needle in UTF-8, far beyond what a 63-byte cell folds to:
// a longer one can never match.
const int FILTER_NEEDLE_SIZE = 1024;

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
    int needle_length;  // bytes in needle; -1 when longer than any cell
    char needle[FILTER_NEEDLE_SIZE];  // folded (fold_text), UTF-8
};

// Reads field, UTF-8 as typed, into condition for a column of type; returns its kind.
// The field is folded first (fold_text), so full-width forms read as their ASCII.
FilterKind parse_filter_condition(FilterCondition *condition, const char *field, FilterColumnType type);

// Whether the cell (Shift_JIS bytes as the list holds them) meets the condition.
// No condition and an invalid one pass every cell; an empty cell meets no number.
bool filter_cell_matches(const FilterCondition *condition, const char *cell);

// The same for a text condition, given the cell's folded text (UTF-8), which
// a caller testing many conditions keeps rather than folding again.
bool filter_folded_matches(const FilterCondition *condition, const char *folded_cell);

// The cell's text folded as a needle is (UTF-8).
void fold_cell_text(const char *cell, char *out, int size);

// The number atof reads from cell, read faster for plain figures such as "-12.34".
double read_cell_number(const char *cell);

#endif
