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

#include "common/edition.h"
#include "grid/cell_delegate.h"
#include "grid/company_panel.h"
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
#include "grid/screen_condition.h"
#include "grid/status_line.h"
#include "grid/viewer_features.h"
#include "platform/window/qt_text.h"
#include "platform/window/qt_window.h"

static const char FIND_NOTHING[] = "見つかりません";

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
    // What the status line said of a hidden company is about the row current then: a move ends it.
    connect(table->selectionModel(), &QItemSelectionModel::currentChanged, this, [this]() {
        if (status) status->set_notice(QString());
    });
    search = new ListSearch(list, filter, folded);
    list_set_header(list, new ListHeader(table));
    table->setItemDelegate(new CellDelegate(table));
    fixed = new FixedColumns(table);
    list_set_scroll_hook(list, [this](const QModelIndex &index, int sideways) { fixed->keep_in_place(index, sideways); });
    list_set_scroll_stand_in(list, [this](const QModelIndex &index) { return fixed->scroll_stand_in(index); });

    finder = new FindBar(table, [this](const QString &query) { return find_next(query); });
    FilterStripKeys keys;
    keys.changed = [this](int column, const QString &text) { filter_changed(column, text); };
    keys.done = [this]() { filter_done(); };
    keys.toggle = [this]() { toggle_filter_row(); };
    keys.entered = [this](int column) { show_field_column(column); };
    keys.every_period = [this](int column) { condition_to_every_period(column); };
    keys.clear_all = [this]() { clear_screen(); };
    strip = new FilterStrip(table, keys);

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
        filter->set_paused(false);
        if (filter->screen_kept()) screen_changed();
        QLineEdit *field = strip->field(table->currentIndex().isValid() ? table->currentIndex().column() : 0);
        // A field scrolled out of the row or of no width cannot take the focus: the first one can.
        if (field && !field->isVisible()) field = strip->field(0);
        if (field) {
            field->setFocus(Qt::ShortcutFocusReason);
            field->selectAll();  // a condition kept is replaced by what is typed
        }
    } else {
        // The list takes the focus before the field that has it goes, so no
        // hidden widget is left holding it.
        give_list_focus();
        strip->hide();
        filter->set_paused(true);
        if (filter->screen_kept()) screen_changed();
        set_strip_height(0);
        if (current.isValid()) table->scrollTo(table->currentIndex());
    }
}

// The field's column comes into view, the row stays.
void ListFeatures::show_field_column(int column)
{
    if (filter->rowCount() > 0) {
        int row = table->currentIndex().isValid() ? table->currentIndex().row() : 0;
        table->scrollTo(filter->index(row, column));
    } else if (column >= fixed_column_count()) {
        QHeaderView *header = table->horizontalHeader();
        int fixed_width = fixed->isVisible() ? fixed->fixed_width() : 0;
        int x = header->sectionPosition(column) - fixed_width;
        QScrollBar *bar = table->horizontalScrollBar();
        if (header->sectionViewportPosition(column) < fixed_width ||
            header->sectionViewportPosition(column) + header->sectionSize(column) > table->viewport()->width())
            bar->setValue(x);
    }
    place_filter_row();
}

void ListFeatures::mark_field(int column, int state)
{
    strip->mark(column, state == SCREEN_INVALID ? screen_fault_text(filter->condition(column)) : QString());
}

// Conditions apply as they are typed. The current row stays when it is still
// shown, else the first row shown becomes current.
void ListFeatures::filter_changed(int column, const QString &text)
{
    mark_field(column, filter->set_condition(column, text));
    screen_changed();
}

void ListFeatures::condition_to_every_period(int column)
{
    QLineEdit *field = strip->field(column);
    if (!field || company_column(column).band == NO_BAND) return;
    for (int band = 0; band < MAX_PERIODS; band++) {
        int other = band_column(column, band);
        if (other < 0 || other == column) continue;
        strip->set_text(other, field->text());
        mark_field(other, filter->set_condition(other, field->text()));
    }
    screen_changed();
}

void ListFeatures::clear_screen()
{
    strip->clear_fields();
    filter->clear_conditions();
    screen_changed();
}

// The rows and the status line change together, before the next frame is drawn.
void ListFeatures::screen_changed()
{
    filter->apply();
    // Laid out now, not on the views' zero timers: the field's echo would
    // take a frame of its own before them.
    table->doItemsLayout();
    fixed->doItemsLayout();
    if (!table->currentIndex().isValid() && filter->rowCount() > 0)
        table->selectionModel()->setCurrentIndex(filter->index(0, 0), QItemSelectionModel::NoUpdate);
    show_screen_status();
    place_filter_row();
}

void ListFeatures::show_screen_status()
{
    if (!status) {
        status = new StatusLine(table->window(), [this](int column) { go_to_field(column); });
    }
    std::vector<QString> texts(static_cast<size_t>(filter->condition_count()));
    for (int column = 0; column < filter->condition_count(); column++)
        texts[static_cast<size_t>(column)] = screen_condition_text(filter->condition(column));
    status->set_parts(screen_status_parts(texts.data(), filter->condition_count(), filter->rowCount(),
                                          filter->sourceModel()->rowCount(), filter->paused()));
    status->set_notice(QString());
    if (status->has_text() != status->isVisible()) {
        status->setVisible(status->has_text());
        company_panel_relayout();
    }
}

void ListFeatures::go_to_field(int column)
{
    if (!strip->isVisible()) toggle_filter_row();
    QLineEdit *field = strip->field(column);
    if (!field) return;
    show_field_column(column);
    field->setFocus(Qt::MouseFocusReason);
    field->end(false);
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


// What the status line and the find field say of a company the screen hides.
QString ListFeatures::hidden_text(int position) const
{
    QModelIndex at = filter->sourceModel()->index(position, 0);
    return hidden_company_text(at.data().toString(), at.siblingAtColumn(1).data().toString());
}

QString ListFeatures::find_next(const QString &query)
{
    int after = table->currentIndex().isValid() ? table->currentIndex().row() : -1;
    int row = search->next_match(query, after);
    if (row >= 0) {
        go_to_row(row);
        return QString();
    }
    int hidden = filter->filter_on() ? search->first_position(query) : -1;
    if (hidden < 0) return QString::fromUtf8(FIND_NOTHING);
    if (status) status->set_notice(hidden_text(hidden));
    return hidden_text(hidden);
}

// The screen's keys in the list: Ctrl+Shift+Delete, and digits while the screen hides rows.
bool ListFeatures::screen_key(QKeyEvent *event)
{
    if (FilterStrip::clear_all_key(event)) {
        clear_screen();
    } else if (!typed_digit(event)) {
        return false;
    }
    event->accept();
    return true;
}

// Digits typed while the screen hides rows go to the first shown company whose
// code starts with them, as without a screen; when only a hidden one does,
// the status line says so and the row current before the digits comes back.
bool ListFeatures::typed_digit(const QKeyEvent *event)
{
    QString text = event->text();
    if (!filter->filter_on() || text.size() != 1 || !text[0].isDigit() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (!typed_at.isValid() || typed_at.elapsed() > QApplication::keyboardInputInterval()) {
        typed.clear();
        typed_from = list_position(list, table->currentIndex());
    }
    typed_at.start();
    typed += QChar(u'0' + text[0].digitValue());
    for (int row = 0; row < filter->rowCount(); row++) {
        if (!filter->index(row, 0).data().toString().startsWith(typed)) continue;
        status->set_notice(QString());
        go_to_row(row);
        return true;
    }
    QAbstractItemModel *all = filter->sourceModel();
    for (int position = 0; position < all->rowCount(); position++) {
        if (!all->index(position, 0).data().toString().startsWith(typed)) continue;
        QModelIndex back = typed_from >= 0 ? filter->mapFromSource(all->index(typed_from, 0)) : QModelIndex();
        if (back.isValid() && back.row() != table->currentIndex().row()) go_to_row(back.row());
        status->set_notice(hidden_text(position));  // after the move back, which ends an earlier one
        return true;
    }
    status->set_notice(QString());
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
    if (watched == table && event->type() == QEvent::KeyPress)
        return screen_key(static_cast<QKeyEvent *>(event)) || handle_key(static_cast<QKeyEvent *>(event));
    if (event->type() == QEvent::Resize) layout_overlays();
    return QObject::eventFilter(watched, event);
}
