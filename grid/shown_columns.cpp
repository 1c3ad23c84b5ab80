// Which of the list's columns show, and in which order.
#include <QHeaderView>
#include <QKeySequence>
#include <QTableView>

#include "common/edition.h"
#include "grid/company_list.h"
#include "grid/list_columns.h"
#include "grid/measures.h"
#include "grid/shown_columns.h"
#include "grid/viewer_commands.h"

// Keeps two pieces of state, the measures switch and a hidden flag per column, and brings the
// list's header sections into line with them. Commands, header signals and the public setters
// change that state and then call apply, which hides or shows the sections that differ and calls
// changed. lay_out first puts the sections in order, once the header has its full set of columns.
// While either works on the header, applying is set so that resized ignores the signals this
// causes.
ShownColumns::ShownColumns(QTableView *list, ViewerCommands *commands)
    : QObject(list), list(list), hidden(ALL_COLUMN_COUNT, false), last_width(ALL_COLUMN_COUNT, LIST_COLUMN_WIDTH)
{
    commands->add(this, GROUP_VIEW, IN_ROW_MENU | IN_TITLE_MENU, QStringLiteral("指標の列を表示/隠す"),
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I)}, [this]() { set_measures_shown(!measures); });
    commands->add(this, GROUP_VIEW, IN_TITLE_MENU, QStringLiteral("この列を隠す"), {}, [this, commands]() {
        hide_column(commands->menu_column());
    });
    commands->add(this, GROUP_VIEW, IN_TITLE_MENU, QStringLiteral("すべての列を表示"), {}, [this]() { show_every_column(); });
    commands->add(this, GROUP_VIEW, IN_TITLE_MENU, QStringLiteral("条件のある列だけを表示"), {}, [this]() {
        show_only(condition_columns ? condition_columns() : std::vector<int>());
    });
    // The sections come with the model's columns (the list is shown in one reset).
    connect(header(), &QHeaderView::sectionCountChanged, this, [this]() { lay_out(); });
    connect(header(), &QHeaderView::sectionResized, this,
            [this](int column, int old_width, int width) { resized(column, old_width, width); });
    // Covers a list that already has its columns; otherwise this does nothing and
    // sectionCountChanged brings the call later.
    lay_out();
}

QHeaderView *ShownColumns::header() const
{
    return list->horizontalHeader();
}

bool ShownColumns::user_hidden(int column) const
{
    return column >= 0 && column < ALL_COLUMN_COUNT && hidden[static_cast<size_t>(column)];
}

// A measure needs both: the switch on and its own flag clear.
bool ShownColumns::shown(int column) const
{
    if (column < 0 || column >= ALL_COLUMN_COUNT) return false;
    if (company_column(column).kind == COLUMN_MEASURE && !measures) return false;
    return !hidden[static_cast<size_t>(column)];
}

std::vector<int> ShownColumns::shown_in_order() const
{
    std::vector<int> columns;
    // Works from the flags and the column table, not the header, so the answer does not depend on
    // the sections being there yet.
    for (int position = 0; position < laid_out_column_count(true); position++) {
        int column = laid_out_column(position, true);
        if (shown(column)) columns.push_back(column);
    }
    return columns;
}

void ShownColumns::set_measures_shown(bool shown)
{
    measures = shown;
    apply();
}

static const char NAMES_THE_ROW[] = "code と名称は行を示す列なので隠せません";

void ShownColumns::hide_column(int column)
{
    if (column >= 0 && column < fixed_column_count() && tell) tell(QString::fromUtf8(NAMES_THE_ROW));
    if (column < fixed_column_count() || column >= ALL_COLUMN_COUNT) return;
    hidden[static_cast<size_t>(column)] = true;
    apply();
}

void ShownColumns::show_column(int column)
{
    if (column < 0 || column >= ALL_COLUMN_COUNT) return;
    hidden[static_cast<size_t>(column)] = false;
    // Clearing the flag alone would leave a measure out of sight while the switch is off; turning
    // it on also brings back the other measures the user has not hidden.
    if (company_column(column).kind == COLUMN_MEASURE) measures = true;
    apply();
}

void ShownColumns::show_every_column()
{
    // The measures switch stays as it is, so measures that were off remain off.
    hidden.assign(ALL_COLUMN_COUNT, false);
    apply();
}

void ShownColumns::show_only(const std::vector<int> &columns)
{
    // Starts from everything hidden; with an empty list just the fixed columns remain.
    hidden.assign(ALL_COLUMN_COUNT, true);
    for (int column = 0; column < fixed_column_count(); column++) hidden[static_cast<size_t>(column)] = false;
    for (int column : columns) {
        if (column < 0 || column >= ALL_COLUMN_COUNT) continue;
        hidden[static_cast<size_t>(column)] = false;
        if (company_column(column).kind == COLUMN_MEASURE) measures = true;  // a condition on a measure shows them
    }
    apply();
}

std::vector<int> ShownColumns::hidden_columns() const
{
    std::vector<int> columns;
    for (int column = 0; column < ALL_COLUMN_COUNT; column++)
        if (hidden[static_cast<size_t>(column)]) columns.push_back(column);
    return columns;
}

void ShownColumns::set_hidden_columns(const std::vector<int> &columns)
{
    hidden.assign(ALL_COLUMN_COUNT, false);
    // Fixed and out-of-range numbers are dropped, so a list handed in cannot hide the columns that
    // name a row.
    for (int column : columns)
        if (column >= fixed_column_count() && column < ALL_COLUMN_COUNT) hidden[static_cast<size_t>(column)] = true;
    apply();
}

// Once the titles have every column: each measure moved into its band, as wide as a list column starts.
void ShownColumns::lay_out()
{
    QHeaderView *titles = header();
    if (titles->count() != ALL_COLUMN_COUNT) return;
    applying = true;
    for (int position = 0; position < ALL_COLUMN_COUNT; position++) {
        int column = laid_out_column(position, true);
        // Positions before this one are already settled, so the section sought stands here or
        // further right, and moving it left leaves the settled ones in place.
        if (titles->visualIndex(column) != position) titles->moveSection(titles->visualIndex(column), position);
        if (column >= LIST_COLUMN_COUNT) titles->resizeSection(column, LIST_COLUMN_WIDTH);
    }
    applying = false;
    apply();
}

// Each section hidden or shown as the columns say; one shown again gets back the width it had.
void ShownColumns::apply()
{
    QHeaderView *titles = header();
    applying = true;
    for (int column = 0; column < titles->count() && column < ALL_COLUMN_COUNT; column++) {
        bool show = shown(column);
        if (show == !titles->isSectionHidden(column)) continue;
        if (!show) {
            // A section dragged to nothing is already at 0 here; resized has stored a width for
            // it, which a 0 must not overwrite.
            if (titles->sectionSize(column) > 0) last_width[static_cast<size_t>(column)] = titles->sectionSize(column);
            titles->hideSection(column);
        } else {
            titles->showSection(column);
            if (titles->sectionSize(column) == 0) titles->resizeSection(column, last_width[static_cast<size_t>(column)]);
        }
    }
    applying = false;
    // Runs after applying is cleared, and also when no section had to change.
    if (changed) changed();
}

// A title's edge dragged to no width hides its column as the menu does.
void ShownColumns::resized(int column, int old_width, int width)
{
    // hideSection itself reports a width of 0; without the applying test, switching the measures
    // off could mark them as hidden by the user.
    if (applying || width > 0 || column < fixed_column_count() || column >= ALL_COLUMN_COUNT) return;
    if (header()->isSectionHidden(column)) return;
    last_width[static_cast<size_t>(column)] = old_width > 0 ? old_width : LIST_COLUMN_WIDTH;
    hidden[static_cast<size_t>(column)] = true;
    apply();
}
