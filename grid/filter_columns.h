// How the filter row reads each column of the company list: 名称 and 配当区分 as text.
#ifndef ZELM_GRID_FILTER_COLUMNS_H
#define ZELM_GRID_FILTER_COLUMNS_H

#include "platform/window/filter_condition.h"

// The reading of column's cells that a condition in its field applies to.
FilterColumnType list_column_filter_type(int column);

#endif
