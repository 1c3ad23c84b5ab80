// Rows of the list as text for other programs: tab-separated lines and an HTML table.
#include "platform/window/list_copy.h"

// Builds the same grid twice over, once as tab-separated lines and once as an HTML table. Both
// functions run a row counter from -1, where -1 stands for the title line and 0 upwards indexes
// the caller's array of positions. They empty the output string first, then append to it cell by
// cell; the HTML one passes its texts through an escaping step.
static const char *column_title(const ListControl *list, int column)
{
    return list_column(list, column)->title;
}

void list_copy_tsv(const ListControl *list, const int *rows, int count, std::string *out)
{
    int columns = list_column_count(list);
    out->clear();
    // A guess of 12 bytes a cell to save regrowth, not a limit: 99 rows of 10 columns reserve 100
    // * 10 * 12 = 12000 bytes.
    out->reserve(static_cast<size_t>(count + 1) * columns * 12);
    for (int row = -1; row < count; row++) {
        for (int column = 0; column < columns; column++) {
            if (column) out->push_back('\t');
            out->append(row < 0 ? column_title(list, column) : list_cell(list, rows[row], column));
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

void list_copy_html(const ListControl *list, const int *rows, int count, std::string *out)
{
    int columns = list_column_count(list);
    out->clear();
    out->reserve(static_cast<size_t>(count + 1) * columns * 24);
    out->append("<html><head><meta charset=\"utf-8\"></head><body><table>\n");
    for (int row = -1; row < count; row++) {
        out->append("<tr>");
        for (int column = 0; column < columns; column++) {
            // Compared as a whole value, so a centred column gets a plain cell like a left one.
            bool right = list_column(list, column)->fmt == LVCFMT_RIGHT;
            out->append(row < 0 ? "<th>" : right ? "<td align=\"right\">" : "<td>");
            append_escaped(out, row < 0 ? column_title(list, column) : list_cell(list, rows[row], column));
            out->append(row < 0 ? "</th>" : "</td>");
        }
        out->append("</tr>\n");
    }
    out->append("</table></body></html>\n");
}
