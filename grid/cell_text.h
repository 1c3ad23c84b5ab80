// A cell's text laid out once and drawn as Qt's item view style draws it: the
// style lays each visible cell's text out three times on every paint.
#ifndef ZELM_GRID_CELL_TEXT_H
#define ZELM_GRID_CELL_TEXT_H

#include <QPoint>
#include <QStyleOptionViewItem>
#include <QTextLayout>

// The text a cell draws, cut as its elide mode says, laid out in the room
// between its margins; at is where it is drawn from the cell's top left.
struct CellText {
    QTextLayout layout;
    QPoint at;
};

// Whether the style draws cell as its background and one line of text,
// nothing else (no check box, icon, focus frame or wrapped lines).
bool plain_cell(const QStyleOptionViewItem &cell);

// cell's text as the style lays it out in cell's font, size, alignment and
// elide mode (the owner deletes it).
CellText *lay_out_cell_text(const QStyleOptionViewItem &cell);

// Draws a plain cell as the style does: its background by the style, then text.
void draw_plain_cell(QPainter *painter, const QStyleOptionViewItem &cell, const CellText &text);

#endif
