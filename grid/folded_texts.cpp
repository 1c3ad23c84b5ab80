// The folded texts of the company list's text cells, kept per company.
#include <QAbstractItemModel>
#include <QObject>

#include "common/company_table.h"
#include "common/edition.h"
#include "grid/folded_texts.h"
#include "grid/text_fold.h"
#include "platform/window/qt_text.h"
#include "platform/window/qt_window.h"

// Folds a cell's text on the first request and hands back the kept copy afterwards, indexed by
// column and company rather than by row, so a sorted list still finds it. A reset, an insertion or
// a data change drops everything, and the next request folds again.
FoldedTexts::FoldedTexts(QAbstractItemModel *list)
{
    // The connections last as long as list, not this object, so this object must not move or go
    // while list can still signal.
    auto forget_all = [this]() { forget(); };
    QObject::connect(list, &QAbstractItemModel::modelReset, list, forget_all);
    QObject::connect(list, &QAbstractItemModel::rowsInserted, list, forget_all);
    QObject::connect(list, &QAbstractItemModel::dataChanged, list, forget_all);
}

QString FoldedTexts::text(const QModelIndex &cell)
{
    QByteArray bytes = cell.data(LIST_CELL_BYTES_ROLE).toByteArray();
    qint64 company = cell.data(LIST_ITEM_PARAM_ROLE).toLongLong();
    int column = cell.column();
    // Outside the kept range the text is folded on every call and not stored.
    if (column < 0 || column >= LIST_COLUMN_COUNT || company < 0 || company >= MAX_COMPANIES)
        return fold_text(unicode_text(bytes.constData()));
    if (columns.empty()) columns.resize(LIST_COLUMN_COUNT);
    Column &kept = columns[static_cast<size_t>(column)];
    if (kept.texts.empty()) {
        kept.texts.resize(MAX_COMPANIES);
        kept.known.assign(MAX_COMPANIES, false);
    }
    size_t at = static_cast<size_t>(company);
    if (!kept.known[at]) {
        kept.texts[at] = fold_text(unicode_text(bytes.constData()));
        kept.known[at] = true;
    }
    return kept.texts[at];
}

void FoldedTexts::forget()
{
    columns.clear();
}
