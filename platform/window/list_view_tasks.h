// What the list view's keys do, for callers without Qt (benchmarks); Qt host only.
#ifndef ZELM_LIST_VIEW_TASKS_H
#define ZELM_LIST_VIEW_TASKS_H

#include "platform/window/window_types.h"

// Ctrl+A; Ctrl+C (the length of the text put on the clipboard, 0 for a
// handle that names no list view); Ctrl+F, a text and Enter (the row made
// current, or -1); Ctrl+Plus.
void list_view_select_all(HWND list);
long list_view_copy(HWND list);
int list_view_find(HWND list, const char *utf8_text);
void list_view_fit_columns(HWND list);
// Ctrl+Shift+L when the filter row is hidden, then column's field set to the
// text (as a keystroke leaves it); the rows shown. Enter in the list. The row
// made current (as the arrow keys do); FALSE past the rows shown.
int list_view_filter(HWND list, int column, const char *utf8_text);
void list_view_enter(HWND list);
BOOL list_view_go_to_row(HWND list, int row);
// Draws window and its children into an image now, as a repaint of the whole
// window would, whether or not the display has shown it yet.
void window_draw_now(HWND window);

#endif
