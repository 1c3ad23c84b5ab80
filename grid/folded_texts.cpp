// The folded texts of the company list's text cells, kept per company.
#include "common/company_table.h"
#include "common/edition.h"
#include "grid/company_list.h"
#include "grid/folded_texts.h"
#include "grid/text_fold.h"
#include "platform/window/list_view_api.h"
#include "platform/window/qt_text.h"

static QString fold(const char *cell)
{
    return fold_text(unicode_text(cell));
}

QString FoldedTexts::text(int position, int column)
{
    char cell[CELL_TEXT_SIZE];
    LPARAM company = -1;
    read_list_item(list, position, column, cell, &company);
    if (column < 0 || column >= LIST_COLUMN_COUNT || company < 0 || company >= MAX_COMPANIES) return fold(cell);
    if (columns.empty()) columns.resize(LIST_COLUMN_COUNT);
    Column &kept = columns[static_cast<size_t>(column)];
    if (kept.texts.empty()) {
        kept.texts.resize(MAX_COMPANIES);
        kept.known.assign(MAX_COMPANIES, false);
    }
    size_t at = static_cast<size_t>(company);
    if (!kept.known[at]) {
        kept.texts[at] = fold(cell);
        kept.known[at] = true;
    }
    return kept.texts[at];
}

void FoldedTexts::forget()
{
    columns.clear();
}
