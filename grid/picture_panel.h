// A panel that draws a picture record: groups of bars about an axis, with their texts.
#ifndef ZELM_GRID_PICTURE_PANEL_H
#define ZELM_GRID_PICTURE_PANEL_H

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QWidget>

#include "grid/company_picture.h"

class QFontMetrics;
class QPainter;

// Bars below the axis, whichever bar they are.
const QRgb PICTURE_LOSS_COLOUR = qRgb(0xC8, 0x32, 0x32);
// One colour per bar of a group, left to right.
const QRgb PICTURE_BAR_COLOURS[PICTURE_BARS] = {qRgb(0x3A, 0x6E, 0xA5), qRgb(0x5B, 0x9B, 0xD5),
                                                 qRgb(0x70, 0xAD, 0x47), qRgb(0x2E, 0x7D, 0x5B)};

// Where the parts of a picture go in a panel of the given size, in pixels.
struct PictureGeometry {
    int plot_top, plot_bottom;  // the bars' band; labels stay inside it
    int axis_y;                 // the line every bar stands on or hangs from
    int group_left[PICTURE_MAX_GROUPS];
    int group_width;
    int bar_width;
    int text_top;     // the first text line under the band
    int line_height;
};

void place_picture(const PictureRecord *picture, int width, int height, int line_height, PictureGeometry *geometry);

// The pixel rectangle of bar b of group g (empty for a bar of no height).
QRect picture_bar_rect(const PictureRecord *picture, const PictureGeometry *geometry, int g, int b);

enum PictureLabelKind {
    PICTURE_TITLE,       // code and name, at the top left
    PICTURE_UNIT,        // (百万円) after the title, in the millions mode
    PICTURE_KEY,         // a bar colour's name, with its square, at the top right
    PICTURE_BAR_LABEL,   // a bar's figure, beyond its end
    PICTURE_GROUP_TEXT,  // a period's date, ratio or change, under its bars
    PICTURE_MARK_NOTE    // what "*" means, at the bottom right
};

// One text of the picture and where it is drawn: rect is as wide and high as
// the text in its font (and a key's square before it), so rects that do not
// meet are texts that do not overlap.
struct PictureLabel {
    PictureLabelKind kind;
    int group, bar;  // a bar label's group and bar; -1 for the other texts
    QRect rect;
    QString text;
    QFont font;
    QColor colour;
    QColor swatch;   // a key's colour, a square at the rect's left; invalid for the other texts
};

// A bar's label for the amount cell: its compact form to three significant
// digits, without zeros that end its decimals (263億, 4985万, 24億 for 24.0億;
// the figure whole below 1万); in the millions mode its millions of yen
// (26,289) where they fit in room pixels of metrics' font.
QString picture_bar_label(QStringView cell, bool millions, const QFontMetrics &metrics, int room);

// Every text of picture in a panel of width x height drawn in font, placed
// so that none overlaps another or a bar: a bar's label goes beyond its bar's
// end, else further from the axis or half a bar aside; a text under the bars
// too wide for its period loses the end of its name; what finds no room is
// left out (the key first, when the title leaves it none).
QList<PictureLabel> place_picture_labels(const PictureRecord *picture, const PictureGeometry *geometry, int width,
                                         int height, const QFont &font, bool millions);

// Draws picture into the painter's device over width x height pixels, amounts
// in millions of yen when millions is set; the texts drawn go to *drawn.
void paint_picture(QPainter *painter, int width, int height, const PictureRecord *picture, bool millions = false,
                   QList<PictureLabel> *drawn = nullptr);

class PicturePanel : public QWidget {
public:
    explicit PicturePanel(QWidget *parent = nullptr);
    void set_picture(const PictureRecord *picture);
    const PictureRecord *picture() const { return &record; }
    // Amounts in millions of yen, as the list shows them after Ctrl+Shift+M; redraws.
    void set_millions(bool on);
    bool millions_shown() const { return millions; }
    // The texts as the last paint placed them.
    const QList<PictureLabel> &drawn_labels() const { return drawn; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PictureRecord record;
    bool millions = false;
    QList<PictureLabel> drawn;
};

#endif
