// The seam between the window layer and what draws it: Qt, or nothing at all.
#ifndef ZELM_WINDOW_HOST_H
#define ZELM_WINDOW_HOST_H

#include "platform/window/window_object.h"

// Called by the core. host_start runs before the first window or class.
int host_start();                           // 0, or -1 when there is nothing to draw on (host_fail said why)
int host_create_window(HWND window);        // 0, or -1 when the window cannot be made
void host_destroy_window(HWND window);      // its children are gone already
void host_show_window(HWND window, int show_command);
void host_move_window(HWND window, BOOL repaint);
void host_update_window(HWND window);
int host_wait_events();                     // 0 once events ran; -1 when none can ever come
void host_wake();                           // a message was posted while the host may wait

// Called by the host when it cannot start: records why, for GetLastError.
void host_fail(DWORD error, const char *detail);
// The program's handler of a failure the host cannot return from; null for none.
void (*host_failure_handler())(DWORD error, const char *detail);

// Called by the host when the user resized a window: records the new client
// size and sends WM_SIZE.
void window_client_resized(HWND window, int width, int height);

#endif
