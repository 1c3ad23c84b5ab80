// The sort arrow on the list's titles, set through the list's header control.
#include "common/edition.h"
#include "grid/main_window.h"
#include "grid/sort_arrow.h"
#include "platform/window/list_view_api.h"

// Reads each header item's format and writes it back with only the two arrow bits changed, so a
// column that matches no item, such as -1, just takes arrows off.
void show_sort_arrow(int column, bool ascending)
{
    HWND header = reinterpret_cast<HWND>(SendMessageA(list_view, LVM_GETHEADER, 0, 0));
    for (int c = 0; c < LIST_COLUMN_COUNT; c++) {
        HDITEMA item = {};
        item.mask = HDI_FORMAT;
        if (!SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&item)))
            continue;
        int format = item.fmt & ~(HDF_SORTUP | HDF_SORTDOWN);
        if (c == column) format |= ascending ? HDF_SORTUP : HDF_SORTDOWN;
        // A title whose arrow is already right gets no HDM_SETITEMA, so repeating a call changes
        // nothing.
        if (format == item.fmt) continue;
        item.fmt = format;
        SendMessageA(header, HDM_SETITEMA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&item));
    }
}
