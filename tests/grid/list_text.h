// Reading a list view's texts back through its messages, as the tests check them.
#ifndef ZELM_TEST_LIST_TEXT_H
#define ZELM_TEST_LIST_TEXT_H

#include <string>

#include "platform/window/list_view_api.h"
#include "platform/window/window_object.h"

inline std::string list_cell_text(HWND list, int item, int column)
{
    char text[LIST_TEXT_SIZE];
    LVITEMA read = {};
    read.iSubItem = column;
    read.pszText = text;
    read.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&read));
    return text;
}

// Column 0 of every row, top to bottom.
inline std::string list_codes(HWND list)
{
    std::string all;
    int rows = list_item_count(list->list);
    for (int i = 0; i < rows; i++) all += (i ? " " : "") + list_cell_text(list, i, 0);
    return all;
}

#endif
