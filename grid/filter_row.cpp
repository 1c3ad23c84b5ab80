// The conditions of a list's filter row, one field per column, applied together.
#include <cstring>

#include "common/edition.h"
#include "grid/filter_row.h"
#include "grid/list_columns.h"

// Keeps one parsed condition per column and tests items against them all, reaching cells only
// through the caller's reader. Initialising sets each column's reading, which later parsing
// depends on, so it must come first. Setting a field reparses it and rebuilds the list of active
// columns, the only ones the row test visits.
void filter_row_init(FilterRow *row)
{
    memset(row, 0, sizeof *row);
    for (int column = 0; column < LIST_COLUMN_COUNT && column < FILTER_MAX_COLUMNS; column++)
        row->types[column] = filtered_as_text(company_column(column).kind) ? FILTER_COLUMN_TEXT : FILTER_COLUMN_NUMBER;
}

void filter_row_clear(FilterRow *row)
{
    // Zero is FILTER_NONE, so cleared conditions filter nothing.
    memset(row->conditions, 0, sizeof row->conditions);
    row->active_count = 0;
}

// Rebuilt whole after each change, in column order; empty and invalid fields are left out.
static void list_active_columns(FilterRow *row)
{
    row->active_count = 0;
    for (int c = 0; c < FILTER_MAX_COLUMNS; c++) {
        FilterKind kind = row->conditions[c].kind;
        if (kind == FILTER_NUMBER || kind == FILTER_TEXT) row->active[row->active_count++] = c;
    }
}

FilterKind filter_row_set(FilterRow *row, int column, const char *field)
{
    if (column < 0 || column >= FILTER_MAX_COLUMNS) return FILTER_INVALID;
    FilterKind kind = parse_filter_condition(&row->conditions[column], field, row->types[column]);
    list_active_columns(row);
    return kind;
}

bool filter_row_is_on(const FilterRow *row)
{
    return row->active_count > 0;
}

// Stops at the first failed condition; with none active, every item passes.
bool filter_row_admits(const FilterRow *row, const void *context, FilterCellReader cell, int item)
{
    for (int i = 0; i < row->active_count; i++) {
        int column = row->active[i];
        if (!filter_cell_matches(&row->conditions[column], cell(context, item, column))) return false;
    }
    return true;
}

int filter_row_apply(const FilterRow *row, const void *context, FilterCellReader cell, const int *order,
                     int item_count, int *shown)
{
    int count = 0;
    for (int position = 0; position < item_count; position++) {
        int item = order ? order[position] : position;
        // Stores items, not positions: order 2, 0, 1 with item 0 failing gives 2, 1. shown needs
        // room for item_count entries.
        if (filter_row_admits(row, context, cell, item)) shown[count++] = item;
    }
    return count;
}
