// The host for running without any display: windows exist only as records.
#include "platform/window/picture_api.h"
#include "platform/window/qt_window.h"
#include "platform/window/window_host.h"

// No window has a widget here.
QWidget *window_widget(HWND) { return nullptr; }

int host_start() { return 0; }
int host_create_window(HWND) { return 0; }
void host_destroy_window(HWND) {}
void host_show_window(HWND, int) {}
void host_move_window(HWND, BOOL) {}
void host_update_window(HWND) {}
int host_wait_events() { return -1; }
void host_wake() {}
LRESULT host_picture_message(HWND, UINT message, WPARAM, LPARAM) { return message == PCM_SETPICTURE; }
