// The filter row's conditions over the company list: a proxy that shows the
// rows meeting every condition, in the list's order. Rows are hidden, never
// removed: the list keeps every item, and a sort sorts them all.
#ifndef ZELM_GRID_FILTER_MODEL_H
#define ZELM_GRID_FILTER_MODEL_H

#include <functional>
#include <vector>

#include <QAbstractProxyModel>

#include "grid/column_reading.h"
#include "grid/screen_condition.h"

class FoldedTexts;

// Its rows are the list's rows (the control's positions) that are shown. A
// change of the rows shown is one layout change that only moves rows up and
// down (Qt's vertical-sort hint), so a selection is carried through it as one
// persistent index per selected row, not one per selected cell.
class FilterModel : public QAbstractProxyModel {
public:
    FilterModel(FoldedTexts *folded, QObject *parent);

    void setSourceModel(QAbstractItemModel *source) override;
    QModelIndex mapToSource(const QModelIndex &proxy) const override;
    QModelIndex mapFromSource(const QModelIndex &source) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The view's type-ahead asks here: digits find the first row shown whose
    // code starts with them, whatever the column start lies in (see typed_hidden).
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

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
    // Whether the list's row meets every condition, paused or not.
    bool meets(int source_row) const;
    // Whether it meets column's condition (true for none).
    bool meets_condition(int source_row, int column) const;
    // The list's cell as column's conditions read it. A column is read for
    // every row the first time, once for all the keystrokes after, and again
    // when the list changes.
    const ScreenCellReading &cell_reading(int source_row, int column) const;

    // Told after each digit typed: the list row of the hidden company whose
    // code alone starts with them (-1: a shown one does, or none), and the
    // row the type-ahead goes to (-1: none).
    std::function<void(int source_row, int back_row)> typed_hidden;
    // The view's current row when the digits begin (-1: none).
    std::function<int()> current_row;

private:
    void rebuild();
    void read_column(int column) const;
    void forget_readings();
    void reset_from_source();
    void source_layout_changing();
    void source_layout_changed();
    int code_match(const QString &digits) const;

    FoldedTexts *folded;
    std::vector<ScreenCondition> conditions;  // one per column
    std::vector<int> active;                  // the columns whose condition is on
    mutable std::vector<std::vector<ScreenCellReading>> readings;  // per column, by the list's row; empty: unread
    bool is_paused = false;
    std::vector<int> shown;   // row -> the list's row
    std::vector<int> row_of;  // the list's row -> row, -1 when hidden
    int columns = 0;
    // Across a change of the list's order: the list's rows of our persistent indexes.
    QModelIndexList moving;
    std::vector<QPersistentModelIndex> moving_sources;
    mutable int typed_from = -1;  // the list's row current when the digits began
};

#endif
