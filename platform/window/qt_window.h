// The seam between the window layer and code that works with Qt directly: the
// widget behind a window, and what code laid over a list-view control's table
// view needs of it. Nothing else of the layer's Qt side is meant to be reached.
#ifndef ZELM_QT_WINDOW_H
#define ZELM_QT_WINDOW_H

#include <functional>

#include <QtGlobal>

#include "platform/window/window_types.h"

class QHeaderView;
class QModelIndex;
class QTableView;
class QWidget;

// Roles of the list's model beyond Qt's, for code that asks the model rather
// than the control: a cell's bytes as the control holds them (a QByteArray
// over the control's own text, valid until the list next changes), and an
// item's lParam (a qint64). As a role of a column's title, every item's cell
// bytes of the column in the list's order (a QByteArrayList, each valid as a
// cell's): one call for code that reads a whole column.
const int LIST_CELL_BYTES_ROLE = Qt::UserRole + 2;
const int LIST_ITEM_PARAM_ROLE = Qt::UserRole + 3;

// The top-level widget, the list's table view or the child widget of window;
// null for a handle that names no window.
QWidget *window_widget(HWND window);

// The table view of a list-view control, null for any other handle. Its model
// may be replaced by a proxy over the model it has (setModel): the control's
// items stay the source rows, in the control's order, and its keys, notices
// and sorting go on as before.
QTableView *list_table_view(HWND list);

// The control's position (item index) of an index of the view's model,
// through every proxy model laid over the control's own; -1 for none.
int list_position(HWND list, const QModelIndex &index);

// Replaces the view's titles widget: a click on a title still reaches the
// parent as LVN_COLUMNCLICK, a width dragged still reads back from the
// control, and the sort arrow (HDF_SORTUP, HDF_SORTDOWN) shows as the
// header's sort indicator.
void list_set_header(HWND list, QHeaderView *header);

// Asked before the view scrolls to an index: the index it scrolls to in its
// stead (the same row in a column in view spares a sideways scroll that the
// scroll hook would undo, and a scroll draws every cell again).
void list_set_scroll_stand_in(HWND list, std::function<QModelIndex(const QModelIndex &index)> stand_in);

#endif
