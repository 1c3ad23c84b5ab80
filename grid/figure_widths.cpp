// The widths of figure texts from a table of the font's advances: fitting a
// figure measures several forms of it, and the shaper measured each afresh.
#include <QFontMetricsF>

#include "grid/figure_widths.h"

static const char16_t CHARACTERS[] = u"0123456789.-,/\u4E07\u5104\u5146\u4EAC\u2026";
static_assert(sizeof CHARACTERS / sizeof CHARACTERS[0] == FigureWidths::CHARACTER_COUNT + 1, "one width each");

int FigureWidths::index_of(QChar c)
{
    for (int i = 0; i < CHARACTER_COUNT; i++)
        if (CHARACTERS[i] == c.unicode()) return i;
    return -1;
}

FigureWidths::FigureWidths(const QFont &font) : metrics(font)
{
    QFontMetricsF exact_metrics(font);
    for (int i = 0; i < CHARACTER_COUNT; i++) widths[i] = exact_metrics.horizontalAdvance(QChar(CHARACTERS[i]));
    // Advances are in 64ths of a pixel, so their sums are exact: a pair that
    // measures other than its two advances is kerned.
    exact = true;
    for (int a = 0; a < CHARACTER_COUNT && exact; a++)
        for (int b = 0; b < CHARACTER_COUNT && exact; b++) {
            QString pair = QString(QChar(CHARACTERS[a])) + QChar(CHARACTERS[b]);
            exact = exact_metrics.horizontalAdvance(pair) == widths[a] + widths[b];
        }
}

int FigureWidths::advance(const QString &text) const
{
    if (!exact) return metrics.horizontalAdvance(text);
    qreal width = 0;
    for (QChar c : text) {
        int i = index_of(c);
        if (i < 0) return metrics.horizontalAdvance(text);
        width += widths[i];
    }
    return qRound(width);
}
