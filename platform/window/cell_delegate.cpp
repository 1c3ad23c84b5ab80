// How a cell is drawn: figures that do not fit as a mark, texts cut with "…",
// each band in its tint, and the whole text on hover when it is cut.
#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "platform/window/cell_delegate.h"
#include "platform/window/list_header.h"
#include "platform/window/list_model.h"

static const QChar FILL_MARK = QLatin1Char('#');

int CellDelegate::text_room(int width, const QWidget *widget)
{
    // The item view style keeps this much free on each side of a cell's text.
    const QStyle *style = widget ? widget->style() : QApplication::style();
    int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return width - 2 * margin;
}

QString CellDelegate::shown_text(const QString &text, bool figure, int width, const QFontMetrics &metrics,
                                 const QWidget *widget)
{
    int room = text_room(width, widget);
    if (!figure || metrics.horizontalAdvance(text) <= room) return text;
    int marks = room / metrics.horizontalAdvance(FILL_MARK);
    return QString(marks > 1 ? marks : 1, FILL_MARK);
}

// A right-aligned text of digits, signs, points and date slashes is a figure;
// any other text (a note) is cut with "…" as texts are.
static bool is_figure(const QStyleOptionViewItem &option)
{
    if (!(option.displayAlignment & Qt::AlignRight) || option.text.isEmpty()) return false;
    for (QChar c : option.text)
        if (!c.isDigit() && c != u'-' && c != u'+' && c != u'.' && c != u'/') return false;
    return true;
}

void CellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    int band = index.data(ListModel::BAND_ROLE).toInt();
    if (band >= 0 && !(cell.state & QStyle::State_Selected)) cell.backgroundBrush = band_cell_colour(band);
    cell.text = shown_text(cell.text, is_figure(cell), cell.rect.width(), cell.fontMetrics, cell.widget);
    const QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

    // A band's first column starts with a line, so the runs stand apart even when selected.
    const ListModel *model = dynamic_cast<const ListModel *>(index.model());
    if (band >= 0 && model && (index.column() - model->bands().first) % model->bands().length == 0) {
        painter->setPen(band_title_colour(band));
        painter->drawLine(option.rect.topLeft(), option.rect.bottomLeft());
    }
    if (model && index.column() == model->fixed_columns() - 1) {
        painter->setPen(fixed_edge_colour());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    }
}

bool CellDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                             const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QString text = index.data().toString();
    bool cut = option.fontMetrics.horizontalAdvance(text) > text_room(option.rect.width(), view);
    if (cut)
        QToolTip::showText(event->globalPos(), text, view);
    else
        QToolTip::hideText();
    return true;
}
