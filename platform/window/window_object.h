// What the layer keeps for each window class and window; shared by the core and its hosts.
#ifndef ZELM_WINDOW_OBJECT_H
#define ZELM_WINDOW_OBJECT_H

#include "platform/window/list_control.h"
#include "platform/window/window_api.h"

// Names and titles as long as any caller uses, cut beyond that.
const int CLASS_NAME_SIZE = 256;
const int WINDOW_TEXT_SIZE = 256;
// Windows alive at once; a slot is reused once its window is destroyed.
const int MAX_WINDOWS = 256;
// Window classes of one process.
const int MAX_WINDOW_CLASSES = 32;

// The size a top-level window gets when its creator leaves the choice to us.
const int DEFAULT_WINDOW_WIDTH = 1024;
const int DEFAULT_WINDOW_HEIGHT = 640;

struct WindowClassEntry {
    bool used;
    char name[CLASS_NAME_SIZE];
    WNDCLASSA info;
};

struct WindowObject {
    bool used;
    bool destroying;                      // WM_DESTROY sent, the slot is going away
    const WindowClassEntry *window_class; // null for the built-in controls
    HWND parent;
    int id;                               // control identifier of a child window
    DWORD style;                          // WS_VISIBLE follows ShowWindow
    char class_name[CLASS_NAME_SIZE];
    char text[WINDOW_TEXT_SIZE];
    int x, y;                             // in the parent's client area; CW_USEDEFAULT for ours to pick
    int width, height;                    // of the client area
    ListControl *list;                    // the list-view control's data, else null
    ListControl *header_of;               // a list's header control: that list's data, else null
    HWND header;                          // of a list-view control: its header control
    void *host;                           // the drawing host's object for this window
};

#endif
