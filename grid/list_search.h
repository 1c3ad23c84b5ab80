// Finding companies by what a user types: the code's beginning or a part of
// the name, both folded alike (fold_text), among the rows shown.
#ifndef ZELM_GRID_LIST_SEARCH_H
#define ZELM_GRID_LIST_SEARCH_H

#include <QString>

class FoldedTexts;
class QAbstractProxyModel;

class ListSearch {
public:
    // Rows are those of shown, the view's proxy over the list's model.
    ListSearch(const QAbstractProxyModel *shown, FoldedTexts *folded) : shown(shown), folded(folded) {}

    // The first row after the given one (wrapping round, the given row last)
    // whose code starts with the query or whose name contains it; -1 when
    // none does or the query is empty.
    int next_match(const QString &query, int after) const;
    // The list's row of the first company in the list's order, shown or
    // hidden, that the query finds; -1 for none.
    int first_source_row(const QString &query) const;

private:
    bool matches(const QString &wanted, int source_row) const;
    const QAbstractProxyModel *shown;
    FoldedTexts *folded;
};

#endif
