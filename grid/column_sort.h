// Sorting the company list by the column whose header was clicked.
#ifndef ZELM_GRID_COLUMN_SORT_H
#define ZELM_GRID_COLUMN_SORT_H

#include "common/company_table.h"
#include "common/edition.h"
#include "platform/window/window_types.h"

// Per column: 0 never clicked, 1 ascending, 2 descending.
const int SORT_ASCENDING = 1;
const int SORT_DESCENDING = 2;
extern int sort_directions[LIST_COLUMN_COUNT];

// Flips the column's direction and has the list sort itself by it.
void sort_list_column(int column);

// The list's compare: the items of lParams first and second by column sort_value,
// the name column by bytes and every other one by the number its text begins with.
int compare_list_items(LPARAM first, LPARAM second, LPARAM sort_value);

// Orders the list's items by values[lParam] (a company's value beside the
// list's own columns, such as a measure; an lParam out of range reads as 0),
// ascending or descending. The control's sort is stable: companies of the
// same value keep their order. Takes the sort arrow off every title of the
// list's own: the caller shows which column the values are.
void sort_list_by_values(const double values[MAX_COMPANIES], bool ascending);

#endif
