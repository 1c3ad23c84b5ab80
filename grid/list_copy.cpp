// Rows of the company list as text for other programs: tab-separated lines and an HTML table.
#include "common/edition.h"
#include "grid/company_list.h"
#include "grid/list_columns.h"
#include "grid/list_copy.h"
#include "platform/window/list_view_api.h"

// One cell as the list holds it, read the way the sort reads cells.
static const char *read_cell(HWND list, int position, int column, char *text)
{
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = CELL_TEXT_SIZE;
    text[0] = '\0';
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&item));
    return text;
}

void list_copy_tsv(HWND list, const int *positions, int count, std::string *out)
{
    char text[CELL_TEXT_SIZE];
    out->clear();
    out->reserve(static_cast<size_t>(count + 1) * LIST_COLUMN_COUNT * 12);
    for (int row = -1; row < count; row++) {
        for (int column = 0; column < LIST_COLUMN_COUNT; column++) {
            if (column) out->push_back('\t');
            out->append(row < 0 ? column_title(column) : read_cell(list, positions[row], column, text));
        }
        out->push_back('\n');
    }
}

// Markup characters never occur inside a Shift_JIS pair: trail bytes start at 0x40.
static void append_escaped(std::string *out, const char *text)
{
    for (; *text; text++) {
        switch (*text) {
        case '&': out->append("&amp;"); break;
        case '<': out->append("&lt;"); break;
        case '>': out->append("&gt;"); break;
        case '"': out->append("&quot;"); break;
        default: out->push_back(*text); break;
        }
    }
}

void list_copy_html(HWND list, const int *positions, int count, std::string *out)
{
    char text[CELL_TEXT_SIZE];
    out->clear();
    out->reserve(static_cast<size_t>(count + 1) * LIST_COLUMN_COUNT * 24);
    out->append("<html><head><meta charset=\"utf-8\"></head><body><table>\n");
    for (int row = -1; row < count; row++) {
        out->append("<tr>");
        for (int column = 0; column < LIST_COLUMN_COUNT; column++) {
            // The period columns stand right-aligned in the list, as in the table.
            bool right = company_column(column).band != NO_BAND;
            out->append(row < 0 ? "<th>" : right ? "<td align=\"right\">" : "<td>");
            append_escaped(out, row < 0 ? column_title(column) : read_cell(list, positions[row], column, text));
            out->append(row < 0 ? "</th>" : "</td>");
        }
        out->append("</tr>\n");
    }
    out->append("</table></body></html>\n");
}
