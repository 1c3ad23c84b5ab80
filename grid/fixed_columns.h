// The fixed columns of the company list (code and 名称): a second view over the
// list's model and selection, laid over its left edge while the rest scrolls.
#ifndef ZELM_GRID_FIXED_COLUMNS_H
#define ZELM_GRID_FIXED_COLUMNS_H

#include <QTableView>

class FixedColumns : public QTableView {
public:
    // Over the list's view and the model it shows.
    explicit FixedColumns(QTableView *list);

    // The width the fixed columns take in the list.
    int fixed_width() const;
    // Only the fixed columns shown, at the list's widths (a model reset shows every column again).
    void regroup();
    // Over the list's left edge, titles included.
    void place();
    // Scrolls the list sideways so that index's cell (of a column that
    // scrolls) is not under the fixed columns; the list's own scrolling only
    // knows its viewport. Done for every new current index.
    void keep_clear(const QModelIndex &index);
    // What the list scrolls to for index: in a fixed column, the same row in
    // the first column clear of them, so it does not scroll sideways and back.
    QModelIndex scroll_stand_in(const QModelIndex &index) const;

private:
    QTableView *list;
};

#endif
