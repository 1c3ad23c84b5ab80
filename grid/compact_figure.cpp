// Amount cells in few characters: the Japanese compact form (7004億) where the whole text does not fit, and 百万円.
#include "grid/cell_figure.h"
#include "grid/compact_figure.h"
#include "grid/figure_widths.h"
#include "grid/unit_words.h"

const int MOST_DECIMALS = 2;  // as the per-share figures
const int LEAST_DIGITS = 3;
const QChar ELLIPSIS = u'\u2026';

typedef CellFigure Amount;

// The cell's figure; false for anything else. Cells are ASCII figures, so their
// Latin-1 bytes are the list's own.
static bool read_amount(QStringView cell, Amount *amount)
{
    char bytes[LIST_TEXT_SIZE];
    if (cell.size() >= LIST_TEXT_SIZE) return false;
    for (qsizetype k = 0; k < cell.size(); k++) {
        char16_t c = cell[k].unicode();
        if (c >= 0x80) return false;
        bytes[k] = static_cast<char>(c);
    }
    bytes[cell.size()] = '\0';
    return read_cell_figure(bytes, amount);
}

// Rounds to the first keep digits, a half away from zero; a carry past the first
// digit (9995 to 1000) adds an integer digit.
static void round_amount(Amount *amount, int keep)
{
    if (keep >= amount->length) return;
    bool up = keep >= 0 && amount->digits[keep] >= '5';
    if (keep < 0) keep = 0;
    amount->length = keep;
    int i = keep - 1;
    for (; up && i >= 0 && amount->digits[i] == '9'; i--) amount->digits[i] = '0';
    if (up && i >= 0) amount->digits[i]++;
    if (up && i < 0) {
        if (keep > 0) amount->digits[0] = '1';
        else amount->digits[amount->length++] = '1';
        amount->integer_digits++;
    }
    while (amount->length > 0 && amount->digits[amount->length - 1] == '0') amount->length--;
    if (amount->length == 0) amount->negative = false, amount->integer_digits = 0;
}

static char digit_at(const Amount *amount, int i)
{
    return i < amount->length ? amount->digits[i] : '0';
}

// The unit of an amount of integer_digits (at least five): 0 for 万, up to 京.
static int unit_of(int integer_digits)
{
    int unit = (integer_digits - 1) / 4 - 1;
    return unit < LARGE_UNIT_COUNT ? unit : LARGE_UNIT_COUNT - 1;
}

QString compact_amount(QStringView cell, int digits)
{
    Amount amount;
    if (!read_amount(cell, &amount) || amount.integer_digits < 5) return QString();
    int before_point = amount.integer_digits - 4 * (unit_of(amount.integer_digits) + 1);
    round_amount(&amount, digits > before_point ? digits : before_point);
    int unit = unit_of(amount.integer_digits);
    before_point = amount.integer_digits - 4 * (unit + 1);
    int decimals = digits > before_point ? digits - before_point : 0;
    QString text;
    if (amount.negative) text += u'-';
    for (int i = 0; i < before_point; i++) text += QChar(digit_at(&amount, i));
    if (decimals) text += u'.';
    for (int i = 0; i < decimals; i++) text += QChar(digit_at(&amount, before_point + i));
    return text + QChar(LARGE_UNITS[unit].word);
}

QString amount_in_unit(QStringView cell, int unit, int decimals)
{
    Amount amount;
    if (!read_amount(cell, &amount) || unit < 0 || unit >= LARGE_UNIT_COUNT) return QString();
    int exponent = LARGE_UNITS[unit].exponent;
    round_amount(&amount, amount.integer_digits - exponent + decimals);
    if (amount.length == 0) return QStringLiteral("0");
    int before_point = amount.integer_digits - exponent;
    QString text;
    if (amount.negative) text += u'-';
    if (before_point <= 0) text += u'0';
    for (int i = 0; i < before_point; i++) text += QChar(digit_at(&amount, i));
    if (decimals > 0) text += u'.';
    for (int j = 1; j <= decimals; j++) {
        int at = before_point + j - 1;  // the digit of 10^(exponent − j)
        text += at < 0 ? u'0' : QChar(digit_at(&amount, at));
    }
    return text + QChar(LARGE_UNITS[unit].word);
}

// The longest beginning of text that fits with "…" after it; a point or a
// sign alone does not end it.
static QString cut_to_width(const QString &text, int width, const FigureWidths &widths)
{
    for (qsizetype keep = text.size() - 1; keep > 0; keep--) {
        QString cut = text.left(keep);
        while (!cut.isEmpty() && cut.back() == u'.') cut.chop(1);
        if (cut.isEmpty() || cut == QStringLiteral("-")) continue;
        cut += ELLIPSIS;
        if (widths.advance(cut) <= width) return cut;
    }
    return QString(ELLIPSIS);
}

// The compact forms of amount from the most digits down, then a cut of the shortest.
static QString fit_compact(QStringView cell, const QString &whole, int width, const FigureWidths &widths)
{
    Amount amount;
    if (!read_amount(cell, &amount)) return cut_to_width(whole, width, widths);
    if (amount.length == 0) return widths.advance(QStringLiteral("0")) <= width
                                   ? QStringLiteral("0") : QString(ELLIPSIS);
    QString shortest = whole;
    if (amount.integer_digits >= 5) {
        int before_point = amount.integer_digits - 4 * (unit_of(amount.integer_digits) + 1);
        // Fewer digits than before_point give its integer form; a carry (9999.5万
        // to 1.00億) can still make them count.
        int most = before_point + MOST_DECIMALS;
        int exact = amount.length > LEAST_DIGITS ? amount.length : LEAST_DIGITS;  // digits past these are zeros
        if (most > exact) most = exact;
        for (int digits = most; digits >= LEAST_DIGITS; digits--) {
            shortest = compact_amount(cell, digits);
            if (widths.advance(shortest) <= width) return shortest;
        }
    }
    return cut_to_width(shortest, width, widths);
}

QString fit_amount(QStringView cell, int width, const FigureWidths &widths)
{
    QString whole = cell.toString();
    if (widths.advance(whole) <= width) return whole;
    return fit_compact(cell, whole, width, widths);
}

QString fit_millions(QStringView cell, int width, const FigureWidths &widths)
{
    QString millions = millions_text(cell);
    if (widths.advance(millions) <= width) return millions;
    return fit_compact(cell, millions, width, widths);
}

QString millions_text(QStringView cell)
{
    Amount amount;
    if (!read_amount(cell, &amount)) return cell.toString();
    round_amount(&amount, amount.integer_digits - 6);
    int integer_digits = amount.integer_digits - 6;
    if (amount.length == 0 || integer_digits <= 0) return QStringLiteral("0");
    QString text;
    if (amount.negative) text += u'-';
    for (int i = 0; i < integer_digits; i++) {
        if (i > 0 && (integer_digits - i) % 3 == 0) text += u',';
        text += QChar(digit_at(&amount, i));
    }
    return text;
}
