// The picture of the current company along the bottom of the main window:
// Enter on a row shows it, it follows the current row, Enter or Escape hides it.
#include "grid/company_panel.h"
#include "grid/list_features.h"
#include "grid/load_notice.h"
#include "grid/main_window.h"
#include "grid/status_line.h"
#include "platform/window/qt_window.h"

static PicturePanel *picture;
static bool shown;
static LPARAM current_param = -1;  // the lParam of the current item: it survives sorts
static bool has_current;
static int client_width, client_height;

PicturePanel *company_picture()
{
    return picture;
}

bool company_picture_shown()
{
    return shown;
}

void company_panel_forget()
{
    picture = nullptr;  // a child of the main window's widget, which goes with it
    shown = false;
    has_current = false;
}

// The picture takes what it needs, never more than half the window.
static int picture_height()
{
    if (!shown) return 0;
    int wanted = picture->sizeHint().height();
    return wanted < client_height / 2 ? wanted : client_height / 2;
}

// The status line of the screen, when it has something to say; it lies along the very bottom.
static StatusLine *status_line()
{
    ListFeatures *features = list_features();
    StatusLine *line = features ? features->status_line() : nullptr;
    return line && !line->isHidden() ? line : nullptr;
}

void company_panel_layout(int width, int height)
{
    client_width = width;
    client_height = height;
    StatusLine *status = status_line();
    int status_height = status ? status->line_height() : 0;
    int above = lay_out_load_notice(width);
    int below = picture_height();
    int list_height = height - above - below - status_height;
    MoveWindow(list_view, 0, above, width, list_height > 0 ? list_height : 0, TRUE);
    if (shown) picture->setGeometry(0, height - status_height - below, width, below);
    if (status) status->setGeometry(0, height - status_height, width, status_height);
}

void company_panel_relayout()
{
    company_panel_layout(client_width, client_height);
}

// The company of the current item; before the list has told of one, the first item's.
static bool current_company(LPARAM *company)
{
    if (has_current) {
        *company = current_param;
        return true;
    }
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = 0;
    if (!SendMessageA(list_view, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return false;
    *company = item.lParam;
    return true;
}

// Drawn from the company's figures in the table, as texts exactly as its row shows them.
static void draw_current()
{
    LPARAM company;
    static PictureRecord record;
    if (!current_company(&company) || lay_out_company(static_cast<int>(company), &record) < 0) return;
    picture->set_picture(&record);
}

static void show_picture(HWND window, bool show)
{
    if (show && !picture) {
        QWidget *parent = window_widget(window);
        if (!parent) return;
        picture = new PicturePanel(parent);
    }
    if (!picture) return;
    shown = show;
    if (shown) draw_current();
    picture->setVisible(shown);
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
