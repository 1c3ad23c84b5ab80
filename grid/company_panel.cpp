// The picture of the current company along the bottom of the main window:
// Enter on a row shows it, it follows the current row, Enter or Escape hides it.
#include "common/edition.h"
#include "grid/company_list.h"
#include "grid/company_panel.h"
#include "grid/company_picture.h"
#include "grid/load_notice.h"
#include "grid/main_window.h"
#include "platform/window/picture_api.h"

// Used while the picture cannot say how high it wants to be (no display).
const int FALLBACK_PICTURE_HEIGHT = 240;

static HWND picture;
static bool shown;
static LPARAM current_param = -1;  // the lParam of the current item: it survives sorts
static bool has_current;
static int client_width, client_height;

HWND company_picture()
{
    return picture;
}

bool company_picture_shown()
{
    return shown;
}

void company_panel_forget()
{
    picture = nullptr;
    shown = false;
    has_current = false;
}

// The picture takes what it needs, never more than half the window.
static int picture_height()
{
    if (!shown) return 0;
    int wanted = static_cast<int>(SendMessageA(picture, PCM_GETIDEALHEIGHT, 0, 0));
    if (wanted <= 0) wanted = FALLBACK_PICTURE_HEIGHT;
    return wanted < client_height / 2 ? wanted : client_height / 2;
}

void company_panel_layout(int width, int height)
{
    client_width = width;
    client_height = height;
    int above = lay_out_load_notice(width);
    int below = picture_height();
    int list_height = height - above - below;
    MoveWindow(list_view, 0, above, width, list_height > 0 ? list_height : 0, TRUE);
    if (shown) MoveWindow(picture, 0, height - below, width, below, TRUE);
}

static int current_position()
{
    if (!has_current) return 0;  // the list has not told of a current row yet: the first
    LVFINDINFOA find = {LVFI_PARAM, nullptr, current_param};
    return static_cast<int>(SendMessageA(list_view, LVM_FINDITEMA, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(&find)));
}

// Drawn from the row's own cell texts, exactly as the list shows them.
static void draw_current()
{
    int position = current_position();
    if (position < 0) return;
    static char texts[LIST_COLUMN_COUNT][CELL_TEXT_SIZE];
    const char *cells[LIST_COLUMN_COUNT];
    for (int column = 0; column < LIST_COLUMN_COUNT; column++) {
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = texts[column];
        item.cchTextMax = CELL_TEXT_SIZE;
        texts[column][0] = '\0';
        SendMessageA(list_view, LVM_GETITEMTEXTA, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&item));
        cells[column] = texts[column];
    }
    static PictureRecord record;
    if (lay_out_company_picture(cells, LIST_COLUMN_COUNT, &record) < 0) return;
    SendMessageA(picture, PCM_SETPICTURE, 0, reinterpret_cast<LPARAM>(&record));
}

static void show_picture(HWND window, bool show)
{
    if (show && !picture)
        picture = CreateWindowExA(0, WC_PICTUREA, "", WS_CHILD, 0, 0, 0, 0, window,
                                  reinterpret_cast<HMENU>(static_cast<intptr_t>(COMPANY_PICTURE_ID)),
                                  app_instance, nullptr);
    if (!picture) return;
    shown = show;
    if (shown) draw_current();
    ShowWindow(picture, shown ? SW_SHOW : SW_HIDE);
    company_panel_layout(client_width, client_height);
}

bool company_panel_notice(HWND window, const NMHDR *notice)
{
    if (notice->code == NM_RETURN) {
        show_picture(window, !shown);
        return true;
    }
    if (notice->code == LVN_KEYDOWN) {
        if (reinterpret_cast<const NMLVKEYDOWN *>(notice)->wVKey == VK_ESCAPE && shown) show_picture(window, false);
        return true;
    }
    if (notice->code == LVN_ITEMCHANGED) {
        const NMLISTVIEW *change = reinterpret_cast<const NMLISTVIEW *>(notice);
        if (!(change->uNewState & LVIS_FOCUSED) || (change->uOldState & LVIS_FOCUSED)) return true;
        current_param = change->lParam;
        has_current = true;
        if (shown) draw_current();
        return true;
    }
    return false;
}
