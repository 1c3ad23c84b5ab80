// Finding companies by what a user types: the code's beginning or a part of
// the name, both folded alike (fold_text), among the rows shown.
#ifndef ZELM_GRID_LIST_SEARCH_H
#define ZELM_GRID_LIST_SEARCH_H

#include <QString>

#include "platform/window/window_types.h"

class FoldedTexts;
class QAbstractItemModel;

class ListSearch {
public:
    // Rows are those of model, the view's model over list.
    ListSearch(HWND list, const QAbstractItemModel *model, FoldedTexts *folded)
        : list(list), model(model), folded(folded)
    {
    }

    // The first row after the given one (wrapping round, the given row last)
    // whose code starts with the query or whose name contains it; -1 when
    // none does or the query is empty.
    int next_match(const QString &query, int after) const;
    // The list's position of the first company in the list's order, shown or
    // hidden, that the query finds; -1 for none.
    int first_position(const QString &query) const;

private:
    bool matches(const QString &wanted, int position) const;
    HWND list;
    const QAbstractItemModel *model;
    FoldedTexts *folded;
};

#endif
