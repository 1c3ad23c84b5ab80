// How a cell of the company list is drawn: figures that do not fit as a mark,
// texts cut with "…", each period band in its tint, and the whole text on hover when it is cut.
#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "grid/cell_delegate.h"
#include "grid/list_columns.h"
#include "grid/list_header.h"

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


void CellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    CompanyColumn column = company_column(index.column());
    if (column.band != NO_BAND && !(cell.state & QStyle::State_Selected)) cell.backgroundBrush = band_cell_colour(column.band);
    cell.text = shown_text(cell.text, !shown_as_text(column.kind), cell.rect.width(), cell.fontMetrics, cell.widget);
    const QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

    // A band's first column starts with a line, so the runs stand apart even when selected.
    if (column.band != NO_BAND && index.column() == band_first_column(column.band)) {
        painter->setPen(band_title_colour(column.band));
        painter->drawLine(option.rect.topLeft(), option.rect.bottomLeft());
    }
    if (index.column() == fixed_column_count() - 1) {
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
