// Sorting the company list by a value each company has beside the list's own
// columns (a measure): the control's items are ordered by it, as a title's
// click orders them by a column.
#ifndef ZELM_GRID_MEASURE_SORT_H
#define ZELM_GRID_MEASURE_SORT_H

#include "common/company_table.h"

// Orders the list's items by values[lParam] (a company's value; an lParam
// out of range reads as 0), ascending or descending. The control's sort is
// stable: companies of the same value keep their order, as by a column.
// Takes the sort arrow off every title of the list's own: the caller shows
// which column the values are.
void sort_list_by_values(const double values[MAX_COMPANIES], bool ascending);

#endif
