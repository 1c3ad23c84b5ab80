// The company list's columns and rows, laid down once when the window is made.
#include <cstdio>

#include "common/cell_format.h"
#include "common/company_table.h"
#include "common/edition.h"
#include "grid/company_list.h"
#include "grid/list_columns.h"
#include "grid/main_window.h"
#include "platform/window/list_view_api.h"


// Builds the list view's columns, inserts one item per company and reads cell texts back, all
// through list view messages. insert_list_columns lays out MAX_PERIODS runs of titles from the
// null-ended period_column_labels, and fill_period_cells writes figures by the same title count,
// so cell k of a run falls under title k. Columns come first, because fill_company_list addresses
// them by number.
static int period_title_count()
{
    int count = 0;
    while (period_column_labels[count]) count++;
    return count;
}

static void insert_column(int index, int fmt, const char *title)
{
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = fmt;
    column.cx = LIST_COLUMN_WIDTH;
    column.pszText = const_cast<char *>(title);
    column.iSubItem = index;
    SendMessageA(list_view, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
}

void insert_list_columns()
{
    insert_column(CODE_COLUMN, LVCFMT_LEFT, column_title(CODE_COLUMN));
    insert_column(NAME_COLUMN, LVCFMT_LEFT, column_title(NAME_COLUMN));
    int index = FIRST_PERIOD_COLUMN;
    for (int period = 0; period < MAX_PERIODS; period++)
        for (int k = 0; period_column_labels[k]; k++) insert_column(index++, LVCFMT_RIGHT, period_column_labels[k]);
}

static void set_cell(HWND list, int item, int column, const char *text)
{
    LVITEMA cell = {};
    cell.mask = LVIF_TEXT;
    cell.iItem = item;
    cell.iSubItem = column;
    cell.pszText = const_cast<char *>(text);
    SendMessageA(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&cell));
}

int fill_period_cells(HWND list, int item, const SettlementRecord *record, int first_column)
{
    // The titles follow the block rows one for one, so a row gives each cell's format.
    int count = period_title_count();
    char text[LIST_TEXT_SIZE];
    for (int k = 0; k < count; k++) {
        format_cell(text, sizeof text, record, &block_rows[k]);
        set_cell(list, item, first_column + k, text);
    }
    // Chains the runs: with first_column 2 and, say, 10 titles, the cells go to columns 2 to 11
    // and the next period starts at 12.
    return first_column + count;
}

void fill_company_list()
{
    for (int i = 0; i < company_table.company_count; i++) {
        char code[CODE_TEXT_SIZE];
        snprintf(code, sizeof code, "%i", company_table.codes[i]);
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = i;
        item.pszText = code;
        // The table index travels with the item, so a row still leads to its company after a sort
        // has moved it; CompanyPanel relies on this.
        item.lParam = i;
        SendMessageA(list_view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        set_cell(list_view, i, NAME_COLUMN, company_table.names[i]);

        int column = FIRST_PERIOD_COLUMN;
        int periods = company_table.field_counts[i];
        // A company with fewer periods leaves its later runs unset; the MAX_PERIODS limit keeps a
        // larger count from running past the columns inserted.
        for (int j = 0; j < periods && j < MAX_PERIODS; j++)
            column = fill_period_cells(list_view, i, &company_table.blocks[i][j], column);
    }
}

const char *read_list_cell(HWND list, int position, int column, char *text)
{
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = LIST_TEXT_SIZE;
    // Emptied first, so a message that writes nothing yields an empty text, not the buffer's old
    // bytes.
    text[0] = '\0';
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&item));
    return text;
}
