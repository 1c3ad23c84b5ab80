// The list-view control's data: columns, items, cell texts and the sort, without any display.
#include <algorithm>
#include <cstring>
#include <numeric>

#include "common/sjis_cut.h"
#include "platform/window/list_control.h"

ListControl *list_control_create()
{
    // list_cells_begin has to run before any column or item is added: list_cells_add_slot divides
    // by the slots per block that it sets, and the stride of one gives an item its text cell while
    // there are no columns.
    ListControl *list = new ListControl();
    list_cells_begin(&list->cells);
    return list;
}

void list_control_destroy(ListControl *list)
{
    delete list;
}

// The change record lives on this stack frame and new_positions, passed by the sort alone, points
// into the caller's vector. An observer that needs either later must copy it during the call.
static void notify(ListControl *list, ListChangeKind kind, int item, int column,
                   const int *new_positions = nullptr)
{
    if (!list->observer.changed) return;
    ListChange change = {kind, item, column, new_positions};
    list->observer.changed(list->observer.context, &change);
}

// Columns move when one is inserted before them, their cells do not. Insert a column at 0 and then
// another at 0: the newer one is at position 0 with storage 1, the older at position 1 with
// storage 0.
static int storage_of(const ListControl *list, int column)
{
    return list->column_count == 0 ? 0 : list->columns[column].storage;
}

// Column 0 counts as valid even with no columns, since an item already has its text cell then.
static bool valid_cell(const ListControl *list, int item, int column)
{
    int columns = list->column_count > 0 ? list->column_count : 1;
    return item >= 0 && item < list_item_count(list) && column >= 0 && column < columns;
}

int list_insert_column(ListControl *list, int position, const LVCOLUMNA *column)
{
    if (!column || list->sorting || position < 0 || list->column_count >= MAX_LIST_COLUMNS)
        return -1;
    if (position > list->column_count) position = list->column_count;
    // Storage cells are handed out in creation order; the first column takes
    // over the cell that already holds the item texts.
    int storage = list->column_count;
    // Columns come before items: with no items yet nothing is copied, and
    // exact room keeps a full list of 71 columns from holding 128 cells an item.
    int stride = list->params.empty() ? storage + 1 : std::max(storage + 1, list->cells.stride * 2);
    // Widening comes before the first notice and before any column moves, so running out of memory
    // leaves the list as it was. With items present and a stride of 4, a fifth column asks for
    // max(5, 8) = 8 cells, and the next three columns copy nothing.
    if (storage + 1 > list->cells.stride && !list_cells_widen(&list->cells, stride)) return -1;

    notify(list, LIST_COLUMN_INSERTING, -1, position);
    memmove(&list->columns[position + 1], &list->columns[position],
            sizeof(ListColumn) * (list->column_count - position));
    ListColumn *added = &list->columns[position];
    // After the shift this entry still holds the bytes of the column that was here, so it is
    // cleared before the fields are filled.
    memset(added, 0, sizeof *added);
    added->fmt = (column->mask & LVCF_FMT) ? column->fmt : LVCFMT_LEFT;
    added->width = (column->mask & LVCF_WIDTH) && column->cx > 0 ? column->cx : 0;
    added->sub_item = (column->mask & LVCF_SUBITEM) ? column->iSubItem : position;
    added->storage = storage;
    // The header takes the column's alignment once, here. Later header messages change
    // header_format alone, and fmt stays.
    added->header_format = HDF_STRING | (added->fmt == LVCFMT_RIGHT    ? HDF_RIGHT
                                         : added->fmt == LVCFMT_CENTER ? HDF_CENTER
                                                                       : HDF_LEFT);
    if ((column->mask & LVCF_TEXT) && column->pszText)
        copy_sjis_cut(added->title, LIST_TEXT_SIZE, column->pszText);
    // Raised only once the entry is complete: the first notice finds the old count, the second the
    // new one.
    list->column_count++;
    notify(list, LIST_COLUMN_INSERTED, -1, position);
    return position;
}

int list_insert_item(ListControl *list, const LVITEMA *item)
{
    if (!item || list->sorting || item->iItem < 0 || item->iSubItem != 0) return -1;
    int count = list_item_count(list);
    int position = item->iItem < count ? item->iItem : count;
    LPARAM param = (item->mask & LVIF_PARAM) ? item->lParam : 0;

    // A slot number is the item's index in both params and the cells, and it never changes; order
    // maps positions to slots. Inserting at position 0 into a list of two gives order {2, 0, 1}.
    // Both stores must therefore grow together, one slot per item.
    int slot = static_cast<int>(list->params.size());
    if (!list_cells_add_slot(&list->cells)) return -1;
    notify(list, LIST_ITEM_INSERTING, position, -1);
    list->params.push_back(param);
    // Past 4 GB of texts the item comes without its text.
    if ((item->mask & LVIF_TEXT) && item->pszText) list_cells_set(&list->cells, slot, storage_of(list, 0), item->pszText);
    list->order.insert(list->order.begin() + position, slot);
    // Appending keeps every earlier position, so the index stays exact.
    if (position == count && !list->index_stale)
        list->first_position.emplace(param, position);
    else
        list->index_stale = true;
    notify(list, LIST_ITEM_INSERTED, position, -1);
    return position;
}

BOOL list_set_item(ListControl *list, const LVITEMA *item)
{
    if (!item || !valid_cell(list, item->iItem, item->iSubItem)) return FALSE;
    int slot = list->order[item->iItem];
    // The text goes first because it is the step that can fail: on failure the param, the index
    // and the observer are untouched. A null text empties the cell.
    if ((item->mask & LVIF_TEXT) &&
        !list_cells_set(&list->cells, slot, storage_of(list, item->iSubItem), item->pszText ? item->pszText : ""))
        return FALSE;
    // The param belongs to the whole item, whichever column iSubItem names. A new value can change
    // which position is the first match, so the index is rebuilt at the next search.
    if ((item->mask & LVIF_PARAM) && list->params[slot] != item->lParam) {
        list->params[slot] = item->lParam;
        list->index_stale = true;
    }
    notify(list, LIST_TEXT_CHANGED, item->iItem, item->iSubItem);
    return TRUE;
}

BOOL list_get_item(const ListControl *list, LVITEMA *item)
{
    if (!item || !valid_cell(list, item->iItem, item->iSubItem)) return FALSE;
    if (item->mask & LVIF_PARAM) item->lParam = list_item_param(list, item->iItem);
    if (item->mask & LVIF_TEXT) list_item_text(list, item->iItem, item->iSubItem, item->pszText, item->cchTextMax);
    return TRUE;
}

BOOL list_set_column_width(ListControl *list, int position, int width)
{
    if (position < 0 || position >= list->column_count || width < 0) return FALSE;
    // An observer that writes the same width back from its callback ends here instead of being
    // called again.
    if (list->columns[position].width == width) return TRUE;
    list->columns[position].width = width;
    notify(list, LIST_COLUMN_CHANGED, -1, position);
    return TRUE;
}

BOOL list_get_header_item(const ListControl *list, int position, HDITEMA *item)
{
    if (!item || position < 0 || position >= list->column_count) return FALSE;
    if (item->mask & HDI_FORMAT) item->fmt = list->columns[position].header_format;
    return TRUE;
}

BOOL list_set_header_item(ListControl *list, int position, const HDITEMA *item)
{
    if (!item || position < 0 || position >= list->column_count) return FALSE;
    if (!(item->mask & HDI_FORMAT) || list->columns[position].header_format == item->fmt) return TRUE;
    list->columns[position].header_format = item->fmt;
    notify(list, LIST_COLUMN_CHANGED, -1, position);
    return TRUE;
}

// Walks from the top, and emplace keeps an entry that exists, so a repeated param maps to its
// lowest position: params 7, 5, 7 give 7 at 0 and 5 at 1.
static void rebuild_index(ListControl *list)
{
    list->first_position.clear();
    list->first_position.reserve(list->order.size());
    for (size_t position = 0; position < list->order.size(); position++)
        list->first_position.emplace(list->params[list->order[position]], static_cast<int>(position));
    list->index_stale = false;
}

// The search begins after start, so -1 covers the whole list. With params 7, 5, 7 a search for 7
// gives 0 from -1, 2 from 0 and -1 from 2. Rebuilding the index only here lets many inserts in the
// middle share one rebuild.
int list_find_item(ListControl *list, int start, const LVFINDINFOA *find)
{
    if (!find || !(find->flags & LVFI_PARAM)) return -1;
    if (list->index_stale) rebuild_index(list);
    auto found = list->first_position.find(find->lParam);
    if (found == list->first_position.end()) return -1;
    if (found->second > start) return found->second;
    // Only a search that starts past the first match needs a scan.
    int count = list_item_count(list);
    for (int position = start + 1; position < count; position++)
        if (list->params[list->order[position]] == find->lParam) return position;
    return -1;
}

// The result counts the bytes put in the buffer, without the NUL, not the length of the stored
// text.
int list_item_text(const ListControl *list, int item, int column, char *out, int size)
{
    if (!out || size <= 0) return 0;
    if (!valid_cell(list, item, column)) {
        out[0] = '\0';  // a caller's buffer never stays uninitialised
        return 0;
    }
    copy_sjis_cut(out, static_cast<size_t>(size), list_cell(list, item, column));
    return static_cast<int>(strlen(out));
}

// A bottom-up merge sort of positions. Every index comes from the loop bounds,
// never from the compare's answers, so a compare that contradicts itself (even
// one that answers at random) can only give a strange order, never a read
// outside the list. Ties take the left run first: equal items keep their order.
template <typename Less>
static void merge_sort_positions(std::vector<int> *positions, Less less)
{
    int count = static_cast<int>(positions->size());
    std::vector<int> merged(count);
    for (int width = 1; width < count; width *= 2) {
        for (int low = 0; low < count; low += 2 * width) {
            // The ends are clipped for a short last run: with 5 positions and width 2, low 4 gives
            // middle and high 5, so the right run is empty and the left one is copied as it is.
            int middle = std::min(low + width, count), high = std::min(low + 2 * width, count);
            int left = low, right = middle, out = low;
            while (left < middle && right < high)
                merged[out++] = less((*positions)[right], (*positions)[left]) ? (*positions)[right++]
                                                                               : (*positions)[left++];
            while (left < middle) merged[out++] = (*positions)[left++];
            while (right < high) merged[out++] = (*positions)[right++];
        }
        // Each pass fills merged completely, so the two vectors can trade places, and the result
        // is in positions after the last pass.
        positions->swap(merged);
    }
}

BOOL list_sort(ListControl *list, PFNLVCOMPARE compare, LPARAM sort_value)
{
    if (!compare || list->sorting) return FALSE;
    int count = list_item_count(list);
    // The compare sees the items where they were: only this permutation moves.
    std::vector<int> sorted(count);
    std::iota(sorted.begin(), sorted.end(), 0);
    // The compare is the caller's code and may send this list messages. While the flag is set,
    // inserts and a nested sort are refused, so params and order keep their size under the merge.
    list->sorting = true;
    merge_sort_positions(&sorted, [list, compare, sort_value](int a, int b) {
        return compare(list->params[list->order[a]], list->params[list->order[b]], sort_value) < 0;
    });
    list->sorting = false;

    std::vector<int> new_positions(count);
    bool moved = false;
    for (int position = 0; position < count; position++) {
        // sorted gives the old position for each new one; new_positions is its inverse. Params 30,
        // 10, 20 sorted upwards give sorted {1, 2, 0} and new_positions {2, 0, 1}.
        new_positions[sorted[position]] = position;
        if (sorted[position] != position) moved = true;
    }
    if (!moved) return TRUE;
    // Sent while the old order still stands. The second notice waits for the rebuilt index, so an
    // observer can already search the new order.
    notify(list, LIST_ORDER_CHANGING, -1, -1);
    std::vector<int> order(count);
    // Params and texts stay in their slots; a sort rearranges only the slot numbers.
    for (int position = 0; position < count; position++) order[position] = list->order[sorted[position]];
    list->order.swap(order);
    rebuild_index(list);
    notify(list, LIST_ORDER_CHANGED, -1, -1, new_positions.data());
    return TRUE;
}

int list_item_count(const ListControl *list)
{
    return static_cast<int>(list->order.size());
}

int list_column_count(const ListControl *list)
{
    return list->column_count;
}

// The pointer leads into the stored texts, not to a copy. Use it before the next text is written,
// since that may pack the texts anew and free the old blocks.
const char *list_cell(const ListControl *list, int item, int column)
{
    if (!valid_cell(list, item, column)) return "";
    return list_cells_text(&list->cells, list->order[item], storage_of(list, column));
}

LPARAM list_item_param(const ListControl *list, int item)
{
    return item >= 0 && item < list_item_count(list) ? list->params[list->order[item]] : 0;
}

// The pointer names a place in the column array: after an insert at or before that position it
// shows a different column.
const ListColumn *list_column(const ListControl *list, int position)
{
    if (position < 0 || position >= list->column_count) return nullptr;
    return &list->columns[position];
}

LRESULT list_control_message(ListControl *list, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The signed step lets a wParam of -1 arrive as -1, which a search needs to start at the first
    // item and an insert refuses.
    int index = static_cast<int>(static_cast<intptr_t>(wParam));
    switch (message) {
    case LVM_SETITEMA: return list_set_item(list, reinterpret_cast<const LVITEMA *>(lParam));
    case LVM_INSERTITEMA: return list_insert_item(list, reinterpret_cast<const LVITEMA *>(lParam));
    case LVM_FINDITEMA:
        return list_find_item(list, index, reinterpret_cast<const LVFINDINFOA *>(lParam));
    case LVM_INSERTCOLUMNA:
        return list_insert_column(list, index, reinterpret_cast<const LVCOLUMNA *>(lParam));
    // The row comes from wParam and the column from iSubItem; the structure's own iItem and mask
    // are not read.
    case LVM_GETITEMTEXTA: {
        LVITEMA *item = reinterpret_cast<LVITEMA *>(lParam);
        if (!item) return 0;
        return list_item_text(list, index, item->iSubItem, item->pszText, item->cchTextMax);
    }
    // The function travels in lParam and the value handed to it in wParam.
    case LVM_SORTITEMS:
        return list_sort(list, reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam));
    case LVM_GETITEMA: return list_get_item(list, reinterpret_cast<LVITEMA *>(lParam));
    default: return 0;
    }
}

// The header keeps no data of its own: its items are the list's columns, and wParam is a column
// position.
LRESULT list_header_message(ListControl *list, UINT message, WPARAM wParam, LPARAM lParam)
{
    int index = static_cast<int>(static_cast<intptr_t>(wParam));
    switch (message) {
    case HDM_GETITEMA: return list_get_header_item(list, index, reinterpret_cast<HDITEMA *>(lParam));
    case HDM_SETITEMA: return list_set_header_item(list, index, reinterpret_cast<const HDITEMA *>(lParam));
    default: return 0;
    }
}
