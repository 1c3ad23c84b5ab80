// Finding companies by what a user types: the code's beginning or a part of the name.
#include <QAbstractProxyModel>

#include "common/edition.h"
#include "grid/folded_texts.h"
#include "grid/list_columns.h"
#include "grid/list_search.h"
#include "grid/text_fold.h"

// The code and the name columns, as the column table has them.
static void find_columns(int *code, int *name)
{
    *code = *name = -1;
    for (int column = 0; column < LIST_COLUMN_COUNT; column++) {
        if (company_column(column).kind == COLUMN_CODE && *code < 0) *code = column;
        if (company_column(column).kind == COLUMN_NAME && *name < 0) *name = column;
    }
}

// wanted must be folded already, and source_row counts rows of the model under the proxy.
// next_match therefore maps its row first, while first_source_row walks that model directly.
bool ListSearch::matches(const QString &wanted, int source_row) const
{
    int code, name;
    find_columns(&code, &name);
    const QAbstractItemModel *all = shown->sourceModel();
    return folded->text(all->index(source_row, code)).startsWith(wanted) ||
           folded->text(all->index(source_row, name)).contains(wanted);
}

int ListSearch::next_match(const QString &query, int after) const
{
    QString wanted = fold_text(query.trimmed());
    int count = shown->rowCount();
    // An empty string begins every text, so without this test a blank query would match the first
    // row tried.
    if (wanted.isEmpty() || count == 0) return -1;
    for (int step = 1; step <= count; step++) {
        // Adding count between the two remainders lifts a negative one. With 5 rows, after 4 and
        // step 1 give row 0, and so do after -1 and step 1. The last step comes back to after
        // itself.
        int row = ((after + step) % count + count) % count;
        if (matches(wanted, shown->mapToSource(shown->index(row, 0)).row())) return row;
    }
    return -1;
}

int ListSearch::first_source_row(const QString &query) const
{
    QString wanted = fold_text(query.trimmed());
    const QAbstractItemModel *all = shown->sourceModel();
    if (wanted.isEmpty() || !all) return -1;
    for (int row = 0; row < all->rowCount(); row++)
        if (matches(wanted, row)) return row;
    return -1;
}
