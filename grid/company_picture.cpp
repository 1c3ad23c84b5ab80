// One company's row of the list laid out as the picture of its periods.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/cell_format.h"
#include "common/company_table.h"
#include "common/edition.h"
#include "common/sjis_cut.h"
#include "grid/cell_figure.h"
#include "grid/company_list.h"
#include "grid/company_picture.h"
#include "grid/measures.h"

// The bars of a period, side by side in this order, and the ratios written under them.
static const RecordField BAR_FIELDS[PICTURE_BARS] = {FIELD_SALES, FIELD_OPERATING_PROFIT,
                                                     FIELD_ORDINARY_PROFIT, FIELD_NET_PROFIT};
static const RecordField NOTE_FIELDS[PICTURE_MAX_NOTES] = {FIELD_EQUITY_RATIO, FIELD_ROE, FIELD_ROA};
// The changes written under a period; a profit's turn across zero is named, not a percentage.
struct ChangeField {
    RecordField field;
    // True sends the two figures through profit_turn before any percentage is tried; false goes
    // straight to the percentage.
    bool profit;
};
static const ChangeField CHANGE_FIELDS[PICTURE_MAX_CHANGES] = {{FIELD_SALES, false}, {FIELD_NET_PROFIT, true}};

static const char MARK_NOTE[] = "* 決算月数が異なる期との比較";
static const char BELOW_NAME[] = "赤字";

// The result serves both as an offset into a period's run of cells and as an index into
// period_column_labels, which follows the same row order.
int period_cell_of(RecordField field)
{
    for (int k = 0; k < BLOCK_ROW_COUNT; k++)
        if (block_rows[k].field == field) return k;
    return -1;
}

static void copy_text(char *out, const char *text, size_t size)
{
    snprintf(out, size, "%s", text ? text : "");
}

// Never returns null: a field the edition lacks and a null cell both come back as "", so callers
// test only the first byte. The period must already be within 0 to MAX_PERIODS - 1.
static const char *cell_at(const char *const *cells, int period, RecordField field)
{
    int k = period_cell_of(field);
    if (k < 0) return "";
    const char *cell = cells[FIRST_PERIOD_COLUMN + period * BLOCK_ROW_COUNT + k];
    return cell ? cell : "";
}

// A period the row has: any of its run's cells holds a text.
static bool has_period(const char *const *cells, int period)
{
    for (int k = 0; k < BLOCK_ROW_COUNT; k++) {
        const char *cell = cells[FIRST_PERIOD_COLUMN + period * BLOCK_ROW_COUNT + k];
        if (cell && cell[0]) return true;
    }
    return false;
}

// Expects a zeroed change: each early return leaves present false and the text empty, with just
// the name filled in.
static void fill_change(PictureChange *change, const char *const *cells, int period, const ChangeField &of)
{
    copy_text(change->name, period_column_labels[period_cell_of(of.field)], sizeof change->name);
    // Runs go from latest to oldest, so period + 1 is the earlier one. The bound is tested first
    // because has_period would otherwise read past the row for the oldest period.
    if (period + 1 >= MAX_PERIODS || !has_period(cells, period + 1)) return;
    const char *now = cell_at(cells, period, of.field);
    const char *before = cell_at(cells, period + 1, of.field);
    if (!now[0] || !before[0]) return;
    double earlier = cell_figure_value(before), later = cell_figure_value(now);
    // A profit's turn is named as the measures name it.
    MeasureState state = of.profit ? profit_turn(earlier, later) : MEASURE_VALUE;
    const char *turn = state != MEASURE_VALUE ? measure_word(state) : nullptr;
    // Also guards the division below: a zero earlier figure never reaches it, nor a negative one,
    // which would reverse the sign of the percentage.
    if (!turn && earlier <= 0) return;  // sales from nothing have no growth
    change->present = true;
    // Compares the month texts, so "12" against "9" is marked; the change itself is still shown.
    change->marked = strcmp(cell_at(cells, period, FIELD_MONTHS), cell_at(cells, period + 1, FIELD_MONTHS)) != 0;
    if (turn) {
        copy_text(change->text, turn, sizeof change->text);
        change->falls = state != MEASURE_TURNED_PROFIT;
        return;
    }
    // From 200 to 225 gives 25 / 200 * 100, written "+12.5%"; from 200 to 150 gives -25 and falls.
    // The test uses the unrounded value, so -0.04 counts as a fall though it reads "-0.0%".
    change->percent = (later - earlier) / earlier * 100;
    change->falls = change->percent < 0;
    snprintf(change->text, sizeof change->text, "%+.1f%%", change->percent);
}

static void fill_group(PictureGroup *group, const char *const *cells, int period)
{
    copy_text(group->label, cell_at(cells, period, FIELD_PERIOD_END), sizeof group->label);
    for (int b = 0; b < PICTURE_BARS; b++) {
        const char *cell = cell_at(cells, period, BAR_FIELDS[b]);
        PictureBar *bar = &group->bars[b];
        // Decided by the text, not the value: a cell of "0" is a present bar of no height, an
        // empty cell is no bar.
        bar->present = cell[0] != '\0';
        bar->value = cell_figure_value(cell);
        copy_text(bar->label, cell, sizeof bar->label);
    }
    for (int n = 0; n < PICTURE_MAX_NOTES; n++) {
        copy_text(group->notes[n].name, period_column_labels[period_cell_of(NOTE_FIELDS[n])],
                  sizeof group->notes[n].name);
        copy_text(group->notes[n].text, cell_at(cells, period, NOTE_FIELDS[n]), sizeof group->notes[n].text);
    }
    group->note_count = PICTURE_MAX_NOTES;
    // Works from the cells, not from the groups already laid out, so the drawing order does not
    // matter. If period 1 is empty between 0 and 2, those two stand side by side but period 0 gets
    // no change.
    for (int c = 0; c < PICTURE_MAX_CHANGES; c++) fill_change(&group->changes[c], cells, period, CHANGE_FIELDS[c]);
    group->change_count = PICTURE_MAX_CHANGES;
}

// One scale for every bar: the largest figure in size reaches 1 or -1.
static void scale_bars(PictureRecord *picture)
{
    // Needs every group filled first, since one figure sets the scale for all. Values 400 and -100
    // become heights 1 and -0.25, giving top 1 and bottom -0.25.
    double largest = 0;
    for (int g = 0; g < picture->group_count; g++)
        for (const PictureBar &bar : picture->groups[g].bars)
            if (bar.present && fabs(bar.value) > largest) largest = fabs(bar.value);
    for (int g = 0; g < picture->group_count; g++)
        for (PictureBar &bar : picture->groups[g].bars) {
            // With all figures zero, largest stays 0 and the test avoids dividing zero by zero.
            bar.height = bar.present && largest > 0 ? bar.value / largest : 0;
            // top and bottom start at 0 from the cleared picture, so the axis stays within their
            // range even when all bars lie on one side.
            if (bar.height > picture->top) picture->top = bar.height;
            if (bar.height < picture->bottom) picture->bottom = bar.height;
        }
}

int lay_out_company_picture(const char *const *cells, int cell_count, PictureRecord *picture)
{
    // Cleared before the check, so a refused row leaves an empty picture; the counts, top and
    // bottom also rely on starting at zero.
    memset(picture, 0, sizeof *picture);
    // Later cell indexes are computed without further checks, so only a whole row may pass. Single
    // null cells are allowed and read as empty.
    if (!cells || cell_count != LIST_COLUMN_COUNT) return -1;
    const char *code = cells[CODE_COLUMN], *name = cells[NAME_COLUMN];
    snprintf(picture->title, sizeof picture->title, "%s  %s", code ? code : "", name ? name : "");
    for (int b = 0; b < PICTURE_BARS; b++)
        copy_text(picture->bar_names[b], period_column_labels[period_cell_of(BAR_FIELDS[b])],
                  sizeof picture->bar_names[b]);
    copy_text(picture->below_name, BELOW_NAME, sizeof picture->below_name);
    copy_text(picture->mark_note, MARK_NOTE, sizeof picture->mark_note);
    // The first run is the latest period, so the oldest is drawn first.
    for (int period = MAX_PERIODS - 1; period >= 0; period--)
        if (has_period(cells, period)) fill_group(&picture->groups[picture->group_count++], cells, period);
    scale_bars(picture);
    // Zero is a valid result, a company with no period texts, and is distinct from the -1 of a
    // refused row.
    return picture->group_count;
}

int lay_out_company(int company, PictureRecord *picture)
{
    // Returns before picture is touched, so its earlier contents remain.
    if (company < 0 || company >= company_table.company_count) return -1;
    // The texts the list's cells hold for the row: code, the name cut as a cell is, the periods.
    static char texts[LIST_COLUMN_COUNT][LIST_TEXT_SIZE];
    const char *cells[LIST_COLUMN_COUNT];
    for (int column = 0; column < LIST_COLUMN_COUNT; column++) {
        // The texts are static and outlive the call: without this, a company with one period would
        // show the older periods of the company laid out before it.
        texts[column][0] = '\0';
        cells[column] = texts[column];
    }
    snprintf(texts[CODE_COLUMN], LIST_TEXT_SIZE, "%i", company_table.codes[company]);
    copy_sjis_cut(texts[NAME_COLUMN], LIST_TEXT_SIZE, company_table.names[company]);
    int periods = company_table.field_counts[company];
    for (int p = 0; p < periods && p < MAX_PERIODS; p++)
        for (int k = 0; k < BLOCK_ROW_COUNT; k++)
            format_cell(texts[FIRST_PERIOD_COLUMN + p * BLOCK_ROW_COUNT + k], LIST_TEXT_SIZE,
                        &company_table.blocks[company][p], &block_rows[k]);
    // The layout copies each text into picture, so nothing there points into the shared texts that
    // the next call overwrites.
    return lay_out_company_picture(cells, LIST_COLUMN_COUNT, picture);
}
