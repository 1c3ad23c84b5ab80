// A panel that draws a picture record: groups of bars about an axis, with their texts.
#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QPainter>
#include <QPaintEvent>

#include "grid/compact_figure.h"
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
// Pixels kept clear round every text, so that no two texts' ink touches.
const int LABEL_GAP = 2;
// The key: a square, a small gap, the name, a wider gap to the next; the title keeps this far from it.
const int KEY_SQUARE_GAP = 4;
const int KEY_GAP = 10;
const int TITLE_GAP = 16;
// The compact form of a bar's figure: three significant digits (263億, 3.01兆, 7004億).
const int LABEL_DIGITS = 3;

void place_picture(const PictureRecord *picture, int width, int height, int line_height, PictureGeometry *geometry)
{
    PictureGeometry &g = *geometry;
    g.line_height = line_height;
    int band_top = MARGIN + line_height + 6;
    int band_bottom = height - MARGIN - TEXT_LINES * line_height - 4;
    g.plot_top = band_top + line_height + LABEL_GAP;  // room for the label of the tallest bar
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

// Expects geometry filled by place_picture for this record, and g and b within its arrays.
QRect picture_bar_rect(const PictureRecord *picture, const PictureGeometry *geometry, int g, int b)
{
    const PictureBar &bar = picture->groups[g].bars[b];
    double span = picture->top - picture->bottom;
    int x = geometry->group_left[g] + GROUP_PAD + b * geometry->bar_width + BAR_GAP / 2;
    int w = std::max(geometry->bar_width - BAR_GAP, 1);
    // The empty rectangle still has its place and width on the axis, so paint_bars can centre a
    // zero bar's label over it.
    if (!bar.present || span <= 0 || bar.value == 0) return QRect(x, geometry->axis_y, w, 0);
    int plot = geometry->plot_bottom - geometry->plot_top;
    // A figure too small for a pixel still shows which side of the axis it is on.
    int px = std::max(static_cast<int>(std::lround(std::fabs(bar.height) / span * plot)), 1);
    // Axis and bar are rounded separately and may together exceed the band by a pixel. With top
    // 1.5, bottom -1.5 and 101 pixels, 50.5 rounds to 51 for both, but only 50 remain below the
    // axis.
    int room = bar.height > 0 ? geometry->axis_y - geometry->plot_top : geometry->plot_bottom - geometry->axis_y;
    px = std::min(px, std::max(room, 1));
    // Neither kind of bar covers the axis row itself, which is left for the line.
    return bar.height > 0 ? QRect(x, geometry->axis_y - px, w, px) : QRect(x, geometry->axis_y + 1, w, px);
}

QString picture_bar_label(QStringView cell, bool millions, const QFontMetrics &metrics, int room)
{
    if (millions) {
        QString text = millions_text(cell);
        if (metrics.horizontalAdvance(text) <= room) return text;
    }
    QString compact = compact_amount(cell, LABEL_DIGITS);
    if (compact.isEmpty()) return millions ? millions_text(cell) : cell.toString();
    // Zeros that end the decimals say nothing a label needs: 24億, not 24.0億.
    qsizetype unit = compact.size() - 1;
    if (compact.indexOf(u'.') < 0) return compact;
    qsizetype end = unit;
    while (compact[end - 1] == u'0') end--;
    if (compact[end - 1] == u'.') end--;
    return compact.left(end) + compact.mid(unit);
}

// The room the texts and bars take: a text goes only where, with its gap
// round it, it meets nothing taken and stays inside its zone.
struct LabelRoom {
    QList<QRect> taken;
    QList<PictureLabel> labels;

    bool take(const PictureLabel &label, const QRect &zone)
    {
        if (!zone.contains(label.rect)) return false;
        QRect kept = label.rect.adjusted(-LABEL_GAP, -LABEL_GAP, LABEL_GAP, LABEL_GAP);
        for (const QRect &rect : taken)
            if (kept.intersects(rect)) return false;
        taken.append(label.rect);
        labels.append(label);
        return true;
    }
};

static PictureLabel text_label(PictureLabelKind kind, const QString &text, const QFont &font, int x, int y,
                               QColor colour = Qt::black)
{
    QFontMetrics metrics(font);
    PictureLabel label = {kind, -1, -1, QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), text,
                          font, colour, QColor()};
    return label;
}

// The title on the left (after it the unit in the millions mode); on the
// right the key, each bar's colour and name and the loss colour. A long title
// is cut to leave the key its room, down to a third of the panel; below that the
// title keeps the room and the key is left out whole.
static void place_head(LabelRoom *room, const PictureRecord *picture, int width, const QFont &font, bool millions,
                       const QRect &panel)
{
    QFontMetrics metrics(font);
    int y = MARGIN + 1;
    QRgb colours[PICTURE_BARS + 1];
    QString names[PICTURE_BARS + 1];
    for (int b = 0; b < PICTURE_BARS; b++) {
        colours[b] = PICTURE_BAR_COLOURS[b];
        names[b] = unicode_text(picture->bar_names[b]);
    }
    colours[PICTURE_BARS] = PICTURE_LOSS_COLOUR;
    names[PICTURE_BARS] = QString::fromUtf8(picture->below_name);
    int square = metrics.height() - 4;
    int key_width = -KEY_GAP;
    for (const QString &name : names) key_width += square + KEY_SQUARE_GAP + metrics.horizontalAdvance(name) + KEY_GAP;

    QString unit = millions ? QStringLiteral("(百万円)") : QString();
    int space = metrics.horizontalAdvance(QLatin1Char(' '));
    int unit_width = millions ? space + metrics.horizontalAdvance(unit) : 0;
    QString title = unicode_text(picture->title);
    int full = std::max(width - 2 * MARGIN - unit_width, 0);
    int beside_key = full - key_width - TITLE_GAP;
    bool keyed = metrics.horizontalAdvance(title) <= beside_key || beside_key >= full / 3;
    title = metrics.elidedText(title, Qt::ElideRight, keyed ? beside_key : full);
    PictureLabel head = text_label(PICTURE_TITLE, title, font, MARGIN, y);
    if (!title.isEmpty()) room->take(head, panel);
    if (millions) room->take(text_label(PICTURE_UNIT, unit, font, MARGIN + head.rect.width() + space, y), panel);
    if (!keyed) return;
    int x = width - MARGIN - key_width;
    for (int i = 0; i <= PICTURE_BARS; i++) {
        PictureLabel entry = text_label(PICTURE_KEY, names[i], font, x, y);
        entry.rect.setWidth(square + KEY_SQUARE_GAP + entry.rect.width());
        entry.swatch = QColor(colours[i]);
        room->take(entry, panel);
        x += entry.rect.width() + KEY_GAP;
    }
}

// "name value" in width pixels: whole, or the name cut with "…"; empty when not even that fits.
static QString named_value(const QFontMetrics &metrics, const QString &name, const QString &value, int width)
{
    QString whole = name + QLatin1Char(' ') + value;
    if (metrics.horizontalAdvance(whole) <= width) return whole;
    QString tail = QLatin1Char(' ') + value;
    QString cut = metrics.elidedText(name, Qt::ElideRight, width - metrics.horizontalAdvance(tail));
    if (cut.size() < 2) return QString();  // "…" alone names nothing
    return cut + tail;
}

// Under a group: its date, centred, then its notes and its changes, a line each.
static void place_group_texts(LabelRoom *room, const PictureRecord *picture, const PictureGeometry *geometry,
                              int g, const QFont &font, const QRect &panel)
{
    const PictureGroup &group = picture->groups[g];
    QFontMetrics metrics(font);
    int left = geometry->group_left[g] + GROUP_PAD;
    int w = geometry->group_width - 2 * GROUP_PAD;
    int h = geometry->line_height;
    int y = geometry->text_top + (h - metrics.height()) / 2;
    QString date = unicode_text(group.label);
    int date_width = metrics.horizontalAdvance(date);
    if (date_width <= w) room->take(text_label(PICTURE_GROUP_TEXT, date, font, left + (w - date_width) / 2, y), panel);
    for (int n = 0; n < group.note_count && n < PICTURE_MAX_NOTES; n++) {
        y += h;
        QString text = named_value(metrics, unicode_text(group.notes[n].name), unicode_text(group.notes[n].text), w);
        if (!text.isEmpty()) room->take(text_label(PICTURE_GROUP_TEXT, text, font, left, y), panel);
    }
    for (int c = 0; c < group.change_count && c < PICTURE_MAX_CHANGES; c++) {
        y += h;
        const PictureChange &change = group.changes[c];
        if (!change.present) continue;
        QString value = unicode_text(change.text);
        if (change.marked) value += QLatin1String(" *");
        QString text = named_value(metrics, unicode_text(change.name), value, w);
        QColor colour = change.falls ? QColor(PICTURE_LOSS_COLOUR) : QColor(Qt::black);
        if (!text.isEmpty()) room->take(text_label(PICTURE_GROUP_TEXT, text, font, left, y, colour), panel);
    }
}

// The font of the bar labels: the panel's, made smaller (not below
// MIN_LABEL_PIXELS) until the widest compact label fits a bar's slot.
static QFont label_font(const QFont &base, const PictureRecord *picture, int slot)
{
    QFont font = base;
    int widest = 0;
    QFontMetrics metrics(font);
    for (int g = 0; g < picture->group_count; g++)
        for (const PictureBar &bar : picture->groups[g].bars)
            if (bar.present)
                widest = std::max(widest, metrics.horizontalAdvance(
                                              picture_bar_label(unicode_text(bar.label), false, metrics, 0)));
    if (widest <= slot || widest == 0) return font;
    int pixels = font.pixelSize() > 0 ? font.pixelSize() : metrics.height();
    font.setPixelSize(std::max(pixels * slot / widest, MIN_LABEL_PIXELS));
    return font;
}

// A bar's label beyond its bar's end; where that is taken, further from the
// axis by half a line at a time, or half a bar to either side, within the bar's side of the axis.
static void place_bar_label(LabelRoom *room, PictureLabel label, const QRect &bar, bool below, const QRect &zone,
                            int slot)
{
    int w = label.rect.width(), h = label.rect.height();
    int step = std::max(h / 2, 1);
    int left = bar.left() + (bar.width() - w) / 2;
    const int shifts[] = {0, -slot / 2, slot / 2};
    int first = below ? bar.top() + bar.height() + LABEL_GAP : bar.top() - LABEL_GAP - h;
    for (int y = first; below ? y + h <= zone.bottom() + 1 : y >= zone.top(); y += below ? step : -step)
        for (int shift : shifts) {
            label.rect = QRect(left + shift, y, w, h);
            if (room->take(label, zone)) return;
        }
}

static void place_bar_labels(LabelRoom *room, const PictureRecord *picture, const PictureGeometry *geometry,
                             int width, const QFont &base, bool millions)
{
    QFont font = label_font(base, picture, geometry->bar_width);
    QFontMetrics metrics(font);
    int band_top = geometry->plot_top - geometry->line_height - LABEL_GAP;
    QRect above(0, band_top, width, geometry->axis_y - band_top);
    QRect below(0, geometry->axis_y + 1, width, geometry->text_top - 2 - geometry->axis_y);
    for (int g = 0; g < picture->group_count; g++)
        for (int b = 0; b < PICTURE_BARS; b++) {
            const PictureBar &bar = picture->groups[g].bars[b];
            if (!bar.present) continue;
            QString text = picture_bar_label(unicode_text(bar.label), millions, metrics, geometry->bar_width);
            PictureLabel label = text_label(PICTURE_BAR_LABEL, text, font, 0, 0);
            label.group = g;
            label.bar = b;
            bool hangs = bar.height < 0;
            place_bar_label(room, label, picture_bar_rect(picture, geometry, g, b), hangs, hangs ? below : above,
                            geometry->bar_width);
        }
}

// Skips absent changes as paint_group_texts does, so a mark that is not drawn does not bring up
// the note.
static bool any_marked(const PictureRecord *picture)
{
    for (int g = 0; g < picture->group_count; g++)
        for (int c = 0; c < picture->groups[g].change_count && c < PICTURE_MAX_CHANGES; c++)
            if (picture->groups[g].changes[c].present && picture->groups[g].changes[c].marked) return true;
    return false;
}

QList<PictureLabel> place_picture_labels(const PictureRecord *picture, const PictureGeometry *geometry, int width,
                                         int height, const QFont &font, bool millions)
{
    LabelRoom room;
    QRect panel(0, 0, width, height);
    for (int g = 0; g < picture->group_count; g++)
        for (int b = 0; b < PICTURE_BARS; b++) room.taken.append(picture_bar_rect(picture, geometry, g, b));
    // The company first, then what is read of each period, then the labels that can move.
    place_head(&room, picture, width, font, millions, panel);
    for (int g = 0; g < picture->group_count && g < PICTURE_MAX_GROUPS; g++)
        place_group_texts(&room, picture, geometry, g, font, panel);
    if (any_marked(picture)) {
        QFontMetrics metrics(font);
        QString note = QString::fromUtf8(picture->mark_note);
        int x = width - MARGIN - metrics.horizontalAdvance(note);
        int y = height - MARGIN - geometry->line_height + 1;
        room.take(text_label(PICTURE_MARK_NOTE, note, font, x, y), panel);
    }
    place_bar_labels(&room, picture, geometry, width, font, millions);
    return room.labels;
}

static void paint_label(QPainter *painter, const PictureLabel &label)
{
    QRect text = label.rect;
    if (label.swatch.isValid()) {
        int square = label.rect.height() - 4;
        painter->fillRect(QRect(text.left(), text.top() + 2, square, square), label.swatch);
        text.setLeft(text.left() + square + KEY_SQUARE_GAP);
    }
    painter->setFont(label.font);
    painter->setPen(label.colour);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, label.text);
}

void paint_picture(QPainter *painter, int width, int height, const PictureRecord *picture, bool millions,
                   QList<PictureLabel> *drawn)
{
    painter->fillRect(QRect(0, 0, width, height), Qt::white);
    painter->setPen(Qt::gray);
    painter->drawLine(0, 0, width, 0);
    QFont font = painter->font();
    int line_height = QFontMetrics(font).height() + 2;
    PictureGeometry geometry;
    place_picture(picture, width, height, line_height, &geometry);
    QList<PictureLabel> labels = place_picture_labels(picture, &geometry, width, height, font, millions);
    if (picture->group_count > 0) {
        for (int g = 0; g < picture->group_count; g++)
            for (int b = 0; b < PICTURE_BARS; b++) {
                const PictureBar &bar = picture->groups[g].bars[b];
                QRect rect = picture_bar_rect(picture, &geometry, g, b);
                if (bar.present && rect.height() > 0)
                    painter->fillRect(rect, QColor(bar.height < 0 ? PICTURE_LOSS_COLOUR : PICTURE_BAR_COLOURS[b]));
            }
        int right = geometry.group_left[0] + picture->group_count * geometry.group_width;
        painter->setPen(Qt::darkGray);
        painter->drawLine(MARGIN, geometry.axis_y, std::max(right, MARGIN), geometry.axis_y);
    }
    painter->save();
    for (const PictureLabel &label : labels) paint_label(painter, label);
    painter->restore();
    if (drawn) *drawn = labels;
}

PicturePanel::PicturePanel(QWidget *parent) : QWidget(parent), record()
{
    // Qt no longer clears the background, so paint_picture has to fill the whole rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PicturePanel::set_picture(const PictureRecord *picture)
{
    // update() only schedules a paint; of several records set before it, the last is shown.
    record = *picture;
    update();
}

void PicturePanel::set_millions(bool on)
{
    if (millions == on) return;
    millions = on;
    update();
}

QSize PicturePanel::sizeHint() const
{
    int line_height = fontMetrics().height() + 2;
    // Nine lines beyond the texts cover title, both label lines and the bars: with 18-pixel lines
    // the band comes to 6 * 18 - 10 = 98 pixels.
    return QSize(3 * MAX_GROUP_WIDTH / 2, (TEXT_LINES + 9) * line_height + 2 * MARGIN);
}

void PicturePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint_picture(&painter, width(), height(), &record, millions, &drawn);
}
