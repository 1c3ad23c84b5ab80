// Amount cells in few characters: the Japanese compact form (7004億) where the whole text does not fit, and 百万円.
#ifndef ZELM_GRID_COMPACT_FIGURE_H
#define ZELM_GRID_COMPACT_FIGURE_H

#include <QString>
#include <QStringView>

class FigureWidths;

// An amount cell (yen, as "%.0f" writes it: "700428000000", "-21800000000")
// rounded to digits significant digits, half away from zero, and written with
// the unit 万, 億, 兆 or 京 that leaves one to four digits before the point:
// 7004.28億, 3.01兆, -218億; 9999.5万 at four digits is 1.000億. Fewer digits
// than the part before the point give that part (7004億). Empty when the
// cell is no amount or has no such form (below 1万, where the whole text is short).
QString compact_amount(QStringView cell, int digits);

// The amount in a unit (0 万, 1 億, 2 兆, 3 京) with decimals decimals (0 to
// 2), rounded a half away from zero: 700428000000 in 億 with 2 is 7004.28億,
// 7000000 in 億 with 2 is 0.07億, -29000000 in 万 with 0 is -2900万; what
// rounds to zero is 0, without unit or sign. Empty when the cell is no amount.
QString amount_in_unit(QStringView cell, int unit, int decimals);

// What to draw for an amount cell in width pixels: the whole text when it
// fits; else the compact form with the most digits that fits, from two
// decimals down to three significant digits (and no more digits than the
// amount has: 218億, not 218.00億; a zero of any writing is 0); else the
// shortest of them cut to what fits and marked with "…", so it never reads as
// another number ("…" alone when nothing more fits).
QString fit_amount(QStringView cell, int width, const FigureWidths &widths);

// What to draw for an amount cell in the 百万円 mode: millions_text when it
// fits, else as fit_amount (a compact form carries its own unit, so 1.15兆
// reads right under a 百万円 title).
QString fit_millions(QStringView cell, int width, const FigureWidths &widths);

// The amount in millions of yen, rounded to the nearest million (a half away
// from zero), with thousands separators: 1148811000000 is 1,148,811,
// -21800000000 is -21,800; anything under half a million either way is 0,
// never -0. A cell that is no amount (empty among them) comes back as it is.
QString millions_text(QStringView cell);

#endif
