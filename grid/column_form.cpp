// One form for every figure of a column.
#include <algorithm>

#include "grid/column_form.h"
#include "grid/compact_figure.h"
#include "grid/figure_widths.h"
#include "grid/unit_words.h"

const int MOST_FORM_DECIMALS = 2;
const int LEAST_FORM_DIGITS = 3;  // as any compact figure: fewer would stand for too wide a range

// Significant digits of a figure in a unit ("0.07億" has 1, "-218億" 3).
static int significant_digits(const QString &text)
{
    int digits = 0;
    bool leading = true;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') continue;
        if (leading && c == u'0') continue;
        leading = false;
        digits++;
    }
    return digits;
}

static bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The integer digits of a figure text ("-12345.6" has 5), -1 when it is no plain figure.
static int integer_digits(QByteArrayView text, bool *negative)
{
    qsizetype at = 0;
    *negative = !text.isEmpty() && text[0] == '-';
    if (*negative) at++;
    int digits = 0;
    bool leading = true;
    for (; at < text.size() && text[at] != '.'; at++) {
        if (!is_digit(text[at])) return -1;
        if (leading && text[at] == '0') continue;
        leading = false;
        digits++;
    }
    for (qsizetype k = at + (at < text.size() ? 1 : 0); k < text.size(); k++)
        if (!is_digit(text[k])) return -1;
    return at == (*negative ? 1 : 0) ? -1 : digits;
}

// The decimals a plain figure needs in each unit (0 to 2): 7004280000 in 億 needs 2, 700000000 none.
static void decimals_needed(QByteArrayView text, int need[LARGE_UNIT_COUNT])
{
    qsizetype point = text.indexOf('.');
    if (point < 0) point = text.size();
    int trailing_zeros = 0;
    for (qsizetype k = point - 1; k >= 0 && text[k] == '0'; k--) trailing_zeros++;
    bool fraction = false;
    for (qsizetype k = point + 1; k < text.size(); k++) fraction = fraction || (text[k] >= '1' && text[k] <= '9');
    for (int unit = 0; unit < LARGE_UNIT_COUNT; unit++) {
        int decimals = fraction ? MOST_FORM_DECIMALS
                                : std::clamp(LARGE_UNITS[unit].exponent - trailing_zeros, 0, MOST_FORM_DECIMALS);
        need[unit] = std::max(need[unit], decimals);
    }
}

// The figure's text drawn with every digit the widest one: the most room any figure of as many digits takes.
static QString widest_sample(const QString &in_unit, const QString &digit)
{
    QString sample;
    for (QChar c : in_unit) sample += c >= u'0' && c <= u'9' ? digit : QString(c);
    return sample;
}

ColumnFigures column_figures(const ColumnCells &cells, const FigureWidths &widths, bool millions)
{
    ColumnFigures figures;
    QByteArray largest[2];
    // The texts lie apart, one row's after another's: asked for a few rows
    // ahead, they are in the cache when their turn comes.
    const qsizetype AHEAD = 16;
    for (qsizetype row = 0; row < cells.size(); row++) {
        if (row + AHEAD < cells.size()) __builtin_prefetch(cells[row + AHEAD].constData());
        const QByteArray &text = cells[row];
        if (text.isEmpty()) continue;
        bool negative = false;
        int digits = integer_digits(text, &negative);
        int whole = millions && digits >= 0 ? widths.advance(millions_text(QString::fromLatin1(text)))
                                            : widths.advance(QByteArrayView(text));
        figures.widest_whole = std::max(figures.widest_whole, whole);
        if (digits < 0) continue;
        int sign = negative ? 1 : 0;
        if (digits > figures.most_digits[sign] || (digits == figures.most_digits[sign] && text > largest[sign]))
            figures.most_digits[sign] = digits, largest[sign] = text;
        decimals_needed(text, figures.need);
    }
    for (int sign = 0; sign < 2; sign++) figures.largest[sign] = QString::fromLatin1(largest[sign]);
    return figures;
}

ColumnForm column_form(const ColumnFigures &figures, int room, const FigureWidths &widths)
{
    ColumnForm form;
    if (figures.widest_whole <= room || (figures.most_digits[0] < 0 && figures.most_digits[1] < 0)) return form;
    QString digit = QStringLiteral("0");
    for (char16_t c = u'1'; c <= u'9'; c++)
        if (widths.advance(QString(QChar(c))) > widths.advance(digit)) digit = QString(QChar(c));
    for (int unit = 0; unit < LARGE_UNIT_COUNT; unit++) {
        for (int decimals = figures.need[unit]; decimals >= 0; decimals--) {
            int widest = 0, digits = 0;
            for (int sign = 0; sign < 2; sign++) {
                if (figures.most_digits[sign] < 0) continue;
                QString in_unit = amount_in_unit(figures.largest[sign], unit, decimals);
                widest = std::max(widest, widths.advance(widest_sample(in_unit, digit)));
                digits = std::max(digits, significant_digits(in_unit));
            }
            // A larger unit only leaves fewer digits: past three, each figure is cut on its own.
            if (digits < LEAST_FORM_DIGITS) return form;
            if (widest <= room) return ColumnForm{true, unit, decimals};
        }
    }
    return form;
}

QString figure_in_form(QStringView cell, const ColumnForm &form)
{
    return form.in_unit ? amount_in_unit(cell, form.unit, form.decimals) : QString();
}
