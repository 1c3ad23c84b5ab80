// What the main window asks of the viewer's own features on the company list
// (filter row, find, copy, fixed columns, bands, cell drawing, the picture,
// menus and the F1 panel). Chosen at link time: on Qt (zelm_grid_view), or
// none where nothing is drawn (features_none.cpp, for tests and benchmarks
// without a display).
#ifndef ZELM_GRID_VIEWER_FEATURES_H
#define ZELM_GRID_VIEWER_FEATURES_H

#include "platform/window/window_types.h"

// Lays the features over the list once it is filled.
void attach_list_features(HWND list);
// Sizes what the client area of width x height holds: the list alone where
// nothing is drawn; on Qt a layout does it as the window's size changes.
void company_panel_layout(int width, int height);

#endif
