// The viewer's main window: its procedure and the handles it shares with the list.
#ifndef ZELM_GRID_MAIN_WINDOW_H
#define ZELM_GRID_MAIN_WINDOW_H

#include "platform/window/window_api.h"

// The control identifier of the company list, in the main window's WM_NOTIFY.
const int COMPANY_LIST_ID = 102;

extern HINSTANCE app_instance;  // the instance WinMain was started with
extern HWND list_view;          // the company list, made in WM_CREATE

// The procedure of the "vosky" class: creates and sizes the list, sorts it on
// a header click and ends the program when the window goes away.
LRESULT main_window_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
