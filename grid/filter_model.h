// The filter row's conditions over the company list: a proxy that shows the
// rows meeting every condition, in the list's order. Rows are hidden, never
// removed: the list keeps every item, and a sort sorts them all.
#ifndef ZELM_GRID_FILTER_MODEL_H
#define ZELM_GRID_FILTER_MODEL_H

#include <vector>

#include <QSortFilterProxyModel>

#include "grid/column_reading.h"
#include "grid/screen_condition.h"
#include "platform/window/window_types.h"

class FoldedTexts;

class FilterModel : public QSortFilterProxyModel {
public:
    FilterModel(HWND list, FoldedTexts *folded, QObject *parent);

    // Reads a field's text (as typed) into column's condition; apply() shows
    // the rows that meet them all. Columns out of range read as no condition.
    ScreenState set_condition(int column, const QString &field);
    void apply();
    // Empties every condition (apply() shows every row again).
    void clear_conditions();
    // While paused every row shows and the conditions are kept, to apply again when resumed.
    void set_paused(bool paused);
    bool paused() const { return is_paused; }

    // Whether any condition is kept, applied or paused; whether one hides rows now.
    bool screen_kept() const { return !active.empty(); }
    bool filter_on() const { return !active.empty() && !is_paused; }
    // Column's condition; null out of range.
    const ScreenCondition *condition(int column) const;
    int condition_count() const { return static_cast<int>(conditions.size()); }
    // Whether the company at the list's position meets every condition, paused or not.
    bool meets(int position) const;

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex &source_parent) const override;

private:
    HWND list;
    FoldedTexts *folded;
    std::vector<ScreenCondition> conditions;  // one per column
    std::vector<int> active;                  // the columns whose condition is on
    bool is_paused = false;
};

#endif
