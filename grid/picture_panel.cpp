// A panel that draws a picture record: groups of bars about an axis, with their texts.
#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>
#include <QPaintEvent>

#include "grid/picture_panel.h"
#include "platform/window/qt_text.h"

const int MARGIN = 8;
const int GROUP_PAD = 12;
const int BAR_GAP = 4;
// A wider group only spreads the bars apart; past this the picture reads worse.
const int MAX_GROUP_WIDTH = 420;
// Under the bars: the group's label, its notes and its changes, then the mark's note.
const int TEXT_LINES = 1 + PICTURE_MAX_NOTES + PICTURE_MAX_CHANGES + 1;
const int MIN_PLOT_HEIGHT = 10;
const int MIN_LABEL_PIXELS = 7;

void place_picture(const PictureRecord *picture, int width, int height, int line_height, PictureGeometry *geometry)
{
    PictureGeometry &g = *geometry;
    g.line_height = line_height;
    int band_top = MARGIN + line_height + 6;
    int band_bottom = height - MARGIN - TEXT_LINES * line_height - 4;
    g.plot_top = band_top + line_height;
    g.plot_bottom = std::max(band_bottom - line_height, g.plot_top + MIN_PLOT_HEIGHT);
    g.text_top = g.plot_bottom + line_height + 4;
    double span = picture->top - picture->bottom;
    int plot = g.plot_bottom - g.plot_top;
    g.axis_y = span > 0 ? g.plot_top + static_cast<int>(std::lround(picture->top / span * plot)) : g.plot_bottom;
    // A pixel on each side that has a bar, however small its figure.
    if (picture->top > 0) g.axis_y = std::max(g.axis_y, g.plot_top + 1);
    if (picture->bottom < 0) g.axis_y = std::min(g.axis_y, g.plot_bottom - 1);
    int groups = std::max(picture->group_count, 1);
    g.group_width = std::min((width - 2 * MARGIN) / groups, MAX_GROUP_WIDTH);
    for (int i = 0; i < PICTURE_MAX_GROUPS; i++) g.group_left[i] = MARGIN + i * g.group_width;
    g.bar_width = std::max((g.group_width - 2 * GROUP_PAD) / PICTURE_BARS, 1);
}

QRect picture_bar_rect(const PictureRecord *picture, const PictureGeometry *geometry, int g, int b)
{
    const PictureBar &bar = picture->groups[g].bars[b];
    double span = picture->top - picture->bottom;
    int x = geometry->group_left[g] + GROUP_PAD + b * geometry->bar_width + BAR_GAP / 2;
    int w = std::max(geometry->bar_width - BAR_GAP, 1);
    if (!bar.present || span <= 0 || bar.value == 0) return QRect(x, geometry->axis_y, w, 0);
    int plot = geometry->plot_bottom - geometry->plot_top;
    // A figure too small for a pixel still shows which side of the axis it is on.
    int px = std::max(static_cast<int>(std::lround(std::fabs(bar.height) / span * plot)), 1);
    int room = bar.height > 0 ? geometry->axis_y - geometry->plot_top : geometry->plot_bottom - geometry->axis_y;
    px = std::min(px, std::max(room, 1));
    return bar.height > 0 ? QRect(x, geometry->axis_y - px, w, px) : QRect(x, geometry->axis_y + 1, w, px);
}

// The panel's font, made smaller until every bar label fits its bar's slot.
static QFont label_font(const QFont &base, const PictureRecord *picture, int slot)
{
    QFont font = base;
    int widest = 0;
    QFontMetrics metrics(font);
    for (int g = 0; g < picture->group_count; g++)
        for (const PictureBar &bar : picture->groups[g].bars)
            widest = std::max(widest, metrics.horizontalAdvance(unicode_text(bar.label)));
    if (widest <= slot || widest == 0) return font;
    int pixels = font.pixelSize() > 0 ? font.pixelSize() : metrics.height();
    font.setPixelSize(std::max(pixels * slot / widest, MIN_LABEL_PIXELS));
    return font;
}

// The title on the left; on the right the key: each bar's colour and name, then the loss colour.
static void paint_key(QPainter *painter, int width, const PictureRecord *picture, int line_height)
{
    painter->setPen(Qt::black);
    painter->drawText(QRect(MARGIN, MARGIN, width / 2, line_height), Qt::AlignLeft | Qt::AlignVCenter,
                      unicode_text(picture->title));
    QFontMetrics metrics(painter->font());
    QRgb colours[PICTURE_BARS + 1];
    QString names[PICTURE_BARS + 1];
    for (int b = 0; b < PICTURE_BARS; b++) {
        colours[b] = PICTURE_BAR_COLOURS[b];
        names[b] = unicode_text(picture->bar_names[b]);
    }
    colours[PICTURE_BARS] = PICTURE_LOSS_COLOUR;
    names[PICTURE_BARS] = QString::fromUtf8(picture->below_name);
    int square = line_height - 6;
    int total = 0;
    for (const QString &name : names) total += square + 4 + metrics.horizontalAdvance(name) + 10;
    int x = width - MARGIN - total;
    for (int i = 0; i <= PICTURE_BARS; i++) {
        painter->fillRect(QRect(x, MARGIN + 3, square, square), QColor(colours[i]));
        x += square + 4;
        int w = metrics.horizontalAdvance(names[i]);
        painter->drawText(QRect(x, MARGIN, w + 1, line_height), Qt::AlignLeft | Qt::AlignVCenter, names[i]);
        x += w + 10;
    }
}

static void paint_bars(QPainter *painter, const PictureRecord *picture, const PictureGeometry *geometry)
{
    QFont font = label_font(painter->font(), picture, geometry->bar_width);
    painter->save();
    painter->setFont(font);
    int label_height = QFontMetrics(font).height();
    for (int g = 0; g < picture->group_count; g++)
        for (int b = 0; b < PICTURE_BARS; b++) {
            const PictureBar &bar = picture->groups[g].bars[b];
            if (!bar.present) continue;
            QRect rect = picture_bar_rect(picture, geometry, g, b);
            if (rect.height() > 0)
                painter->fillRect(rect, QColor(bar.height < 0 ? PICTURE_LOSS_COLOUR : PICTURE_BAR_COLOURS[b]));
            int centre = rect.center().x();
            int slot = geometry->bar_width + BAR_GAP;
            QRect label = bar.height < 0 ? QRect(centre - slot / 2, rect.bottom() + 2, slot, label_height)
                                         : QRect(centre - slot / 2, rect.top() - label_height - 1, slot, label_height);
            painter->setPen(Qt::black);
            painter->drawText(label, Qt::AlignHCenter | Qt::AlignVCenter, unicode_text(bar.label));
        }
    painter->restore();
    int right = geometry->group_left[0] + picture->group_count * geometry->group_width;
    painter->setPen(Qt::darkGray);
    painter->drawLine(MARGIN, geometry->axis_y, std::max(right, MARGIN), geometry->axis_y);
}

static void paint_group_texts(QPainter *painter, const PictureRecord *picture, const PictureGeometry *geometry,
                              int g)
{
    const PictureGroup &group = picture->groups[g];
    int left = geometry->group_left[g] + GROUP_PAD;
    int w = geometry->group_width - 2 * GROUP_PAD;
    int h = geometry->line_height;
    int y = geometry->text_top;
    painter->setPen(Qt::black);
    painter->drawText(QRect(left, y, w, h), Qt::AlignHCenter | Qt::AlignVCenter, unicode_text(group.label));
    for (int n = 0; n < group.note_count && n < PICTURE_MAX_NOTES; n++) {
        y += h;
        painter->drawText(QRect(left, y, w, h), Qt::AlignLeft | Qt::AlignVCenter,
                          unicode_text(group.notes[n].name) + QLatin1Char(' ') + unicode_text(group.notes[n].text));
    }
    for (int c = 0; c < group.change_count && c < PICTURE_MAX_CHANGES; c++) {
        y += h;
        const PictureChange &change = group.changes[c];
        if (!change.present) continue;
        QString text = unicode_text(change.name) + QLatin1Char(' ') + unicode_text(change.text);
        if (change.marked) text += QLatin1String(" *");
        painter->setPen(change.percent < 0 ? QColor(PICTURE_LOSS_COLOUR) : QColor(Qt::black));
        painter->drawText(QRect(left, y, w, h), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

static bool any_marked(const PictureRecord *picture)
{
    for (int g = 0; g < picture->group_count; g++)
        for (int c = 0; c < picture->groups[g].change_count && c < PICTURE_MAX_CHANGES; c++)
            if (picture->groups[g].changes[c].present && picture->groups[g].changes[c].marked) return true;
    return false;
}

void paint_picture(QPainter *painter, int width, int height, const PictureRecord *picture)
{
    painter->fillRect(QRect(0, 0, width, height), Qt::white);
    painter->setPen(Qt::gray);
    painter->drawLine(0, 0, width, 0);
    int line_height = QFontMetrics(painter->font()).height() + 2;
    PictureGeometry geometry;
    place_picture(picture, width, height, line_height, &geometry);
    paint_key(painter, width, picture, line_height);
    if (picture->group_count <= 0) return;
    paint_bars(painter, picture, &geometry);
    for (int g = 0; g < picture->group_count && g < PICTURE_MAX_GROUPS; g++)
        paint_group_texts(painter, picture, &geometry, g);
    if (any_marked(picture)) {
        painter->setPen(Qt::black);
        painter->drawText(QRect(MARGIN, height - MARGIN - line_height, width - 2 * MARGIN, line_height),
                          Qt::AlignRight | Qt::AlignVCenter, QString::fromUtf8(picture->mark_note));
    }
}

PicturePanel::PicturePanel(QWidget *parent) : QWidget(parent), record()
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PicturePanel::set_picture(const PictureRecord *picture)
{
    record = *picture;
    update();
}

QSize PicturePanel::sizeHint() const
{
    int line_height = fontMetrics().height() + 2;
    return QSize(3 * MAX_GROUP_WIDTH / 2, (TEXT_LINES + 9) * line_height + 2 * MARGIN);
}

void PicturePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint_picture(&painter, width(), height(), &record);
}
