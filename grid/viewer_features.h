// What the main window asks of the viewer's own features on the company list
// (filter row, find, copy, fixed columns, bands, cell drawing, the picture).
// Chosen at link time: on Qt (zelm_grid_view), or none where nothing is drawn
// (features_none.cpp, for tests and benchmarks without a display).
#ifndef ZELM_GRID_VIEWER_FEATURES_H
#define ZELM_GRID_VIEWER_FEATURES_H

#include "platform/window/list_view_api.h"

// Lays the features over the list once it is filled.
void attach_list_features(HWND list);
// Handles a notice of the company list; true when it was one of the picture's.
bool company_panel_notice(HWND window, const NMHDR *notice);
// Lays out the list and, while it is shown, the picture in a client area of width x height.
void company_panel_layout(int width, int height);
// The main window is going away.
void company_panel_forget();

#endif
