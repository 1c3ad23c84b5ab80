// Sorting the company list by the column whose header was clicked.
#include <cstdlib>

#include "grid/column_sort.h"
#include "grid/company_list.h"
#include "grid/list_columns.h"
#include "grid/main_window.h"
#include "grid/sort_arrow.h"
#include "platform/window/list_view_api.h"

int sort_directions[LIST_COLUMN_COUNT];

void sort_list_column(int column)
{
    if (column < 0 || column >= LIST_COLUMN_COUNT) return;
    sort_directions[column] = sort_directions[column] == SORT_ASCENDING ? SORT_DESCENDING : SORT_ASCENDING;
    SendMessageA(list_view, LVM_SORTITEMS, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(compare_list_items));
    show_sort_arrow(column, sort_directions[column] == SORT_ASCENDING);
}

// Unsigned bytes, first difference decides; the text that ends first is smaller.
static int compare_bytes(const char *left, const char *right)
{
    const unsigned char *a = reinterpret_cast<const unsigned char *>(left);
    const unsigned char *b = reinterpret_cast<const unsigned char *>(right);
    for (; *a == *b; a++, b++)
        if (!*a) return 0;
    return *a < *b ? -1 : 1;
}

static int compare_numbers(const char *left, const char *right)
{
    double d = atof(left) - atof(right);
    return d < 0 ? -1 : d > 0 ? 1 : 0;  // a NaN difference counts as equal
}

static void read_cell(LPARAM param, int column, char *text)
{
    LVFINDINFOA find = {};
    find.flags = LVFI_PARAM;
    find.lParam = param;
    LRESULT at = SendMessageA(list_view, LVM_FINDITEMA, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(&find));
    read_list_cell(list_view, static_cast<int>(at), column, text);
}

int compare_list_items(LPARAM first, LPARAM second, LPARAM sort_value)
{
    int column = static_cast<int>(sort_value);
    char a[LIST_TEXT_SIZE];
    char b[LIST_TEXT_SIZE];
    read_cell(first, column, a);
    read_cell(second, column, b);
    bool ascending = sort_directions[column] == SORT_ASCENDING;
    // The name is the one column compared as text; every other, the code and the note too, as numbers.
    int r = company_column(column).kind == COLUMN_NAME ? compare_bytes(a, b) : compare_numbers(a, b);
    return ascending ? r : -r;
}
