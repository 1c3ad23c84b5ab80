// A cell's text laid out once and drawn as Qt's item view style draws it: the
// style lays each visible cell's text out three times on every paint.
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextOption>

#include "grid/cell_text.h"

static const QStyle *style_of(const QStyleOptionViewItem &cell)
{
    return cell.widget ? cell.widget->style() : QApplication::style();
}

// The room the style gives a cell's text: the cell less a margin on each side.
static QRect text_room(const QStyleOptionViewItem &cell)
{
    int margin = style_of(cell)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
    return cell.rect.adjusted(margin, 0, -margin, 0);
}

bool plain_cell(const QStyleOptionViewItem &cell)
{
    const QStyleOptionViewItem::ViewItemFeatures others =
        QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::WrapText;
    return !(cell.features & others) && !(cell.state & (QStyle::State_HasFocus | QStyle::State_Editing)) &&
           !cell.text.contains(u'\n') && !cell.text.contains(QChar::LineSeparator);
}

// One line in width pixels, as the style lays out an item's text.
static void lay_out_line(QTextLayout *layout, const QTextOption &option, int width)
{
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
}

CellText *lay_out_cell_text(const QStyleOptionViewItem &cell)
{
    QRect room = text_room(cell);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(cell.direction);
    option.setAlignment(QStyle::visualAlignment(cell.direction, cell.displayAlignment));

    // The style centres the whole text's line, then draws the cut one there.
    CellText *text = new CellText;
    text->layout.setText(cell.text);
    text->layout.setFont(cell.font);
    text->layout.setCacheEnabled(true);  // the shaped glyphs stay for the next paint
    lay_out_line(&text->layout, option, room.width());
    QRect centred = QStyle::alignedRect(Qt::LayoutDirectionAuto, cell.displayAlignment,
                                        text->layout.boundingRect().size().toSize(), room);
    if (text->layout.lineCount() > 0 && text->layout.lineAt(0).naturalTextWidth() > room.width()) {
        QString cut = QFontMetrics(cell.font).elidedText(cell.text, cell.textElideMode, room.width());
        if (cut != cell.text) {
            text->layout.setText(cut);
            lay_out_line(&text->layout, option, room.width());
        }
    }
    text->at = QPoint(room.x(), centred.top()) - cell.rect.topLeft();
    return text;
}

// The cell's background: the style's for a selected or hovered cell; a plain
// cell's own brush as the style lays it, without the colours the style
// works out for every element it draws.
static void draw_background(QPainter *painter, const QStyleOptionViewItem &cell)
{
    if (cell.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
        style_of(cell)->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, cell.widget);
    } else if (cell.backgroundBrush.style() != Qt::NoBrush) {
        QPointF origin = painter->brushOrigin();
        painter->setBrushOrigin(cell.rect.topLeft());
        painter->fillRect(cell.rect, cell.backgroundBrush);
        painter->setBrushOrigin(origin);
    }
}

void draw_plain_cell(QPainter *painter, const QStyleOptionViewItem &cell, const CellText &text)
{
    painter->save();
    painter->setClipRect(cell.rect, Qt::IntersectClip);
    draw_background(painter, cell);
    if (!cell.text.isEmpty()) {
        QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(cell.state & QStyle::State_Active)) group = QPalette::Inactive;
        painter->setPen(cell.palette.color(group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                      : QPalette::Text));
        text.layout.draw(painter, cell.rect.topLeft() + text.at);
    }
    painter->restore();
}
