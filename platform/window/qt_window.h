// The Qt widget behind a window of the layer, for code that works with Qt directly.
#ifndef ZELM_QT_WINDOW_H
#define ZELM_QT_WINDOW_H

#include "platform/window/window_types.h"

class QWidget;

// The top-level widget, the list's table view or the child widget of window;
// null for a handle that names no window.
QWidget *window_widget(HWND window);

#endif
