// What each column of the company list is: its kind and its period band.
// Sort, filter, find, copy, the fixed columns, the bands and the cell drawing
// all ask this table; none of them reads a kind from a title or an alignment.
#ifndef ZELM_GRID_LIST_COLUMNS_H
#define ZELM_GRID_LIST_COLUMNS_H

#include "common/settlement.h"

enum ColumnKind {
    COLUMN_CODE,        // the securities code
    COLUMN_NAME,        // the company name
    COLUMN_NOTE,        // a text note (配当区分)
    COLUMN_YEAR_MONTH,  // a date of year and month (決算年月日)
    COLUMN_DATE,        // a date of year, month and day (決算発表日)
    COLUMN_COUNT,       // a count (決算月数, 発行済み株式総数)
    COLUMN_AMOUNT,      // an amount of yen
    COLUMN_RATIO,       // a ratio in percent
    COLUMN_PER_SHARE    // a figure per share
};

// No band: the columns before the period runs.
const int NO_BAND = -1;

struct CompanyColumn {
    ColumnKind kind;
    int band;           // the period: 0 the latest (the first run), 1 the one before, 2 the one before that
    RecordField field;  // the record's field of a period column, FIELD_NONE for code and name
};

// Column column of the list; a column out of range reads as a code column without band.
CompanyColumn company_column(int column);

// The band's period as its title's hover names it (UTF-8): 最新期, 前期, 前々期; "" for none.
const char *band_name(int band);

// The kind of a period row's cells.
ColumnKind field_kind(RecordField field);

// The first column of the band, or -1 for none.
int band_first_column(int band);

// The column of band that has the same title as column (a period column), -1 when there is none.
int band_column(int column, int band);

// Whether a cell too wide for its column is a text the style cuts with "…"
// (code, name, note) rather than a figure drawn in a form that fits (every
// other kind: the compact form, a condensed date).
bool shown_as_text(ColumnKind kind);

// Whether a filter field's condition is a text the cell contains (name, note)
// rather than a comparison of its figure (every other kind, the code too).
bool filtered_as_text(ColumnKind kind);

// Whether a copied cell is for a spreadsheet a text (name, note, and dates,
// kept as shown) rather than a number (every figure, the code too).
bool copied_as_text(ColumnKind kind);

// The leading columns that name a row (code and name): they stay in view while the rest scrolls.
int fixed_column_count();

// The column's title as the list shows it (Shift_JIS).
const char *column_title(int column);

#endif
