// The viewer's entry point: load the block file, open the window, run the loop.
#ifndef ZELM_GRID_WIN_MAIN_H
#define ZELM_GRID_WIN_MAIN_H

#include "platform/window/window_api.h"

static const char WINDOW_CLASS_NAME[] = "vosky";
static const char WINDOW_TITLE[] =
    "\x8F\xE3\x8F\xEA\x8A\xE9\x8B\xC6\x8C\x88\x8E\x5A\x8F\xEE\x95\xF1";  // 上場企業決算情報

// Exit status of a start that opened no window.
const int NO_WINDOW_STATUS = 1;

// Returns the exit code: 0 when the window was closed; NO_WINDOW_STATUS, with
// a message on standard error, when its class could not be registered (no
// display, say) or the main window could not be created.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show_command);

#endif
