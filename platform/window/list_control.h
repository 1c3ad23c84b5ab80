// The list-view control's data: columns, items, cell texts and the sort, without any display.
#ifndef ZELM_LIST_CONTROL_H
#define ZELM_LIST_CONTROL_H

#include <unordered_map>
#include <vector>

#include "platform/window/list_view_api.h"

// Far more than any report needs; the column records are a fixed array.
const int MAX_LIST_COLUMNS = 256;

struct ListColumn {
    int fmt;
    int width;
    int sub_item;
    int storage;  // which cell of an item's row of cells holds this column's text
    int header_format;  // HDF_ flags of the column's title: alignment, sort arrow
    char title[LIST_TEXT_SIZE];
};

// What changed, for whoever draws the control. Every change that moves rows or
// columns comes as a pair: the announcement before the data changes, the
// report after it.
enum ListChangeKind {
    LIST_COLUMN_INSERTING,
    LIST_COLUMN_INSERTED,
    LIST_COLUMN_CHANGED,
    LIST_ITEM_INSERTING,
    LIST_ITEM_INSERTED,
    LIST_TEXT_CHANGED,
    LIST_ORDER_CHANGING,
    LIST_ORDER_CHANGED
};

struct ListChange {
    ListChangeKind kind;
    int item;                   // position of the row inserted or changed
    int column;                 // position of the column inserted or changed
    const int *new_positions;   // LIST_ORDER_CHANGED: new position of each old position
};

struct ListObserver {
    void *context;
    void (*changed)(void *context, const ListChange *change);
};

// Items live in slots that never move; order maps positions to slots, so a sort
// moves ints, not texts. All cell texts sit in one arena of fixed 64-byte cells.
struct ListControl {
    ListColumn columns[MAX_LIST_COLUMNS];
    int column_count;
    int stride;                         // cells per slot in the arena
    std::vector<int> order;             // position -> slot
    std::vector<LPARAM> params;         // slot -> lParam
    std::vector<char> cells;            // slot * stride + storage -> 64-byte cell
    std::unordered_map<LPARAM, int> first_position;  // lParam -> lowest position
    bool index_stale;                   // first_position needs rebuilding
    bool sorting;                       // inside LVM_SORTITEMS: no row may move
    ListObserver observer;
};

ListControl *list_control_create();
void list_control_destroy(ListControl *list);

// Handles one LVM_ message as the control would; 0 for any other message.
LRESULT list_control_message(ListControl *list, UINT message, WPARAM wParam, LPARAM lParam);
// The same for an HDM_ message to the list's header control.
LRESULT list_header_message(ListControl *list, UINT message, WPARAM wParam, LPARAM lParam);

// The operations behind the messages.
int list_insert_column(ListControl *list, int position, const LVCOLUMNA *column);
int list_insert_item(ListControl *list, const LVITEMA *item);
BOOL list_get_item(const ListControl *list, LVITEMA *item);
BOOL list_set_item(ListControl *list, const LVITEMA *item);
BOOL list_set_column_width(ListControl *list, int position, int width);
BOOL list_get_header_item(const ListControl *list, int position, HDITEMA *item);
BOOL list_set_header_item(ListControl *list, int position, const HDITEMA *item);
int list_find_item(ListControl *list, int start, const LVFINDINFOA *find);
int list_item_text(const ListControl *list, int item, int column, char *out, int size);
BOOL list_sort(ListControl *list, PFNLVCOMPARE compare, LPARAM sort_value);

// Read access for drawing and for reading the control back: counts, a cell's
// text in place (never null), an item's lParam (0 past the end) and a column.
int list_item_count(const ListControl *list);
int list_column_count(const ListControl *list);
const char *list_cell(const ListControl *list, int item, int column);
LPARAM list_item_param(const ListControl *list, int item);
const ListColumn *list_column(const ListControl *list, int position);

#endif
