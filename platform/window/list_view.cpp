// The list-view control on Qt: a report view of the control's columns and
// items, with the keys and mouse of the platform's list view.
#include <algorithm>
#include <cstring>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include "platform/window/list_view.h"
#include "platform/window/qt_text.h"
#include "platform/window/qt_window.h"
#include "platform/window/window_object.h"

// What a fitted column adds to its widest text: rounding of the text's advance.
const int FIT_SLACK = 2;

// The header a list starts with, using Qt's own sort arrow; list_set_header can put another in its
// place.
static QHeaderView *plain_header(QWidget *parent)
{
    QHeaderView *header = new QHeaderView(Qt::Horizontal, parent);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(true);
    return header;
}

ListView::ListView(HWND window, QWidget *parent)
    : QTableView(parent), window(window), list_model(new ListModel(window->list, this))
{
    // Needs list_model, which the initializer list has already made: the arrow is looked up there
    // even before the view has a model.
    use_header(plain_header(this));
    setModel(list_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt must not sort by itself: a click on a title is just reported to the parent, and rows move
    // when the control's own order changes.
    setSortingEnabled(false);
    setShowGrid(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // Tied to the control's model rather than the model shown, so it needs no reconnecting in
    // setModel.
    connect(list_model, &QAbstractItemModel::headerDataChanged, this, [this]() { show_sort_arrow(); });
}

// Puts a header in place and ties it to the view. The connections belong to the header object, so
// a replacement needs its own set.
void ListView::use_header(QHeaderView *header)
{
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(0);
    setHorizontalHeader(header);
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { column_clicked(column); });
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { column_resized(column, width); });
    // The header makes its sections after the model changed, whoever passed the change on.
    connect(header, &QHeaderView::sectionCountChanged, this, [this](int, int count) {
        apply_widths(0, count - 1);
        show_sort_arrow();
    });
    // A header given to a view that already has a model may have made its sections before the
    // connections above existed, so widths and arrow are set once by hand.
    apply_widths(0, header->count() - 1);
    show_sort_arrow();
}

// A width changed in the control reaches the view through the model it shows.
void ListView::setModel(QAbstractItemModel *model)
{
    // Otherwise a model no longer shown would go on setting widths.
    disconnect(widths_followed);
    QTableView::setModel(model);
    if (!model) return;
    widths_followed = connect(model, &QAbstractItemModel::headerDataChanged, this,
                              [this](Qt::Orientation, int first, int last) { apply_widths(first, last); });
}

void ListView::setSelectionModel(QItemSelectionModel *selection)
{
    // Qt makes a new selection model whenever setModel is called and hands it over through here,
    // so the connection is made anew for each one.
    QTableView::setSelectionModel(selection);
    connect(selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now) { current_changed(now); });
}

// Walks down through proxies to the control's own model. If a filter shows position 7 as its row
// 0, row 0 gives 7. An invalid index, or one from an unrelated model, gives -1.
int ListView::position_of(const QModelIndex &index) const
{
    QModelIndex at = index;
    while (const QAbstractProxyModel *proxy = qobject_cast<const QAbstractProxyModel *>(at.model()))
        at = proxy->mapToSource(at);
    return at.isValid() && at.model() == list_model ? at.row() : -1;
}

// Completes the header and sends the notice; the caller sets the code beforehand. SendMessageA
// returns after the parent has handled it, so the record can live on the caller's stack. The
// header must be the record's first member, as the parent gets its address for the whole record.
// Without a parent the notice is dropped.
void ListView::notify_parent(NMHDR *notice)
{
    if (!window || !window->parent) return;
    notice->hwndFrom = window;
    notice->idFrom = static_cast<uintptr_t>(window->id);
    SendMessageA(window->parent, WM_NOTIFY, static_cast<WPARAM>(window->id), reinterpret_cast<LPARAM>(notice));
}

// The item that became current, told as the platform's list tells a change of focus.
void ListView::current_changed(const QModelIndex &now)
{
    int position = position_of(now);
    // No current row, as after a reset, is not reported.
    if (position < 0 || !list_model->control()) return;
    NMLISTVIEW notice = {};
    notice.hdr.code = LVN_ITEMCHANGED;
    notice.iItem = position;
    notice.iSubItem = 0;
    notice.uNewState = LVIS_FOCUSED;
    notice.uChanged = LVIF_STATE;
    notice.lParam = list_item_param(list_model->control(), position);
    notify_parent(&notice.hdr);
}

void ListView::showEvent(QShowEvent *event)
{
    // Before Qt's own handling, so the rows missed while hidden are in place when the view lays
    // itself out.
    list_model->set_live(true);
    QTableView::showEvent(event);
}

void ListView::hideEvent(QHideEvent *event)
{
    QTableView::hideEvent(event);
    list_model->set_live(false);
}

void ListView::apply_widths(int first, int last)
{
    ListControl *list = list_model->control();
    if (!list) return;
    // resizeSection emits sectionResized at once, which leads to column_resized. The flag keeps
    // the control's own widths from being written back to it as if the user had dragged an edge.
    applying = true;
    // The range is clipped to the sections the header has at this moment; an empty header arrives
    // as 0 to -1 and does nothing.
    for (int column = std::max(first, 0); column <= last && column < horizontalHeader()->count(); column++)
        if (const ListColumn *source = list_column(list, column))
            horizontalHeader()->resizeSection(column, source->width);
    applying = false;
}

// Takes the first column whose title carries a sort flag; if both flags are set, up wins. With
// none found, -1 removes Qt's indicator.
void ListView::show_sort_arrow()
{
    int sorted = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
    for (int column = 0; column < list_model->columnCount(); column++) {
        int format = list_model->headerData(column, Qt::Horizontal, ListModel::HEADER_FORMAT_ROLE).toInt();
        if (!(format & (HDF_SORTUP | HDF_SORTDOWN))) continue;
        sorted = column;
        order = (format & HDF_SORTUP) ? Qt::AscendingOrder : Qt::DescendingOrder;
        break;
    }
    horizontalHeader()->setSortIndicator(sorted, order);
}

void ListView::column_clicked(int column)
{
    NMLISTVIEW notice = {};
    notice.hdr.code = LVN_COLUMNCLICK;
    // No item is involved in a click on a title; the column travels in iSubItem.
    notice.iItem = -1;
    notice.iSubItem = column;
    notify_parent(&notice.hdr);
}

void ListView::column_resized(int column, int width)
{
    // A user dragging a column edge: the control keeps the width it reads back.
    if (!applying && list_model->control()) list_set_column_width(list_model->control(), column, width);
}

// The widest cell text of the column among the rows shown, measured from the
// bytes: ASCII (every figure) by a table of advances, anything else through Unicode.
int ListView::sizeHintForColumn(int column) const
{
    const ListControl *list = list_model->control();
    if (!list || !model() || column < 0 || column >= model()->columnCount()) return -1;
    // A column the control lacks (a proxy over its model added it) is measured as Qt measures any.
    if (column >= list_column_count(list)) return QTableView::sizeHintForColumn(column);
    QFontMetrics metrics = fontMetrics();
    int advance[128];
    for (int c = 0; c < 128; c++) advance[c] = metrics.horizontalAdvance(QChar(c));
    int widest = 0;
    for (int row = 0; row < model()->rowCount(); row++) {
        const char *text = list_cell(list, position_of(model()->index(row, column)), column);
        int width = 0;
        const char *at = text;
        for (; *at && !(*at & 0x80); at++) width += advance[static_cast<unsigned char>(*at)];
        if (*at) width = metrics.horizontalAdvance(unicode_text(text));
        widest = std::max(widest, width);
    }
    // The item view style keeps this much free on each side of a cell's text.
    int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return widest + 2 * margin + FIT_SLACK;
}

void ListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid()) return;
    QTableView::scrollTo(scroll_stand_in ? scroll_stand_in(index) : index, hint);
}

// Whoever places the control (MoveWindow, or a layout of the parent's), its
// record keeps where it is, as the platform's window would report it.
void ListView::moveEvent(QMoveEvent *event)
{
    QTableView::moveEvent(event);
    if (window) window->x = x(), window->y = y();
}

void ListView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    if (window) window->width = width(), window->height = height();
}

void ListView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        NMLVKEYDOWN notice = {};
        notice.hdr.code = LVN_KEYDOWN;
        notice.wVKey = VK_ESCAPE;
        notify_parent(&notice.hdr);
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
               !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        NMLISTVIEW notice = {};  // only the header counts; the record is as long as the other notices
        notice.hdr.code = NM_RETURN;
        notice.iItem = -1;
        notify_parent(&notice.hdr);
    } else {
        QTableView::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Null when the window's widget is not a list view. The functions below then return null or -1, or
// do nothing.
static ListView *list_view_of(HWND list)
{
    return dynamic_cast<ListView *>(window_widget(list));
}

QTableView *list_table_view(HWND list)
{
    return list_view_of(list);
}

int list_position(HWND list, const QModelIndex &index)
{
    ListView *view = list_view_of(list);
    return view ? view->position_of(index) : -1;
}

void list_set_header(HWND list, QHeaderView *header)
{
    if (ListView *view = list_view_of(list)) view->use_header(header);
}

void list_set_scroll_stand_in(HWND list, std::function<QModelIndex(const QModelIndex &index)> stand_in)
{
    if (ListView *view = list_view_of(list)) view->scroll_stand_in = std::move(stand_in);
}

