// The list-view control on Qt: a report view of the control's columns and
// items, with the keyboard and mouse behaviour a list of figures needs.
#ifndef ZELM_LIST_VIEW_H
#define ZELM_LIST_VIEW_H

#include <QElapsedTimer>
#include <QTableView>

#include "platform/window/list_model.h"
#include "platform/window/list_search.h"
#include "platform/window/window_types.h"

class FilterStrip;
class FindBar;
class ListHeader;

class ListView : public QTableView {
public:
    ListView(HWND window, QWidget *parent);
    HWND window;
    ListModel *list_model;

    // What the keys do (Ctrl+Plus, Ctrl+C, Enter and F3 in the find field).
    void fit_all_columns();
    qsizetype copy_selection();  // the length of the text put on the clipboard
    bool find_next(const QString &query);
    void open_find();
    // Ctrl+Shift+L: shows the filter row (focus in the current column's field) or hides and clears it.
    void toggle_filter_row();
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

    // The view over the fixed columns at the left, and the find field.
    QTableView *fixed_view() const { return fixed; }
    FindBar *find_bar() const { return finder; }
    FilterStrip *filter_strip() const { return strip; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyboardSearch(const QString &search) override;
    int sizeHintForColumn(int column) const override;
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;

private:
    void make_fixed_view();
    void layout_fixed_view();
    void group_fixed_columns();
    void apply_widths(int first, int last);
    void show_sort_arrow();
    void column_clicked(int column);
    void column_resized(int column, int width);
    void go_to_row(int row, ScrollHint hint);
    int fixed_width() const;
    void place_filter_row();
    void filter_changed(int column, const QString &text);
    void filter_done();
    void current_changed(const QModelIndex &now);
    void notify_parent(NMHDR *notice);
    bool applying = false;  // our own resizing of sections is no user's
    QTableView *fixed = nullptr;
    FindBar *finder = nullptr;
    FilterStrip *strip = nullptr;
    ListSearch search;
    QString typed;          // the digits typed so far, while they come quickly
    QElapsedTimer typed_at;
};

#endif
