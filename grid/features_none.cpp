// The viewer without its features, where nothing is drawn: the list takes the whole window.
#include "grid/main_window.h"
#include "grid/viewer_features.h"

void attach_list_features(HWND) {}

void company_panel_layout(int width, int height)
{
    MoveWindow(list_view, 0, 0, width, height, TRUE);
}
