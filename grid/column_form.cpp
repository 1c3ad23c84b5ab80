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

// The integer digits of a figure text ("-12345.6" has 5), -1 when it is no plain figure.
static int integer_digits(const QString &text, bool *negative)
{
    qsizetype at = 0;
    *negative = !text.isEmpty() && text[0] == u'-';
    if (*negative) at++;
    int digits = 0;
    bool leading = true;
    for (; at < text.size() && text[at] != u'.'; at++) {
        if (text[at] < u'0' || text[at] > u'9') return -1;
        if (leading && text[at] == u'0') continue;
        leading = false;
        digits++;
    }
    for (qsizetype k = at + (at < text.size() ? 1 : 0); k < text.size(); k++)
        if (text[k] < u'0' || text[k] > u'9') return -1;
    return at == (*negative ? 1 : 0) ? -1 : digits;
}

// Decimals the figure needs in a unit of exponent (0 to 2): 7004280000 in 億 needs 2, 700000000 none.
static int decimals_needed(const QString &text, int exponent)
{
    QString point = text.section(u'.', 0, 0);
    int trailing_zeros = 0;
    for (qsizetype k = point.size() - 1; k >= 0 && point[k] == u'0'; k--) trailing_zeros++;
    QString fraction = text.section(u'.', 1);
    for (QChar c : fraction)
        if (c >= u'1' && c <= u'9') return MOST_FORM_DECIMALS;
    return std::clamp(exponent - trailing_zeros, 0, MOST_FORM_DECIMALS);
}

// The figure's text drawn with every digit the widest one: the most room any figure of as many digits takes.
static QString widest_sample(const QString &in_unit, const QString &digit)
{
    QString sample;
    for (QChar c : in_unit) sample += c >= u'0' && c <= u'9' ? digit : QString(c);
    return sample;
}

ColumnForm column_form(const ColumnCells &cells, int row_count, int room, const FigureWidths &widths, bool millions)
{
    int widest_whole = 0;
    // The figures of the most digits, above and below zero: the widest in any unit is one of them.
    int most_digits[2] = {-1, -1};
    QString largest[2];
    int need[LARGE_UNIT_COUNT] = {};
    for (int row = 0; row < row_count; row++) {
        QString text = cells(row);
        if (text.isEmpty()) continue;
        bool negative = false;
        int digits = integer_digits(text, &negative);
        QString whole = millions && digits >= 0 ? millions_text(text) : text;
        widest_whole = std::max(widest_whole, widths.advance(whole));
        if (digits < 0) continue;
        int sign = negative ? 1 : 0;
        if (digits > most_digits[sign] || (digits == most_digits[sign] && text > largest[sign]))
            most_digits[sign] = digits, largest[sign] = text;
        for (int unit = 0; unit < LARGE_UNIT_COUNT; unit++)
            need[unit] = std::max(need[unit], decimals_needed(text, LARGE_UNITS[unit].exponent));
    }
    ColumnForm form;
    if (widest_whole <= room || (most_digits[0] < 0 && most_digits[1] < 0)) return form;
    QString digit = QStringLiteral("0");
    for (char16_t c = u'1'; c <= u'9'; c++)
        if (widths.advance(QString(QChar(c))) > widths.advance(digit)) digit = QString(QChar(c));
    for (int unit = 0; unit < LARGE_UNIT_COUNT; unit++) {
        for (int decimals = need[unit]; decimals >= 0; decimals--) {
            int widest = 0, digits = 0;
            for (int sign = 0; sign < 2; sign++) {
                if (most_digits[sign] < 0) continue;
                QString in_unit = amount_in_unit(largest[sign], unit, decimals);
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
