// The list-view control on Qt: a report view of the control's columns and
// items, with the keys and mouse of the platform's list view.
#ifndef ZELM_LIST_VIEW_H
#define ZELM_LIST_VIEW_H

#include <functional>

#include <QTableView>

#include "platform/window/list_model.h"
#include "platform/window/list_view_api.h"

class ListView : public QTableView {
public:
    ListView(HWND window, QWidget *parent);
    HWND window;
    ListModel *list_model;
    std::function<QModelIndex(const QModelIndex &)> scroll_stand_in;

    // The control's position of an index of the view's model (through any proxies), -1 for none.
    int position_of(const QModelIndex &index) const;
    // The titles' widget, connected as the control's own.
    void use_header(QHeaderView *header);

    void setModel(QAbstractItemModel *model) override;
    void setSelectionModel(QItemSelectionModel *selection) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    int sizeHintForColumn(int column) const override;

private:
    void apply_widths(int first, int last);
    void show_sort_arrow();
    void column_clicked(int column);
    void column_resized(int column, int width);
    void current_changed(const QModelIndex &now);
    void notify_parent(NMHDR *notice);
    bool applying = false;  // our own resizing of sections is no user's
    QMetaObject::Connection widths_followed;  // to the view's model
};

#endif
