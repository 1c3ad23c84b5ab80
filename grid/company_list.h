// The company list's columns and rows, laid down once when the window is made.
#ifndef ZELM_GRID_COMPANY_LIST_H
#define ZELM_GRID_COMPANY_LIST_H

#include "common/settlement.h"
#include "platform/window/list_view_api.h"
#include "platform/window/window_api.h"

// The columns before the period runs: the code (the item text), then the name.
const int CODE_COLUMN = 0;
const int NAME_COLUMN = 1;
const int FIRST_PERIOD_COLUMN = 2;

// Every column starts this many pixels wide.
const int LIST_COLUMN_WIDTH = 64;
// A cell text is at most 63 bytes (LIST_TEXT_SIZE); the code text far less.
const int CODE_TEXT_SIZE = 32;

// Columns "code", the name and three runs of the edition's period titles.
void insert_list_columns();

// One item per company of the table: code, name and the cells of its periods.
void fill_company_list();

// Writes the cells of record into item's period run that starts at first_column;
// returns the first column after the run.
int fill_period_cells(HWND list, int item, const SettlementRecord *record, int first_column);

// Reads the cell of column at the list's position into text (LIST_TEXT_SIZE
// bytes: a longer text arrives cut, as the sort reads it); returns text.
const char *read_list_cell(HWND list, int position, int column, char *text);

#endif
