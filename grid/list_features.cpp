// The viewer's own features laid over the company list's table view.
#include <algorithm>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QLayout>
#include <QClipboard>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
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
#include "grid/help_panel.h"
#include "grid/list_columns.h"
#include "grid/list_copy.h"
#include "grid/list_export.h"
#include "grid/list_features.h"
#include "grid/list_header.h"
#include "grid/list_search.h"
#include "grid/measure_columns.h"
#include "grid/measure_sorting.h"
#include "grid/screen_gaps.h"
#include "grid/screen_keeper.h"
#include "grid/shown_columns.h"
#include "grid/screen_condition.h"
#include "grid/status_line.h"
#include "grid/viewer_commands.h"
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

// The layout on the main window's widget sizes the list.
void company_panel_layout(int, int) {}

ListFeatures::ListFeatures(HWND list)
    : QObject(list_table_view(list)), list(list), table(list_table_view(list)),
      command_list(new ViewerCommands(table->window())), folded(new FoldedTexts(table->model()))
{
    QAbstractItemModel *source = table->model();
    measures = new MeasureColumns(this);
    measures->setSourceModel(source);
    filter = new FilterModel(folded, this);
    filter->setSourceModel(measures);
    table->setModel(filter);
    // The type-ahead goes back to the row current before the digits, then says why.
    filter->typed_hidden = [this](int source_row, int back_row) {
        status->set_notice(source_row >= 0 ? hidden_text(source_row) : QString());
        notice_survives_row = source_row >= 0 ? back_row : -1;
    };
    filter->current_row = [this]() { return table->currentIndex().isValid() ? table->currentIndex().row() : -1; };
    // What the status line said of a hidden company is about the row current then: a move ends it.
    connect(table->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &now) {
        bool back = now.row() == notice_survives_row;
        notice_survives_row = -1;
        if (status && !back) status->set_notice(QString());
    });
    search = new ListSearch(filter, folded);
    list_set_header(list, new ListHeader(table));
    shown = new ShownColumns(table, command_list);
    sorting = new MeasureSorting(table->horizontalHeader(), measures);
    table->setItemDelegate(new CellDelegate(table));
    fixed = new FixedColumns(table);
    list_set_scroll_stand_in(list, [this](const QModelIndex &index) { return fixed->scroll_stand_in(index); });

    finder = new FindBar(table, [this](const QString &query) { return find_next(query); }, command_list);
    FilterStripKeys keys;
    keys.changed = [this](int column, const QString &text) { filter_changed(column, text); };
    keys.done = [this]() { filter_done(); };
    keys.entered = [this](int column) { show_field_column(column); };
    keys.every_period = [this](int column) { condition_to_every_period(column); };
    strip = new FilterStrip(static_cast<ListHeader *>(table->horizontalHeader()),
                            static_cast<ListHeader *>(fixed->horizontalHeader()), keys, command_list);
    status = new StatusLine(table->window(), [this](int column) {
        if (column == PART_KEEP_LACKING)
            keep_lacking_periods();
        else
            go_to_field(column);
    });
    panel = new CompanyPanel(table, table->window(), command_list);
    exporter = new ListExport(table->window(), filter, shown, command_list,
                              [this](const QString &said) { status->set_notice(said); });
    keeper = new ScreenKeeper(this, command_list);
    help_panel = new HelpPanel(command_list, table->window());
    make_commands();
    lay_out_window();
    shown->changed = [this]() { layout_overlays(); };
    shown->tell = [this](const QString &said) { status->set_notice(said); };
    shown->condition_columns = [this]() {
        std::vector<int> columns;
        for (int column = 0; column < filter->condition_count(); column++)
            if (filter->condition(column)->state == SCREEN_ON) columns.push_back(column);
        return columns;
    };

    table->installEventFilter(this);
    table->viewport()->installEventFilter(this);
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, [this]() { layout_overlays(); });
    connect(filter, &QAbstractItemModel::modelReset, this, [this]() {
        regroup_fixed_columns();
        show_screen_status();
    });
    regroup_fixed_columns();
    show_screen_status();  // how many companies were loaded, or that no block file is there
}

ListFeatures::~ListFeatures()
{
    delete search;
    delete folded;
    delete command_list;
}

QTableView *ListFeatures::fixed_view() const
{
    return fixed;
}

// The commands the list itself performs; the find field, the filter row and
// the picture make their own.
void ListFeatures::make_commands()
{
    ViewerCommands *c = command_list;
    c->add(this, GROUP_LIST, IN_ROW_MENU, QStringLiteral("行をコピー"), {QKeySequence::Copy}, [this]() { copy_selection(); });
    c->add(this, GROUP_LIST, IN_ROW_MENU, QStringLiteral("表示中の全行を選択"), {QKeySequence::SelectAll},
           [this]() { table->selectAll(); });
    c->add(this, GROUP_LIST, IN_TITLE_MENU, QStringLiteral("この列で並べ替え（もう一度で逆順）"), {}, [this]() {
        int column = command_list->menu_column();
        // As a click on its title: the list tells the main window, which sorts.
        if (column >= 0) emit table->horizontalHeader()->sectionClicked(column);
    });
    c->add(this, GROUP_SCREEN, IN_ROW_MENU | IN_TITLE_MENU, QStringLiteral("絞り込み欄の表示/一時停止"),
           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)}, [this]() { toggle_filter_row(); });
    c->add(this, GROUP_SCREEN, IN_TITLE_MENU, QStringLiteral("この列に条件を書く"), {}, [this]() {
        if (command_list->menu_column() >= 0) go_to_field(command_list->menu_column());
    });
    c->add(this, GROUP_SCREEN, IN_ROW_MENU | IN_TITLE_MENU, QStringLiteral("条件をすべて消す"),
           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)}, [this]() { clear_screen(); });
    c->add(this, GROUP_VIEW, IN_ROW_MENU | IN_TITLE_MENU, QStringLiteral("金額を百万円で表示/円に戻す"),
           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M)}, [this]() { toggle_millions(); });
    c->add(this, GROUP_VIEW, IN_TITLE_MENU, QStringLiteral("この列の幅を合わせる"), {}, [this]() {
        if (command_list->menu_column() >= 0) table->resizeColumnToContents(command_list->menu_column());
    });
    c->add(this, GROUP_VIEW, IN_ROW_MENU | IN_TITLE_MENU, QStringLiteral("すべての列の幅を合わせる"),
           {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
            QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus))},
           [this]() { table->resizeColumnsToContents(); });
    c->add_in({table, panel->picture()}, QStringLiteral("一覧で"), this, GROUP_VIEW, IN_NO_MENU,
              QStringLiteral("検索欄、次に会社の図を閉じる"), {QKeySequence(Qt::Key_Escape)}, [this]() { close_last(); });
    c->add(this, GROUP_HELP, IN_ROW_MENU | IN_TITLE_MENU, QStringLiteral("キーと条件の一覧"), {QKeySequence::HelpContents},
           [this]() { help_panel->toggle(QApplication::focusWidget() == help_panel ? nullptr : table); });
    c->add_in({help_panel}, QStringLiteral("一覧表で"), this, GROUP_HELP, IN_NO_MENU, QStringLiteral("キーと条件の一覧を閉じる"),
              {QKeySequence(Qt::Key_Escape)}, [this]() { help_panel->toggle(table); });

    // Right-clicks: a row (in the list or the fixed columns) or a title.
    // (A scroll area hands its viewport's right-click to itself, in the viewport's coordinates.)
    for (QTableView *view : {table, static_cast<QTableView *>(fixed)}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &at) {
            open_menu(view->viewport(), IN_ROW_MENU, view->columnAt(at.x()), at);
        });
        QHeaderView *header = view->horizontalHeader();
        header->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint &at) {
            open_menu(header->viewport(), IN_TITLE_MENU, header->logicalIndexAt(at), at);
        });
    }
}

void ListFeatures::open_menu(QWidget *on, int which, int column, const QPoint &at)
{
    command_list->menu(which, column, on)->popup(on->mapToGlobal(at));
}

// The notice above, the list (with the F1 panel beside it), the picture and the status line below.
void ListFeatures::lay_out_window()
{
    QWidget *window = table->window();
    QVBoxLayout *column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QHBoxLayout *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(table, 1);
    help_panel->setMinimumWidth(window->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 60);
    row->addWidget(help_panel);
    column->addLayout(row, 1);
    panel->picture()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(panel->picture());
    column->addWidget(status);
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
        layout_overlays();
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
        layout_overlays();
        filter->set_paused(true);
        if (filter->screen_kept()) screen_changed();
        if (current.isValid()) table->scrollTo(table->currentIndex());
    }
}

// The field's column comes into view, the row stays.
void ListFeatures::show_field_column(int column)
{
    if (filter->rowCount() > 0) {
        int row = table->currentIndex().isValid() ? table->currentIndex().row() : 0;
        table->scrollTo(filter->index(row, column));
        fixed->keep_clear(filter->index(row, column));
    } else if (column >= fixed_column_count()) {
        QHeaderView *header = table->horizontalHeader();
        int fixed_width = fixed->isVisible() ? fixed->fixed_width() : 0;
        int x = header->sectionPosition(column) - fixed_width;
        QScrollBar *bar = table->horizontalScrollBar();
        if (header->sectionViewportPosition(column) < fixed_width ||
            header->sectionViewportPosition(column) + header->sectionSize(column) > table->viewport()->width())
            bar->setValue(x);
    }
}

void ListFeatures::mark_field(int column, int state)
{
    strip->mark(column, state == SCREEN_INVALID ? screen_fault_text(filter->condition(column)) : QString());
}

// Conditions apply as they are typed. The current row stays when it is still
// shown, else the first row shown becomes current.
void ListFeatures::filter_changed(int column, const QString &text)
{
    if (keeper->field_changed(column, text)) return;  // a whole screen's line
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

void ListFeatures::set_screen(const std::vector<QString> &fields)
{
    strip->set_columns(filter->columnCount(), fixed_column_count());
    for (int column = 0; column < filter->condition_count(); column++) {
        QString text = column < static_cast<int>(fields.size()) ? fields[static_cast<size_t>(column)] : QString();
        strip->set_text(column, text);
        mark_field(column, filter->set_condition(column, text));
    }
    if (!strip->isVisible()) toggle_filter_row();
    screen_changed();  // an empty screen too: the rows of the last one go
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
    // The selection is carried through as rows only once it is settled: a
    // selection just made of the whole table would otherwise be taken for
    // "everything" by the selection model, and dropped when the count changes.
    table->selectionModel()->select(QItemSelection(), QItemSelectionModel::Select);
    filter->apply();
    // Laid out now, not on the views' zero timers: the field's echo would
    // take a frame of its own before them.
    table->doItemsLayout();
    fixed->doItemsLayout();
    if (!table->currentIndex().isValid() && filter->rowCount() > 0)
        table->selectionModel()->setCurrentIndex(filter->index(0, 0), QItemSelectionModel::NoUpdate);
    show_screen_status();
    keeper->remember_fields();
}

void ListFeatures::show_screen_status()
{
    int count = filter->condition_count();
    std::vector<QString> texts(static_cast<size_t>(count)), not_understood(static_cast<size_t>(count));
    for (int column = 0; column < count; column++) {
        const ScreenCondition *condition = filter->condition(column);
        texts[static_cast<size_t>(column)] = screen_condition_text(condition);
        QLineEdit *field = strip->field(column);
        if (condition->state == SCREEN_INVALID && field) not_understood[static_cast<size_t>(column)] = field->text();
    }
    ScreenCounts counts{filter->rowCount(), filter->sourceModel()->rowCount(), filter->paused()};
    counts.lacking = hidden_for_lacking_periods(filter);
    counts.no_block_file = counts.all == 0 && !QFileInfo::exists(QString::fromUtf8(BLOCK_FILE_NAME));
    bool was_shown = status->isVisible();
    status->set_parts(screen_status_parts(texts.data(), not_understood.data(), count, counts));
    status->set_notice(QString());
    // The list gives up its height in the same pass, so the line covers no field.
    if (status->isVisible() != was_shown && table->window()->layout()) table->window()->layout()->activate();
}

void ListFeatures::keep_lacking_periods()
{
    for (int column = 0; column < filter->condition_count(); column++) {
        const ScreenCondition *condition = filter->condition(column);
        QLineEdit *field = strip->field(column);
        if (!field || !keeps_lacking_periods(condition) || company_column(column).band == NO_BAND) continue;
        QString text = field->text().trimmed() + QStringLiteral("|=");
        strip->set_text(column, text);
        mark_field(column, filter->set_condition(column, text));
    }
    screen_changed();
}

void ListFeatures::go_to_field(int column)
{
    if (!shown->shown(column)) shown->show_column(column);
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

// Escape in the list: what was opened last over it goes first, the find field, then the picture.
void ListFeatures::close_last()
{
    if (finder->isVisible())
        finder->close_bar();
    else if (panel->shown())
        panel->set_shown(false);
}

qsizetype ListFeatures::copy_selection()
{
    QModelIndexList rows = table->selectionModel()->selectedRows();
    if (rows.isEmpty() && table->currentIndex().isValid()) rows.append(table->currentIndex());
    std::vector<int> sources;  // the list's rows, in shown order
    sources.reserve(static_cast<size_t>(rows.size()));
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    for (const QModelIndex &row : rows) sources.push_back(filter->mapToSource(row).row());
    QAbstractItemModel *all = filter->sourceModel();
    CopiedCell cell = [&](int row, int column) {
        // The bytes are the control's own, in place until the list changes.
        return all->index(sources[static_cast<size_t>(row)], column).data(LIST_CELL_BYTES_ROLE).toByteArray().constData();
    };
    int count = static_cast<int>(sources.size());
    std::vector<int> columns = shown->shown_in_order();  // as they stand, the hidden ones left out

    // One form at a time, each let go once handed over, and the last copy let
    // go first: a full list is tens of megabytes in every form.
    QGuiApplication::clipboard()->clear();
    QMimeData *data = new QMimeData;
    qsizetype characters = 0;
    {
        std::string tsv;
        list_copy_tsv(cell, count, columns.data(), static_cast<int>(columns.size()), &tsv);
        QString text = QString::fromStdString(tsv);
        characters = text.size();
        data->setText(text);
    }
    {
        std::string html;
        list_copy_html(cell, count, columns.data(), static_cast<int>(columns.size()), &html);
        // Kept as the UTF-8 bytes that go out, not as a string twice their size.
        data->setData(QStringLiteral("text/html"), QByteArray(html.data(), static_cast<qsizetype>(html.size())));
    }
    QGuiApplication::clipboard()->setMimeData(data);
    return characters;
}

void ListFeatures::toggle_millions()
{
    millions = !millions;
    static_cast<CellDelegate *>(table->itemDelegate())->set_millions(millions);
    static_cast<ListHeader *>(table->horizontalHeader())->set_millions(millions);
    panel->picture()->set_millions(millions);  // made hidden with the list, so it has the mode from the start
    table->viewport()->update();
}

// What the status line and the find field say of a company the screen hides.
QString ListFeatures::hidden_text(int source_row) const
{
    QModelIndex at = filter->sourceModel()->index(source_row, 0);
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
    int hidden = filter->filter_on() ? search->first_source_row(query) : -1;
    if (hidden < 0) return QString::fromUtf8(FIND_NOTHING);
    status->set_notice(hidden_text(hidden));
    return hidden_text(hidden);
}

void ListFeatures::open_find()
{
    layout_overlays();
    finder->open();
}

bool ListFeatures::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) layout_overlays();
    return QObject::eventFilter(watched, event);
}
