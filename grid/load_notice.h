// The line across the top of the main window that tells of companies the table had no room for.
#ifndef ZELM_GRID_LOAD_NOTICE_H
#define ZELM_GRID_LOAD_NOTICE_H

#include "platform/window/window_api.h"

// Puts the line into window, above what its layout holds, when the loaded
// table left companies out; nothing otherwise, and nothing where no display
// draws the window.
void show_load_notice(HWND window);

#endif
