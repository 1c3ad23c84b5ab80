// The widths of figure texts from a table of the font's advances: fitting a
// figure measures several forms of it, and the shaper measured each afresh.
#include <QFontMetricsF>

#include "grid/figure_widths.h"
#include "grid/unit_words.h"

// The signs and digits, the units as the compact form writes them, and "…".
static constexpr char16_t SIGNS[] = u"0123456789.-,/";
constexpr int SIGN_COUNT = sizeof SIGNS / sizeof SIGNS[0] - 1;
static_assert(SIGN_COUNT + LARGE_UNIT_COUNT + 1 == FigureWidths::CHARACTER_COUNT, "one width each");

static char16_t character(int i)
{
    if (i < SIGN_COUNT) return SIGNS[i];
    if (i < SIGN_COUNT + LARGE_UNIT_COUNT) return LARGE_UNITS[i - SIGN_COUNT].word;
    return u'\u2026';
}

int FigureWidths::index_of(QChar c)
{
    for (int i = 0; i < CHARACTER_COUNT; i++)
        if (character(i) == c.unicode()) return i;
    return -1;
}

FigureWidths::FigureWidths(const QFont &font) : metrics(font)
{
    QFontMetricsF exact_metrics(font);
    for (int i = 0; i < CHARACTER_COUNT; i++) widths[i] = exact_metrics.horizontalAdvance(QChar(character(i)));
    for (int b = 0; b < 128; b++) byte_index[b] = static_cast<signed char>(index_of(QChar(b)));
    // Advances are in 64ths of a pixel, so their sums are exact: a pair that
    // measures other than its two advances is kerned.
    exact = true;
    for (int a = 0; a < CHARACTER_COUNT && exact; a++)
        for (int b = 0; b < CHARACTER_COUNT && exact; b++) {
            QString pair = QString(QChar(character(a))) + QChar(character(b));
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

int FigureWidths::advance(QByteArrayView text) const
{
    qreal width = 0;
    for (char byte : text) {
        unsigned char b = static_cast<unsigned char>(byte);
        int i = exact && b < 128 ? byte_index[b] : -1;
        if (i < 0) return metrics.horizontalAdvance(QString::fromLatin1(text));
        width += widths[i];
    }
    return qRound(width);
}
