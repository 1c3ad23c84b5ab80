// How a column's filter field reads its cells, as the column table says what the column holds.
#ifndef ZELM_GRID_COLUMN_READING_H
#define ZELM_GRID_COLUMN_READING_H

#include "grid/screen_condition.h"

// The reading of column: a list column or a measure column (list_columns.h).
ScreenReading column_reading(int column);

#endif
