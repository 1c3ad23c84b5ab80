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
#include "bench/sample_rows.h"
#include "common/edition.h"
#include "grid/company_picture.h"
#include "grid/picture_panel.h"

namespace {

int all_periods(int) { return MAX_PERIODS; }

const SampleRows &sample_rows()
{
    static SampleRows rows;
    if (rows.cells.empty()) fill_sample_rows(&rows, all_periods);
    return rows;
}

// Moving to another row: its picture laid out from its cells and drawn at a window's width.
void BM_draw_company_picture(benchmark::State &state)
{
    const SampleRows &rows = sample_rows();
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
