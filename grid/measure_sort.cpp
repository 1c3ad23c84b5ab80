// Sorting the company list by a value each company has beside the list's own columns.
#include "grid/main_window.h"
#include "grid/measure_sort.h"
#include "grid/sort_arrow.h"
#include "platform/window/list_view_api.h"

static const double *sorted_values;
static bool sorted_ascending;

static double value_of(LPARAM company)
{
    return company >= 0 && company < MAX_COMPANIES ? sorted_values[company] : 0;
}

// As the list's compare reads a figure: equal values, a NaN among them, are equal.
static int compare_values(LPARAM first, LPARAM second, LPARAM)
{
    double d = value_of(first) - value_of(second);
    int r = d < 0 ? -1 : d > 0 ? 1 : 0;
    return sorted_ascending ? r : -r;
}

void sort_list_by_values(const double values[MAX_COMPANIES], bool ascending)
{
    sorted_values = values;
    sorted_ascending = ascending;
    SendMessageA(list_view, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(compare_values));
    show_sort_arrow(-1, true);
}
