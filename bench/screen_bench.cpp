// Screening 8,700 companies: the filter row re-applied after a keystroke, and one
// company's picture laid out and drawn, on Qt's offscreen platform.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "bench/sample_companies.h"
#include "common/cell_format.h"
#include "common/edition.h"
#include "common/sjis_cut.h"
#include "grid/company_picture.h"
#include "grid/filter_row.h"
#include "grid/picture_panel.h"

namespace {

const int CELL = 64;

// Every company's row of cell texts as the list shows them.
struct Rows {
    std::vector<char> cells = std::vector<char>(size_t(SAMPLE_COMPANY_COUNT) * LIST_COLUMN_COUNT * CELL);
    const char *at(int item, int column) const { return &cells[(size_t(item) * LIST_COLUMN_COUNT + column) * CELL]; }
    char *at(int item, int column) { return &cells[(size_t(item) * LIST_COLUMN_COUNT + column) * CELL]; }
};

const Rows &sample_rows()
{
    static Rows rows;
    static bool made = false;
    if (made) return rows;
    for (int k = 0; k < SAMPLE_COMPANY_COUNT; k++) {
        CompanyBlock block = {};
        int code;
        char name[128];
        make_sample_company(k, &code, name, sizeof name, block);
        snprintf(rows.at(k, 0), CELL, "%i", code);
        copy_sjis_cut(rows.at(k, 1), CELL, name);
        for (int p = 0; p < MAX_PERIODS; p++)
            for (int r = 0; r < BLOCK_ROW_COUNT; r++)
                format_cell(rows.at(k, 2 + p * BLOCK_ROW_COUNT + r), CELL, &block[p], &block_rows[r]);
        clear_company_block(block);
    }
    made = true;
    return rows;
}

const char *row_cell(const void *context, int item, int column)
{
    return static_cast<const Rows *>(context)->at(item, column);
}

void prepare(FilterRow *row)
{
    filter_row_init(row);
}

// A screen of a few conditions, as users type one: ratio, return, a word of the name.
void BM_refilter_three_fields(benchmark::State &state)
{
    const Rows &rows = sample_rows();
    static FilterRow row;
    prepare(&row);
    std::vector<int> shown(SAMPLE_COMPANY_COUNT);
    int ratio = 2 + period_cell_of(FIELD_EQUITY_RATIO);
    int roe = 2 + period_cell_of(FIELD_ROE);
    filter_row_set(&row, ratio, ">=20");
    filter_row_set(&row, roe, ">=0");
    int n = 0;
    for (auto _ : state) {
        filter_row_set(&row, 1, "\xE9\x9B\xBB");  // 電, the keystroke
        n = filter_row_apply(&row, &rows, row_cell, nullptr, SAMPLE_COMPANY_COUNT, shown.data());
        benchmark::DoNotOptimize(n);
    }
    state.counters["shown"] = n;
}
BENCHMARK(BM_refilter_three_fields)->Unit(benchmark::kMillisecond);

// The worst case: a condition every cell of every row must be tested against.
void BM_refilter_every_column(benchmark::State &state)
{
    const Rows &rows = sample_rows();
    static FilterRow row;
    prepare(&row);
    std::vector<int> shown(SAMPLE_COMPANY_COUNT);
    for (int c = 0; c < LIST_COLUMN_COUNT; c++)
        filter_row_set(&row, c, row.types[c] == FILTER_COLUMN_TEXT ? "" : ">=-999999999999999999999");
    int n = 0;
    for (auto _ : state) {
        filter_row_set(&row, 0, ">=0");  // the keystroke
        n = filter_row_apply(&row, &rows, row_cell, nullptr, SAMPLE_COMPANY_COUNT, shown.data());
        benchmark::DoNotOptimize(n);
    }
    state.counters["shown"] = n;
}
BENCHMARK(BM_refilter_every_column)->Unit(benchmark::kMillisecond);

// Moving to another row: its picture laid out from its cells and drawn at a window's width.
void BM_draw_company_picture(benchmark::State &state)
{
    const Rows &rows = sample_rows();
    QImage image(1280, 300, QImage::Format_RGB32);
    const char *cells[LIST_COLUMN_COUNT];
    int item = 0;
    for (auto _ : state) {
        for (int c = 0; c < LIST_COLUMN_COUNT; c++) cells[c] = rows.at(item, c);
        PictureRecord picture;
        lay_out_company_picture(cells, LIST_COLUMN_COUNT, &picture);
        QPainter painter(&image);
        paint_picture(&painter, image.width(), image.height(), &picture);
        item = (item + 1) % SAMPLE_COMPANY_COUNT;
    }
}
BENCHMARK(BM_draw_company_picture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
