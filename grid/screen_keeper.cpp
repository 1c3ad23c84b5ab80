// Screens kept and passed on: the screen's line, saved screens, a line pasted.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "common/edition.h"
#include "grid/column_reading.h"
#include "grid/column_sort.h"
#include "grid/filter_model.h"
#include "grid/filter_strip.h"
#include "grid/list_columns.h"
#include "grid/list_features.h"
#include "grid/measure_sorting.h"
#include "grid/measures.h"
#include "grid/screen_keeper.h"
#include "grid/screen_line.h"
#include "grid/shown_columns.h"
#include "grid/status_line.h"
#include "grid/viewer_commands.h"

// Turns the filter fields, sort and column display into a line or a named saved screen, and puts
// either back. Text changes reach field_changed, which compares them with the texts held in fields
// to tell a paste from typing and hands a whole line to apply_line. Saving goes through current,
// reopening through apply_saved, and both ways of applying end in set_screen with one text per
// column. Outcomes are told in the status line. The messages are UTF-8 bytes, so each use passes
// through QString::fromUtf8.
static const char COPIED[] = "画面の条件をコピーしました";
static const char NOTHING_TO_COPY[] = "条件がありません";
static const char REFUSED[] = "この画面は使えません: %1";
static const char SAVED[] = "画面「%1」を保存しました";
static const char NONE_SAVED[] = "保存した画面はありません (Ctrl+S で保存します)";
static const char SKIPPED[] = "読めない行を飛ばしました: %1";
static const char SAVE_TITLE[] = "画面を保存";
static const char SAVE_LABEL[] = "名前:";
static const char OPEN_TITLE[] = "保存した画面";

// The keeper is a child of features, which deletes it. The commands' lambdas capture this, so they
// may run only while the keeper lives.
ScreenKeeper::ScreenKeeper(ListFeatures *features, ViewerCommands *commands)
    : QObject(features), path(saved_screens_path()), features(features)
{
    commands->add(this, GROUP_SCREEN, IN_ROW_MENU | IN_TITLE_MENU, QStringLiteral("画面の条件を1行でコピー"),
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}, [this]() { copy_line(); });
    commands->add(this, GROUP_SCREEN, IN_ROW_MENU | IN_TITLE_MENU, QStringLiteral("画面を名前を付けて保存"),
                  {QKeySequence(Qt::CTRL | Qt::Key_S)}, [this]() { save_asked(); });
    commands->add(this, GROUP_SCREEN, IN_ROW_MENU | IN_TITLE_MENU, QStringLiteral("保存した画面を開く"),
                  {QKeySequence(Qt::CTRL | Qt::Key_O)}, [this]() { open_saved(); });
}

void ScreenKeeper::tell(const QString &text)
{
    features->status_line()->set_notice(text);
}

// Sets the baseline that field_changed measures growth against. If it went stale after fields were
// set from elsewhere, the next single keystroke could count as several characters and pass for a
// paste.
void ScreenKeeper::remember_fields()
{
    FilterStrip *strip = features->filter_strip();
    fields.resize(static_cast<size_t>(strip->field_count()));
    for (int column = 0; column < strip->field_count(); column++) fields[static_cast<size_t>(column)] = strip->field(column)->text();
}

// Typed key by key, a line only grows a character at a time and is a
// condition being written; put in at once, it is meant as a screen.
bool ScreenKeeper::field_changed(int column, const QString &text)
{
    // A column outside the remembered texts counts as empty before, so a first paste is still
    // measured in full.
    QString before = column >= 0 && column < static_cast<int>(fields.size()) ? fields[static_cast<size_t>(column)] : QString();
    // Pasting "最新期 売上高 >0" into an empty field grows it by 10 characters, which is at once; typing
    // the same text gives 1 each time and stays an ordinary condition.
    bool at_once = text.size() - before.size() >= 2;
    if (!at_once || !looks_like_screen_line(text)) {
        if (column >= 0 && column < static_cast<int>(fields.size())) fields[static_cast<size_t>(column)] = text;
        return false;
    }
    QString message;
    if (!apply_line(text, &message)) {
        // The remembered text is still the one before the paste, so putting it back leaves the
        // field and fields in agreement.
        features->filter_strip()->set_text(column, before);
        tell(QString::fromUtf8(REFUSED).arg(message));
    }
    return true;
}

// Fields with an invalid condition add nothing, since plain_condition_text is empty for them; the
// line can therefore say less than the fields show.
QString ScreenKeeper::screen_line() const
{
    FilterStrip *strip = features->filter_strip();
    std::vector<QString> texts(static_cast<size_t>(strip->field_count()));
    for (int column = 0; column < strip->field_count(); column++) texts[static_cast<size_t>(column)] = strip->field(column)->text();
    return screen_line_text(texts.data(), static_cast<int>(texts.size()));
}

bool ScreenKeeper::apply_line(const QString &line, QString *message)
{
    // Reading goes into a local first, so a line refused at its last part has changed nothing on
    // screen. A blank line reads as no conditions and clears every field.
    ScreenLine read;
    if (!read_screen_line(line, &read, message)) return false;
    // Only ever switches the measures on: a line without a measure leaves them as they are.
    if (read.names_measure) features->shown_columns()->set_measures_shown(true);
    features->set_screen(read.conditions);
    return true;
}

SavedScreen ScreenKeeper::current(const QString &name) const
{
    SavedScreen screen;
    screen.name = name;
    FilterModel *filter = features->filter_model();
    FilterStrip *strip = features->filter_strip();
    screen.conditions.assign(static_cast<size_t>(ALL_COLUMN_COUNT), QString());
    // Only conditions in force are saved. Invalid text is left out, because a saved screen must be
    // readable as a whole later; valid text is kept as typed, not in its plain form.
    for (int column = 0; column < strip->field_count() && column < ALL_COLUMN_COUNT; column++)
        if (filter->condition(column) && filter->condition(column)->state == SCREEN_ON)
            screen.conditions[static_cast<size_t>(column)] = strip->field(column)->text();
    QHeaderView *titles = features->view()->horizontalHeader();
    screen.sort_column = titles->sortIndicatorSection();
    screen.sort_descending = titles->sortIndicatorOrder() == Qt::DescendingOrder;
    screen.measures_shown = features->shown_columns()->measures_shown();
    screen.hidden_columns = features->shown_columns()->hidden_columns();
    return screen;
}

// A saved screen was read whole when its file was: it is applied whole.
bool ScreenKeeper::apply_saved(const SavedScreen &screen)
{
    // Starts with every column empty, so columns the saved screen says nothing about lose their
    // present condition. Both sizes bound the loop, as the saved list may be shorter.
    std::vector<QString> conditions(static_cast<size_t>(ALL_COLUMN_COUNT));
    bool on_measure = false;
    for (size_t column = 0; column < screen.conditions.size() && column < conditions.size(); column++) {
        conditions[column] = screen.conditions[column];
        if (!conditions[column].isEmpty() && static_cast<int>(column) >= LIST_COLUMN_COUNT) on_measure = true;
    }
    ShownColumns *shown = features->shown_columns();
    // A condition on a measure brings the measures into view even if the screen was saved with
    // them hidden; otherwise rows would be filtered by a column nobody sees.
    shown->set_measures_shown(screen.measures_shown || on_measure);
    shown->set_hidden_columns(screen.hidden_columns);
    features->set_screen(conditions);
    int sort = screen.sort_column;
    // Measures come after the list's own columns and have their own sorter, which takes ascending
    // as its flag. A sort column outside both ranges leaves the present order alone.
    if (sort >= LIST_COLUMN_COUNT && sort < ALL_COLUMN_COUNT) {
        features->measure_sorting()->sort(sort, !screen.sort_descending);
    } else if (sort >= 0 && sort < LIST_COLUMN_COUNT) {
        // The list's own sort flips the direction it had: set the one before the wanted one.
        sort_directions[sort] = screen.sort_descending ? SORT_ASCENDING : SORT_DESCENDING;
        sort_list_column(sort);
    }
    return true;
}

void ScreenKeeper::copy_line()
{
    QString line = screen_line();
    if (line.isEmpty()) {
        tell(QString::fromUtf8(NOTHING_TO_COPY));
        return;
    }
    QGuiApplication::clipboard()->setText(line);
    tell(QString::fromUtf8(COPIED));
}

void ScreenKeeper::save_asked()
{
    bool ok = false;
    QString name = QInputDialog::getText(features->view()->window(), QString::fromUtf8(SAVE_TITLE),
                                         QString::fromUtf8(SAVE_LABEL), QLineEdit::Normal, QString(), &ok);
    // Cancelling ends here without a notice; an empty name that was confirmed goes on to
    // save_screen.
    if (!ok) return;
    QString error;
    if (save_screen(path, current(name.trimmed()), &error))
        tell(QString::fromUtf8(SAVED).arg(name.trimmed()));
    else
        tell(error);
}

// A list of the saved screens, the last saved first and selected; Enter or a double-click applies one.
void ScreenKeeper::open_saved()
{
    std::vector<SavedScreen> screens;
    std::vector<QString> problems;
    bool read = load_saved_screens(path, &screens, &problems);
    // A file that gives no screens still reports its first problem, if it has one, rather than
    // claiming nothing was saved.
    if (!read || screens.empty()) {
        tell(!problems.empty() ? problems.front() : QString::fromUtf8(NONE_SAVED));
        return;
    }
    QDialog dialog(features->view()->window());
    dialog.setWindowTitle(QString::fromUtf8(OPEN_TITLE));
    QVBoxLayout *layout = new QVBoxLayout(&dialog);
    QListWidget *names = new QListWidget(&dialog);
    // Rows are added in the order of screens, so a row number serves as the index into it below.
    // Each shows the name and the second tab-separated part of the saved text.
    for (const SavedScreen &screen : screens)
        names->addItem(screen.name + QStringLiteral("    ") + saved_screen_text(screen).section(u'\t', 1, 1));
    names->setCurrentRow(0);
    layout->addWidget(names);
    if (!problems.empty()) layout->addWidget(new QLabel(QString::fromUtf8(SKIPPED).arg(problems.front()), &dialog));
    QDialogButtonBox *buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(names, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    dialog.resize(features->view()->window()->width() * 2 / 3, dialog.sizeHint().height());
    names->setFocus();
    // With no row selected currentRow is -1, which cast to size_t would index far outside screens.
    if (dialog.exec() != QDialog::Accepted || names->currentRow() < 0) return;
    apply_saved(screens[static_cast<size_t>(names->currentRow())]);
}
