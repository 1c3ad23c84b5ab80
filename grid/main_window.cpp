// The viewer's main window: its procedure and the handles it shares with the list.
#include "grid/column_sort.h"
#include "grid/company_list.h"
#include "grid/load_notice.h"
#include "grid/main_window.h"
#include "grid/viewer_features.h"
#include "platform/window/list_view_api.h"

// Builds the main window's contents and routes its messages. WM_CREATE makes the list and then the
// notice line, WM_SIZE hands the client area to the panel layout, and a header click reaches the
// sort through WM_NOTIFY. app_instance has to be set before the window is created, because making
// the list reads it.
HINSTANCE app_instance;
HWND list_view;

static void create_company_list(HWND window)
{
    INITCOMMONCONTROLSEX init = {sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
    // Registers the list view class, without which the creation by WC_LISTVIEWA below would fail.
    InitCommonControlsEx(&init);
    // No size yet: the WM_SIZE that follows creation gives the list the client area.
    list_view = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 0, 0,
                                window, reinterpret_cast<HMENU>(static_cast<intptr_t>(COMPANY_LIST_ID)),
                                app_instance, nullptr);
    insert_list_columns();
    fill_company_list();
    attach_list_features(list_view);
}

static void handle_list_notify(const NMHDR *header)
{
    // The code is tested before the cast, since only some notifications carry an NMLISTVIEW behind
    // their NMHDR.
    if (header && header->code == LVN_COLUMNCLICK)
        sort_list_column(reinterpret_cast<const NMLISTVIEW *>(header)->iSubItem);
}

LRESULT main_window_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        create_company_list(window);
        show_load_notice(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_SIZE:
        company_panel_layout(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_NOTIFY:
        if (wParam == COMPANY_LIST_ID) handle_list_notify(reinterpret_cast<const NMHDR *>(lParam));
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
