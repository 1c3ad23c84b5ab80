// The one reading of a figure cell as the list writes it ("-123", "123.45",
// "-0.00"), for the filter, the compact form and the picture. The sort keeps
// its own atof reading of the same texts.
#ifndef ZELM_GRID_CELL_FIGURE_H
#define ZELM_GRID_CELL_FIGURE_H

#include "platform/window/list_view_api.h"

// A figure as decimal digits: value = 0.digits × 10^integer_digits, without
// leading or trailing zeros, so length counts its significant digits.
struct CellFigure {
    bool negative;       // below zero (-0.00 is not)
    bool minus;          // written with a minus, a zero too
    int length;
    int integer_digits;
    char digits[LIST_TEXT_SIZE];
};

// Reads a plain figure: an optional minus, digits, an optional point and
// digits; false for anything else (empty, "2007/3", "1e5", " 12", "+1").
bool read_cell_figure(const char *cell, CellFigure *figure);

// The number atof reads from cell: the same double, read from the digits
// for a plain figure (a correctly rounded product or quotient of exact ones).
double cell_figure_value(const char *cell);

#endif
