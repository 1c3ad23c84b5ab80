// The viewer's entry point: load the block file, open the window, run the loop.
#include <cerrno>
#include <cstdio>

#include "common/company_table.h"
#include "grid/main_window.h"
#include "grid/win_main.h"

static ATOM register_main_class(HINSTANCE instance)
{
    WNDCLASSA window_class = {};
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = main_window_proc;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    window_class.lpszClassName = WINDOW_CLASS_NAME;
    return RegisterClassA(&window_class);
}

// Why the window layer could not start its host, in the program's words.
static void say_no_display(DWORD error, const char *detail)
{
    if (error == ERROR_NO_DISPLAY)
        fprintf(stderr, "%s: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)\n",
                program_invocation_short_name);
    else if (error == ERROR_DISPLAY_UNREACHABLE)
        fprintf(stderr, "%s: no display to open the window on (DISPLAY %s cannot be reached)\n",
                program_invocation_short_name, detail);
    else if (error == ERROR_HOST_START)
        fprintf(stderr, "%s: no display to open the window on (Qt: %s)\n", program_invocation_short_name, detail);
}

// A start that opened no window is a failure, said on standard error: the
// caller (a script, the desktop) must not take it for a closed window.
static int no_window(const char *what)
{
    say_no_display(GetLastError(), window_error_detail());
    fprintf(stderr, "%s: the window cannot be opened (%s)\n", program_invocation_short_name, what);
    return NO_WINDOW_STATUS;
}

int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show_command)
{
    // The whole file is read before any window exists.
    company_table.company_count = load_company_table();
    app_instance = instance;
    window_on_host_failure(say_no_display);
    if (!previous && !register_main_class(instance)) return no_window("its class cannot be registered");

    HWND window = CreateWindowExA(0, WINDOW_CLASS_NAME, WINDOW_TITLE, WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  nullptr, nullptr, instance, nullptr);
    if (!window) return no_window("it cannot be created");
    ShowWindow(window, show_command);
    UpdateWindow(window);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
