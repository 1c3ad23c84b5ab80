// One filter field's typed text read once into a screen condition, and the test of a cell against it.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <QByteArray>

#include "grid/cell_figure.h"
#include "grid/measures.h"
#include "grid/screen_condition.h"
#include "grid/text_fold.h"
#include "grid/unit_words.h"
#include "platform/window/qt_text.h"

// ---- Reading the field --------------------------------------------------

static bool is_alternative_bar(QChar c)
{
    return c == u'|' || c == u'\uFF5C';  // ｜ as an input method gives it
}

// What a Japanese keyboard gives for a minus and a range: NFKC makes － and ｰ
// into - and ー and ～ into ~, but leaves the mathematical minus, the long
// vowel mark and the wave dash as they are. 10〜20 is the range 10..20.
static QString plain_signs(const QString &text)
{
    QString plain;
    plain.reserve(text.size() + 2);
    for (QChar c : text) {
        if (c == u'\u2212' || c == u'\u30FC') plain += u'-';
        else if (c == u'~' || c == u'\u301C') plain += QStringLiteral("..");
        else plain += c;
    }
    return plain;
}

static bool is_operator_char(QChar c)
{
    return c == u'<' || c == u'>' || c == u'=' || c == u'!' || c == u'\u2260' || c == u'\u2264' ||
           c == u'\u2265' || c == u'\u2266' || c == u'\u2267';
}

// The comparison text starts with, and how many characters it takes; *bare is
// set for no operator at all, *fault for a run of operator characters we do
// not know (=>, >>, ==).
static ScreenOp read_operator(QStringView text, int *length, bool *bare, bool *fault)
{
    struct Spelling {
        const char16_t *text;
        ScreenOp op;
    };
    static const Spelling SPELLINGS[] = {
        {u">=", SCREEN_AT_LEAST}, {u"<=", SCREEN_AT_MOST}, {u"<>", SCREEN_NOT_IN},
        {u"!=", SCREEN_NOT_IN},   {u"\u2267", SCREEN_AT_LEAST}, {u"\u2265", SCREEN_AT_LEAST},
        {u"\u2266", SCREEN_AT_MOST}, {u"\u2264", SCREEN_AT_MOST}, {u"\u2260", SCREEN_NOT_IN},
        {u">", SCREEN_GREATER},   {u"<", SCREEN_LESS},      {u"=", SCREEN_IN},
    };
    *bare = false;
    *fault = false;
    for (const Spelling &s : SPELLINGS) {
        QStringView spelling(s.text);
        if (!text.startsWith(spelling)) continue;
        *length = static_cast<int>(spelling.size());
        QStringView rest = text.mid(*length).trimmed();
        *fault = !rest.isEmpty() && is_operator_char(rest[0]);
        return s.op;
    }
    *length = 0;
    *bare = true;
    return SCREEN_IN;
}

static const char16_t *operator_shown(ScreenOp op, bool bare)
{
    switch (op) {
    case SCREEN_IN: return bare ? u"" : u"=";
    case SCREEN_NOT_IN: return u"<>";
    case SCREEN_LESS: return u"<";
    case SCREEN_AT_MOST: return u"<=";
    case SCREEN_GREATER: return u">";
    case SCREEN_AT_LEAST: return u">=";
    default: return u"";
    }
}

// The power of ten of the unit word at unit[*at] in table, 0 (and *at
// unmoved) when there is none.
static int unit_word(QStringView unit, int *at, const UnitWord *table, int count)
{
    if (*at >= unit.size()) return 0;
    for (int k = 0; k < count; k++)
        if (unit[*at] == table[k].word) return ++*at, table[k].exponent;
    return 0;
}

// Powers of ten of the units a figure may carry: 十, 百, 千 alone or before 万, 億, 兆, 京; 円 after.
static int unit_exponent(QStringView unit, bool *ok)
{
    int at = 0;
    int exponent = unit_word(unit, &at, SMALL_UNITS, SMALL_UNIT_COUNT);
    exponent += unit_word(unit, &at, LARGE_UNITS, LARGE_UNIT_COUNT);
    if (at < unit.size() && unit[at] == YEN_WORD) at++;
    *ok = at == unit.size();
    return exponent;
}

// The integer digits of a figure, thousands separators allowed where they
// belong (1,000,000 but not 1,0 or 10,00), appended to digits.
static bool read_integer_digits(QStringView text, QByteArray *digits)
{
    int group = -1;  // digits since the last comma; -1 before the first comma
    int leading = 0;
    for (QChar c : text) {
        if (c == u',') {
            if ((group < 0 && (leading == 0 || leading > 3)) || (group >= 0 && group != 3)) return false;
            group = 0;
            continue;
        }
        if (c < u'0' || c > u'9') return false;
        digits->append(static_cast<char>(c.unicode()));
        if (group < 0) leading++;
        else group++;
    }
    return group < 0 || group == 3;
}

// A figure: sign, digits with an optional fraction, an optional unit. The
// value goes through strtod as digits and a power of ten, so it is the double
// nearest the figure (as atof reads a cell) and the locale's point is not asked.
static bool read_figure(QStringView text, double *value)
{
    int at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) negative = text[at++] == u'-';
    int end = at;
    while (end < text.size() && ((text[end] >= u'0' && text[end] <= u'9') || text[end] == u',' || text[end] == u'.'))
        end++;
    QStringView number = text.mid(at, end - at);
    bool unit_ok;
    int exponent = unit_exponent(text.mid(end), &unit_ok);
    if (!unit_ok) return false;
    qsizetype point = number.indexOf(u'.');
    QStringView integer = point < 0 ? number : number.left(point);
    QStringView fraction = point < 0 ? QStringView() : number.mid(point + 1);
    QByteArray digits(negative ? "-" : "");
    if (!read_integer_digits(integer, &digits)) return false;
    for (QChar c : fraction) {
        if (c < u'0' || c > u'9') return false;
        digits.append(static_cast<char>(c.unicode()));
    }
    if (digits.size() == (negative ? 1 : 0)) return false;
    exponent -= static_cast<int>(fraction.size());
    digits.append('e');
    digits.append(QByteArray::number(exponent));
    *value = strtod(digits.constData(), nullptr);
    return true;
}

static bool is_leap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

static int days_in_month(int year, int month)
{
    static const int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap(year) ? 29 : DAYS[month - 1];
}

// Days since 1970-01-01 of a day of the proleptic Gregorian calendar.
static double day_number(int year, int month, int day)
{
    int y = month <= 2 ? year - 1 : year;
    int era = y / 400;
    int year_of_era = y - era * 400;
    int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097.0 + day_of_era - 719468;
}

static double month_number(int year, int month)
{
    return year * 12.0 + (month - 1);
}

// Up to max_digits decimal digits at text[*at]; -1 when there is none.
static int read_digits(QStringView text, int *at, int max_digits, int *count)
{
    int value = 0;
    *count = 0;
    while (*at < text.size() && text[*at] >= u'0' && text[*at] <= u'9' && *count < max_digits) {
        value = value * 10 + (text[*at].unicode() - u'0');
        ++*at, ++*count;
    }
    return *count ? value : -1;
}

// What a typed date names: how much (1 a year, 2 a month, 3 a day), and
// whether its year is any year ("3月", "*/3").
struct TypedDate {
    int named;
    bool any_year;
    int year, month, day;
};

const char16_t YEAR_MARK = u'\u5E74', MONTH_MARK = u'\u6708', DAY_MARK = u'\u65E5';  // 年 月 日
// Any year's February has its 29th.
const int ANY_LEAP_YEAR = 2000;

static bool at_char(QStringView text, int at, char16_t c)
{
    return at < text.size() && text[at] == c;
}

// The words a measure's cell may hold instead of a figure, as MeasureState numbers them.
const int FIRST_WORD = MEASURE_TURNED_PROFIT;
const int LAST_WORD = MEASURE_LOSS_CONTINUED;

// Which word the typed text is (MEASURE_TURNED_PROFIT...), 0 for none.
static int typed_word(QStringView text)
{
    static const QString words[] = {
        unicode_text(measure_word(MEASURE_TURNED_PROFIT)),
        unicode_text(measure_word(MEASURE_TURNED_LOSS)),
        unicode_text(measure_word(MEASURE_LOSS_CONTINUED)),
    };
    for (int word = FIRST_WORD; word <= LAST_WORD; word++)
        if (text == words[word - FIRST_WORD]) return word;
    return 0;
}

// Which word a measure's cell holds, 0 for a figure or nothing.
static int cell_word(const char *cell)
{
    if ((*cell >= '0' && *cell <= '9') || *cell == '-') return 0;
    for (int word = FIRST_WORD; word <= LAST_WORD; word++)
        if (strcmp(cell, measure_word(static_cast<MeasureState>(word))) == 0) return word;
    return 0;
}

// The month at text[*at], 1 to 12 in one or two digits, and the 月 after it.
static ScreenFault read_typed_month(QStringView text, int *at, TypedDate *date, bool *marked)
{
    int count;
    date->month = read_digits(text, at, 3, &count);
    if (count == 0 || count > 2 || date->month < 1 || date->month > 12) return SCREEN_FAULT_MONTH;
    *marked = at_char(text, *at, MONTH_MARK);
    if (*marked) ++*at;
    date->named = 2;
    return SCREEN_FAULT_NONE;
}

// The year at the start of text: four digits or "*", and its "/" or 年.
static ScreenFault read_typed_year(QStringView text, int *at, TypedDate *date)
{
    if (at_char(text, 0, u'*')) {
        date->any_year = true;
        date->year = ANY_LEAP_YEAR;
        *at = 1;
        if (*at == text.size()) return SCREEN_FAULT_MONTH;  // "*": which month?
        if (!at_char(text, *at, u'/') && !at_char(text, *at, YEAR_MARK)) return SCREEN_FAULT_DATE;
        ++*at;
        return *at == text.size() ? SCREEN_FAULT_MONTH : SCREEN_FAULT_NONE;
    }
    int count;
    date->year = read_digits(text, at, 9, &count);
    bool ends = *at == text.size() || at_char(text, *at, u'/') || at_char(text, *at, YEAR_MARK);
    if (count == 0 || !ends) return SCREEN_FAULT_DATE;  // "1000億", "2007.3": no date at all
    if (count != 4) return SCREEN_FAULT_YEAR;
    date->named = 1;
    if (*at == text.size()) return SCREEN_FAULT_NONE;
    bool slash = text[(*at)++] == u'/';
    return slash && *at == text.size() ? SCREEN_FAULT_MONTH : SCREEN_FAULT_NONE;  // "2007/" (but "2007年")
}

// A date as typed: 2007, 2007/3, 2007/5/11, or with 年, 月, 日; a month of
// any year as 3月 or */3. Read from the left, the first part that is wrong is
// the fault: "2007/13" the month, "07/3" the year, "2007/2/29" the day.
static ScreenFault read_typed_date(QStringView text, TypedDate *date)
{
    *date = TypedDate{0, false, 0, 1, 1};
    int at = 0;
    bool marked = false;
    int count;
    read_digits(text, &at, 3, &count);
    if (count > 0 && at_char(text, at, MONTH_MARK)) {  // "3月": its year is any year
        at = 0;
        date->any_year = true;
        date->year = ANY_LEAP_YEAR;
        if (ScreenFault fault = read_typed_month(text, &at, date, &marked)) return fault;
    } else {
        at = 0;
        if (ScreenFault fault = read_typed_year(text, &at, date)) return fault;
        if (at == text.size()) return SCREEN_FAULT_NONE;
        if (ScreenFault fault = read_typed_month(text, &at, date, &marked)) return fault;
    }
    if (at == text.size()) return SCREEN_FAULT_NONE;
    if (!marked && text[at++] != u'/') return SCREEN_FAULT_MONTH;  // "2007/3x"
    date->day = read_digits(text, &at, 3, &count);
    if (count == 0 || count > 2 || date->day < 1 || date->day > days_in_month(date->year, date->month))
        return SCREEN_FAULT_DAY;
    if (at_char(text, at, DAY_MARK)) at++;
    date->named = 3;
    return at == text.size() ? SCREEN_FAULT_NONE : SCREEN_FAULT_DATE;
}

// The interval of the column's scale that a typed figure or date stands for;
// *any_year for a month of any year, whose bounds are that month of the year.
static ScreenFault read_bound(QStringView text, ScreenReading reading, double *low, double *high, bool *any_year)
{
    *any_year = false;
    if (reading == SCREEN_READ_NUMBER || reading == SCREEN_READ_MEASURE) {
        bool measure = reading == SCREEN_READ_MEASURE;
        // A measure is in percent: 10% is 10.
        QStringView figure = measure && text.endsWith(u'%') ? text.chopped(1).trimmed() : text;
        if (!read_figure(figure, low)) return measure ? SCREEN_FAULT_MEASURE : SCREEN_FAULT_NUMBER;
        *high = *low;
        return SCREEN_FAULT_NONE;
    }
    TypedDate date;
    ScreenFault fault = read_typed_date(text, &date);
    if (reading == SCREEN_READ_YEAR_MONTH && (fault == SCREEN_FAULT_DAY || (!fault && date.named == 3)))
        return SCREEN_FAULT_DAY_IN_MONTHS;
    if (fault) return fault;
    *any_year = date.any_year;
    if (date.any_year) {
        if (date.named == 3) return SCREEN_FAULT_ANY_YEAR;  // a day of any year: not kept
        *low = *high = date.month;
        return SCREEN_FAULT_NONE;
    }
    int year = date.year, month = date.month, day = date.day, named = date.named;
    if (reading == SCREEN_READ_YEAR_MONTH) {
        *low = month_number(year, named == 1 ? 1 : month);
        *high = month_number(year, named == 1 ? 12 : month);
        return SCREEN_FAULT_NONE;
    }
    int last_month = named == 1 ? 12 : month;
    *low = day_number(year, named == 1 ? 1 : month, named == 3 ? day : 1);
    *high = day_number(year, last_month, named == 3 ? day : days_in_month(year, last_month));
    return SCREEN_FAULT_NONE;
}

// "a..b" (either order) after an optional = or <>.
static ScreenFault read_range(ScreenAlternative *alternative, QString *shown, QStringView text, qsizetype dots,
                              ScreenReading reading)
{
    int length;
    bool bare, fault;
    ScreenOp op = read_operator(text, &length, &bare, &fault);
    if (fault) return SCREEN_FAULT_OPERATOR;
    if (op != SCREEN_IN && op != SCREEN_NOT_IN) return SCREEN_FAULT_RANGE;
    QStringView left = text.mid(length, dots - length).trimmed();
    QStringView right = text.mid(dots + 2).trimmed();
    if (left.isEmpty() || right.isEmpty() || right.contains(u"..") || text.contains(u"...")) return SCREEN_FAULT_RANGE;
    double a_low, a_high, b_low, b_high;
    bool a_any, b_any;
    ScreenFault bad = read_bound(left, reading, &a_low, &a_high, &a_any);
    if (!bad) bad = read_bound(right, reading, &b_low, &b_high, &b_any);
    if (bad) return bad;
    if (a_any != b_any) return SCREEN_FAULT_ANY_YEAR;  // "2007/1..*/3" is no range
    alternative->op = op;
    alternative->any_year = a_any;
    if (a_any) {
        // The months of the year go round: */11..*/2 is November to February.
        alternative->low = a_low;
        alternative->high = b_high;
    } else {
        alternative->low = a_low < b_low ? a_low : b_low;  // 20..10 is the range of 10..20
        alternative->high = a_high > b_high ? a_high : b_high;
    }
    *shown = QString::fromUtf16(operator_shown(op, bare));
    *shown += left;
    *shown += u"..";
    *shown += right;
    return SCREEN_FAULT_NONE;
}

// One alternative of a figure or date column, folded and with plain signs.
static ScreenFault read_compared(ScreenAlternative *alternative, QString *shown, QStringView text,
                                 ScreenReading reading)
{
    qsizetype dots = text.indexOf(u"..");
    if (dots >= 0) return read_range(alternative, shown, text, dots, reading);
    int length;
    bool bare, fault;
    ScreenOp op = read_operator(text, &length, &bare, &fault);
    if (fault) return SCREEN_FAULT_OPERATOR;
    QStringView value = text.mid(length).trimmed();
    *shown = QString::fromUtf16(operator_shown(op, bare));
    *shown += value;
    if (value.isEmpty()) {
        // As spreadsheet filters read them: "=" an empty cell, "<>" any other.
        if (op == SCREEN_IN) return alternative->op = SCREEN_EMPTY, SCREEN_FAULT_NONE;
        if (op == SCREEN_NOT_IN) return alternative->op = SCREEN_NOT_EMPTY, SCREEN_FAULT_NONE;
        return SCREEN_FAULT_NO_VALUE;
    }
    int word = reading == SCREEN_READ_MEASURE ? typed_word(value) : 0;
    if (word) {
        // A word is what a growth reads, not a figure: only "=" and "<>" compare it.
        if (op != SCREEN_IN && op != SCREEN_NOT_IN) return SCREEN_FAULT_MEASURE;
        alternative->op = op == SCREEN_IN ? SCREEN_WORD : SCREEN_NOT_WORD;
        alternative->low = alternative->high = word;
        return SCREEN_FAULT_NONE;
    }
    alternative->op = op;
    ScreenFault bad = read_bound(value, reading, &alternative->low, &alternative->high, &alternative->any_year);
    // Months of any year go round the year: none is before or after another.
    if (!bad && alternative->any_year && op != SCREEN_IN && op != SCREEN_NOT_IN) return SCREEN_FAULT_ANY_YEAR;
    return bad;
}

// One alternative of a text column: only = and <> (≠, !=) are operators there,
// so a name with < or > in it is still found.
static ScreenFault read_text(ScreenAlternative *alternative, QString *shown, QStringView typed)
{
    QString folded = fold_text(typed);
    ScreenOp op = SCREEN_CONTAINS;
    int length = 0;
    if (folded.startsWith(u"<>") || folded.startsWith(u"!=")) op = SCREEN_NOT_CONTAINS, length = 2;
    else if (folded.startsWith(u"\u2260")) op = SCREEN_NOT_CONTAINS, length = 1;
    else if (folded.startsWith(u"=")) op = SCREEN_TEXT_EQUAL, length = 1;
    // Operators fold one character to one, so the typed text has them at the same place.
    QStringView rest = typed.mid(length).trimmed();
    QString needle = fold_text(rest);
    *shown = QString::fromUtf16(op == SCREEN_NOT_CONTAINS ? u"<>" : op == SCREEN_TEXT_EQUAL ? u"=" : u"");
    *shown += rest;
    if (needle.isEmpty()) {
        alternative->op = op == SCREEN_TEXT_EQUAL ? SCREEN_EMPTY : SCREEN_NOT_EMPTY;
        return SCREEN_FAULT_NONE;
    }
    alternative->op = op;
    alternative->needle_length = needle.size() <= SCREEN_NEEDLE_SIZE ? static_cast<int>(needle.size()) : -1;
    if (alternative->needle_length > 0)
        memcpy(alternative->needle, needle.utf16(), needle.size() * sizeof alternative->needle[0]);
    return SCREEN_FAULT_NONE;
}

static void set_shown(ScreenCondition *condition, const QString &shown)
{
    qsizetype length = shown.size();
    if (length > SCREEN_SHOWN_SIZE) {
        length = SCREEN_SHOWN_SIZE;
        if (shown[length - 1].isHighSurrogate()) length--;
    }
    memcpy(condition->shown, shown.utf16(), length * sizeof condition->shown[0]);
    if (length < shown.size()) condition->shown[length - 1] = u'\u2026';  // …
    condition->shown_length = static_cast<int>(length);
}

// Marks the condition as no condition, for the whole field or one alternative.
static ScreenState refuse(ScreenCondition *condition, ScreenFault fault, int alternative)
{
    condition->fault = fault;
    condition->fault_alternative = alternative;
    condition->shown_length = 0;
    return condition->state = SCREEN_INVALID;
}

// Reads field into condition, its plain text whole into *shown.
static ScreenState parse_condition(ScreenCondition *condition, QStringView field, ScreenReading reading,
                                   QString *shown_whole)
{
    memset(static_cast<void *>(condition), 0, sizeof *condition);
    condition->reading = reading;
    if (field.trimmed().isEmpty()) return condition->state = SCREEN_NONE;
    condition->count = 1;
    for (QChar c : field) condition->count += is_alternative_bar(c);
    if (condition->count > SCREEN_MAX_ALTERNATIVES) return refuse(condition, SCREEN_FAULT_TOO_MANY, 0);
    QString shown;
    qsizetype start = 0;
    int n = 0;
    for (qsizetype at = 0; at <= field.size(); at++) {
        if (at < field.size() && !is_alternative_bar(field[at])) continue;
        QStringView typed = field.mid(start, at - start).trimmed();
        start = at + 1;
        if (typed.isEmpty()) return refuse(condition, SCREEN_FAULT_EMPTY_ALTERNATIVE, n + 1);
        ScreenAlternative *alternative = &condition->alternatives[n];
        QString part;
        ScreenFault fault = reading == SCREEN_READ_TEXT
                                ? read_text(alternative, &part, typed)
                                : read_compared(alternative, &part, plain_signs(fold_text(typed)).trimmed(), reading);
        if (fault) return refuse(condition, fault, n + 1);
        if (n++) shown += u'|';
        shown += part;
    }
    *shown_whole = shown;
    return condition->state = SCREEN_ON;
}

ScreenState parse_screen_condition(ScreenCondition *condition, QStringView field, ScreenReading reading)
{
    QString shown;
    ScreenState state = parse_condition(condition, field, reading, &shown);
    if (state == SCREEN_ON) set_shown(condition, shown);
    return state;
}

QString plain_condition_text(QStringView field, ScreenReading reading)
{
    ScreenCondition condition;
    QString shown;
    return parse_condition(&condition, field, reading, &shown) == SCREEN_ON ? shown : QString();
}

// ---- Testing a cell -----------------------------------------------------

// Digits at *p, as the list writes the parts of a date; -1 when there are none.
static int cell_digits(const char **p)
{
    if (**p < '0' || **p > '9') return -1;
    int value = 0;
    for (int n = 0; **p >= '0' && **p <= '9' && n < 9; ++*p, n++) value = value * 10 + (**p - '0');
    return value;
}

// A cell of a date column on the column's scale: "2007/3" a month number,
// "2007/5/11" a day number, and *month its month of the year; NaN and 0
// when it is no such date.
static double cell_date(const char *cell, ScreenReading reading, int *month_of_year)
{
    *month_of_year = 0;
    const char *p = cell;
    int year = cell_digits(&p);
    if (*p++ != '/') return NAN;
    int month = cell_digits(&p);
    if (year < 0 || month < 1 || month > 12) return NAN;
    if (reading == SCREEN_READ_YEAR_MONTH) {
        if (*p) return NAN;
        *month_of_year = month;
        return month_number(year, month);
    }
    if (*p++ != '/') return NAN;
    int day = cell_digits(&p);
    if (*p || day < 1 || day > 31) return NAN;
    *month_of_year = month;
    return day_number(year, month, day);
}

// A month of the year (0: the cell is no date) against a month of any year.
static bool month_of_year_matches(const ScreenAlternative *a, int month)
{
    if (month == 0) return false;
    bool in = a->low <= a->high ? month >= a->low && month <= a->high : month >= a->low || month <= a->high;
    return a->op == SCREEN_NOT_IN ? !in : in;
}

// NaN (a cell that is no date) meets no comparison, not even <>.
static bool compared_matches(const ScreenAlternative *a, double v)
{
    switch (a->op) {
    case SCREEN_IN: return v >= a->low && v <= a->high;
    case SCREEN_NOT_IN: return v < a->low || v > a->high;
    case SCREEN_LESS: return v < a->low;
    case SCREEN_AT_MOST: return v <= a->high;
    case SCREEN_GREATER: return v > a->high;
    case SCREEN_AT_LEAST: return v >= a->low;
    default: return false;
    }
}

// month: the cell's month of the year in a date column; word: which of a
// measure's words the cell is (0: a figure, or nothing).
static bool alternative_matches(const ScreenAlternative *a, bool empty, double value, int month, int word,
                                QStringView folded)
{
    if (a->any_year) return !empty && month_of_year_matches(a, month);
    QStringView needle(a->needle, a->needle_length > 0 ? a->needle_length : 0);
    switch (a->op) {
    case SCREEN_WORD: return word == static_cast<int>(a->low);
    case SCREEN_NOT_WORD: return word != static_cast<int>(a->low);
    case SCREEN_EMPTY: return empty;
    case SCREEN_NOT_EMPTY: return !empty;
    case SCREEN_CONTAINS: return !empty && a->needle_length > 0 && folded.contains(needle);
    case SCREEN_NOT_CONTAINS: return empty || a->needle_length < 0 || !folded.contains(needle);
    case SCREEN_TEXT_EQUAL: return !empty && a->needle_length > 0 && folded == needle;
    default: return !empty && compared_matches(a, value);  // a period the company lacks is not a zero
    }
}

ScreenCellReading screen_cell_reading(ScreenReading reading, const char *cell)
{
    ScreenCellReading read = {!cell || !cell[0], 0, 0, 0};
    if (read.empty) return read;
    if (reading == SCREEN_READ_NUMBER) read.value = cell_figure_value(cell);
    else if (reading == SCREEN_READ_MEASURE) {
        read.word = cell_word(cell);
        read.value = read.word ? NAN : cell_figure_value(cell);  // a word meets no comparison of figures
    } else if (reading != SCREEN_READ_TEXT) read.value = cell_date(cell, reading, &read.month);
    return read;
}

bool screen_reading_matches(const ScreenCondition *condition, const ScreenCellReading &cell, QStringView folded_cell)
{
    if (condition->state != SCREEN_ON) return true;
    for (int i = 0; i < condition->count; i++)
        if (alternative_matches(&condition->alternatives[i], cell.empty, cell.value, cell.month, cell.word, folded_cell))
            return true;
    return false;
}

bool screen_cell_matches(const ScreenCondition *condition, const char *cell, QStringView folded_cell)
{
    if (condition->state != SCREEN_ON) return true;
    return screen_reading_matches(condition, screen_cell_reading(condition->reading, cell), folded_cell);
}

// ---- Saying it ----------------------------------------------------------

QString screen_condition_text(const ScreenCondition *condition)
{
    if (condition->state != SCREEN_ON) return QString();
    return QString::fromUtf16(condition->shown, condition->shown_length);
}

static const char16_t *fault_reason(ScreenFault fault)
{
    switch (fault) {
    case SCREEN_FAULT_EMPTY_ALTERNATIVE: return u"「|」の両側に条件を書きます";
    case SCREEN_FAULT_TOO_MANY: return u"「|」でつなげる条件は8つまでです";
    case SCREEN_FAULT_OPERATOR: return u"比べ方は >=  <=  >  <  =  <> のどれかです";
    case SCREEN_FAULT_NO_VALUE: return u"比べる値がありません";
    case SCREEN_FAULT_NUMBER: return u"数として読めません（単位は 千 万 百万 億 兆）";
    case SCREEN_FAULT_RANGE: return u"範囲は 10..20 のように両端を「..」でつなぎます";
    case SCREEN_FAULT_DATE: return u"日付は 2007/3 や 2007/5/11 のように書きます";
    case SCREEN_FAULT_YEAR: return u"年は4桁で書きます（2007/3）。どの年でもよい月は 3月 か */3 です";
    case SCREEN_FAULT_MONTH: return u"月は1から12までです（2007/3、3月）";
    case SCREEN_FAULT_DAY: return u"日はその月の1日から末日までです（2007/5/11。2月29日はうるう年だけ）";
    case SCREEN_FAULT_DAY_IN_MONTHS: return u"この列は年と月までです（2007/3）";
    case SCREEN_FAULT_ANY_YEAR:
        return u"どの年でもよい月（3月、*/3）は = と <> で比べ、範囲は両端とも */1..*/3 のように月だけで書きます";
    case SCREEN_FAULT_MEASURE: return u"数（10 や 10%）か、= や <> のあとに 黒字転換 赤字転落 赤字継続 のどれかを書きます";
    default: return u"";
    }
}

static const char16_t *reading_examples(ScreenReading reading)
{
    switch (reading) {
    case SCREEN_READ_NUMBER:
        return u">=10   <0   10..20   <>0   >=1000億   >=500百万\n"
               u">=0|=（損失なし、またはその期なし）   <0|>100（0未満か100超）";
    case SCREEN_READ_YEAR_MONTH:
        return u"2007/3   >=2007/1   2006/4..2007/3   2007（その年）   =（その期なし）\n"
               u"3月 か */3（どの年も3月）   */1..*/3（どの年も1月から3月）   3月|9月";
    case SCREEN_READ_DATE:
        return u"2007/5/11   >=2007/5/1   2007/5（その月）   2007/4..2007/6   <2007/5（5月より前）\n"
               u"5月 か */5（どの年も5月）   */4..*/6";
    case SCREEN_READ_TEXT: return u"トヨタ   ソニー|パナ（どちらか）   <>無配（含まない）   =（空）   <>（空でない）";
    case SCREEN_READ_MEASURE:
        return u">10   >10%   0..5   <0   =黒字転換   <>赤字継続\n"
               u">0|=黒字転換（増益か黒字転換）   =（値なし）";
    }
    return u"";
}

QString screen_fault_text(const ScreenCondition *condition)
{
    if (condition->state != SCREEN_INVALID) return QString();
    QString text = QStringLiteral("条件として読めません");
    if (condition->fault_alternative > 0 && condition->count > 1)
        text += QStringLiteral("（「|」の%1番目）").arg(condition->fault_alternative);
    text += QStringLiteral(": ") + QString::fromUtf16(fault_reason(condition->fault));
    return text + QStringLiteral("\n例: ") + QString::fromUtf16(reading_examples(condition->reading));
}
