// The load notice where the viewer is built without a window system: there is nothing to show it on.
#include "grid/load_notice.h"

void show_load_notice(HWND) {}

