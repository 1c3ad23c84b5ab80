// The widths of figure texts from a table of the font's advances: fitting a
// figure measures several forms of it, and the shaper measured each afresh.
#ifndef ZELM_GRID_FIGURE_WIDTHS_H
#define ZELM_GRID_FIGURE_WIDTHS_H

#include <QByteArrayView>
#include <QFont>
#include <QFontMetrics>
#include <QString>

class FigureWidths {
public:
    explicit FigureWidths(const QFont &font);
    // text's width as QFontMetrics::horizontalAdvance gives it.
    int advance(const QString &text) const;
    // The same for a text of bytes, each read as Latin-1 (a cell as the list holds it).
    int advance(QByteArrayView text) const;

    // Digits, signs, separators, the units and "…": every character a fitted figure has.
    static const int CHARACTER_COUNT = 19;

private:
    static int index_of(QChar c);

    QFontMetrics metrics;
    // The table holds when no pair of its characters is kerned or shaped
    // together; else every text is measured by metrics.
    bool exact = false;
    qreal widths[CHARACTER_COUNT] = {};
    // Each byte's place in widths, -1 for none: a column's pass reads every row.
    signed char byte_index[128] = {};
};

#endif
