// Rows of the company list as text for other programs: tab-separated lines and an HTML table.
#ifndef ZELM_GRID_LIST_COPY_H
#define ZELM_GRID_LIST_COPY_H

#include <functional>
#include <string>

// The Shift_JIS text of a copied row's cell (never null), rows numbered from 0 in the copy's order.
typedef std::function<const char *(int row, int column)> CopiedCell;

// The column titles as the first line (a period column's with its period:
// 最新期 売上高), then count rows read through cell, in that order, cells exactly as the list holds them,
// empty cells empty. The HTML marks each cell as a number or a text for a
// spreadsheet. UTF-8 out, as the clipboard takes it.
// The columns are the column_count given, in their order (numbered as the
// column table numbers them); without them, every column of the list.
void list_copy_tsv(const CopiedCell &cell, int count, const int *columns, int column_count, std::string *out);
void list_copy_html(const CopiedCell &cell, int count, const int *columns, int column_count, std::string *out);
void list_copy_tsv(const CopiedCell &cell, int count, std::string *out);
void list_copy_html(const CopiedCell &cell, int count, std::string *out);

#endif
