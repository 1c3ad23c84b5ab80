// Window classes, windows and messages: the part of the layer that needs no display.
#include <strings.h>

#include <cstdio>
#include <cstring>

#include "common/sjis_cut.h"
#include "platform/window/list_view_api.h"
#include "platform/window/window_host.h"

// Keeps window classes and windows in two fixed tables, where a handle is simply the address of a
// window's slot. CreateWindowExA fills a slot, has the host make the widget, then sends WM_CREATE
// and WM_SIZE before showing it; DestroyWindow undoes this, children included. SendMessageA calls
// the receiver directly, choosing it by the kind of window, so no message queue exists and
// GetMessageA only lets host events run until a quit is flagged. The host starts on first need and
// reports user resizes back through window_client_resized.
static WindowClassEntry window_classes[MAX_WINDOW_CLASSES];
static WindowObject windows[MAX_WINDOWS];

// Nothing but the quit is ever posted: it is a flag the loop takes.
static bool quit_posted;
static int quit_code;

static bool host_started;

// Why the host could not start (GetLastError), and what it named.
static DWORD last_error;
static char error_detail[WINDOW_TEXT_SIZE];
static void (*failure_handler)(DWORD error, const char *detail);

void host_fail(DWORD error, const char *detail)
{
    last_error = error;
    snprintf(error_detail, sizeof error_detail, "%s", detail ? detail : "");
}

void (*host_failure_handler())(DWORD, const char *)
{
    return failure_handler;
}

DWORD GetLastError()
{
    return last_error;
}

const char *window_error_detail()
{
    return error_detail;
}

void window_on_host_failure(void (*handler)(DWORD error, const char *detail))
{
    failure_handler = handler;
}

static bool ensure_host()
{
    // Only success is remembered, so after a failed start the next call that needs the host tries
    // again.
    if (!host_started) host_started = host_start() == 0;
    return host_started;
}

static WindowObject *live_window(HWND window)
{
    // Any value may arrive as a handle: only one that names a used slot counts.
    uintptr_t at = reinterpret_cast<uintptr_t>(window);
    uintptr_t first = reinterpret_cast<uintptr_t>(windows);
    // The checks work on the number alone, before anything is read through it: it must lie inside
    // the table and fall exactly on the start of a slot. An address one byte into a slot leaves
    // remainder 1 and is refused.
    if (at < first || at >= first + sizeof windows || (at - first) % sizeof(WindowObject)) return nullptr;
    return window->used ? window : nullptr;
}

static const WindowClassEntry *find_class(LPCSTR name)
{
    for (const WindowClassEntry &entry : window_classes)
        if (entry.used && strcasecmp(entry.name, name) == 0) return &entry;
    return nullptr;
}

HINSTANCE GetModuleHandleA(LPCSTR)
{
    static char program;
    return reinterpret_cast<HINSTANCE>(&program);
}

ATOM RegisterClassA(const WNDCLASSA *window_class)
{
    if (!window_class || !window_class->lpfnWndProc || !window_class->lpszClassName) return 0;
    const char *name = window_class->lpszClassName;
    // A name too long is refused, not cut, so the strcpy below always fits with its NUL.
    if (!name[0] || strlen(name) >= CLASS_NAME_SIZE) return 0;
    // The list view's name is reserved: CreateWindowExA tests for it before it searches the table,
    // so a class registered under it could never be reached.
    if (find_class(name) || strcasecmp(name, WC_LISTVIEWA) == 0) return 0;
    if (!ensure_host()) return 0;
    for (int k = 0; k < MAX_WINDOW_CLASSES; k++) {
        WindowClassEntry *entry = &window_classes[k];
        if (entry->used) continue;
        entry->used = true;
        strcpy(entry->name, name);
        entry->info = *window_class;
        // The copied record still points at the caller's string, which may not outlive the call;
        // point it at the entry's own copy.
        entry->info.lpszClassName = entry->name;
        entry->info.lpszMenuName = nullptr;
        // Slot 0 gives 0xC000 and slot 1 gives 0xC001, so a valid atom is never 0, the failure
        // answer.
        return static_cast<ATOM>(0xC000 + k);
    }
    return 0;
}

// Stand-ins for the cursor and brush resources; the host reads what they stand for.
static char arrow_cursor;
static char stock_objects[BLACK_BRUSH + 1];

HCURSOR LoadCursorA(HINSTANCE, LPCSTR name)
{
    // Compared as a pointer, since IDC_ARROW is a number in pointer form with no text behind it to
    // read.
    return name == IDC_ARROW ? reinterpret_cast<HCURSOR>(&arrow_cursor) : nullptr;
}

HGDIOBJ GetStockObject(int object)
{
    if (object < WHITE_BRUSH || object > BLACK_BRUSH) return nullptr;
    return reinterpret_cast<HGDIOBJ>(&stock_objects[object]);
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX *init)
{
    // The list view is built in; only a malformed record fails.
    return init && init->dwSize == sizeof(INITCOMMONCONTROLSEX) && ensure_host() ? TRUE : FALSE;
}

// The slot is not reserved here: the caller must set used before anyone asks for another, or both
// get the same one.
static WindowObject *free_slot()
{
    for (WindowObject &slot : windows)
        if (!slot.used) return &slot;
    return nullptr;
}

static void release_slot(WindowObject *window)
{
    // Must come before the memset, which wipes the only pointer to the control held here. A header
    // has list null and merely borrows the control through header_of, so the control is destroyed
    // once, with its list.
    if (window->list) list_control_destroy(window->list);
    memset(window, 0, sizeof *window);
}

static void fill_window(WindowObject *window, const WindowClassEntry *window_class, 
                        LPCSTR text, DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu)
{
    bool child = (style & WS_CHILD) != 0;
    window->used = true;
    window->window_class = window_class;
    window->parent = child ? parent : nullptr;
    // For a child window the menu argument carries the control identifier instead of a menu.
    window->id = child ? static_cast<int>(reinterpret_cast<intptr_t>(menu)) : 0;
    window->style = style & ~WS_VISIBLE;  // visible once shown
    copy_sjis_cut(window->class_name, CLASS_NAME_SIZE,
                  window_class ? window_class->name : WC_LISTVIEWA);
    copy_sjis_cut(window->text, WINDOW_TEXT_SIZE, text ? text : "");
    // One default dimension replaces both: CW_USEDEFAULT by 300 gives the default width and the
    // default height. For a child it is just a negative number and becomes 0.
    bool pick = !child && (width == CW_USEDEFAULT || height == CW_USEDEFAULT);
    window->width = pick ? DEFAULT_WINDOW_WIDTH : width > 0 ? width : 0;
    window->height = pick ? DEFAULT_WINDOW_HEIGHT : height > 0 ? height : 0;
    // A default x leaves y to us as well, whatever it holds.
    window->x = x == CW_USEDEFAULT ? (child ? 0 : CW_USEDEFAULT) : x;
    window->y = x == CW_USEDEFAULT ? (child ? 0 : CW_USEDEFAULT) : y;
    if (!window_class) window->list = list_control_create();
}

static const char HEADER_CLASS_NAME[] = "SysHeader32";

// A list's header is a child window of its own, drawn by the list's host widget.
static void add_header(WindowObject *list)
{
    // With the table full the list still works, but has no header window and LVM_GETHEADER answers
    // 0.
    WindowObject *header = free_slot();
    if (!header) return;
    header->used = true;
    header->parent = list;
    header->style = WS_CHILD | WS_VISIBLE;
    copy_sjis_cut(header->class_name, CLASS_NAME_SIZE, HEADER_CLASS_NAME);
    header->header_of = list->list;
    list->header = header;
}

HWND CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     void *param)
{
    if (!class_name || !ensure_host()) return nullptr;
    bool is_list = strcasecmp(class_name, WC_LISTVIEWA) == 0;
    const WindowClassEntry *window_class = is_list ? nullptr : find_class(class_name);
    if (!is_list && !window_class) return nullptr;
    if ((style & WS_CHILD) && !live_window(parent)) return nullptr;
    WindowObject *window = free_slot();
    if (!window) return nullptr;
    fill_window(window, window_class, window_name, style, x, y, width, height, parent, menu);
    if (host_create_window(window) != 0) {
        release_slot(window);
        return nullptr;
    }

    // Added only once the host has accepted the list, so the failure path above has a single slot
    // to release.
    if (is_list) add_header(window);
    if (window_class) {
        // The values follow the member order of CREATESTRUCTA, which puts height before width and
        // y before x.
        CREATESTRUCTA create = {param, instance, menu, parent, window->height, window->width,
                                window->y, window->x, style, window_name, class_name, ex_style};
        if (SendMessageA(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
            DestroyWindow(window);
            return nullptr;
        }
        if (!live_window(window)) return nullptr;  // destroyed itself while being created
        SendMessageA(window, WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(static_cast<WORD>(window->width), static_cast<WORD>(window->height)));
    }
    // Tests the argument, because fill_window took WS_VISIBLE out of the stored style. Showing
    // comes last, so the window procedure has handled WM_CREATE and WM_SIZE by then.
    if (style & WS_VISIBLE) ShowWindow(window, SW_SHOW);
    return window;
}

BOOL DestroyWindow(HWND handle)
{
    WindowObject *window = live_window(handle);
    if (!window || window->destroying) return FALSE;
    // Set before WM_DESTROY goes out: a handler that calls DestroyWindow on the same window again
    // gets FALSE instead of recursing.
    window->destroying = true;
    SendMessageA(window, WM_DESTROY, 0, 0);
    // Children go after their parent's WM_DESTROY, whose handler can still use them, but before
    // its slot is cleared. A list's header is among them and needs the list's control alive until
    // then.
    for (WindowObject &other : windows)
        if (other.used && other.parent == window) DestroyWindow(&other);
    host_destroy_window(window);
    release_slot(window);
    return TRUE;
}

BOOL ShowWindow(HWND handle, int show_command)
{
    WindowObject *window = live_window(handle);
    if (!window) return FALSE;
    BOOL was_visible = (window->style & WS_VISIBLE) ? TRUE : FALSE;
    // Every command but SW_HIDE counts as visible, SW_MINIMIZE included.
    if (show_command == SW_HIDE)
        window->style &= ~WS_VISIBLE;
    else
        window->style |= WS_VISIBLE;
    host_show_window(window, show_command);
    return was_visible;
}

BOOL UpdateWindow(HWND handle)
{
    WindowObject *window = live_window(handle);
    if (!window) return FALSE;
    host_update_window(window);
    return TRUE;
}

BOOL MoveWindow(HWND handle, int x, int y, int width, int height, BOOL repaint)
{
    WindowObject *window = live_window(handle);
    if (!window) return FALSE;
    window->x = x;
    window->y = y;
    window->width = width > 0 ? width : 0;
    window->height = height > 0 ? height : 0;
    // The host gets no coordinates, only the window, so the record has to be updated first.
    host_move_window(window, repaint);
    return TRUE;
}

void window_client_resized(HWND handle, int width, int height)
{
    WindowObject *window = live_window(handle);
    if (!window) return;
    window->width = width;
    window->height = height;
    // Lists and headers have no class and so no window procedure to tell; only their size is
    // recorded.
    if (!window->window_class) return;
    // Each half of lParam holds 16 bits: a width of 70000 is sent as 65535, where a bare cast
    // would give 4464. The record keeps 70000.
    WORD w = static_cast<WORD>(width < 0xFFFF ? width : 0xFFFF);
    WORD h = static_cast<WORD>(height < 0xFFFF ? height : 0xFFFF);
    SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w, h));
}

LRESULT SendMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowObject *window = live_window(handle);
    if (!window) return 0;
    if (window->list && message == LVM_GETHEADER) return reinterpret_cast<LRESULT>(window->header);
    if (window->list) return list_control_message(window->list, message, wParam, lParam);
    if (window->header_of) return list_header_message(window->header_of, message, wParam, lParam);
    // Reached only by windows of a registered class; the tests above must catch lists and headers
    // first, as their window_class is null.
    return window->window_class->info.lpfnWndProc(window, message, wParam, lParam);
}

void PostQuitMessage(int exit_code)
{
    quit_posted = true;
    quit_code = exit_code;
    // Wakes the host after the flag is set, so a waiting GetMessageA finds the quit when it looks
    // again.
    host_wake();
}

BOOL GetMessageA(MSG *message, HWND, UINT, UINT)
{
    for (;;) {
        // Checked before each wait, so a quit posted before the loop began is not slept through.
        // Taking it clears the flag, which lets a later loop run.
        if (quit_posted) {
            quit_posted = false;
            *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quit_code), 0, 0, {0, 0}};
            return FALSE;
        }
        // With nothing to wait on the loop could only spin: end it as a quit would.
        if (!ensure_host() || host_wait_events() < 0) {
            *message = MSG{nullptr, WM_QUIT, 0, 0, 0, {0, 0}};
            return FALSE;
        }
    }
}

BOOL TranslateMessage(const MSG *)
{
    return FALSE;  // keys reach the widgets directly; there is nothing to translate
}

LRESULT DispatchMessageA(const MSG *message)
{
    if (!message || !live_window(message->hwnd)) return 0;
    return SendMessageA(message->hwnd, message->message, message->wParam, message->lParam);
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM)
{
    // Closing destroys the window but does not end the loop; that takes a PostQuitMessage,
    // typically from the program's WM_DESTROY handler. The 0 returned for WM_CREATE lets creation
    // go on.
    if (message == WM_CLOSE) DestroyWindow(window);
    return 0;
}

BOOL IsWindow(HWND window)
{
    return live_window(window) ? TRUE : FALSE;
}
