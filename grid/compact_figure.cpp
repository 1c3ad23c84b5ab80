// Amount cells in few characters: the Japanese compact form (7004億) where the whole text does not fit, and 百万円.
#include "grid/compact_figure.h"
#include "grid/figure_widths.h"

// A cell is at most 63 bytes; a longer text is no amount of ours.
const int AMOUNT_DIGITS = 64;
// Units by powers of ten thousand: 万, 億, 兆, 京; larger amounts count in 京.
static const char16_t UNITS[] = {u'\u4E07', u'\u5104', u'\u5146', u'\u4EAC'};
const int UNIT_COUNT = sizeof UNITS / sizeof UNITS[0];
const int MOST_DECIMALS = 2;  // as the per-share figures
const int LEAST_DIGITS = 3;
const QChar ELLIPSIS = u'\u2026';

// An amount as decimal digits: value = 0.digits × 10^integer_digits, with no
// leading or trailing zeros, so length counts its significant digits.
struct Amount {
    bool negative;
    int length;
    int integer_digits;
    char digits[AMOUNT_DIGITS + 1];
};

// Reads "-123", "123.45", "-0.00"; false for anything else (empty, "2007/3", "1e5").
static bool read_amount(QStringView cell, Amount *amount)
{
    *amount = Amount{};
    qsizetype at = 0;
    if (at < cell.size() && cell[at] == u'-') amount->negative = true, at++;
    bool point = false;
    int seen = 0;
    for (; at < cell.size(); at++) {
        QChar c = cell[at];
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9' || amount->length >= AMOUNT_DIGITS) return false;
        seen++;
        if (c == u'0' && amount->length == 0) {  // a leading zero, before or after the point
            if (point) amount->integer_digits--;
            continue;
        }
        amount->digits[amount->length++] = static_cast<char>(c.unicode());
        if (!point) amount->integer_digits++;
    }
    if (!seen) return false;
    while (amount->length > 0 && amount->digits[amount->length - 1] == '0') amount->length--;
    if (amount->length == 0) amount->negative = false, amount->integer_digits = 0;  // -0.00 is 0
    return true;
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
    return unit < UNIT_COUNT ? unit : UNIT_COUNT - 1;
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
    return text + QChar(UNITS[unit]);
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
