// The list-view control on Qt: a report view of the control's columns and
// items, with the keyboard and mouse behaviour a list of figures needs.
#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>

#include "platform/window/cell_delegate.h"
#include "platform/window/filter_strip.h"
#include "platform/window/find_bar.h"
#include "platform/window/list_copy.h"
#include "platform/window/list_header.h"
#include "platform/window/list_view.h"
#include "platform/window/list_view_tasks.h"
#include "platform/window/qt_text.h"
#include "platform/window/qt_window.h"
#include "platform/window/window_object.h"

// Room between the find field and the edges of the cells it floats over.
const int FIND_BAR_INSET = 4;
// What a fitted column adds to its widest text: rounding of the text's advance.
const int FIT_SLACK = 2;

static void set_up_table(QTableView *view)
{
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSortingEnabled(false);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
}

ListView::ListView(HWND window, QWidget *parent)
    : QTableView(parent), window(window), list_model(new ListModel(window->list, this)), search(list_model)
{
    setHorizontalHeader(new ListHeader(this));
    setModel(list_model);
    setItemDelegate(new CellDelegate(this));
    set_up_table(this);
    make_fixed_view();
    finder = new FindBar(this, [this](const QString &query) { return find_next(query); });
    strip = new FilterStrip(
        this, [this](int column, const QString &text) { filter_changed(column, text); },
        [this]() { filter_done(); }, [this]() { toggle_filter_row(); },
        [this](int column) {
            // The field's column comes into view, the row stays.
            int row = currentIndex().isValid() ? currentIndex().row() : 0;
            if (list_model->rowCount() > 0) scrollTo(list_model->index(row, column));
            place_filter_row();
        });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this]() { place_filter_row(); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now) { current_changed(now); });

    QHeaderView *header = horizontalHeader();
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { column_clicked(column); });
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { column_resized(column, width); });
    connect(list_model, &QAbstractItemModel::modelReset, this, [this]() {
        apply_widths(0, list_model->columnCount() - 1);
        group_fixed_columns();
        show_sort_arrow();
    });
    connect(list_model, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex &, int first, int last) {
        apply_widths(first, last);
        group_fixed_columns();
    });
    connect(list_model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation, int first, int last) {
        apply_widths(first, last);
        show_sort_arrow();
    });
}

// The fixed columns are a second view over the same model and selection,
// laid over the left edge; the rest of the columns scroll under it.
void ListView::make_fixed_view()
{
    fixed = new QTableView(this);
    fixed->setObjectName(QStringLiteral("fixed columns"));
    fixed->setHorizontalHeader(new ListHeader(fixed));
    fixed->setModel(list_model);
    fixed->setSelectionModel(selectionModel());
    fixed->setItemDelegate(new CellDelegate(fixed));
    set_up_table(fixed);
    fixed->setFocusPolicy(Qt::NoFocus);
    fixed->setFrameShape(QFrame::NoFrame);
    fixed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->stackUnder(fixed);
    fixed->hide();

    QHeaderView *header = fixed->horizontalHeader();
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { column_clicked(column); });
    // Hiding the other columns resizes them to 0 here: only the fixed ones pass their width on.
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (column < list_model->fixed_columns() && width != columnWidth(column))
            horizontalHeader()->resizeSection(column, width);
    });
    connect(header, &QHeaderView::sectionHandleDoubleClicked, this,
            [this](int column) { resizeColumnToContents(column); });
    connect(fixed->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, fixed->verticalScrollBar(), &QScrollBar::setValue);
}

void ListView::group_fixed_columns()
{
    int count = list_model->fixed_columns();
    for (int column = 0; column < list_model->columnCount(); column++) {
        fixed->setColumnHidden(column, column >= count);
        if (column < count) fixed->setColumnWidth(column, columnWidth(column));
    }
    fixed->setVisible(count > 0);
    layout_fixed_view();
}

int ListView::fixed_width() const
{
    int width = 0;
    for (int column = 0; column < list_model->fixed_columns(); column++) width += columnWidth(column);
    return width;
}

void ListView::layout_fixed_view()
{
    if (fixed)
        fixed->setGeometry(frameWidth(), frameWidth(), fixed_width(),
                           viewport()->height() + horizontalHeader()->height());
    if (finder) {
        finder->adjustSize();
        int x = std::max(frameWidth(), frameWidth() + viewport()->width() - finder->width() - FIND_BAR_INSET);
        finder->move(x, frameWidth() + horizontalHeader()->height() + FIND_BAR_INSET);
    }
    place_filter_row();
}

void ListView::place_filter_row()
{
    if (!strip || !strip->isVisible()) return;
    int height = strip->strip_height();
    strip->setGeometry(frameWidth(), frameWidth() + horizontalHeader()->height() - height, viewport()->width(),
                       height);
    strip->place(horizontalHeader(), fixed->isVisible() ? fixed_width() : 0);
}

void ListView::toggle_filter_row()
{
    bool opening = !strip->isVisible();
    int height = opening ? strip->strip_height() : 0;
    static_cast<ListHeader *>(horizontalHeader())->set_strip_height(height);
    static_cast<ListHeader *>(fixed->horizontalHeader())->set_strip_height(height);
    if (opening) {
        strip->set_columns(list_model->columnCount(), list_model->fixed_columns());
        strip->show();
        strip->raise();
    } else {
        strip->hide();
        strip->clear_fields();
        list_model->clear_filter();
    }
    updateGeometries();
    QMetaObject::invokeMethod(fixed, "updateGeometries", Qt::DirectConnection);
    QModelIndex current = currentIndex();
    if (opening) {
        place_filter_row();
        if (QLineEdit *field = strip->field(current.isValid() ? current.column() : 0)) field->setFocus();
    } else {
        setFocus();
        if (current.isValid()) scrollTo(current);
    }
}

// Conditions apply as they are typed. The current row stays when it is still
// shown, else the first row shown becomes current.
void ListView::filter_changed(int column, const QString &text)
{
    FilterKind kind = list_model->set_filter(column, text.toUtf8());
    strip->mark(column, kind == FILTER_INVALID);
    strip->show_count(list_model->filter_on(), list_model->rowCount(), list_model->all_rows());
    if (!currentIndex().isValid() && list_model->rowCount() > 0)
        selectionModel()->setCurrentIndex(list_model->index(0, column), QItemSelectionModel::NoUpdate);
    place_filter_row();
}

void ListView::filter_done()
{
    setFocus();
    if (currentIndex().isValid()) scrollTo(currentIndex());
}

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
    if (!now.isValid() || !list_model->control()) return;
    NMLISTVIEW notice = {};
    notice.hdr.code = LVN_ITEMCHANGED;
    notice.iItem = list_model->position_of(now.row());
    notice.iSubItem = 0;
    notice.uNewState = LVIS_FOCUSED;
    notice.uChanged = LVIF_STATE;
    notice.lParam = list_item_param(list_model->control(), notice.iItem);
    notify_parent(&notice.hdr);
}

void ListView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    layout_fixed_view();
}

void ListView::updateGeometries()
{
    QTableView::updateGeometries();
    layout_fixed_view();
}

void ListView::showEvent(QShowEvent *event)
{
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
    applying = true;
    for (int column = first; column <= last; column++)
        if (const ListColumn *source = list_column(list, column))
            horizontalHeader()->resizeSection(column, source->width);
    applying = false;
}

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
    fixed->horizontalHeader()->setSortIndicator(sorted, order);
}

void ListView::column_clicked(int column)
{
    NMLISTVIEW notice = {};
    notice.hdr.code = LVN_COLUMNCLICK;
    notice.iItem = -1;
    notice.iSubItem = column;
    notify_parent(&notice.hdr);
}

void ListView::column_resized(int column, int width)
{
    if (column < list_model->fixed_columns()) {
        if (fixed->columnWidth(column) != width) fixed->setColumnWidth(column, width);
        layout_fixed_view();
    }
    place_filter_row();
    // A user dragging a column edge: the control keeps the width it reads back.
    if (!applying && list_model->control()) list_set_column_width(list_model->control(), column, width);
}

// The widest cell text of the column, measured from the bytes: ASCII (every
// figure) by a table of advances, anything else through Unicode.
int ListView::sizeHintForColumn(int column) const
{
    const ListControl *list = list_model->control();
    if (!list || column < 0 || column >= list_model->columnCount()) return -1;
    QFontMetrics metrics = fontMetrics();
    int advance[128];
    for (int c = 0; c < 128; c++) advance[c] = metrics.horizontalAdvance(QChar(c));
    int widest = 0;
    for (int row = 0; row < list_model->rowCount(); row++) {
        const char *text = list_cell(list, list_model->position_of(row), column);
        int width = 0;
        const char *at = text;
        for (; *at && !(*at & 0x80); at++) width += advance[static_cast<unsigned char>(*at)];
        if (*at) width = metrics.horizontalAdvance(unicode_text(text));
        widest = std::max(widest, width);
    }
    return widest + (columnWidth(column) - CellDelegate::text_room(columnWidth(column), this)) + FIT_SLACK;
}

void ListView::fit_all_columns()
{
    resizeColumnsToContents();
}

// The fixed columns never scroll sideways: only the row is brought into view.
// Any other column is kept clear of them.
void ListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid()) return;
    int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (index.column() < list_model->fixed_columns()) {
        horizontalScrollBar()->setValue(sideways);
        return;
    }
    int hidden = fixed_width() - visualRect(index).left();
    if (hidden > 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

void ListView::go_to_row(int row, ScrollHint hint)
{
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    QModelIndex target = list_model->index(row, column);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target, hint);
}

// Digits go to the item whose text (the code) starts with them, whatever the
// current column; anything else searches the current column as Qt does.
void ListView::keyboardSearch(const QString &text)
{
    if (!typed_at.isValid() || typed_at.elapsed() > QApplication::keyboardInputInterval()) typed.clear();
    typed_at.start();
    QString digits = typed;
    for (QChar c : text) {
        if (!c.isDigit()) {
            typed.clear();
            QTableView::keyboardSearch(text);
            return;
        }
        digits += QChar(u'0' + c.digitValue());
    }
    typed = digits;
    int row = search.first_item_starting(typed.toLatin1());
    if (row >= 0) go_to_row(row, EnsureVisible);
}

qsizetype ListView::copy_selection()
{
    const ListControl *list = list_model->control();
    if (!list) return 0;
    std::vector<bool> chosen(static_cast<size_t>(list_model->rowCount()), false);
    for (const QItemSelectionRange &range : selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); row++) chosen[row] = true;
    if (currentIndex().isValid() && !selectionModel()->hasSelection()) chosen[currentIndex().row()] = true;
    std::vector<int> rows;  // the control's positions, in shown order
    for (size_t row = 0; row < chosen.size(); row++)
        if (chosen[row]) rows.push_back(list_model->position_of(static_cast<int>(row)));

    // One form at a time, each let go once converted: a full list is tens of
    // megabytes in every form.
    QMimeData *data = new QMimeData;
    qsizetype characters = 0;
    {
        std::string tsv;
        list_copy_tsv(list, rows.data(), static_cast<int>(rows.size()), &tsv);
        QString text = QString::fromUtf8(utf8_text(tsv));
        characters = text.size();
        data->setText(text);
    }
    {
        std::string html;
        list_copy_html(list, rows.data(), static_cast<int>(rows.size()), &html);
        data->setHtml(QString::fromUtf8(utf8_text(html)));
    }
    QGuiApplication::clipboard()->setMimeData(data);
    return characters;
}

bool ListView::find_next(const QString &query)
{
    int after = currentIndex().isValid() ? currentIndex().row() : -1;
    int row = search.next_match(query, after);
    if (row < 0) return false;
    go_to_row(row, PositionAtCenter);
    return true;
}

void ListView::open_find()
{
    layout_fixed_view();
    finder->open();
}

static bool fits_all_key(const QKeyEvent *event)
{
    return (event->modifiers() & Qt::ControlModifier) &&
           (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal);
}

void ListView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy_selection();
    } else if (event->matches(QKeySequence::Find)) {
        open_find();
    } else if (event->key() == Qt::Key_F3 || event->matches(QKeySequence::FindNext)) {
        if (finder->field()->text().isEmpty())
            open_find();
        else
            finder->find_again();
    } else if (fits_all_key(event)) {
        fit_all_columns();
    } else if (FilterStrip::toggle_key(event)) {
        toggle_filter_row();
    } else if (event->key() == Qt::Key_Escape && finder->isVisible()) {
        finder->close_bar();  // the find field first: it is what was opened last, over the list
    } else if (event->key() == Qt::Key_Escape) {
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

static ListView *list_view_of(HWND list)
{
    return dynamic_cast<ListView *>(window_widget(list));
}

void list_view_select_all(HWND list)
{
    if (ListView *view = list_view_of(list)) view->selectAll();
}

long list_view_copy(HWND list)
{
    ListView *view = list_view_of(list);
    return view ? static_cast<long>(view->copy_selection()) : 0;
}

int list_view_find(HWND list, const char *utf8_text)
{
    ListView *view = list_view_of(list);
    if (!view) return -1;
    view->open_find();
    view->find_bar()->field()->setText(QString::fromUtf8(utf8_text));
    return view->find_bar()->find_again() ? view->currentIndex().row() : -1;
}

void list_view_fit_columns(HWND list)
{
    if (ListView *view = list_view_of(list)) view->fit_all_columns();
}

int list_view_filter(HWND list, int column, const char *utf8_text)
{
    ListView *view = list_view_of(list);
    if (!view) return 0;
    if (!view->filter_strip()->isVisible()) view->toggle_filter_row();
    QLineEdit *field = view->filter_strip()->field(column);
    if (field) field->setText(QString::fromUtf8(utf8_text));
    return view->model()->rowCount();
}

void list_view_enter(HWND list)
{
    if (ListView *view = list_view_of(list)) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
    }
}

BOOL list_view_go_to_row(HWND list, int row)
{
    ListView *view = list_view_of(list);
    if (!view || row < 0 || row >= view->model()->rowCount()) return FALSE;
    view->setCurrentIndex(view->model()->index(row, 0));
    return TRUE;
}

void window_draw_now(HWND window)
{
    QWidget *widget = window_widget(window);
    if (!widget) return;
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    widget->render(&image);
}
