// The picture of the current company along the bottom of the main window:
// Enter on a row shows it, it follows the current row, Enter or Escape hides it.
#ifndef ZELM_GRID_COMPANY_PANEL_H
#define ZELM_GRID_COMPANY_PANEL_H

#include "grid/picture_panel.h"
#include "grid/viewer_features.h"

// The picture, or null before the first Enter; whether it is shown.
PicturePanel *company_picture();
bool company_picture_shown();

// Lays the window out again at its size, when the status line comes or goes.
void company_panel_relayout();

#endif
