// The conditions of a list's filter row, one field per column, applied together.
#ifndef ZELM_GRID_FILTER_ROW_H
#define ZELM_GRID_FILTER_ROW_H

#include "grid/filter_condition.h"

// As many columns as the list-view control can hold.
const int FILTER_MAX_COLUMNS = 256;

struct FilterRow {
    FilterColumnType types[FILTER_MAX_COLUMNS];  // set by whoever fills the list
    FilterCondition conditions[FILTER_MAX_COLUMNS];
    int active[FILTER_MAX_COLUMNS];  // the columns whose condition is a real one
    int active_count;
};

// Reads cell column of item; never null (an empty cell is "").
typedef const char *(*FilterCellReader)(const void *context, int item, int column);

// Every column read as its kind says (list_columns), every field empty.
void filter_row_init(FilterRow *row);

// Every field empty; the columns keep their readings (the row was hidden).
void filter_row_clear(FilterRow *row);

// Puts field (UTF-8) into column's condition; returns its kind, FILTER_INVALID
// for a column out of range too.
FilterKind filter_row_set(FilterRow *row, int column, const char *field);

// Whether any field holds a condition that filters.
bool filter_row_is_on(const FilterRow *row);

// Whether item meets every condition of the row.
bool filter_row_admits(const FilterRow *row, const void *context, FilterCellReader cell, int item);

// Writes the items among 0..item_count-1, in the order given by order (positions
// to items; null: 0, 1, ...), that meet every condition into shown; returns their count.
int filter_row_apply(const FilterRow *row, const void *context, FilterCellReader cell, const int *order,
                     int item_count, int *shown);

#endif
