// The viewer's own features laid over the company list's table view.
#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>

#include "grid/cell_delegate.h"
#include "grid/filter_model.h"
#include "grid/filter_strip.h"
#include "grid/find_bar.h"
#include "grid/fixed_columns.h"
#include "grid/folded_texts.h"
#include "grid/list_columns.h"
#include "grid/list_copy.h"
#include "grid/list_features.h"
#include "grid/list_header.h"
#include "grid/list_search.h"
#include "grid/viewer_features.h"
#include "platform/window/qt_text.h"
#include "platform/window/qt_window.h"

// Room between the find field and the edges of the cells it floats over.
const int FIND_BAR_INSET = 4;

static QPointer<ListFeatures> features;

ListFeatures *list_features()
{
    return features;
}

void attach_list_features(HWND list)
{
    if (list_table_view(list)) features = new ListFeatures(list);
}

ListFeatures::ListFeatures(HWND list)
    : QObject(list_table_view(list)), list(list), table(list_table_view(list)), folded(new FoldedTexts(list))
{
    QAbstractItemModel *source = table->model();
    filter = new FilterModel(list, folded, this);
    filter->setSourceModel(source);
    // Texts folded once stay valid until the list's own texts change; a sort only moves them.
    connect(source, &QAbstractItemModel::modelReset, this, [this]() { folded->forget(); });
    connect(source, &QAbstractItemModel::rowsInserted, this, [this]() { folded->forget(); });
    connect(source, &QAbstractItemModel::dataChanged, this, [this]() { folded->forget(); });
    table->setModel(filter);
    search = new ListSearch(list, filter, folded);
    list_set_header(list, new ListHeader(table));
    table->setItemDelegate(new CellDelegate(table));
    fixed = new FixedColumns(table);
    list_set_scroll_hook(list, [this](const QModelIndex &index, int sideways) { fixed->keep_in_place(index, sideways); });

    finder = new FindBar(table, [this](const QString &query) { return find_next(query); });
    strip = new FilterStrip(
        table, [this](int column, const QString &text) { filter_changed(column, text); },
        [this]() { filter_done(); }, [this]() { toggle_filter_row(); },
        [this](int column) {
            // The field's column comes into view, the row stays.
            int row = table->currentIndex().isValid() ? table->currentIndex().row() : 0;
            if (filter->rowCount() > 0) table->scrollTo(filter->index(row, column));
            place_filter_row();
        });

    table->installEventFilter(this);
    table->viewport()->installEventFilter(this);
    connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this]() { place_filter_row(); });
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, [this]() { layout_overlays(); });
    connect(filter, &QAbstractItemModel::modelReset, this, [this]() { regroup_fixed_columns(); });
    connect(filter, &QAbstractItemModel::columnsInserted, this, [this]() { regroup_fixed_columns(); });
    regroup_fixed_columns();
}

QTableView *ListFeatures::fixed_view() const
{
    return fixed;
}

ListFeatures::~ListFeatures()
{
    delete search;
    delete folded;
}

void ListFeatures::regroup_fixed_columns()
{
    fixed->regroup();
    layout_overlays();
}

void ListFeatures::layout_overlays()
{
    int frame = table->frameWidth();
    int header_height = table->horizontalHeader()->height();
    fixed->place();
    finder->adjustSize();
    int x = std::max(frame, frame + table->viewport()->width() - finder->width() - FIND_BAR_INSET);
    finder->move(x, frame + header_height + FIND_BAR_INSET);
    place_filter_row();
}

void ListFeatures::place_filter_row()
{
    if (!strip->isVisible()) return;
    int height = strip->strip_height();
    int frame = table->frameWidth();
    strip->setGeometry(frame, frame + table->horizontalHeader()->height() - height, table->viewport()->width(), height);
    strip->place(table->horizontalHeader(), fixed->isVisible() ? fixed->fixed_width() : 0);
}

// The titles make room under them for the filter row (0: none).
void ListFeatures::set_strip_height(int height)
{
    static_cast<ListHeader *>(table->horizontalHeader())->set_strip_height(height);
    static_cast<ListHeader *>(fixed->horizontalHeader())->set_strip_height(height);
    QMetaObject::invokeMethod(table, "updateGeometries", Qt::DirectConnection);
    QMetaObject::invokeMethod(fixed, "updateGeometries", Qt::DirectConnection);
    layout_overlays();
}

void ListFeatures::give_list_focus()
{
    table->setFocus(Qt::OtherFocusReason);
}

void ListFeatures::toggle_filter_row()
{
    bool opening = !strip->isVisible();
    QModelIndex current = table->currentIndex();
    if (opening) {
        strip->set_columns(filter->columnCount(), fixed_column_count());
        strip->show();
        strip->raise();
        set_strip_height(strip->strip_height());
        QLineEdit *field = strip->field(current.isValid() ? current.column() : 0);
        // A field scrolled out of the row or of no width cannot take the focus: the first one can.
        if (field && !field->isVisible()) field = strip->field(0);
        if (field) field->setFocus(Qt::ShortcutFocusReason);
    } else {
        // The list takes the focus before the field that has it goes, so no
        // hidden widget is left holding it.
        give_list_focus();
        strip->hide();
        strip->clear_fields();
        filter->clear_filter();
        set_strip_height(0);
        if (current.isValid()) table->scrollTo(table->currentIndex());
    }
}

// Conditions apply as they are typed. The current row stays when it is still
// shown, else the first row shown becomes current.
void ListFeatures::filter_changed(int column, const QString &text)
{
    FilterKind kind = filter->set_filter(column, text);
    strip->mark(column, kind == FILTER_INVALID);
    strip->show_count(filter->filter_on(), filter->rowCount(), filter->sourceModel()->rowCount());
    if (!table->currentIndex().isValid() && filter->rowCount() > 0)
        table->selectionModel()->setCurrentIndex(filter->index(0, column), QItemSelectionModel::NoUpdate);
    place_filter_row();
}

void ListFeatures::filter_done()
{
    give_list_focus();
    if (table->currentIndex().isValid()) table->scrollTo(table->currentIndex());
}

void ListFeatures::go_to_row(int row)
{
    int column = table->currentIndex().isValid() ? table->currentIndex().column() : 0;
    QModelIndex target = filter->index(row, column);
    table->selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table->scrollTo(target, QAbstractItemView::PositionAtCenter);
}

qsizetype ListFeatures::copy_selection()
{
    QItemSelectionModel *selection = table->selectionModel();
    std::vector<bool> chosen(static_cast<size_t>(filter->rowCount()), false);
    for (const QItemSelectionRange &range : selection->selection())
        for (int row = range.top(); row <= range.bottom(); row++) chosen[static_cast<size_t>(row)] = true;
    if (table->currentIndex().isValid() && !selection->hasSelection())
        chosen[static_cast<size_t>(table->currentIndex().row())] = true;
    std::vector<int> positions;  // the list's positions, in shown order
    for (size_t row = 0; row < chosen.size(); row++)
        if (chosen[row]) positions.push_back(filter->mapToSource(filter->index(static_cast<int>(row), 0)).row());

    // One form at a time, each let go once converted: a full list is tens of
    // megabytes in every form.
    QMimeData *data = new QMimeData;
    qsizetype characters = 0;
    {
        std::string tsv;
        list_copy_tsv(list, positions.data(), static_cast<int>(positions.size()), &tsv);
        QString text = QString::fromUtf8(utf8_text(tsv));
        characters = text.size();
        data->setText(text);
    }
    {
        std::string html;
        list_copy_html(list, positions.data(), static_cast<int>(positions.size()), &html);
        // Kept as the UTF-8 bytes that go out, not as a string twice their size.
        data->setData(QStringLiteral("text/html"), utf8_text(html));
    }
    QGuiApplication::clipboard()->setMimeData(data);
    return characters;
}

void ListFeatures::toggle_millions()
{
    millions = !millions;
    static_cast<CellDelegate *>(table->itemDelegate())->set_millions(millions);
    static_cast<ListHeader *>(table->horizontalHeader())->set_millions(millions);
    table->viewport()->update();
}

static bool millions_key(const QKeyEvent *event)
{
    return event->key() == Qt::Key_M && (event->modifiers() & Qt::ControlModifier) &&
           (event->modifiers() & Qt::ShiftModifier);
}

bool ListFeatures::find_next(const QString &query)
{
    int after = table->currentIndex().isValid() ? table->currentIndex().row() : -1;
    int row = search->next_match(query, after);
    if (row < 0) return false;
    go_to_row(row);
    return true;
}

void ListFeatures::open_find()
{
    layout_overlays();
    finder->open();
}

bool ListFeatures::handle_key(QKeyEvent *event)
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
    } else if (FilterStrip::toggle_key(event)) {
        toggle_filter_row();
    } else if (millions_key(event)) {
        toggle_millions();
    } else if (event->key() == Qt::Key_Escape && finder->isVisible()) {
        finder->close_bar();  // the find field first: it is what was opened last, over the list
    } else {
        return false;
    }
    event->accept();
    return true;
}

bool ListFeatures::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == table && event->type() == QEvent::KeyPress) return handle_key(static_cast<QKeyEvent *>(event));
    if (event->type() == QEvent::Resize) layout_overlays();
    return QObject::eventFilter(watched, event);
}
