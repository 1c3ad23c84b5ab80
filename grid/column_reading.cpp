// How a column's filter field reads its cells.
#include "grid/column_reading.h"
#include "grid/list_columns.h"

ScreenReading column_reading(int column)
{
    ColumnKind kind = company_column(column).kind;
    if (kind == COLUMN_YEAR_MONTH) return SCREEN_READ_YEAR_MONTH;
    if (kind == COLUMN_DATE) return SCREEN_READ_DATE;
    if (kind == COLUMN_MEASURE) return SCREEN_READ_MEASURE;
    // Year-month, date and measure columns have returned by now, so filtered_as_text decides
    // between text and number only for the remaining kinds.
    return filtered_as_text(kind) ? SCREEN_READ_TEXT : SCREEN_READ_NUMBER;
}
