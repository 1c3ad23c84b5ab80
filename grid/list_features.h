// The viewer's own features laid over the company list's table view, in plain
// Qt through the window layer's seam (platform/window/qt_window.h): the filter
// row and its conditions, find, copy, the fixed columns, the period bands and
// the drawing of cells and titles. Each asks the column table (list_columns.h)
// what a column is.
#ifndef ZELM_GRID_LIST_FEATURES_H
#define ZELM_GRID_LIST_FEATURES_H

#include <QElapsedTimer>
#include <QObject>

#include "platform/window/window_types.h"

class FilterModel;
class FilterStrip;
class FixedColumns;
class FindBar;
class FoldedTexts;
class ListSearch;
class QHeaderView;
class QKeyEvent;
class QTableView;
class StatusLine;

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
    // The status line of the screen along the main window's bottom; null until first needed.
    StatusLine *status_line() const { return status; }

    // What the keys do: Ctrl+C (the length of the text put on the clipboard),
    // Enter and F3 in the find field (what the field says, "" when found), Ctrl+F, Ctrl+Shift+L.
    qsizetype copy_selection();
    QString find_next(const QString &query);
    void open_find();
    // Shows the filter row (focus in the current column's field) and applies
    // its conditions; or hides it, and every company shows while the
    // conditions wait for it to come back.
    void toggle_filter_row();
    // Ctrl+Shift+M: amounts in millions of yen, or again in yen as the cells hold them.
    void toggle_millions();
    bool millions_shown() const { return millions; }
    // Ctrl+Shift+Delete: every condition goes.
    void clear_screen();
    // Ctrl+Enter in column's field: its condition into the same title's field of every period.
    void condition_to_every_period(int column);
    // A click on a condition in the status line: the row shown, column's field in view with the focus.
    void go_to_field(int column);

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
    void show_field_column(int column);
    void mark_field(int column, int state);
    void screen_changed();
    void show_screen_status();
    bool screen_key(QKeyEvent *event);
    bool typed_digit(const QKeyEvent *event);
    QString hidden_text(int position) const;

    HWND list;
    QTableView *table;
    FoldedTexts *folded;
    FilterModel *filter;
    ListSearch *search;
    FixedColumns *fixed = nullptr;
    FindBar *finder = nullptr;
    FilterStrip *strip = nullptr;
    bool millions = false;
    StatusLine *status = nullptr;
    QString typed;           // the digits typed so far while the screen hides rows
    QElapsedTimer typed_at;
    int typed_from = -1;     // the list's position that was current when they began
};

// The features of the company list; null before it is made or after it went.
ListFeatures *list_features();

#endif
