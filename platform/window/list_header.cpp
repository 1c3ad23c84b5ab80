// The titles of the list view: cut with "…", a tint per band, the sort arrow, and hover texts.
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "platform/window/list_header.h"
#include "platform/window/list_model.h"
#include "platform/window/list_view_api.h"

// The bands of a report are its periods, newest first.
static const char *const BAND_NAMES[] = {"最新期", "前期", "前々期"};
// Taken from the array, so a name added there widens the range hover_text accepts.
const int BAND_NAME_COUNT = sizeof BAND_NAMES / sizeof BAND_NAMES[0];

// Room above the title for the arrow, below it for the band's stripe.
const int ARROW_ROOM = 6;
// These heights go into both sizeHint and title_rect; changing one moves the title and the
// header's height together.
const int STRIPE_HEIGHT = 3;
const int TITLE_MARGIN = 4;

// The cell tint of a band. A negative band means none and gives white; from 3 on the tints repeat,
// so band 4 takes the second (4 % 3 = 1).
QColor band_cell_colour(int band)
{
    static const QColor COLOURS[] = {QColor(0xEC, 0xF3, 0xFC), QColor(0xFC, 0xF6, 0xEA), QColor(0xEE, 0xF7, 0xEA)};
    return band < 0 ? QColor(Qt::white) : COLOURS[band % 3];
}

// The stronger tint for the stripe under a title, in the same order as the cell tints so that
// title and cells of a band match.
QColor band_title_colour(int band)
{
    static const QColor COLOURS[] = {QColor(0x5B, 0x8F, 0xD6), QColor(0xC8, 0x9B, 0x3C), QColor(0x5E, 0xA8, 0x4A)};
    return band < 0 ? QColor(Qt::transparent) : COLOURS[band % 3];
}

QColor fixed_edge_colour()
{
    return QColor(0x80, 0x80, 0x80);
}

ListHeader::ListHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setStretchLastSection(false);
    // Without this the style's own minimum would keep a column of width 0 visible.
    setMinimumSectionSize(0);
    setSortIndicatorShown(false);  // drawn here, above the title, where it takes no room from it
}

// The height is rebuilt from its parts: a font 16 high gives 16 + 8 + 6 + 3 = 33, plus the strip
// left free at the bottom. The width stays as Qt works it out.
QSize ListHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(fontMetrics().height() + 2 * TITLE_MARGIN + ARROW_ROOM + STRIPE_HEIGHT + strip);
    return size;
}

void ListHeader::set_strip_height(int height)
{
    strip = height;
    // The strip is part of sizeHint, so the layout has to be told that the hint changed.
    updateGeometry();
}

QSize ListHeader::sectionSizeFromContents(int column) const
{
    QSize size = QHeaderView::sectionSizeFromContents(column);
    QString title = model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    // The title's advance plus both margins and 2 spare pixels, so that a column fitted to this
    // width leaves shown_title nothing to cut.
    size.setWidth(fontMetrics().horizontalAdvance(title) + 2 * TITLE_MARGIN + 2);
    return size;
}

// Expects a section without the strip; both callers take it off first.
QRect ListHeader::title_rect(const QRect &section) const
{
    return section.adjusted(TITLE_MARGIN, ARROW_ROOM, -TITLE_MARGIN, -STRIPE_HEIGHT);
}

// Cuts the title to the width it is painted in: a section 100 wide leaves 92 for the text.
// hover_text compares this result with the full title to learn whether anything was cut.
QString ListHeader::shown_title(int column) const
{
    QString title = model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    QRect rect = title_rect(QRect(0, 0, sectionSize(column), height() - strip));
    return fontMetrics().elidedText(title, Qt::ElideRight, rect.width());
}

QString ListHeader::hover_text(int column) const
{
    // The mouse may be past the last section, where the column comes in as -1.
    if (!model() || column < 0 || column >= count()) return QString();
    QString title = model()->headerData(column, Qt::Horizontal).toString();
    // A missing answer would read as 0, the newest band, so a column without a band needs a
    // negative number.
    int band = model()->headerData(column, Qt::Horizontal, ListModel::BAND_ROLE).toInt();
    bool cut = shown_title(column) != title;
    if (band >= 0 && band < BAND_NAME_COUNT)
        return title + QString::fromUtf8("（") + QString::fromUtf8(BAND_NAMES[band]) + QString::fromUtf8("）");
    // Outside the named bands a hover text appears just when the title is cut; an empty string
    // means no tip.
    return cut ? title : QString();
}

// Fills a triangle 8 wide and 4 high within the room above the title, its base at the bottom for
// up and at the top for down.
static void draw_arrow(QPainter *painter, const QRect &section, bool up, const QColor &colour)
{
    int middle = section.center().x();
    int top = section.top() + 1, bottom = section.top() + ARROW_ROOM - 1;
    QPainterPath arrow;
    if (up) {
        arrow.moveTo(middle - 4, bottom);
        arrow.lineTo(middle + 4, bottom);
        arrow.lineTo(middle, top);
    } else {
        arrow.moveTo(middle - 4, top);
        arrow.lineTo(middle + 4, top);
        arrow.lineTo(middle, bottom);
    }
    arrow.closeSubpath();
    painter->fillPath(arrow, colour);
}

void ListHeader::paintSection(QPainter *painter, const QRect &whole, int column) const
{
    if (!whole.isValid() || !model()) return;
    QRect rect = whole.adjusted(0, 0, 0, -strip);  // the filter row lies over the rest
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = column;
    // Draws the section's background without its label; stripe, arrow and title go over it, so
    // this has to come first.
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);

    int band = model()->headerData(column, Qt::Horizontal, ListModel::BAND_ROLE).toInt();
    if (band >= 0)
        painter->fillRect(QRect(rect.left(), rect.bottom() - STRIPE_HEIGHT + 1, rect.width(), STRIPE_HEIGHT),
                          band_title_colour(band));
    int format = model()->headerData(column, Qt::Horizontal, ListModel::HEADER_FORMAT_ROLE).toInt();
    if (format & (HDF_SORTUP | HDF_SORTDOWN))
        draw_arrow(painter, rect, (format & HDF_SORTUP) != 0, palette().color(QPalette::ButtonText));

    const ListModel *list_model = dynamic_cast<const ListModel *>(model());
    // With no fixed columns this compares with -1 and no edge is drawn.
    if (list_model && column == list_model->fixed_columns() - 1) {
        painter->setPen(fixed_edge_colour());
        painter->drawLine(rect.topRight(), rect.bottomRight());
    }

    Qt::Alignment alignment =
        model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
    // Set again because the fixed edge may have left its own colour in the pen.
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(title_rect(rect), static_cast<int>(alignment | Qt::AlignVCenter), shown_title(column));
}

bool ListHeader::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip) return QHeaderView::viewportEvent(event);
    QHelpEvent *help = static_cast<QHelpEvent *>(event);
    QString text = hover_text(logicalIndexAt(help->pos()));
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, this);
    // The tip is dealt with here, so Qt's own handling of header tips doesn't run as well.
    return true;
}
