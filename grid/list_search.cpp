// Finding companies by what a user types: the code's beginning or a part of the name.
#include <QAbstractItemModel>

#include "common/edition.h"
#include "grid/folded_texts.h"
#include "grid/list_columns.h"
#include "grid/list_search.h"
#include "grid/text_fold.h"
#include "platform/window/qt_window.h"

int ListSearch::next_match(const QString &query, int after) const
{
    QByteArray wanted = fold_text(query.trimmed()).toUtf8();
    int count = model->rowCount();
    if (wanted.isEmpty() || count == 0) return -1;
    int code = -1, name = -1;
    for (int column = 0; column < LIST_COLUMN_COUNT; column++) {
        if (company_column(column).kind == COLUMN_CODE && code < 0) code = column;
        if (company_column(column).kind == COLUMN_NAME && name < 0) name = column;
    }
    for (int step = 1; step <= count; step++) {
        int row = ((after + step) % count + count) % count;
        int position = list_position(list, model->index(row, 0));
        if (folded->text(position, code).startsWith(wanted) || folded->text(position, name).contains(wanted))
            return row;
    }
    return -1;
}
