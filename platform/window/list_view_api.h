// The list-view control "SysListView32": its records, messages and flags.
#ifndef ZELM_LIST_VIEW_API_H
#define ZELM_LIST_VIEW_API_H

#include "platform/window/window_types.h"

static const char WC_LISTVIEWA[] = "SysListView32";

// A cell or title keeps at most 63 bytes and its NUL, cut on a character
// boundary: the room the program's cell texts are formatted in and read back into.
const int LIST_TEXT_SIZE = 64;

// Control styles: only the report view (columns with titles) is drawn.
const DWORD LVS_REPORT = 0x0001;

struct INITCOMMONCONTROLSEX {
    DWORD dwSize;  // 8, the size of this record
    DWORD dwICC;   // ICC_ flags of the control classes wanted
};
const DWORD ICC_LISTVIEW_CLASSES = 0x1;

// Makes the common controls available; TRUE when the record is well formed.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX *init);

struct LVCOLUMNA {
    UINT mask;       // LVCF_ flags: which of the members below count
    int fmt;         // LVCFMT_ alignment of the column's cells and title
    int cx;          // width in pixels
    LPSTR pszText;   // title
    int cchTextMax;
    int iSubItem;
};
const UINT LVCF_FMT = 0x1;
const UINT LVCF_WIDTH = 0x2;
const UINT LVCF_TEXT = 0x4;
const UINT LVCF_SUBITEM = 0x8;
const int LVCFMT_LEFT = 0;
const int LVCFMT_RIGHT = 1;
const int LVCFMT_CENTER = 2;

struct LVITEMA {
    UINT mask;       // LVIF_ flags: which of the members below count
    int iItem;       // row
    int iSubItem;    // column; 0 is the item text
    UINT state;
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;  // room at pszText when reading text back
    int iImage;
    LPARAM lParam;   // the caller's value, kept with the item when rows move
};
const UINT LVIF_TEXT = 0x1;
const UINT LVIF_PARAM = 0x4;

struct LVFINDINFOA {
    UINT flags;      // LVFI_ flags
    LPCSTR psz;
    LPARAM lParam;
};
const UINT LVFI_PARAM = 0x1;

// The compare function of LVM_SORTITEMS: negative when the item of the first
// lParam goes first, positive when it goes after, 0 when they are equal.
typedef int (*PFNLVCOMPARE)(LPARAM first, LPARAM second, LPARAM sort_value);

// Notifications reach the parent as WM_NOTIFY with one of these in front.
struct NMHDR {
    HWND hwndFrom;
    uintptr_t idFrom;  // the control identifier
    UINT code;         // LVN_ code
};

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;  // the column, for LVN_COLUMNCLICK
    UINT uNewState;  // LVN_ITEMCHANGED: LVIS_ flags now
    UINT uOldState;  //                  and before
    UINT uChanged;   //                  LVIF_STATE
    LPARAM lParam;
};

const UINT LVN_FIRST = 0u - 100u;
const UINT LVN_COLUMNCLICK = LVN_FIRST - 8;  // -108: a click on a column title
const UINT LVN_ITEMCHANGED = LVN_FIRST - 1;  // -101: iItem's state changed (uNewState, uOldState)
const UINT LVN_KEYDOWN = LVN_FIRST - 55;     // -155: a key the list did not use (NMLVKEYDOWN)
const UINT NM_RETURN = 0u - 4u;              // Enter in the list

// Item states, as LVN_ITEMCHANGED reports them.
const UINT LVIS_FOCUSED = 0x1;
const UINT LVIF_STATE = 0x8;

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;  // VK_ code
    UINT flags;
};
const WORD VK_ESCAPE = 0x1B;

// The list's header control: one item per column, read and changed through HDM_ messages.
struct HDITEMA {
    UINT mask;       // HDI_ flags: which of the members below count
    int cxy;
    LPSTR pszText;
    void *hbm;
    int cchTextMax;
    int fmt;         // HDF_ flags
    LPARAM lParam;
    int iImage;
    int iOrder;
};
const UINT HDI_FORMAT = 0x0004;
const int HDF_LEFT = 0x0000;
const int HDF_RIGHT = 0x0001;
const int HDF_CENTER = 0x0002;
const int HDF_SORTDOWN = 0x0200;  // the title shows a downward arrow: sorted descending
const int HDF_SORTUP = 0x0400;    // an upward arrow: sorted ascending
const int HDF_STRING = 0x4000;

const UINT HDM_FIRST = 0x1200;
const UINT HDM_GETITEMA = HDM_FIRST + 3;  // column, HDITEMA* -> TRUE/FALSE
const UINT HDM_SETITEMA = HDM_FIRST + 4;  // column, HDITEMA* -> TRUE/FALSE

// Messages. wParam and lParam as each line says; results as the control gives them.
const UINT LVM_FIRST = 0x1000;
const UINT LVM_GETITEMA = LVM_FIRST + 5;        // 0, LVITEMA* (iItem; LVIF_TEXT, LVIF_PARAM) -> TRUE/FALSE
const UINT LVM_SETITEMA = LVM_FIRST + 6;        // 0, LVITEMA* -> TRUE/FALSE
const UINT LVM_INSERTITEMA = LVM_FIRST + 7;     // 0, LVITEMA* -> index or -1
const UINT LVM_FINDITEMA = LVM_FIRST + 13;      // start (-1: all), LVFINDINFOA* -> index or -1
const UINT LVM_INSERTCOLUMNA = LVM_FIRST + 27;  // column, LVCOLUMNA* -> index or -1
const UINT LVM_GETHEADER = LVM_FIRST + 31;      // 0, 0 -> the header control's window
const UINT LVM_GETITEMTEXTA = LVM_FIRST + 45;   // item, LVITEMA* -> length copied
const UINT LVM_SORTITEMS = LVM_FIRST + 48;      // sort value, PFNLVCOMPARE -> TRUE/FALSE

#endif
