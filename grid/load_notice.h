// The line across the top of the main window that tells of companies the table had no room for.
#ifndef ZELM_GRID_LOAD_NOTICE_H
#define ZELM_GRID_LOAD_NOTICE_H

#include "platform/window/window_api.h"

// The line's text, Shift_JIS: how many companies were loaded and how many left out.
#define LOAD_NOTICE_FORMAT                                                                                   \
    "\x90\xE6\x93\xAA\x82\xCC%i\x8E\xD0\x82\xBE\x82\xAF\x82\xF0\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x82\xDC"     \
    "\x82\xB5\x82\xBD\x81" "B\x8F\xE3\x8C\xC0\x82\xF0\x92\xB4\x82\xA6\x82\xE9\x8E" "c\x82\xE8\x82\xCC%i"     \
    "\x8E\xD0\x82\xCD\x93\xC7\x82\xDD\x8D\x9E\x82\xF1\x82\xC5\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81" "B"
// 先頭の%i社だけを読み込みました。上限を超える残りの%i社は読み込んでいません。

// Puts the line into window when the loaded table left companies out;
// nothing otherwise, and nothing where no display draws the window.
void show_load_notice(HWND window);

// Lays the line across the top of a client area width wide; returns the
// height it takes, 0 when there is none.
int lay_out_load_notice(int width);

#endif
