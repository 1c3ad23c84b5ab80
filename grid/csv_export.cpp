// The shown rows and columns as a CSV file for a spreadsheet.
#include <cstring>
#include <string>
#include <vector>

#include "grid/company_list.h"
#include "grid/csv_export.h"
#include "grid/file_out.h"
#include "grid/list_columns.h"
#include "platform/window/qt_text.h"

// A field as RFC 4180 writes it. The bytes are Shift_JIS, whose second bytes
// start at 0x40: a quote, a comma, a CR or an LF is always a character of its own.
static void append_field(std::string *out, const char *text, bool as_text)
{
    bool quoted = (as_text && *text) || strpbrk(text, "\",\r\n");
    if (!quoted) {
        out->append(text);
        return;
    }
    out->push_back('"');
    for (const char *p = text; *p; p++) {
        if (*p == '"') out->push_back('"');
        out->push_back(*p);
    }
    out->push_back('"');
}

QByteArray csv_text(const int *columns, int column_count, int row_count, const CsvCell &cell)
{
    std::vector<bool> as_text(static_cast<size_t>(column_count > 0 ? column_count : 0));
    for (int k = 0; k < column_count; k++) as_text[static_cast<size_t>(k)] = copied_as_text(company_column(columns[k]).kind);
    // The titles are UTF-8 already; the cells are converted after them.
    std::string titles;
    for (int k = 0; k < column_count; k++) {
        if (k) titles.push_back(',');
        std::string title;
        append_column_title_with_period(&title, columns[k]);
        append_field(&titles, title.c_str(), false);
    }
    titles.append("\r\n");
    std::string sjis;
    sjis.reserve(static_cast<size_t>(row_count) * static_cast<size_t>(column_count) * 12);
    char buffer[LIST_TEXT_SIZE];
    for (int row = 0; row < row_count; row++) {
        for (int k = 0; k < column_count; k++) {
            if (k) sjis.push_back(',');
            buffer[0] = '\0';
            const char *text = cell(row, columns[k], buffer);
            append_field(&sjis, text ? text : "", as_text[static_cast<size_t>(k)]);
        }
        sjis.append("\r\n");
    }
    // One conversion for the whole text: a cell's own costs more than its bytes.
    return QByteArray::fromStdString(titles) + utf8_text(sjis);
}

bool export_csv(const QString &path, const int *columns, int column_count, int row_count, const CsvCell &cell,
                QString *error)
{
    return write_whole_file(path, csv_text(columns, column_count, row_count, cell), error);
}
