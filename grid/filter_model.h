// The filter row's conditions over the company list: a proxy that shows the
// rows meeting every condition, in the list's order. Rows are hidden, never
// removed: the list keeps every item, and a sort sorts them all.
#ifndef ZELM_GRID_FILTER_MODEL_H
#define ZELM_GRID_FILTER_MODEL_H

#include <memory>

#include <QSortFilterProxyModel>

#include "grid/filter_row.h"
#include "platform/window/window_types.h"

class FoldedTexts;

class FilterModel : public QSortFilterProxyModel {
public:
    FilterModel(HWND list, FoldedTexts *folded, QObject *parent);

    // Puts a field's text (as typed) into column's condition and shows the rows that meet them all.
    FilterKind set_filter(int column, const QString &field);
    // Empties every field: every row shows again, in the list's order.
    void clear_filter();
    bool filter_on() const { return filter_row_is_on(row.get()); }

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex &source_parent) const override;

private:
    HWND list;
    FoldedTexts *folded;
    std::unique_ptr<FilterRow> row;
};

#endif
