// The picture of the current company along the bottom of the main window:
// Enter on a row shows it, it follows the current row, Enter or Escape hides it.
#ifndef ZELM_GRID_COMPANY_PANEL_H
#define ZELM_GRID_COMPANY_PANEL_H

#include "platform/window/list_view_api.h"

// The control identifier of the picture, beside the list's.
const int COMPANY_PICTURE_ID = 103;

// Handles a notice of the company list; true when it was one of the picture's.
bool company_panel_notice(HWND window, const NMHDR *notice);
// Lays out the list and, while it is shown, the picture in a client area of width x height.
void company_panel_layout(int width, int height);
// The main window is going away.
void company_panel_forget();
// The picture control, or null before the first Enter; whether it is shown.
HWND company_picture();
bool company_picture_shown();

#endif
