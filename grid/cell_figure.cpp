// The one reading of a figure cell as the list writes it.
#include <cstdlib>
#include <cstring>

#include "grid/cell_figure.h"

bool read_cell_figure(const char *cell, CellFigure *figure)
{
    memset(figure, 0, sizeof *figure);
    const char *p = cell;
    if (*p == '-') figure->minus = true, p++;
    bool point = false;
    int seen = 0;
    for (; *p; p++) {
        if (*p == '.' && !point) {
            point = true;
            continue;
        }
        if (*p < '0' || *p > '9' || figure->length >= LIST_TEXT_SIZE - 1) return false;
        seen++;
        if (*p == '0' && figure->length == 0) {  // a leading zero, before or after the point
            // Each zero between the point and the first significant digit lowers the power: "0.05"
            // becomes digits "5" with integer_digits -1, that is 0.5 × 10^-1.
            if (point) figure->integer_digits--;
            continue;
        }
        figure->digits[figure->length++] = *p;
        if (!point) figure->integer_digits++;
    }
    // An empty text, "-" and "." get here without a digit.
    if (!seen) return false;
    while (figure->length > 0 && figure->digits[figure->length - 1] == '0') figure->length--;
    // "0.00" has counted down to -2 by here; a zero of any writing ends with 0.
    if (figure->length == 0) figure->integer_digits = 0;
    figure->negative = figure->minus && figure->length > 0;
    return true;
}

// Powers of ten a double holds exactly.
static const double POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
const int EXACT_POWER = 22;
// Significant digits whose integer a double holds exactly.
const int EXACT_DIGITS = 15;

double cell_figure_value(const char *cell)
{
    CellFigure figure;
    if (!read_cell_figure(cell, &figure) || figure.length > EXACT_DIGITS) return atof(cell);
    // negative is false for a zero, so the sign of "-0.00" has to come from minus.
    if (figure.length == 0) return figure.minus ? -0.0 : 0.0;
    unsigned long long mantissa = 0;
    for (int i = 0; i < figure.length; i++) mantissa = mantissa * 10 + static_cast<unsigned>(figure.digits[i] - '0');
    // "123.45" has 5 digits, 3 before the point: exponent -2, 12345 / 100. "1200" keeps only "12":
    // exponent 2, 12 × 100.
    int exponent = figure.integer_digits - figure.length;
    if (exponent > EXACT_POWER || -exponent > EXACT_POWER) return atof(cell);
    // Both operands are exact, so the single operation rounds once; multiplying by a negative
    // power of ten, itself inexact, could round twice.
    double value = exponent >= 0 ? static_cast<double>(mantissa) * POWERS_OF_TEN[exponent]
                                 : static_cast<double>(mantissa) / POWERS_OF_TEN[-exponent];
    return figure.negative ? -value : value;
}
