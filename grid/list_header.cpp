// The titles of the company list: cut with "…", a stripe per period band, the sort arrow, and hover texts.
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "grid/list_columns.h"
#include "grid/list_header.h"
#include "platform/window/qt_text.h"

// Room above the title for the arrow, below it for the band's stripe.
const int ARROW_ROOM = 6;
// title_rect keeps these rows free of text, sizeHint adds them to the height and paintSection
// fills them, so all three follow one constant.
const int STRIPE_HEIGHT = 3;
const int TITLE_MARGIN = 4;

QColor band_cell_colour(int band)
{
    static const QColor COLOURS[] = {QColor(0xEC, 0xF3, 0xFC), QColor(0xFC, 0xF6, 0xEA), QColor(0xEE, 0xF7, 0xEA)};
    // Three tints serve any number of bands by repeating: band 4 takes 4 % 3 = 1, the same as band
    // 1. A negative band must be caught first, since its remainder could be negative and index
    // before the array.
    return band < 0 ? QColor(Qt::white) : COLOURS[band % 3];
}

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
    setSortIndicatorShown(false);  // drawn here, above the title, where it takes no room from it
    setStretchLastSection(false);
    setMinimumSectionSize(0);
    connect(this, &QHeaderView::sectionResized, this, [this]() { place_fields(); });
    connect(this, &QHeaderView::sectionMoved, this, [this]() { place_fields(); });
    connect(this, &QHeaderView::sectionCountChanged, this, [this]() { place_fields(); });
    connect(this, &QHeaderView::geometriesChanged, this, [this]() { place_fields(); });
}

void ListHeader::set_fields(const std::vector<QLineEdit *> &new_fields)
{
    fields = new_fields;
    for (QLineEdit *field : fields)
        if (field) field->setParent(viewport());
    place_fields();
}

// Each field lies under its title, as wide as it; one of a column of no width
// is hidden, so Tab passes it. The viewport scrolls them with the titles.
void ListHeader::place_fields()
{
    for (int column = 0; column < static_cast<int>(fields.size()); column++) {
        QLineEdit *field = fields[static_cast<size_t>(column)];
        if (!field) continue;
        bool seen = strip > 0 && column < count() && !isSectionHidden(column) && sectionSize(column) > 0;
        if (seen)
            field->setGeometry(sectionViewportPosition(column), viewport()->height() - strip, sectionSize(column), strip);
        field->setVisible(seen);
    }
}

void ListHeader::resizeEvent(QResizeEvent *event)
{
    QHeaderView::resizeEvent(event);
    place_fields();
}

bool ListHeader::focusNextPrevChild(bool next)
{
    if (tab_to_field && tab_to_field(next)) return true;
    return QHeaderView::focusNextPrevChild(next);
}

QSize ListHeader::sizeHint() const
{
    // The view reads only the height of its titles' hint. Qt's own hint
    // measures a hundred titles each time a column moves or the list resets.
    return QSize(length(), fontMetrics().height() + 2 * TITLE_MARGIN + ARROW_ROOM + STRIPE_HEIGHT + strip);
}

// The view lays itself out again when its titles' geometry changes: it
// listens to this signal, so nothing needs to call its layout by name.
void ListHeader::set_strip_height(int height)
{
    strip = height;
    updateGeometry();
    emit geometriesChanged();
    place_fields();
}

void ListHeader::set_millions(bool on)
{
    millions = on;
    // Only repaints: section widths stay as they are, so a title that gains the unit may now be
    // cut.
    viewport()->update();
}

// The list's title of the column, with the unit its cells show in when they
// are not as the cells hold them.
QString ListHeader::title(int column) const
{
    QString text = model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    // Added here rather than while drawing, so that measuring, cutting and the hover text all work
    // on the same string.
    if (millions && company_column(column).kind == COLUMN_AMOUNT) text += QString::fromUtf8("(百万円)");
    return text;
}

QSize ListHeader::sectionSizeFromContents(int column) const
{
    QSize size = QHeaderView::sectionSizeFromContents(column);
    // The margins are those title_rect takes off again, and 2 pixels are spare: a title 60 wide
    // asks for 70 and is left 62 to draw in, so it is not cut.
    size.setWidth(fontMetrics().horizontalAdvance(title(column)) + 2 * TITLE_MARGIN + 2);
    return size;
}

QRect ListHeader::title_rect(const QRect &section) const
{
    return section.adjusted(TITLE_MARGIN, ARROW_ROOM, -TITLE_MARGIN, -STRIPE_HEIGHT);
}

QString ListHeader::shown_title(int column) const
{
    // Goes through title_rect, as the drawing does, so the text is cut to exactly the width it is
    // drawn in.
    QRect rect = title_rect(QRect(0, 0, sectionSize(column), height() - strip));
    return fontMetrics().elidedText(title(column), Qt::ElideRight, rect.width());
}

QString ListHeader::hover_text(int column) const
{
    if (!model() || column < 0 || column >= count()) return QString();
    QString whole = title(column);
    int band = company_column(column).band;
    bool cut = shown_title(column) != whole;
    if (band != NO_BAND)
        return whole + QString::fromUtf8("（") + QString::fromUtf8(band_name(band)) + QString::fromUtf8("）");
    return cut ? whole : QString();
}

static void draw_arrow(QPainter *painter, const QRect &section, bool up, const QColor &colour)
{
    int middle = section.center().x();
    // Within the 6 rows of ARROW_ROOM the arrow runs from row 1 to row 5, clear of the title that
    // starts at row 6.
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
    // Draws the section's background alone; the title, arrow and stripe are laid over it below, so
    // this has to come first.
    style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);

    int band = company_column(column).band;
    // QRect's bottom is the last row inside it, hence the + 1: with bottom 32 the stripe starts at
    // 30 and fills rows 30 to 32.
    if (band != NO_BAND)
        painter->fillRect(QRect(rect.left(), rect.bottom() - STRIPE_HEIGHT + 1, rect.width(), STRIPE_HEIGHT),
                          band_title_colour(band));
    if (column == sortIndicatorSection())
        draw_arrow(painter, rect, sortIndicatorOrder() == Qt::AscendingOrder, palette().color(QPalette::ButtonText));

    // Drawn after the stripe, so the line closing off the last fixed column runs unbroken down to
    // the section's bottom.
    if (column == fixed_column_count() - 1) {
        painter->setPen(fixed_edge_colour());
        painter->drawLine(rect.topRight(), rect.bottomRight());
    }

    Qt::Alignment alignment =
        model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(title_rect(rect), static_cast<int>(alignment | Qt::AlignVCenter), shown_title(column));
}

bool ListHeader::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip) return QHeaderView::viewportEvent(event);
    QHelpEvent *help = static_cast<QHelpEvent *>(event);
    QString text = hover_text(logicalIndexAt(help->pos()));
    // Hides a tip still open from a neighbouring title when this one has nothing to say.
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, this);
    return true;
}
