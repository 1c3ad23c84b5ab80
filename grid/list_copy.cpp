// Rows of the company list as text for other programs: tab-separated lines and an HTML table.
#include <cstring>

#include "common/edition.h"
#include "grid/list_columns.h"
#include "grid/list_copy.h"
#include "platform/window/sjis_text.h"

// The UTF-8 of a Shift_JIS text: most cells are figures in ASCII, which are
// their own; a name or a note is converted.
static const char *utf8_of(const char *sjis, char (&room)[UTF8_TEXT_SIZE])
{
    const char *at = sjis;
    while (*at && !(*at & 0x80)) at++;
    if (!*at) return sjis;
    sjis_to_utf8(sjis, room, sizeof room);
    return room;
}

// Every column of the list, in its order.
static const int *list_columns()
{
    static int all[LIST_COLUMN_COUNT];
    for (int column = 0; column < LIST_COLUMN_COUNT; column++) all[column] = column;
    return all;
}

void list_copy_tsv(const CopiedCell &cell, int count, std::string *out)
{
    list_copy_tsv(cell, count, list_columns(), LIST_COLUMN_COUNT, out);
}

void list_copy_html(const CopiedCell &cell, int count, std::string *out)
{
    list_copy_html(cell, count, list_columns(), LIST_COLUMN_COUNT, out);
}

void list_copy_tsv(const CopiedCell &cell, int count, const int *columns, int column_count, std::string *out)
{
    char room[UTF8_TEXT_SIZE];
    out->clear();
    out->reserve(static_cast<size_t>(count + 1) * static_cast<size_t>(column_count) * 12);
    for (int row = -1; row < count; row++) {
        for (int k = 0; k < column_count; k++) {
            int column = columns[k];
            if (k) out->push_back('\t');
            if (row < 0)
                append_column_title_with_period(out, column);
            else
                out->append(utf8_of(cell(row, column), room));
        }
        out->push_back('\n');
    }
}

// Markup characters are ASCII, and UTF-8 never has an ASCII byte inside a character.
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

// How a spreadsheet is to read a cell. Figures are numbers written the C way
// (1033, English (USA), whatever the reader's own locale: 12.50 is never read
// as 1250), in a format that keeps the decimals the cell shows where the
// reader has one ("0", "0.00"; "0.0" is none of LibreOffice's built-in
// formats, so 45.0 arrives as 45). Names, notes and dates are text ("@"), so
// 2007/3 is never read as a fraction or a date of another day, and a note of
// digits stays a note. An empty cell is an empty cell.
static const char *cell_start(int column, const char *text)
{
    if (!*text) return "<td>";
    CompanyColumn kind = company_column(column);
    if (copied_as_text(kind.kind))  // aligned as in the list
        return kind.band != NO_BAND ? "<td align=\"right\" sdnum=\"1033;0;@\">" : "<td sdnum=\"1033;0;@\">";
    const char *point = std::strchr(text, '.');
    size_t decimals = point ? std::strlen(point + 1) : 0;
    return decimals == 0 ? "<td sdnum=\"1033;0;0\">" : decimals == 2 ? "<td sdnum=\"1033;0;0.00\">" : "<td sdnum=\"1033;\">";
}

void list_copy_html(const CopiedCell &cell, int count, const int *columns, int column_count, std::string *out)
{
    char room[UTF8_TEXT_SIZE];
    out->clear();
    // Room for the marks of every cell at once: growing by doubling would hold two buffers.
    out->reserve(static_cast<size_t>(count + 1) * static_cast<size_t>(column_count) * 40);
    out->append("<html><head><meta charset=\"utf-8\"></head><body><table>\n");
    for (int row = -1; row < count; row++) {
        out->append("<tr>");
        for (int k = 0; k < column_count; k++) {
            int column = columns[k];
            if (row < 0) {
                out->append("<th>");
                append_column_title_with_period(out, column);
                out->append("</th>");
                continue;
            }
            const char *text = utf8_of(cell(row, column), room);
            out->append(cell_start(column, text));
            append_escaped(out, text);
            out->append("</td>");
        }
        out->append("</tr>\n");
    }
    out->append("</table></body></html>\n");
}
