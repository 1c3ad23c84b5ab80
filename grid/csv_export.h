// The shown rows and columns as a CSV file for a spreadsheet.
//
// UTF-8 without a byte-order mark, RFC 4180: fields parted by commas, lines
// ended by CR LF, a field in double quotes when it holds a comma, a quote, a
// CR or an LF, quotes inside doubled. The first line holds the titles as copy
// makes them, each with its period (最新期 売上高); then one line per row,
// every cell exactly as the list holds it (figures whole, in yen). A cell
// that a spreadsheet is to keep as text (names, notes, dates: copied_as_text)
// is always quoted; an empty cell is an empty field. LibreOffice Calc opens
// it with figures as numbers and, since it reads only decimal numbers unless
// told to detect special ones, dates as the texts they are (2007/3 is a
// month, not a day); with "quoted field as text" on, a note of digits stays
// a text too.
#ifndef ZELM_GRID_CSV_EXPORT_H
#define ZELM_GRID_CSV_EXPORT_H

#include <functional>
#include <string>

#include <QByteArray>
#include <QString>

// The Shift_JIS bytes of one cell as the list (or the measures) hold it:
// row from 0 in the order written, column a column table number (list_columns.h).
// It may write the text into buffer (LIST_TEXT_SIZE bytes) and return it.
using CsvCell = std::function<const char *(int row, int column, char *buffer)>;

// The CSV of row_count rows and the column_count columns given, in their order.
QByteArray csv_text(const int *columns, int column_count, int row_count, const CsvCell &cell);

// Writes that CSV to path whole or not at all (a temporary file beside it,
// renamed over it); false, with error saying which file and why (a full
// disk, a folder that cannot be written), when it cannot.
bool export_csv(const QString &path, const int *columns, int column_count, int row_count, const CsvCell &cell,
                QString *error);

#endif
