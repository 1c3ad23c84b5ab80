// How the filter row reads each column of the company list: 名称 and 配当区分 as text.
#include "common/edition.h"
#include "grid/company_list.h"
#include "grid/filter_columns.h"

FilterColumnType list_column_filter_type(int column)
{
    if (column == NAME_COLUMN) return FILTER_COLUMN_TEXT;
    if (column < FIRST_PERIOD_COLUMN || column >= LIST_COLUMN_COUNT) return FILTER_COLUMN_NUMBER;
    int k = (column - FIRST_PERIOD_COLUMN) % BLOCK_ROW_COUNT;
    return block_rows[k].format == CELL_TEXT ? FILTER_COLUMN_TEXT : FILTER_COLUMN_NUMBER;
}
