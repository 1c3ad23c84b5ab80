// What each column of the company list is: its kind and its period band.
#include "common/edition.h"
#include "grid/company_list.h"
#include "grid/list_columns.h"
#include "grid/measures.h"
#include "platform/window/sjis_text.h"

// Works out by arithmetic what a column number stands for, and where it stands on screen. Numbers
// run through the leading columns, then one run of block_rows per period, then one run of measures
// per period; company_column splits a number into kind, band and field or measure, and most other
// functions here build on it or on the start of a band. Positions differ from numbers once
// measures are shown, as each band's measures then follow its own list columns; laid_out_column
// and column_position convert between the two.
struct FieldKind {
    RecordField field;
    ColumnKind kind;
};

// Each period row's kind, given for every field either edition has.
static constexpr FieldKind FIELD_KINDS[] = {
    {FIELD_PERIOD_END, COLUMN_YEAR_MONTH},  {FIELD_ANNOUNCED, COLUMN_DATE},
    {FIELD_MONTHS, COLUMN_COUNT},           {FIELD_SALES, COLUMN_AMOUNT},
    {FIELD_OPERATING_PROFIT, COLUMN_AMOUNT}, {FIELD_ORDINARY_PROFIT, COLUMN_AMOUNT},
    {FIELD_NET_PROFIT, COLUMN_AMOUNT},      {FIELD_EPS, COLUMN_PER_SHARE},
    {FIELD_DILUTED_EPS, COLUMN_PER_SHARE},  {FIELD_DIVIDEND, COLUMN_PER_SHARE},
    {FIELD_DIVIDEND_NOTE, COLUMN_NOTE},     {FIELD_BPS, COLUMN_PER_SHARE},
    {FIELD_SHARES_ISSUED, COLUMN_COUNT},    {FIELD_TOTAL_ASSETS, COLUMN_AMOUNT},
    {FIELD_EQUITY, COLUMN_AMOUNT},          {FIELD_CAPITAL, COLUMN_AMOUNT},
    {FIELD_DEBT, COLUMN_AMOUNT},            {FIELD_RETAINED, COLUMN_AMOUNT},
    {FIELD_EQUITY_RATIO, COLUMN_RATIO},     {FIELD_UNREALIZED, COLUMN_AMOUNT},
    {FIELD_ROA, COLUMN_RATIO},              {FIELD_ROE, COLUMN_RATIO},
    {FIELD_ORDINARY_ROA, COLUMN_RATIO},
};

static constexpr bool has_kind(RecordField field)
{
    for (const FieldKind &entry : FIELD_KINDS)
        if (entry.field == field) return true;
    return false;
}

// Evaluated at compile time by the assertion below: a row added to block_rows without an entry in
// FIELD_KINDS stops the build instead of silently reading as a note.
static constexpr bool every_row_has_a_kind()
{
    for (const BlockRow &row : block_rows)
        if (!has_kind(row.field)) return false;
    return true;
}
static_assert(every_row_has_a_kind(), "every period row of the edition has a column kind");

// The periods newest first, as the runs lie left to right.
static const char *const BAND_NAMES[MAX_PERIODS] = {"最新期", "前期", "前々期"};

static const char CODE_TITLE[] = "code";
static const char NAME_TITLE[] = "\x96\xBC\x8F\xCC";  // 名称

ColumnKind field_kind(RecordField field)
{
    for (const FieldKind &entry : FIELD_KINDS)
        if (entry.field == field) return entry.kind;
    // Reached by a field without an entry, such as FIELD_NONE; the assertion keeps the edition's
    // own rows from getting here.
    return COLUMN_NOTE;
}

CompanyColumn company_column(int column)
{
    if (column == NAME_COLUMN) return CompanyColumn{COLUMN_NAME, NO_BAND, FIELD_NONE};
    if (column >= LIST_COLUMN_COUNT && column < ALL_COLUMN_COUNT) {
        // Were MEASURE_COUNT 5, column LIST_COLUMN_COUNT + 7 would be measure 2 (7 % 5) of band 1
        // (7 / 5).
        int measure = (column - LIST_COLUMN_COUNT) % MEASURE_COUNT;
        return CompanyColumn{COLUMN_MEASURE, (column - LIST_COLUMN_COUNT) / MEASURE_COUNT, FIELD_NONE, measure};
    }
    // Whatever is left outside the period runs, negative numbers included, becomes a code column,
    // so the division below sees only period columns.
    if (column < FIRST_PERIOD_COLUMN || column >= LIST_COLUMN_COUNT) return CompanyColumn{COLUMN_CODE, NO_BAND, FIELD_NONE};
    int run = (column - FIRST_PERIOD_COLUMN) / BLOCK_ROW_COUNT;
    RecordField field = block_rows[(column - FIRST_PERIOD_COLUMN) % BLOCK_ROW_COUNT].field;
    return CompanyColumn{field_kind(field), run, field};
}

const char *band_name(int band)
{
    return band >= 0 && band < MAX_PERIODS ? BAND_NAMES[band] : "";
}

int band_first_column(int band)
{
    return band >= 0 && band < MAX_PERIODS ? FIRST_PERIOD_COLUMN + band * BLOCK_ROW_COUNT : -1;
}

int measure_column(int band, int measure)
{
    if (band < 0 || band >= MAX_PERIODS || measure < 0 || measure >= MEASURE_COUNT) return -1;
    return LIST_COLUMN_COUNT + band * MEASURE_COUNT + measure;
}

// The bands are runs of the same rows in the same order, and so are their measures.
int band_column(int column, int band)
{
    CompanyColumn at = company_column(column);
    if (at.kind == COLUMN_MEASURE) return measure_column(band, at.measure);
    // For code, name and out-of-range columns the band is NO_BAND, so from is -1 and the answer is
    // -1.
    int from = band_first_column(at.band);
    int to = band_first_column(band);
    if (from < 0 || to < 0 || column >= LIST_COLUMN_COUNT) return -1;
    return to + (column - from);
}

bool shown_as_text(ColumnKind kind)
{
    return kind == COLUMN_CODE || kind == COLUMN_NAME || kind == COLUMN_NOTE;
}

bool filtered_as_text(ColumnKind kind)
{
    return kind == COLUMN_NAME || kind == COLUMN_NOTE;
}

bool copied_as_text(ColumnKind kind)
{
    return kind == COLUMN_NAME || kind == COLUMN_NOTE || kind == COLUMN_YEAR_MONTH || kind == COLUMN_DATE;
}

int fixed_column_count()
{
    // Counts up to the first column with a band; the bound ends the loop should none have one.
    int count = 0;
    while (count < LIST_COLUMN_COUNT && company_column(count).band == NO_BAND) count++;
    return count;
}

const char *column_title(int column)
{
    // Code is recognised by its number, not its kind, because company_column also calls
    // out-of-range columns code, and those must get an empty title.
    if (column == CODE_COLUMN) return CODE_TITLE;
    if (column == NAME_COLUMN) return NAME_TITLE;
    CompanyColumn at = company_column(column);
    // Must come before the range check: measure columns lie past LIST_COLUMN_COUNT and would
    // otherwise get an empty title.
    if (at.kind == COLUMN_MEASURE) return edition_measures[at.measure].title;
    if (column < FIRST_PERIOD_COLUMN || column >= LIST_COLUMN_COUNT) return "";
    return period_column_labels[(column - FIRST_PERIOD_COLUMN) % BLOCK_ROW_COUNT];
}

// A period column's title carries its band's name (最新期 売上高): the three
// runs have the same titles, and a spreadsheet must tell them apart. The
// titles are the edition's constants and hold no markup characters.
void append_column_title_with_period(std::string *out, int column)
{
    int band = company_column(column).band;
    if (band != NO_BAND) out->append(band_name(band)).push_back(' ');
    char title[UTF8_TEXT_SIZE];
    // Only the title is Shift_JIS; the band name appended above is already UTF-8 and must not be
    // converted.
    sjis_to_utf8(column_title(column), title, sizeof title);
    out->append(title);
}

// Each band is its list columns, then its measures when they show.
static int band_width(bool measures_shown)
{
    return BLOCK_ROW_COUNT + (measures_shown ? MEASURE_COUNT : 0);
}

int laid_out_column_count(bool measures_shown)
{
    return FIRST_PERIOD_COLUMN + MAX_PERIODS * band_width(measures_shown);
}

int laid_out_column(int position, bool measures_shown)
{
    if (position < 0 || position >= laid_out_column_count(measures_shown)) return -1;
    if (position < FIRST_PERIOD_COLUMN) return position;
    int band = (position - FIRST_PERIOD_COLUMN) / band_width(measures_shown);
    // Were BLOCK_ROW_COUNT 20 and MEASURE_COUNT 5, a position 47 past FIRST_PERIOD_COLUMN would be
    // in band 1 (47 / 25) at 22, so measure 2; with measures off it would be band 2, row 7.
    int in_band = (position - FIRST_PERIOD_COLUMN) % band_width(measures_shown);
    if (in_band < BLOCK_ROW_COUNT) return band_first_column(band) + in_band;
    return measure_column(band, in_band - BLOCK_ROW_COUNT);
}

// The inverse of laid_out_column for the same measures_shown; both must take their widths from
// band_width to stay in step.
int column_position(int column, bool measures_shown)
{
    if (column < 0 || column >= ALL_COLUMN_COUNT) return -1;
    CompanyColumn at = company_column(column);
    if (at.band == NO_BAND) return column;
    int band_start = FIRST_PERIOD_COLUMN + at.band * band_width(measures_shown);
    if (at.kind != COLUMN_MEASURE) return band_start + (column - band_first_column(at.band));
    return measures_shown ? band_start + BLOCK_ROW_COUNT + at.measure : -1;
}
