// The host for running without any display: windows exist only as records.
#include "platform/window/window_host.h"

int host_start() { return 0; }
int host_create_window(HWND) { return 0; }
void host_destroy_window(HWND) {}
void host_show_window(HWND, int) {}
void host_move_window(HWND, BOOL) {}
void host_update_window(HWND) {}
int host_wait_events() { return -1; }
void host_wake() {}
