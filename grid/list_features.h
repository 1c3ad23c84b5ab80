// The viewer's own features laid over the company list's table view, in plain
// Qt through the window layer's seam (platform/window/qt_window.h): the filter
// row and its conditions, find, copy, the fixed columns, the period bands and
// the drawing of cells and titles. Each asks the column table (list_columns.h)
// what a column is.
#ifndef ZELM_GRID_LIST_FEATURES_H
#define ZELM_GRID_LIST_FEATURES_H

#include <QObject>

#include "platform/window/window_types.h"

class FilterModel;
class FilterStrip;
class FixedColumns;
class FindBar;
class FoldedTexts;
class ListSearch;
class QHeaderView;
class QTableView;

class ListFeatures : public QObject {
public:
    explicit ListFeatures(HWND list);
    ~ListFeatures() override;

    QTableView *view() const { return table; }
    // The view over the fixed columns at the left, the find field, the filter row and its model.
    QTableView *fixed_view() const;
    FindBar *find_bar() const { return finder; }
    FilterStrip *filter_strip() const { return strip; }
    FilterModel *filter_model() const { return filter; }

    // What the keys do: Ctrl+C (the length of the text put on the clipboard),
    // Enter and F3 in the find field, Ctrl+F, Ctrl+Shift+L.
    qsizetype copy_selection();
    bool find_next(const QString &query);
    void open_find();
    // Shows the filter row (focus in the current column's field) or hides and clears it.
    void toggle_filter_row();
    // Ctrl+Shift+M: amounts in millions of yen, or again in yen as the cells hold them.
    void toggle_millions();
    bool millions_shown() const { return millions; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void regroup_fixed_columns();
    void layout_overlays();
    void place_filter_row();
    void set_strip_height(int height);
    void filter_changed(int column, const QString &text);
    void filter_done();
    void give_list_focus();
    void go_to_row(int row);
    bool handle_key(QKeyEvent *event);

    HWND list;
    QTableView *table;
    FoldedTexts *folded;
    FilterModel *filter;
    ListSearch *search;
    FixedColumns *fixed = nullptr;
    FindBar *finder = nullptr;
    FilterStrip *strip = nullptr;
    bool millions = false;
};

// The features of the company list; null before it is made or after it went.
ListFeatures *list_features();

#endif
