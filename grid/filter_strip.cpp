// The filter row under the company list's titles: one field per column.
#include <QAction>
#include <QApplication>
#include <QLineEdit>

#include "grid/filter_strip.h"
#include "grid/list_header.h"
#include "grid/viewer_commands.h"

// Builds one line edit per column and hands each to one of two title rows. Typing goes out through
// keys.changed, while set_text and mark alter a field without triggering it. The fields vector is
// indexed by column number, also when titles are shown in another order. Until set_columns has run
// there are no fields, and calls that name a column do nothing.
static const char INVALID_LOOK[] = "QLineEdit { border: 1px solid #C83232; background: #FDE2E2; color: #C83232; }";

FilterStrip::FilterStrip(ListHeader *titles, ListHeader *fixed_titles, FilterStripKeys keys, ViewerCommands *commands)
    : QObject(titles), titles(titles), fixed_titles(fixed_titles), keys(std::move(keys))
{
    setObjectName(QStringLiteral("filter row"));
    // Enter means the picture in the list and a find in the find field: these hold in the fields.
    const QString in_field = QStringLiteral("絞り込み欄で");
    // The handlers go through this->keys because plain keys names the constructor's parameter,
    // already moved from.
    field_actions.push_back(commands->add_in({}, in_field, this, GROUP_SCREEN, IN_NO_MENU,
                                             QStringLiteral("一覧に戻る"),
                                             {QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return),
                                              QKeySequence(Qt::Key_Escape)},
                                             [this]() { this->keys.done(); }));
    field_actions.push_back(commands->add_in({}, in_field, this, GROUP_SCREEN, IN_NO_MENU,
                                             QStringLiteral("この条件を全期の同じ列へ"),
                                             {QKeySequence(Qt::CTRL | Qt::Key_Enter), QKeySequence(Qt::CTRL | Qt::Key_Return)},
                                             [this]() {
                                                 // The action is shared by all the fields, so the
                                                 // column comes from the focus; -1 means that no
                                                 // field has it.
                                                 int column = focused_column();
                                                 if (column >= 0) this->keys.every_period(column);
                                             }));
    for (ListHeader *header : {titles, fixed_titles})
        header->set_tab_to_field([this](bool next) { return focus_next_field(next); });
}

int FilterStrip::focused_column() const
{
    return column_of(QApplication::focusWidget());
}

int FilterStrip::strip_height() const
{
    return titles->fontMetrics().height() + 8;
}

QLineEdit *FilterStrip::field(int column) const
{
    return column >= 0 && column < field_count() ? fields[static_cast<size_t>(column)] : nullptr;
}

// Compares pointers only, so a null or foreign widget gives -1.
int FilterStrip::column_of(const QObject *watched) const
{
    for (int column = 0; column < field_count(); column++)
        if (fields[static_cast<size_t>(column)] == watched) return column;
    return -1;
}

// Unchanged counts return early and keep the typed texts. Any other counts replace every field
// with an empty one, without a call to keys.changed.
void FilterStrip::set_columns(int column_count, int fixed_count)
{
    if (column_count == field_count() && fixed_count == fixed) return;
    for (QLineEdit *line : fields) delete line;
    fields.clear();
    fixed = fixed_count;
    for (int column = 0; column < column_count; column++) {
        QLineEdit *line = new QLineEdit;
        line->setFrame(true);
        line->addActions(QList<QAction *>(field_actions.begin(), field_actions.end()));
        // The column is captured by value; it stays right because fields are never renumbered,
        // only rebuilt.
        connect(line, &QLineEdit::textChanged, this, [this, column](const QString &text) { keys.changed(column, text); });
        // Left, a field shows the start of its condition (the operator), not where typing ended.
        connect(line, &QLineEdit::editingFinished, line, [line]() { line->home(false); });
        fields.push_back(line);
    }
    hand_to_titles();
}

// Each title row holds the fields of the columns it shows.
void FilterStrip::hand_to_titles()
{
    // Both vectors keep full length, with null where the other title row has the field, so an
    // index is still the column number. With 3 columns and fixed 1, fixed_own is {f0, null, null}
    // and own is {null, f1, f2}.
    std::vector<QLineEdit *> own(fields.size(), nullptr), fixed_own(fields.size(), nullptr);
    for (int column = 0; column < field_count(); column++)
        (column < fixed ? fixed_own : own)[static_cast<size_t>(column)] = fields[static_cast<size_t>(column)];
    titles->set_fields(own);
    fixed_titles->set_fields(fixed_own);
}

void FilterStrip::show()
{
    shown = true;
    titles->set_strip_height(strip_height());
    fixed_titles->set_strip_height(strip_height());
}

// Only the strip's height goes to 0; the texts and marks stay for the next show().
void FilterStrip::hide()
{
    shown = false;
    titles->set_strip_height(0);
    fixed_titles->set_strip_height(0);
}

// keys.changed stays silent here, so conditions kept elsewhere are not emptied by this call.
void FilterStrip::clear_fields()
{
    for (int column = 0; column < field_count(); column++) {
        set_text(column, QString());
        mark(column, QString());
    }
}

void FilterStrip::set_text(int column, const QString &text)
{
    QLineEdit *line = field(column);
    if (!line || line->text() == text) return;
    line->blockSignals(true);
    line->setText(text);
    line->blockSignals(false);
}

void FilterStrip::mark(int column, const QString &fault)
{
    QLineEdit *line = field(column);
    if (!line) return;
    bool invalid = !fault.isEmpty();
    // The property remembers the look last set, so the style sheet is set again only when validity
    // flips. An unset property reads as false.
    if (line->property("invalid").toBool() != invalid) {
        line->setProperty("invalid", invalid);
        line->setStyleSheet(invalid ? QString::fromUtf8(INVALID_LOOK) : QString());
    }
    // Compared apart from the look, since one fault can follow another while the field stays red.
    if (line->toolTip() != fault) line->setToolTip(fault);
}

bool FilterStrip::focus_next_field(bool next)
{
    int column = focused_column();
    if (column < 0 || field_count() == 0) return false;
    int step = next ? 1 : -1;
    // In the order the titles stand (a band's measures after its figures), not by column number.
    int count = field_count();
    int from = column < titles->count() ? titles->visualIndex(column) : column;
    // Running k up to count ends on the starting field, so a lone visible field gets the focus
    // again.
    for (int k = 1; k <= count; k++) {
        // The remainder of a negative number is negative in C++, hence the second + count: with 5
        // fields, going back from 0 gives -1, then 4.
        int position = ((from + step * k) % count + count) % count;
        int other = position < titles->count() ? titles->logicalIndex(position) : position;
        if (other < 0 || other >= count) continue;
        QLineEdit *line = fields[static_cast<size_t>(other)];
        if (line->isHidden()) continue;  // a column dragged to width 0, or hidden
        // Called before the focus moves, so focused_column() still gives the old column during the
        // call.
        keys.entered(other);
        line->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        line->selectAll();
        return true;
    }
    return true;
}
