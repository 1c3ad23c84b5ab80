// One company's picture laid out and drawn, on Qt's offscreen platform, for
// 8,700 companies in turn. The screen's conditions are timed by
// screen_condition_bench, the filter in the real list by grid_view_bench.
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
