// Screen conditions against 5,000 companies' cells: the field typed in read again and every row tested.
#include <cstdio>
#include <vector>

#include <QString>

#include <benchmark/benchmark.h>

#include "bench/sample_companies.h"
#include "bench/sample_rows.h"
#include "common/edition.h"
#include "grid/company_picture.h"
#include "grid/screen_condition.h"
#include "grid/text_fold.h"
#include "platform/window/sjis_text.h"

namespace {

// The last company of each ten has one period, so "or no such period" counts.
int periods_of(int k) { return k % 10 == 9 ? 1 : MAX_PERIODS; }

// The sample rows, and the folded names the caller keeps for the text column.
struct Rows : SampleRows {
    std::vector<QString> folded_names;
};

const Rows &sample_rows()
{
    static Rows rows;
    if (!rows.cells.empty()) return rows;
    fill_sample_rows(&rows, periods_of);
    rows.folded_names.resize(SAMPLE_COMPANY_COUNT);
    for (int k = 0; k < SAMPLE_COMPANY_COUNT; k++) {
        char utf8[UTF8_TEXT_SIZE];
        sjis_to_utf8(rows.at(k, 1), utf8, sizeof utf8);
        rows.folded_names[k] = fold_text(QString::fromUtf8(utf8));
    }
    return rows;
}

struct Field {
    int column;
    ScreenReading reading;
    const char16_t *text;
};

int column_of(int period, RecordField field)
{
    return 2 + period * BLOCK_ROW_COUNT + period_cell_of(field);
}

// Rows that meet every condition; the first field is read again, as after a keystroke.
int screen_rows(const Rows &rows, const Field *fields, ScreenCondition *conditions, int count)
{
    parse_screen_condition(&conditions[0], QStringView(fields[0].text), fields[0].reading);
    int shown = 0;
    for (int item = 0; item < SAMPLE_COMPANY_COUNT; item++) {
        bool meets = true;
        for (int f = 0; f < count && meets; f++) {
            QStringView folded = fields[f].reading == SCREEN_READ_TEXT ? QStringView(rows.folded_names[item]) : QStringView();
            meets = screen_cell_matches(&conditions[f], rows.at(item, fields[f].column), folded);
        }
        shown += meets;
    }
    return shown;
}

void run_screen(benchmark::State &state, const Field *fields, int count)
{
    const Rows &rows = sample_rows();
    std::vector<ScreenCondition> conditions(count);
    for (int f = 0; f < count; f++) parse_screen_condition(&conditions[f], QStringView(fields[f].text), fields[f].reading);
    int shown = 0;
    for (auto _ : state) {
        shown = screen_rows(rows, fields, conditions.data(), count);
        benchmark::DoNotOptimize(shown);
    }
    state.counters["shown"] = shown;
}

// The screen the issue names: no loss in any period (or no such period), a sound equity ratio.
void BM_screen_no_loss_every_period(benchmark::State &state)
{
    const Field fields[] = {
        {column_of(0, FIELD_EQUITY_RATIO), SCREEN_READ_NUMBER, u">=20"},
        {column_of(0, FIELD_NET_PROFIT), SCREEN_READ_NUMBER, u">=0|="},
        {column_of(1, FIELD_NET_PROFIT), SCREEN_READ_NUMBER, u">=0|="},
        {column_of(2, FIELD_NET_PROFIT), SCREEN_READ_NUMBER, u">=0|="},
    };
    run_screen(state, fields, 4);
}
BENCHMARK(BM_screen_no_loss_every_period)->Unit(benchmark::kMillisecond);

// Units, a date and a word of the name: every kind of reading at once.
void BM_screen_every_reading(benchmark::State &state)
{
    const Field fields[] = {
        {1, SCREEN_READ_TEXT, u"電|<>銀行"},
        {column_of(0, FIELD_SALES), SCREEN_READ_NUMBER, u">=100億"},
        {column_of(0, FIELD_PERIOD_END), SCREEN_READ_YEAR_MONTH, u"2006/4..2007/3"},
        {column_of(0, FIELD_ANNOUNCED), SCREEN_READ_DATE, u">=2007/5"},
    };
    run_screen(state, fields, 4);
}
BENCHMARK(BM_screen_every_reading)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
