// One form for every figure of a column: where some figure of it does not fit
// its column whole, every figure is drawn in the same unit (万, 億, 兆), the
// smallest that lets the widest fit, so reading down the column never means
// reading the units row by row.
#ifndef ZELM_GRID_COLUMN_FORM_H
#define ZELM_GRID_COLUMN_FORM_H

#include <QByteArrayList>
#include <QString>

#include "grid/unit_words.h"

class FigureWidths;

struct ColumnForm {
    bool in_unit = false;  // false: each figure as it is (in millions in that mode): all of them fit
    int unit = 0;          // 0 万, 1 億, 2 兆, 3 京
    int decimals = 0;      // 0 to 2, no more than some figure needs
};

// A column's cell texts, as the list holds them.
using ColumnCells = QByteArrayList;

// What decides a column's form whatever its room, read once over every row:
// a column drawn at another width needs no second pass.
struct ColumnFigures {
    int widest_whole = 0;  // the widest cell drawn whole (in millions, when millions), in pixels
    // The figures of the most digits, above and below zero: the widest in any unit is one of them.
    int most_digits[2] = {-1, -1};
    QString largest[2];
    int need[LARGE_UNIT_COUNT] = {};  // the decimals some figure needs in each unit
};

ColumnFigures column_figures(const ColumnCells &cells, const FigureWidths &widths, bool millions);

// The form of a column of such figures drawn in room pixels: as they are
// when the widest of them (or of their millions of yen, when millions) fits;
// else the smallest unit in which the widest figure fits (counted in the
// font's widest digit, so no figure of the column is cut), with as many
// decimals, up to two, as fit and as some figure needs. A column whose widest
// figure fits in no unit with three significant digits keeps the figures as
// they are (each in its own compact form, or cut).
ColumnForm column_form(const ColumnFigures &figures, int room, const FigureWidths &widths);

// A figure drawn in form; "" for no figure of the form (a cell that is not one is drawn as it is).
QString figure_in_form(QStringView cell, const ColumnForm &form);

#endif
