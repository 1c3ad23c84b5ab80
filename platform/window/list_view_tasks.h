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

#endif
