// Windows, window classes and the message loop, under the names the viewer's code calls.
#ifndef ZELM_WINDOW_API_H
#define ZELM_WINDOW_API_H

#include "platform/window/window_types.h"

typedef LRESULT (*WNDPROC)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
typedef WORD ATOM;

struct POINT {
    int x;
    int y;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

// What WM_CREATE's lParam points to: the arguments of CreateWindowExA.
struct CREATESTRUCTA {
    void *lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    DWORD style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

// Messages.
const UINT WM_NULL = 0x0000;
const UINT WM_CREATE = 0x0001;
const UINT WM_DESTROY = 0x0002;
const UINT WM_SIZE = 0x0005;    // wParam SIZE_ type, lParam width | height << 16 of the client area
const UINT WM_CLOSE = 0x0010;   // default handling: DestroyWindow
const UINT WM_QUIT = 0x0012;    // ends the message loop; wParam is the exit code
const UINT WM_NOTIFY = 0x004E;  // wParam control identifier, lParam NMHDR*

const WPARAM SIZE_RESTORED = 0;

// Class styles: redraw the whole window when its width or height changes.
const UINT CS_VREDRAW = 0x0001;
const UINT CS_HREDRAW = 0x0002;

// Window styles.
const DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
const DWORD WS_VISIBLE = 0x10000000;
const DWORD WS_CHILD = 0x40000000;

// The layer's choice of position and size for a top-level window.
const int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// Show commands.
const int SW_HIDE = 0;
const int SW_SHOWNORMAL = 1;
const int SW_SHOWMINIMIZED = 2;
const int SW_SHOWMAXIMIZED = 3;
const int SW_SHOW = 5;
const int SW_MINIMIZE = 6;
const int SW_RESTORE = 9;
const int SW_SHOWDEFAULT = 10;

// Resources given by number.
inline LPCSTR MAKEINTRESOURCEA(WORD id) { return reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(id)); }
static const LPCSTR IDC_ARROW = MAKEINTRESOURCEA(32512);

// Stock objects.
const int WHITE_BRUSH = 0;
const int LTGRAY_BRUSH = 1;
const int GRAY_BRUSH = 2;
const int DKGRAY_BRUSH = 3;
const int BLACK_BRUSH = 4;

// The running program, for window classes and windows.
HINSTANCE GetModuleHandleA(LPCSTR module);

// Window classes: a nonzero atom, or 0 when the name is taken or the record is unusable.
ATOM RegisterClassA(const WNDCLASSA *window_class);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HGDIOBJ GetStockObject(int object);

// Creating a window sends it WM_CREATE (and WM_SIZE) before this returns; null
// when the class is unknown, WM_CREATE answered -1 or the window table is full.
HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void *param);
BOOL DestroyWindow(HWND window);
BOOL ShowWindow(HWND window, int show_command);
BOOL UpdateWindow(HWND window);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);

// Messages are handled before SendMessageA returns; the loop gets only the quit
// (the host's own events run while it waits).
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exit_code);
// Waits for the next message; FALSE (0) when it is WM_QUIT.
BOOL GetMessageA(MSG *message, HWND window, UINT first, UINT last);
BOOL TranslateMessage(const MSG *message);
LRESULT DispatchMessageA(const MSG *message);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Whether the handle names a window that is alive.
BOOL IsWindow(HWND window);

// Why the drawing host could not start, as the platform's GetLastError tells
// after RegisterClassA or CreateWindowExA failed for it (0: no such failure).
// The layer says nothing itself; the program words it.
DWORD GetLastError();
const DWORD ERROR_NO_DISPLAY = 0x20000001;           // no display is named at all
const DWORD ERROR_DISPLAY_UNREACHABLE = 0x20000002;  // the display named does not answer
const DWORD ERROR_HOST_START = 0x20000003;           // the host (Qt) could not start
// What the last failure names: the display that does not answer, the host's
// own words; "" for nothing.
const char *window_error_detail();
// A host that fails where it cannot return (Qt ends the process after its
// fatal message) calls handler first with GetLastError's code and the detail;
// the process then ends with status 1.
void window_on_host_failure(void (*handler)(DWORD error, const char *detail));

#endif
