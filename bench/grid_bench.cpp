// The viewer's company list with 8,700 companies: the fill made when the
// window is created, and a sort on a header click. Built twice: on the
// display-less host (the control's own cost), and on the Qt host on the
// offscreen platform, where each step also repaints the window.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <benchmark/benchmark.h>

#include "bench/grid_setup.h"
#include "bench/sample_companies.h"
#include "common/company_table.h"
#include "common/edition.h"
#include "grid/main_window.h"
#include "grid/win_main.h"
#include "platform/window/list_view_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_object.h"

namespace {

// Columns of the list: code, name, then the period runs in block row order.
const int CODE_COLUMN = 0;
const int NAME_COLUMN = 1;
const int SALES_COLUMN = 2 + 3;  // block row 3 of the first period

void BM_fill_company_list(benchmark::State &state)
{
    for (auto _ : state) {
        HWND window = create_main_window();
        if (!window) {
            state.SkipWithError("the main window was not made");
            break;
        }
        state.PauseTiming();
        int items = list_item_count(list_view->list);
        if (items != SAMPLE_COMPANY_COUNT) state.SkipWithError("the list is not full");
        DestroyWindow(window);
        state.ResumeTiming();
    }
    state.counters["peak_rss_MB"] = peak_resident_mb();
}
BENCHMARK(BM_fill_company_list)->Unit(benchmark::kMillisecond);

// Each sort starts from the list in code order, as after a click on the code title.
void sort_by(benchmark::State &state, int column)
{
    HWND window = create_main_window();
    if (!window) {
        state.SkipWithError("the main window was not made");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        click_column(window, CODE_COLUMN);
        state.ResumeTiming();
        click_column(window, column);
        UpdateWindow(window);
    }
    state.counters["peak_rss_MB"] = peak_resident_mb();
    DestroyWindow(window);
}

void BM_sort_numeric_column(benchmark::State &state) { sort_by(state, SALES_COLUMN); }
void BM_sort_name_column(benchmark::State &state) { sort_by(state, NAME_COLUMN); }
BENCHMARK(BM_sort_numeric_column)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_sort_name_column)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // The Qt host needs no display for this; the headless one ignores it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!load_sample_table() || !register_main_class()) {
        fprintf(stderr, "grid_bench: cannot load the sample companies or register the class\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
