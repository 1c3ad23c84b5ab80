// A panel that draws a picture record: groups of bars about an axis, with their texts.
#ifndef ZELM_GRID_PICTURE_PANEL_H
#define ZELM_GRID_PICTURE_PANEL_H

#include <QRgb>
#include <QWidget>

#include "grid/company_picture.h"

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

// Draws picture into the painter's device over width x height pixels.
void paint_picture(QPainter *painter, int width, int height, const PictureRecord *picture);

class PicturePanel : public QWidget {
public:
    explicit PicturePanel(QWidget *parent = nullptr);
    void set_picture(const PictureRecord *picture);
    const PictureRecord *picture() const { return &record; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PictureRecord record;
};

#endif
