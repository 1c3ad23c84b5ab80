// The measures a screener reads beside the figures: margins, growths, payout and gearing, per period.
//
// How the viewer is to show them (the list-view control keeps its 71 (59)
// columns; nothing here touches it):
// - A proxy model over the list's model adds the measure columns. Its column
//   at position p is laid_out_column(p, shown) (list_columns.h): a column
//   below LIST_COLUMN_COUNT maps to the same column of the list's model, a
//   measure column is answered by the proxy. Showing or hiding the measures
//   is one layout change of the proxy; the filter and everything above it
//   keep asking the proxy's columns, so code, 名称 and each band stay where
//   they are and each band's measures stand after its own figures.
// - A row's measure cells are row_measure_texts() of its list cells, read
//   through the model's bytes role (each band against the band after it,
//   the period before; measure_cell_text() does one). The texts are
//   Shift_JIS bytes like every cell, so the cell bytes role, the filter
//   (screen_condition: SCREEN_READ_MEASURE), find, copy and export take them
//   as they take any cell. Computing a company's measures once, when they are
//   first shown, and keeping them per lParam until the list's model says its
//   rows changed keeps a keystroke from computing anything.
// - The column table (list_columns.h) knows the measure columns by number
//   (from LIST_COLUMN_COUNT up to ALL_COLUMN_COUNT): their kind is
//   COLUMN_MEASURE, their band the period, their title column_title(), and
//   band_column() finds the same measure in another period, so Ctrl+Enter and
//   the status line's 全期 work on them unchanged.
// - Sorting by a measure cannot go through the control's own columns: the
//   viewer orders the control's items by the measure texts with the same
//   reading the Parts' sort gives every other column (atof of the text, so
//   the words 黒字転換 and the like sort with 0).
#ifndef ZELM_GRID_MEASURES_H
#define ZELM_GRID_MEASURES_H

#include "common/edition.h"

// What a measure computes from its figures.
enum MeasureFormula {
    MEASURE_SHARE,  // figure / divisor × 100, both of the same period
    MEASURE_GROWTH  // (figure / the period before's figure − 1) × 100
};

struct Measure {
    const char *title;       // Shift_JIS, as its column's title
    MeasureFormula formula;
    RecordField figure;      // the numerator; for a growth the figure compared
    RecordField divisor;     // the share's divisor; FIELD_NONE for a growth
    bool profit;             // a growth of a profit, named 黒字転換, 赤字転落, 赤字継続 across a loss
};

// Every measure, in the order their columns stand within a band.
inline constexpr Measure ALL_MEASURES[] = {
    {"\x89\x63\x8B\xC6\x97\x98\x89\x76\x97\xA6", MEASURE_SHARE, FIELD_OPERATING_PROFIT, FIELD_SALES, false},  // 営業利益率
    {"\x8C\x6F\x8F\xED\x97\x98\x89\x76\x97\xA6", MEASURE_SHARE, FIELD_ORDINARY_PROFIT, FIELD_SALES, false},   // 経常利益率
    {"\x93\x96\x8A\xFA\x97\x98\x89\x76\x97\xA6", MEASURE_SHARE, FIELD_NET_PROFIT, FIELD_SALES, false},        // 当期利益率
    {"\x91\x9D\x8E\xFB\x97\xA6", MEASURE_GROWTH, FIELD_SALES, FIELD_NONE, false},                             // 増収率
    {"\x89\x63\x8B\xC6\x91\x9D\x89\x76\x97\xA6", MEASURE_GROWTH, FIELD_OPERATING_PROFIT, FIELD_NONE, true},   // 営業増益率
    {"\x8C\x6F\x8F\xED\x91\x9D\x89\x76\x97\xA6", MEASURE_GROWTH, FIELD_ORDINARY_PROFIT, FIELD_NONE, true},    // 経常増益率
    {"\x93\x96\x8A\xFA\x91\x9D\x89\x76\x97\xA6", MEASURE_GROWTH, FIELD_NET_PROFIT, FIELD_NONE, true},         // 当期増益率
    {"\x94\x7A\x93\x96\x90\xAB\x8C\xFC", MEASURE_SHARE, FIELD_DIVIDEND, FIELD_EPS, false},                    // 配当性向
    {"\x97\x4C\x97\x98\x8E\x71\x95\x89\x8D\xC2\x94\xE4\x97\xA6", MEASURE_SHARE, FIELD_DEBT, FIELD_EQUITY, false},  // 有利子負債比率
};

constexpr bool edition_has_field(RecordField field)
{
    if (field == FIELD_NONE) return true;
    for (const BlockRow &row : block_rows)
        if (row.field == field) return true;
    return false;
}

// A measure exists only where the edition has every figure it needs.
constexpr bool edition_has_measure(const Measure &measure)
{
    return edition_has_field(measure.figure) && edition_has_field(measure.divisor);
}

constexpr int edition_measure_count()
{
    int count = 0;
    for (const Measure &measure : ALL_MEASURES) count += edition_has_measure(measure);
    return count;
}

// The edition's measures: every one in the independent edition; the
// consolidated edition has no 1株当り配当, so no 配当性向.
const int MEASURE_COUNT = edition_measure_count();
static_assert(MEASURE_COUNT == (edition_has_field(FIELD_DIVIDEND) ? 9 : 8), "the edition's measures");

template <int COUNT>
struct MeasureTable {
    Measure measures[COUNT];
};

template <int COUNT>
constexpr MeasureTable<COUNT> edition_measure_table()
{
    MeasureTable<COUNT> table = {};
    int n = 0;
    for (const Measure &measure : ALL_MEASURES)
        if (edition_has_measure(measure)) table.measures[n++] = measure;
    return table;
}

inline constexpr MeasureTable<MEASURE_COUNT> EDITION_MEASURES = edition_measure_table<MEASURE_COUNT>();

// The edition's measures in column order.
inline constexpr const Measure (&edition_measures)[MEASURE_COUNT] = EDITION_MEASURES.measures;

// Every column the viewer knows: the list's, then each band's measures.
const int MEASURE_COLUMN_COUNT = MAX_PERIODS * MEASURE_COUNT;
const int ALL_COLUMN_COUNT = LIST_COLUMN_COUNT + MEASURE_COLUMN_COUNT;

// A measure's text: "%.2f", a word, or empty; at most a cell's 63 bytes.
const int MEASURE_TEXT_SIZE = 64;

// One period's figures as a measure reads them.
struct PeriodFigures {
    bool present;               // the company has this period
    bool has[FIELD_COUNT];      // the field's cell holds a figure
    double values[FIELD_COUNT];  // FIELD_MONTHS included (決算月数)
};

// Reads one band's cells (the edition's block rows in order, Shift_JIS as the
// list holds them) into figures: those a measure uses and 決算月数; the rest
// stay missing, as does an empty cell or one that is no whole figure. The
// period is present when any of its cells is not empty.
void period_figures_from_cells(PeriodFigures *figures, const char *const cells[BLOCK_ROW_COUNT]);

enum MeasureState {
    MEASURE_EMPTY,           // nothing to say: an input missing, a divisor <= 0, periods of different lengths
    MEASURE_VALUE,           // value holds the percentage
    MEASURE_TURNED_PROFIT,   // 黒字転換: a profit after a loss or nothing
    MEASURE_TURNED_LOSS,     // 赤字転落: a loss after a profit or nothing
    MEASURE_LOSS_CONTINUED   // 赤字継続: a loss after a loss
};

struct MeasureValue {
    MeasureState state;
    double value;
};

// Measure number measure (0 to MEASURE_COUNT − 1) of period, with before the
// period before it (null for none: 前々期, or a company with fewer periods).
// A share is empty when either figure is missing or the divisor is 0 or
// below. A growth is empty when either period lacks the figure or its
// 決算月数, or the two 決算月数 differ. A profit's growth across zero is
// named as profit_turn says; 増収率 over earlier sales of 0 or below is
// empty (sales are no profit).
MeasureValue compute_measure(int measure, const PeriodFigures *period, const PeriodFigures *before);

// A profit's turn from earlier to later, one rule for the measures and the
// picture: after a profit, a loss is MEASURE_TURNED_LOSS (赤字転落) and
// anything else a percentage (MEASURE_VALUE: a fall to 0 is −100.00); after
// nothing or a loss, a profit is MEASURE_TURNED_PROFIT (黒字転換) and
// anything else MEASURE_LOSS_CONTINUED (赤字継続: no profit yet).
MeasureState profit_turn(double earlier, double later);

// The value as its cell shows it: two decimals ("12.35", "-100.00"), the
// word (Shift_JIS), or "" when empty or when two decimals would not fit a
// cell's 63 bytes (never a cut figure). Returns text.
const char *measure_text(MeasureValue value, char text[MEASURE_TEXT_SIZE]);

// compute_measure and measure_text in one.
const char *measure_cell_text(int measure, const PeriodFigures *period, const PeriodFigures *before,
                              char text[MEASURE_TEXT_SIZE]);

// Every measure cell of one row: texts[band * MEASURE_COUNT + m] is measure
// m of band (so measure column LIST_COLUMN_COUNT + k is texts[k]), from the
// row's list cells (LIST_COLUMN_COUNT of them, Shift_JIS as the list holds
// them); each band's growths against the band after it, 前々期's empty.
void row_measure_texts(const char *const row[LIST_COLUMN_COUNT], char texts[][MEASURE_TEXT_SIZE]);

// Whether some measure reads the field's cells (its figures or 決算月数):
// a row's other cells change no measure.
bool measure_reads_field(RecordField field);

// The words a growth may read instead of a figure (Shift_JIS); "" for other states.
const char *measure_word(MeasureState state);

#endif
