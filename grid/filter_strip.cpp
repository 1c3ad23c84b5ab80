// The filter row under the company list's titles: one field per column,
// following the columns' widths and sideways scrolling.
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include "grid/filter_strip.h"

// Holds one line edit per column and turns what happens in it into calls on the owner's callbacks;
// the conditions themselves are kept elsewhere. set_columns builds the fields, and place must
// follow to give them geometry and visibility, again whenever the header scrolls or resizes. Typed
// text leaves through textChanged, special keys through eventFilter, and the owner answers with
// set_text and mark.
static const char INVALID_LOOK[] = "QLineEdit { border: 1px solid #C83232; background: #FDE2E2; color: #C83232; }";

FilterStrip::FilterStrip(QWidget *parent, FilterStripKeys keys)
    : QWidget(parent), keys(std::move(keys)), scrolled(new QWidget(this))
{
    setObjectName(QStringLiteral("filter row"));
    setAutoFillBackground(true);
    hide();
}

int FilterStrip::strip_height() const
{
    return fontMetrics().height() + 8;
}

QLineEdit *FilterStrip::field(int column) const
{
    // A column out of range gives null, which set_text and mark take as nothing to do.
    return column >= 0 && column < field_count() ? fields[static_cast<size_t>(column)] : nullptr;
}

int FilterStrip::column_of(const QObject *watched) const
{
    for (int column = 0; column < field_count(); column++)
        if (fields[static_cast<size_t>(column)] == watched) return column;
    return -1;
}

void FilterStrip::set_columns(int column_count, int fixed_count)
{
    // With the same layout the fields stay, and so do the conditions typed in them; any other
    // layout deletes them with their text.
    if (column_count == field_count() && fixed_count == fixed) return;
    for (QLineEdit *line : fields) delete line;
    fields.clear();
    // Set before the loop, since it decides each field's parent: the strip itself for a fixed
    // column, the clipping widget for one that scrolls.
    fixed = fixed_count;
    for (int column = 0; column < column_count; column++) {
        QLineEdit *line = new QLineEdit(column < fixed ? this : scrolled);
        line->setFrame(true);
        line->installEventFilter(this);
        connect(line, &QLineEdit::textChanged, this, [this, column](const QString &text) { keys.changed(column, text); });
        // Left, a field shows the start of its condition (the operator), not where typing ended.
        connect(line, &QLineEdit::editingFinished, line, [line]() { line->home(false); });
        fields.push_back(line);
    }
}

void FilterStrip::place(const QHeaderView *header, int fixed_width)
{
    int height = strip_height();
    scrolled->setGeometry(fixed_width, 0, std::max(0, width() - fixed_width), height);
    for (int column = 0; column < field_count(); column++) {
        QLineEdit *line = fields[static_cast<size_t>(column)];
        // A fixed field uses its position in the whole header, which scrolling does not change.
        // The others use the scrolled position, less fixed_width because their parent starts
        // there: with fixed_width 200, a section 100 wide at viewport position 150 gets x -50, and
        // its left half is cut off.
        int x = column < fixed ? header->sectionPosition(column)
                               : header->sectionViewportPosition(column) - fixed_width;
        line->setGeometry(x, 0, header->sectionSize(column), height);
        line->setVisible(!header->isSectionHidden(column) && header->sectionSize(column) > 0);
    }
}

void FilterStrip::clear_fields()
{
    for (int column = 0; column < field_count(); column++) {
        set_text(column, QString());
        // set_text tells nobody of the change, so the red look and the hover text are taken off
        // here.
        mark(column, QString());
    }
}

void FilterStrip::set_text(int column, const QString &text)
{
    QLineEdit *line = field(column);
    if (!line || line->text() == text) return;
    // Blocked so that textChanged does not call keys.changed; the caller has to update the
    // column's condition itself.
    line->blockSignals(true);
    line->setText(text);
    line->blockSignals(false);
}

void FilterStrip::mark(int column, const QString &fault)
{
    QLineEdit *line = field(column);
    if (!line) return;
    bool invalid = !fault.isEmpty();
    // The property remembers the look, so the style sheet is set only when validity flips, not at
    // each typed letter. A field never marked reads as false.
    if (line->property("invalid").toBool() != invalid) {
        line->setProperty("invalid", invalid);
        line->setStyleSheet(invalid ? QString::fromUtf8(INVALID_LOOK) : QString());
    }
    // Checked apart from the look: one fault can follow another while the field stays red.
    if (line->toolTip() != fault) line->setToolTip(fault);
}

bool FilterStrip::toggle_key(const QKeyEvent *event)
{
    return event->key() == Qt::Key_L && (event->modifiers() & Qt::ControlModifier) &&
           (event->modifiers() & Qt::ShiftModifier);
}

bool FilterStrip::clear_all_key(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier) &&
           (event->modifiers() & Qt::ShiftModifier);
}

bool FilterStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    QKeyEvent *key = static_cast<QKeyEvent *>(event);
    int column = column_of(watched);
    // The number pad's Enter is a key of its own. Ctrl+Enter has to be tested before plain Enter,
    // which would otherwise take it as done.
    bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (toggle_key(key)) {
        keys.toggle();
    } else if (clear_all_key(key)) {
        keys.clear_all();
    } else if (enter && (key->modifiers() & Qt::ControlModifier)) {
        if (column >= 0) keys.every_period(column);
    } else if (enter || key->key() == Qt::Key_Escape) {
        keys.done();
    } else if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        // From field to field, as in a spreadsheet's filter row, not from cell to cell of the list.
        int step = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) ? -1 : 1;
        if (column >= 0) {
            // Wraps at both ends; adding field_count() keeps the sum from going negative. With 40
            // fields, Shift+Tab in field 0 gives (0 - 1 + 40) % 40 = 39.
            int next = (column + step + field_count()) % field_count();
            // Before setFocus: the owner scrolls the column into view and places the strip again,
            // so the field is where the user sees it when it takes the focus.
            keys.entered(next);
            fields[static_cast<size_t>(next)]->setFocus(Qt::TabFocusReason);
            fields[static_cast<size_t>(next)]->selectAll();
        }
    } else {
        return QWidget::eventFilter(watched, event);
    }
    // Handled keys stop here and never reach the field; the rest went to the base class above and
    // edit the text as usual.
    return true;
}
