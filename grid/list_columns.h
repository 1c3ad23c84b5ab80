// What each column of the company list is: its kind and its period band.
// Sort, filter, find, copy, the fixed columns, the bands and the cell drawing
// all ask this table; none of them reads a kind from a title or an alignment.
#ifndef ZELM_GRID_LIST_COLUMNS_H
#define ZELM_GRID_LIST_COLUMNS_H

#include <string>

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
    COLUMN_PER_SHARE,   // a figure per share
    COLUMN_MEASURE      // a measure computed from a period's figures, in percent or a word (measures.h)
};

// No band: the columns before the period runs.
const int NO_BAND = -1;

struct CompanyColumn {
    ColumnKind kind;
    int band;           // the period: 0 the latest (the first run), 1 the one before, 2 the one before that
    RecordField field;  // the record's field of a period column, FIELD_NONE for code, name and measures
    int measure = -1;   // a measure column's measure (measures.h), -1 for the list's columns
};

// Column column: the list's columns from 0, then from LIST_COLUMN_COUNT the
// measure columns, band by band (measure_column); a column out of range reads
// as a code column without band.
CompanyColumn company_column(int column);

// The column number of the measure in band, -1 for none.
int measure_column(int band, int measure);

// The band's period as its title's hover names it (UTF-8): 最新期, 前期, 前々期; "" for none.
const char *band_name(int band);

// The kind of a period row's cells.
ColumnKind field_kind(RecordField field);

// The first column of the band in the list, or -1 for none.
int band_first_column(int band);

// The column of band that has the same title as column (a period column or
// a measure column), -1 when there is none.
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

// The column's title as the list shows it (Shift_JIS); a measure's its title.
const char *column_title(int column);

// The column's title with its period, as copy and export name it (UTF-8):
// "最新期 売上高" for a period or measure column, the title alone otherwise.
void append_column_title_with_period(std::string *out, int column);

// The columns in the order they stand: code, 名称, then each band's list
// columns followed, when measures_shown, by that band's measures. A view that
// adds the measure columns shows its position p as laid_out_column(p).
int laid_out_column_count(bool measures_shown);
// The column at position, -1 past the end.
int laid_out_column(int position, bool measures_shown);
// The position of column, -1 when it is not laid out (a measure while they are off).
int column_position(int column, bool measures_shown);

#endif
