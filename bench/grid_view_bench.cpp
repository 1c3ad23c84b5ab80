// What the list view's keys cost with 8,700 companies, on the Qt host on the
// offscreen platform: copying every row (Ctrl+A, Ctrl+C), a find (Enter in
// the find field) and fitting every column (Ctrl+Plus).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <benchmark/benchmark.h>

#include "bench/grid_setup.h"
#include "bench/sample_companies.h"
#include "common/company_table.h"
#include "common/edition.h"
#include "grid/company_panel.h"
#include "grid/main_window.h"
#include "grid/win_main.h"
#include "bench/grid_tasks.h"
#include "platform/window/window_api.h"

namespace {

HWND window;
HWND main_list;  // the list of that window, which the benchmarks work on

void BM_copy_all_rows(benchmark::State &state)
{
    long length = 0;
    for (auto _ : state) {
        list_select_all(list_view);
        length = list_copy(list_view);
    }
    state.counters["characters"] = static_cast<double>(length);
    state.counters["peak_rss_MB"] = peak_resident_mb();
}
BENCHMARK(BM_copy_all_rows)->Unit(benchmark::kMillisecond);

// No company has this in its name: every row is looked at.
const char NO_MATCH[] = "存在しない会社";

void BM_find_again(benchmark::State &state)
{
    list_find(list_view, NO_MATCH);
    for (auto _ : state) benchmark::DoNotOptimize(list_find(list_view, NO_MATCH));
}
BENCHMARK(BM_find_again)->Unit(benchmark::kMillisecond);

void BM_fit_all_columns(benchmark::State &state)
{
    for (auto _ : state) {
        list_fit_columns(list_view);
        UpdateWindow(window);
    }
    state.counters["peak_rss_MB"] = peak_resident_mb();
}
BENCHMARK(BM_fit_all_columns)->Unit(benchmark::kMillisecond);

// The latest period's column of field.
int period_column_of(RecordField field)
{
    for (int k = 0; k < BLOCK_ROW_COUNT; k++)
        if (block_rows[k].field == field) return 2 + k;
    return -1;
}

// Keystrokes in column's field alternating between two texts, each run
// re-filtered and the window drawn, so each changes the rows shown; the
// field emptied after. Counts the rows the last one showed.
void alternate_keystrokes(benchmark::State &state, int column, const char *first, const char *second)
{
    const char *const texts[] = {first, second};
    int shown = 0;
    long k = 0;
    for (auto _ : state) {
        shown = list_filter(list_view, column, texts[k++ % 2]);
        window_draw_now(window);
    }
    list_filter(list_view, column, "");
    state.counters["rows_shown"] = shown;
}

// One keystroke in a filter field: the condition read again, 8,700 rows
// tested, the list drawn. Alternates between two conditions so each run
// changes the rows shown.
void BM_refilter_after_keystroke(benchmark::State &state)
{
    alternate_keystrokes(state, period_column_of(FIELD_EQUITY_RATIO), ">=20", ">=30");
}
BENCHMARK(BM_refilter_after_keystroke)->Unit(benchmark::kMillisecond);

// The same with three conditions on, as bench/filter_latency types them:
// 当期利益 >= 0, 株主資本比率 >= 20, and 自己資本利益率 alternating >= 1 and >= 10;
// with or without the measures shown.
void keystroke_three_conditions(benchmark::State &state, bool measures)
{
    list_show_measures(list_view, measures, false);
    list_filter(list_view, period_column_of(FIELD_NET_PROFIT), ">=0");
    list_filter(list_view, period_column_of(FIELD_EQUITY_RATIO), ">=20");
    alternate_keystrokes(state, period_column_of(FIELD_ROE), ">=1", ">=10");
    for (RecordField field : {FIELD_NET_PROFIT, FIELD_EQUITY_RATIO}) list_filter(list_view, period_column_of(field), "");
    list_show_measures(list_view, false, false);
}

void BM_keystroke_three_conditions(benchmark::State &state)
{
    keystroke_three_conditions(state, false);
}
BENCHMARK(BM_keystroke_three_conditions)->Unit(benchmark::kMillisecond);

// The same in the name's field: a text every name's folded form is searched for
// (folded once per company, the first keystroke in a new window does it).
void BM_refilter_name_after_keystroke(benchmark::State &state)
{
    alternate_keystrokes(state, 1, "\xE9\x9B\xBB", "\xE9\x9B\xBB\xE6\xB0\x97");  // 電, 電気
}
BENCHMARK(BM_refilter_name_after_keystroke)->Unit(benchmark::kMillisecond);

// Ctrl+Shift+I with the measures not made yet: every company's measures
// computed from its cells, the columns shown, the list drawn.
void BM_show_measures(benchmark::State &state)
{
    for (auto _ : state) {
        list_show_measures(list_view, true, true);
        list_go_to_cell(list_view, 0, list_measure_column(0, 0));  // in view: their texts are needed
        window_draw_now(window);
        state.PauseTiming();
        list_show_measures(list_view, false, false);
        window_draw_now(window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_show_measures)->Unit(benchmark::kMillisecond);

// A keystroke on a measure's condition: 最新期 増収率 between ">1" and ">10".
void BM_keystroke_on_a_measure(benchmark::State &state)
{
    list_show_measures(list_view, true, false);
    alternate_keystrokes(state, list_measure_column(0, 3), ">1", ">10");
    list_show_measures(list_view, false, false);
}
BENCHMARK(BM_keystroke_on_a_measure)->Unit(benchmark::kMillisecond);

// The three conditions of BM_keystroke_three_conditions with the measures shown.
void BM_keystroke_three_conditions_measures_shown(benchmark::State &state)
{
    keystroke_three_conditions(state, true);
}
BENCHMARK(BM_keystroke_three_conditions_measures_shown)->Unit(benchmark::kMillisecond);

// Ctrl+E of every row and column, the measures too, to a file.
void BM_export_every_row(benchmark::State &state)
{
    list_show_measures(list_view, true, false);
    char path[] = "/tmp/zelm-export-bench-XXXXXX";
    int fd = mkstemp(path);
    if (fd >= 0) close(fd);
    bool written = true;
    for (auto _ : state) written = list_export(list_view, path) && written;
    unlink(path);
    list_show_measures(list_view, false, false);
    if (!written) state.SkipWithError("the file could not be written");
}
BENCHMARK(BM_export_every_row)->Unit(benchmark::kMillisecond);

// A screen of about a third of the companies, every row selected (Ctrl+A);
// then a keystroke widens it to nearly all and the next re-narrows it (the
// re-narrowing hung while the selection went through cell by cell). Each
// re-filters with the selection carried through as rows, and draws the
// window; range(0) 0 times the widening, 1 the re-narrowing.
void BM_renarrow_with_every_row_selected(benchmark::State &state)
{
    int equity_ratio = period_column_of(FIELD_EQUITY_RATIO);
    bool narrowing = state.range(0) != 0;
    int shown = 0;
    long selected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        list_filter(list_view, equity_ratio, ">=65");
        list_select_all(list_view);
        window_draw_now(window);
        if (narrowing) {
            list_filter(list_view, equity_ratio, ">=6");
            window_draw_now(window);
        }
        state.ResumeTiming();
        shown = list_filter(list_view, equity_ratio, narrowing ? ">=65" : ">=6");
        window_draw_now(window);
        state.PauseTiming();
        selected = list_selected_rows(list_view);
        state.ResumeTiming();
    }
    list_filter(list_view, equity_ratio, "");
    state.counters["rows_shown"] = shown;
    state.counters["rows_selected"] = static_cast<double>(selected);
}
BENCHMARK(BM_renarrow_with_every_row_selected)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same keystroke with nothing selected, for the budget it must stay within.
void BM_renarrow_without_selection(benchmark::State &state)
{
    int equity_ratio = period_column_of(FIELD_EQUITY_RATIO);
    int shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        list_filter(list_view, equity_ratio, "");
        window_draw_now(window);
        state.ResumeTiming();
        shown = list_filter(list_view, equity_ratio, ">=65");
        window_draw_now(window);
    }
    list_filter(list_view, equity_ratio, "");
    state.counters["rows_shown"] = shown;
}
BENCHMARK(BM_renarrow_without_selection)->Unit(benchmark::kMillisecond);

// A sort of every company with every row selected, drawn.
void BM_sort_with_every_row_selected(benchmark::State &state)
{
    list_select_all(list_view);
    for (auto _ : state) {
        click_column(window, period_column_of(FIELD_SALES));
        window_draw_now(window);
    }
    state.counters["rows_selected"] = static_cast<double>(list_selected_rows(list_view));
}
BENCHMARK(BM_sort_with_every_row_selected)->Unit(benchmark::kMillisecond);

// A move down in the name column with the list scrolled sideways: range(0)
// 1 with the layer's one hook (the list scrolls to the row in the first
// column clear of the fixed ones: no sideways scroll), 0 without it (the
// list scrolls sideways to the name under the fixed columns, every cell
// drawn again, and the sideways position is lost).
void BM_move_in_the_name_column(benchmark::State &state)
{
    list_use_scroll_stand_in(list_view, state.range(0) != 0);
    int row = 0;
    for (auto _ : state) {
        state.PauseTiming();
        list_scroll_sideways(list_view, 600);
        window_draw_now(window);
        state.ResumeTiming();
        row = (row + 1) % SAMPLE_COMPANY_COUNT;
        list_go_to_cell(list_view, row, 1);
        // What a move repaints on the screen: two rows, or every cell after a scroll.
        window_paint_pending(window);
    }
    list_use_scroll_stand_in(list_view, true);
}
BENCHMARK(BM_move_in_the_name_column)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// With the picture shown, a move to the next row: the notice, the row's cells
// read, the picture laid out and drawn; range(0) 1: the whole window drawn
// (the list too, as after any move), 0: the picture alone.
void BM_picture_follows_the_row(benchmark::State &state)
{
    list_go_to_row(list_view, 0);
    list_enter(list_view);
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % SAMPLE_COMPANY_COUNT;
        list_go_to_row(list_view, row);
        if (state.range(0))
            window_draw_now(window);
        else
            picture_draw_now();
    }
    state.counters["picture_shown"] = company_panel() && company_panel()->shown();
    list_enter(list_view);
}
BENCHMARK(BM_picture_follows_the_row)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same move with the picture hidden: what drawing the window costs without it.
void BM_move_without_picture(benchmark::State &state)
{
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % SAMPLE_COMPANY_COUNT;
        list_go_to_row(list_view, row);
        window_draw_now(window);
    }
}
BENCHMARK(BM_move_without_picture)->Unit(benchmark::kMillisecond);

// The first find after the window opens also builds the texts it compares.
void BM_find_first_in_new_window(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        HWND fresh = create_main_window();
        state.ResumeTiming();
        benchmark::DoNotOptimize(list_find(list_view, NO_MATCH));
        state.PauseTiming();
        DestroyWindow(fresh);
        list_view = main_list;
        state.ResumeTiming();
    }
}
// Last, and a few times only: a destroyed window's widgets go only once an
// event loop runs, which a benchmark has not.
BENCHMARK(BM_find_first_in_new_window)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!load_sample_table() || !register_main_class() || !(window = create_main_window())) {
        fprintf(stderr, "grid_view_bench: cannot load the sample companies or open the window\n");
        return 1;
    }
    main_list = list_view;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
