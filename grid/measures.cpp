// The measures computed from each period's figures.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "grid/company_list.h"
#include "grid/measures.h"

// Turns the text cells of one company's row into measure texts. Each period's cells are first
// parsed into a PeriodFigures; a share then needs one period, a growth that period and the one
// before it. The result travels as a MeasureValue, whose state tells a number from a word or an
// empty cell, and becomes text only at the end. Any figure that is lacking or unusable makes the
// measure empty, not zero.
static const char TURNED_PROFIT[] = "\x8D\x95\x8E\x9A\x93\x5D\x8A\xB7";   // 黒字転換
static const char TURNED_LOSS[] = "\x90\xD4\x8E\x9A\x93\x5D\x97\x8E";     // 赤字転落
static const char LOSS_CONTINUED[] = "\x90\xD4\x8E\x9A\x8C\x70\x91\xB1";  // 赤字継続

// A cell holds a figure when it is one whole number as the list writes them
// ("-12.34", "2007" of a date is not read: its cell goes on with "/").
static bool cell_figure(const char *cell, double *value)
{
    if (!cell || !*cell) return false;
    char *end;
    *value = strtod(cell, &end);
    // The finite test is needed because strtod also accepts "inf" and "nan". On false, value may
    // have been written all the same, so callers go by the result.
    return *end == '\0' && end != cell && std::isfinite(*value);
}

static constexpr bool measured(RecordField field)
{
    // Growth compares the months of both periods, so this field is read whether or not a measure
    // names it.
    if (field == FIELD_MONTHS) return true;
    for (const Measure &m : edition_measures)
        if (m.figure == field || m.divisor == field) return true;
    return false;
}

struct MeasuredRows {
    bool rows[BLOCK_ROW_COUNT];
};

static constexpr MeasuredRows measured_rows()
{
    MeasuredRows table = {};
    for (int k = 0; k < BLOCK_ROW_COUNT; k++) table.rows[k] = measured(block_rows[k].field);
    return table;
}

// Only the rows a measure reads are converted: a row's measures are all made
// when they are first shown, for every company at once.
static constexpr MeasuredRows MEASURED = measured_rows();

bool measure_reads_field(RecordField field)
{
    // FIELD_NONE is refused before the lookup, so a measure that holds it as figure or divisor
    // cannot make it count as read.
    return field != FIELD_NONE && measured(field);
}

void period_figures_from_cells(PeriodFigures *figures, const char *const cells[BLOCK_ROW_COUNT])
{
    memset(static_cast<void *>(figures), 0, sizeof *figures);
    for (int k = 0; k < BLOCK_ROW_COUNT; k++) {
        if (cells[k] && cells[k][0]) figures->present = true;
        RecordField field = block_rows[k].field;
        if (MEASURED.rows[k]) figures->has[field] = cell_figure(cells[k], &figures->values[field]);
    }
}

static bool figure(const PeriodFigures *period, RecordField field, double *value)
{
    // A null period is allowed and has no figures, which is how the last band's lacking
    // predecessor ends in an empty growth.
    if (!period || !period->present || field < 0 || field >= FIELD_COUNT || !period->has[field]) return false;
    *value = period->values[field];
    return true;
}

static MeasureValue empty()
{
    return MeasureValue{MEASURE_EMPTY, 0};
}

static MeasureValue percent(double value)
{
    return std::isfinite(value) ? MeasureValue{MEASURE_VALUE, value} : empty();
}

static MeasureValue share(const Measure &m, const PeriodFigures *period)
{
    double part, whole;
    // A whole of zero or below gives no share. Otherwise 30 of 120 gives 25.
    if (!figure(period, m.figure, &part) || !figure(period, m.divisor, &whole) || whole <= 0) return empty();
    return percent(part / whole * 100);
}

MeasureState profit_turn(double earlier, double later)
{
    // Zero is neither profit nor loss on this side: from 5 to 0 stays a number, -100 percent. From
    // 0 or below, only a later value above 0 is a turn to profit, so 0 to 0 counts as a continued
    // loss.
    if (earlier > 0) return later < 0 ? MEASURE_TURNED_LOSS : MEASURE_VALUE;
    return later > 0 ? MEASURE_TURNED_PROFIT : MEASURE_LOSS_CONTINUED;
}

static MeasureValue growth(const Measure &m, const PeriodFigures *period, const PeriodFigures *before)
{
    double now, then, months_now, months_then;
    if (!figure(period, m.figure, &now) || !figure(before, m.figure, &then)) return empty();
    // A half year against a full one is no growth.
    if (!figure(period, FIELD_MONTHS, &months_now) || !figure(before, FIELD_MONTHS, &months_then) ||
        months_now != months_then)
        return empty();
    if (m.profit) {
        MeasureState turn = profit_turn(then, now);
        // Past this point then is above 0 for a profit, as the branch below ensures for other
        // figures, so the division is sound: 120 after 100 gives 20.
        if (turn != MEASURE_VALUE) return MeasureValue{turn, 0};
    } else if (then <= 0) {
        return empty();
    }
    return percent((now / then - 1) * 100);
}

MeasureValue compute_measure(int measure, const PeriodFigures *period, const PeriodFigures *before)
{
    if (measure < 0 || measure >= MEASURE_COUNT) return empty();
    const Measure &m = edition_measures[measure];
    return m.formula == MEASURE_SHARE ? share(m, period) : growth(m, period, before);
}

const char *measure_word(MeasureState state)
{
    switch (state) {
    case MEASURE_TURNED_PROFIT: return TURNED_PROFIT;
    case MEASURE_TURNED_LOSS: return TURNED_LOSS;
    case MEASURE_LOSS_CONTINUED: return LOSS_CONTINUED;
    default: return "";
    }
}

const char *measure_text(MeasureValue value, char text[MEASURE_TEXT_SIZE])
{
    text[0] = '\0';
    if (value.state == MEASURE_VALUE) {
        int length = snprintf(text, MEASURE_TEXT_SIZE, "%.2f", value.value);
        // snprintf returns the length the whole number needs, so one that does not fit is dropped,
        // not shown cut short.
        if (length < 0 || length >= MEASURE_TEXT_SIZE) text[0] = '\0';
    } else {
        // Each word takes eight bytes and a NUL, which text must have room for. An empty state
        // copies "".
        strcpy(text, measure_word(value.state));
    }
    return text;
}

const char *measure_cell_text(int measure, const PeriodFigures *period, const PeriodFigures *before,
                              char text[MEASURE_TEXT_SIZE])
{
    return measure_text(compute_measure(measure, period, before), text);
}

void row_measure_texts(const char *const row[LIST_COLUMN_COUNT], char texts[][MEASURE_TEXT_SIZE])
{
    // All bands are parsed before any is measured, because each one also reads the band after it,
    // the earlier period.
    PeriodFigures periods[MAX_PERIODS];
    for (int band = 0; band < MAX_PERIODS; band++)
        period_figures_from_cells(&periods[band], row + FIRST_PERIOD_COLUMN + band * BLOCK_ROW_COUNT);
    for (int band = 0; band < MAX_PERIODS; band++) {
        const PeriodFigures *before = band + 1 < MAX_PERIODS ? &periods[band + 1] : nullptr;
        for (int m = 0; m < MEASURE_COUNT; m++)
            measure_cell_text(m, &periods[band], before, texts[band * MEASURE_COUNT + m]);
    }
}
