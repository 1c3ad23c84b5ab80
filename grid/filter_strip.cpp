// The filter row under the company list's titles: one field per column, following the
// columns' widths and sideways scrolling, and how many rows are shown.
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "grid/filter_strip.h"

static const char INVALID_HINT[] = "条件として読めません（例: >=10  <0  10..20  名称は含む文字）";
static const char INVALID_LOOK[] = "QLineEdit { border: 1px solid #C83232; background: #FDE2E2; color: #C83232; }";

FilterStrip::FilterStrip(QWidget *parent, std::function<void(int, const QString &)> changed,
                         std::function<void()> done, std::function<void()> toggle, std::function<void(int)> entered)
    : QWidget(parent), changed(std::move(changed)), done(std::move(done)), toggle(std::move(toggle)),
      entered(std::move(entered)),
      scrolled(new QWidget(this)), count(new QLabel(this))
{
    setObjectName(QStringLiteral("filter row"));
    setAutoFillBackground(true);
    count->setAutoFillBackground(true);
    count->setContentsMargins(6, 0, 6, 0);
    count->hide();
    hide();
}

int FilterStrip::strip_height() const
{
    return fontMetrics().height() + 8;
}

QLineEdit *FilterStrip::field(int column) const
{
    return column >= 0 && column < field_count() ? fields[static_cast<size_t>(column)] : nullptr;
}

void FilterStrip::set_columns(int column_count, int fixed_count)
{
    if (column_count == field_count() && fixed_count == fixed) return;
    for (QLineEdit *line : fields) delete line;
    fields.clear();
    fixed = fixed_count;
    for (int column = 0; column < column_count; column++) {
        QLineEdit *line = new QLineEdit(column < fixed ? this : scrolled);
        line->setFrame(true);
        line->installEventFilter(this);
        connect(line, &QLineEdit::textChanged, this, [this, column](const QString &text) { changed(column, text); });
        // Left, a field shows the start of its condition (the operator), not where typing ended.
        connect(line, &QLineEdit::editingFinished, line, [line]() { line->home(false); });
        fields.push_back(line);
    }
    count->raise();
}

void FilterStrip::place(const QHeaderView *header, int fixed_width)
{
    int height = strip_height();
    scrolled->setGeometry(fixed_width, 0, std::max(0, width() - fixed_width), height);
    for (int column = 0; column < field_count(); column++) {
        QLineEdit *line = fields[static_cast<size_t>(column)];
        int x = column < fixed ? header->sectionPosition(column)
                               : header->sectionViewportPosition(column) - fixed_width;
        line->setGeometry(x, 0, header->sectionSize(column), height);
        line->setVisible(!header->isSectionHidden(column) && header->sectionSize(column) > 0);
    }
    place_count();
}

// At the right end of the row, unless the field being typed in lies there:
// then at the left end of the fields that scroll, so the condition stays readable.
void FilterStrip::place_count()
{
    count->adjustSize();
    QRect at(width() - count->width(), 0, count->width(), strip_height());
    QWidget *typing = focusWidget();
    if (typing && typing != this && at.intersects(QRect(typing->mapTo(this, QPoint(0, 0)), typing->size())))
        at.moveLeft(scrolled->x());
    count->setGeometry(at);
}

void FilterStrip::clear_fields()
{
    for (QLineEdit *line : fields) {
        line->blockSignals(true);
        line->clear();
        line->blockSignals(false);
        line->setStyleSheet(QString());
        line->setToolTip(QString());
    }
    count->hide();
}

void FilterStrip::mark(int column, bool invalid)
{
    QLineEdit *line = field(column);
    if (!line || line->property("invalid").toBool() == invalid) return;
    line->setProperty("invalid", invalid);
    line->setStyleSheet(invalid ? QString::fromUtf8(INVALID_LOOK) : QString());
    line->setToolTip(invalid ? QString::fromUtf8(INVALID_HINT) : QString());
}

void FilterStrip::show_count(bool on, int shown, int all)
{
    count->setVisible(on);
    if (!on) return;
    count->setText(QStringLiteral("%1 / %2").arg(shown).arg(all));
    place_count();
}

QString FilterStrip::count_text() const
{
    return count->isVisible() ? count->text() : QString();
}

bool FilterStrip::toggle_key(const QKeyEvent *event)
{
    return event->key() == Qt::Key_L && (event->modifiers() & Qt::ControlModifier) &&
           (event->modifiers() & Qt::ShiftModifier);
}

bool FilterStrip::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) place_count();
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    QKeyEvent *key = static_cast<QKeyEvent *>(event);
    if (toggle_key(key)) {
        toggle();
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape) {
        done();
        return true;
    }
    // Tab goes from field to field, as in a spreadsheet's filter row, not from cell to cell of the list.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        int step = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) ? -1 : 1;
        for (int column = 0; column < field_count(); column++) {
            if (fields[static_cast<size_t>(column)] != watched) continue;
            int next = (column + step + field_count()) % field_count();
            entered(next);
            fields[static_cast<size_t>(next)]->setFocus(Qt::TabFocusReason);
            fields[static_cast<size_t>(next)]->selectAll();
            break;
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
