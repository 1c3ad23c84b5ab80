// The viewer's table and main window as the list benchmarks start them.
#include "bench/grid_setup.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/sample_companies.h"
#include "common/company_table.h"
#include "common/edition.h"
#include "grid/main_window.h"
#include "grid/win_main.h"
#include "platform/window/list_view_api.h"
#include "platform/window/window_api.h"

// Sets up what the list benchmarks share and acts on it through the viewer's own entry points. The
// table has to be loaded and the class registered before a window is created, since the list is
// filled from company_table during creation. Header clicks go straight to main_window_proc, so the
// sort has run when the call returns.
bool load_sample_table()
{
    char scratch_dir[] = "/tmp/zelm-bench-XXXXXX";
    if (!mkdtemp(scratch_dir) || chdir(scratch_dir) != 0) return false;
    FILE *out = fopen(BLOCK_FILE_NAME, "w");
    if (!out) return false;
    write_sample_block_file(out, SAMPLE_COMPANY_COUNT);
    // Closing writes out what stdio still buffers, so the loader finds the whole file; a failed
    // write also shows up here.
    if (fclose(out) != 0) return false;
    company_table.company_count = load_company_table();
    unlink(BLOCK_FILE_NAME);
    // The process leaves the folder before removing it, so relative paths resolve from /
    // afterwards.
    if (chdir("/") == 0) rmdir(scratch_dir);
    return company_table.company_count == SAMPLE_COMPANY_COUNT;
}

bool register_main_class()
{
    WNDCLASSA window_class = {};
    window_class.lpfnWndProc = main_window_proc;
    window_class.lpszClassName = WINDOW_CLASS_NAME;
    return RegisterClassA(&window_class) != 0;
}

HWND create_main_window()
{
    HWND window = CreateWindowExA(0, WINDOW_CLASS_NAME, WINDOW_TITLE, WS_OVERLAPPEDWINDOW, 0, 0,
                                  1024, 768, nullptr, nullptr, nullptr, nullptr);
    if (window) {
        ShowWindow(window, SW_SHOWDEFAULT);
        UpdateWindow(window);
    }
    return window;
}

double peak_resident_mb()
{
    FILE *status = fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    long kb = 0;
    // The kernel gives this value in kB: "VmHWM:   51200 kB" is read as 51200 and returned as
    // 50.0. Without such a line the result is 0.
    while (fgets(line, sizeof line, status))
        if (strncmp(line, "VmHWM:", 6) == 0) kb = atol(line + 6);
    fclose(status);
    return kb / 1024.0;
}

void click_column(HWND window, int column)
{
    NMLISTVIEW click = {};
    click.hdr.hwndFrom = list_view;
    click.hdr.idFrom = COMPANY_LIST_ID;
    click.hdr.code = LVN_COLUMNCLICK;
    // A title click belongs to no row, hence -1; the column travels in iSubItem.
    click.iItem = -1;
    click.iSubItem = column;
    main_window_proc(window, WM_NOTIFY, COMPANY_LIST_ID, reinterpret_cast<LPARAM>(&click));
}
