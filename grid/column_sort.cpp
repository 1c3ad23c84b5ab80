// Sorting the company list by the column whose header was clicked.
#include <array>
#include <vector>

#include "common/company_table.h"
#include "common/real_text.h"
#include "grid/column_sort.h"
#include "grid/company_list.h"
#include "grid/list_columns.h"
#include "grid/main_window.h"
#include "grid/sort_arrow.h"
#include "platform/window/list_view_api.h"

int sort_directions[LIST_COLUMN_COUNT];

// Each row's key for the sort under way, by lParam: read once from the text
// shown, as the comparison reads it, instead of twice per comparison. The
// name column keeps its text (cut as a read cuts it), every other its number.
static int keyed_column = -1;  // the column the keys are of; -1 outside a sort
static bool keyed_name;        // whether that is the name column
static std::vector<double> number_keys;
static std::vector<std::array<char, LIST_TEXT_SIZE>> text_keys;

static bool is_name(int column)
{
    return company_column(column).kind == COLUMN_NAME;
}

// Reads every row's key of column; false (the keys are not to be used) when
// the lParams are not the distinct company indices the list was filled with.
static bool read_keys(int column)
{
    std::vector<bool> seen;
    bool name = is_name(column);
    number_keys.clear();
    text_keys.clear();
    char text[LIST_TEXT_SIZE] = {};
    LPARAM at;
    for (int position = 0; read_list_item(list_view, position, column, text, &at); position++) {
        if (at < 0 || at >= MAX_COMPANIES) return false;
        size_t index = static_cast<size_t>(at);
        if (index >= seen.size()) {
            seen.resize(index + 1, false);
            name ? text_keys.resize(index + 1) : number_keys.resize(index + 1);
        }
        if (seen[index]) return false;
        seen[index] = true;
        if (name)
            std::copy(text, text + LIST_TEXT_SIZE, text_keys[index].begin());
        else
            number_keys[index] = read_real(text);
    }
    return true;
}

void sort_list_column(int column)
{
    if (column < 0 || column >= LIST_COLUMN_COUNT) return;
    sort_directions[column] = sort_directions[column] == SORT_ASCENDING ? SORT_DESCENDING : SORT_ASCENDING;
    if (read_keys(column)) {
        keyed_column = column;
        keyed_name = is_name(column);
    }
    SendMessageA(list_view, LVM_SORTITEMS, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(compare_list_items));
    keyed_column = -1;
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

// Numbers as atof reads the texts (read_real gives its double bit for bit).
static int compare_numbers(double left, double right)
{
    double d = left - right;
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

// Both keys are there when the sort of column read them.
static bool keyed(int column, LPARAM first, LPARAM second)
{
    if (column != keyed_column) return false;
    size_t count = keyed_name ? text_keys.size() : number_keys.size();
    return first >= 0 && second >= 0 && static_cast<size_t>(first) < count && static_cast<size_t>(second) < count;
}

// The name is the one column compared as text; every other, the code and the note too, as numbers.
static int compare_cells(LPARAM first, LPARAM second, int column)
{
    if (keyed(column, first, second))
        return keyed_name ? compare_bytes(text_keys[first].data(), text_keys[second].data())
                          : compare_numbers(number_keys[first], number_keys[second]);
    char a[LIST_TEXT_SIZE];
    char b[LIST_TEXT_SIZE];
    read_cell(first, column, a);
    read_cell(second, column, b);
    return is_name(column) ? compare_bytes(a, b) : compare_numbers(read_real(a), read_real(b));
}

int compare_list_items(LPARAM first, LPARAM second, LPARAM sort_value)
{
    int column = static_cast<int>(sort_value);
    int r = compare_cells(first, second, column);
    return sort_directions[column] == SORT_ASCENDING ? r : -r;
}

// A sort by a value each company has beside the list's own columns (a measure).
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
