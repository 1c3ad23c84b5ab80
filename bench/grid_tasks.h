// What the list's keys do, for the benchmarks: the viewer's features reached
// directly, the layer's own keys sent as key presses. Qt host only.
#ifndef ZELM_BENCH_GRID_TASKS_H
#define ZELM_BENCH_GRID_TASKS_H

#include "platform/window/window_types.h"

// Ctrl+A; Ctrl+C (the length of the text put on the clipboard); Ctrl+F, a
// text and Enter (the row made current, or -1); Ctrl+Plus.
void list_select_all(HWND list);
long list_copy(HWND list);
int list_find(HWND list, const char *utf8_text);
void list_fit_columns(HWND list);
// Ctrl+Shift+L when the filter row is hidden, then column's field set to the
// text (as a keystroke leaves it); the rows shown. Enter in the list. The row
// made current (as the arrow keys do); false past the rows shown.
int list_filter(HWND list, int column, const char *utf8_text);
void list_enter(HWND list);
bool list_go_to_row(HWND list, int row);
// The rows selected, as whole rows. The list scrolled sideways to x;
// with or without the layer's scroll stand-in of the fixed columns; the
// cell of row and column made current, as the arrow keys do.
long list_selected_rows(HWND list);
void list_scroll_sideways(HWND list, int x);
void list_use_scroll_stand_in(HWND list, bool use);
void list_go_to_cell(HWND list, int row, int column);
// Ctrl+Shift+I: the measures shown or hidden (made again first when forget
// is set, as when they are first shown). The rows and columns shown written
// to a CSV file at path; false when it cannot be.
void list_show_measures(HWND list, bool shown, bool forget);
bool list_export(HWND list, const char *path);
// The column of measure number measure (measures.h) in band.
int list_measure_column(int band, int measure);

// Draws window and its children into an image now, as a repaint of the whole
// window would, whether or not the display has shown it yet.
void window_draw_now(HWND window);
// Paints what the window has to paint again (its dirty regions) into its
// backing store, as the next frame would.
void window_paint_pending(HWND window);
// The same for the company picture alone.
void picture_draw_now();

#endif
