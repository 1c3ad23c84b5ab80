// The folded texts of the company list's text cells, kept per company.
#include "common/company_table.h"
#include "common/edition.h"
#include "grid/company_list.h"
#include "grid/folded_texts.h"
#include "grid/text_fold.h"
#include "platform/window/list_view_api.h"
#include "platform/window/qt_text.h"

// The item's lParam (its company) and one of its cells, as the list holds them.
static LPARAM read_item(HWND list, int position, int column, char *text)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = position;
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = CELL_TEXT_SIZE;
    // A failed read leaves an empty text beside the -1, so the caller can fold the buffer either
    // way.
    text[0] = '\0';
    if (!SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return -1;
    return item.lParam;
}

static QString fold(const char *cell)
{
    return fold_text(unicode_text(cell));
}

QString FoldedTexts::text(int position, int column)
{
    char cell[CELL_TEXT_SIZE];
    // Read on every call, even for a text already kept: only the item's lParam tells which company
    // stands at this position after a sort.
    LPARAM company = read_item(list, position, column, cell);
    // Without a valid slot, as after a failed read (-1), the text is folded but not kept.
    if (column < 0 || column >= LIST_COLUMN_COUNT || company < 0 || company >= MAX_COMPANIES) return fold(cell);
    if (columns.empty()) columns.resize(LIST_COLUMN_COUNT);
    Column &kept = columns[static_cast<size_t>(column)];
    // Room for a column's companies is made when that column is first asked for.
    if (kept.texts.empty()) {
        kept.texts.resize(MAX_COMPANIES);
        kept.known.assign(MAX_COMPANIES, false);
    }
    size_t at = static_cast<size_t>(company);
    // A flag of its own, because an empty folded text is a valid result too.
    if (!kept.known[at]) {
        kept.texts[at] = fold(cell);
        kept.known[at] = true;
    }
    return kept.texts[at];
}

void FoldedTexts::forget()
{
    // Drops the flags along with the texts; the next call to text sizes everything anew.
    columns.clear();
}
