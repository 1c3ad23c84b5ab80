// One filter field's typed text read once into a screen condition, and the test of a cell against it.
#ifndef ZELM_GRID_SCREEN_CONDITION_H
#define ZELM_GRID_SCREEN_CONDITION_H

#include <QString>
#include <QStringView>

// How a column's cells are read by a condition in its field.
enum ScreenReading {
    SCREEN_READ_NUMBER,      // the figure the sort reads (atof): amounts, ratios, counts, the code
    SCREEN_READ_YEAR_MONTH,  // a month, written 2007/3 (決算年月日)
    SCREEN_READ_DATE,        // a day, written 2007/5/11 (決算発表日)
    SCREEN_READ_TEXT,        // a text that contains the condition's, both folded (名称, 配当区分)
    SCREEN_READ_MEASURE      // a measure: a figure as the sort reads it, or one of its words (黒字転換)
};

enum ScreenState {
    SCREEN_NONE,     // an empty field: every cell meets it
    SCREEN_ON,       // a condition
    SCREEN_INVALID   // not a condition: every cell meets it, the field shows why
};

// Why a field is no condition; screen_fault_text says it to the user.
enum ScreenFault {
    SCREEN_FAULT_NONE,
    SCREEN_FAULT_EMPTY_ALTERNATIVE,  // "|" with nothing on one side
    SCREEN_FAULT_TOO_MANY,           // more alternatives than SCREEN_MAX_ALTERNATIVES
    SCREEN_FAULT_OPERATOR,           // "=>", ">>", "==": no comparison we know
    SCREEN_FAULT_NO_VALUE,           // ">=" with nothing to compare with
    SCREEN_FAULT_NUMBER,             // not a figure: "abc", "1e5", "10%"
    SCREEN_FAULT_RANGE,              // "1...2", "10..", "1..2..3", ">=1..2"
    SCREEN_FAULT_DATE,               // not a date at all: "2007.3", "1000億", "2007/5/11/1"
    SCREEN_FAULT_YEAR,               // the year is not four digits: "07/3", "20070", "3"
    SCREEN_FAULT_MONTH,              // the month is not 1 to 12: "2007/13", "2007/", "13月"
    SCREEN_FAULT_DAY,                // no such day in its month: "2007/2/29", "2007/4/31", "2007/5/"
    SCREEN_FAULT_DAY_IN_MONTHS,      // a day where the column holds months
    SCREEN_FAULT_ANY_YEAR,           // a month of any year ordered (">3月"), mixed with a date, or with a day
    SCREEN_FAULT_MEASURE             // in a measure's field, neither a figure nor one of its words: "黒字", "<黒字転換"
};

// One alternative's test. Every bound is a closed interval [low, high] of the
// column's scale: a figure (low == high), or a month or day number, so that
// "2007/5" in a column of days stands for 1 to 31 May 2007. A month of any
// year ("3月", "*/3", "*/1..*/3") has any_year set: its bounds are months of
// the year, 1 to 12, and only SCREEN_IN and SCREEN_NOT_IN take it.
enum ScreenOp {
    SCREEN_IN,            // "x", "=x", "a..b" (or a〜b): low <= cell <= high
    SCREEN_NOT_IN,        // "<>x", "<>a..b": a figure or date outside [low, high]
    SCREEN_LESS,          // "<x": cell < low
    SCREEN_AT_MOST,       // "<=x": cell <= high
    SCREEN_GREATER,       // ">x": cell > high
    SCREEN_AT_LEAST,      // ">=x": cell >= low
    SCREEN_EMPTY,         // "=" alone
    SCREEN_NOT_EMPTY,     // "<>" alone
    SCREEN_CONTAINS,      // a text: the cell contains the needle
    SCREEN_NOT_CONTAINS,  // "<>text": the cell does not contain it, so an empty cell meets it
    SCREEN_TEXT_EQUAL,    // "=text": the cell is the needle
    SCREEN_WORD,          // "黒字転換", "=黒字転換" in a measure's field: the cell is that word (low: which)
    SCREEN_NOT_WORD       // "<>黒字転換": the cell is not that word, so an empty cell meets it
};

// Alternatives one field may join with "|"; a screen needs two or three.
const int SCREEN_MAX_ALTERNATIVES = 8;
// A cell of 63 bytes folds to at most 31 × 5 characters (㍊ is ミリバール): a
// longer needle can never be contained in one.
const int SCREEN_NEEDLE_SIZE = 160;
// Room for the condition as the status line shows it.
const int SCREEN_SHOWN_SIZE = 96;

struct ScreenAlternative {
    ScreenOp op;
    double low;
    double high;
    bool any_year;      // low and high are months of the year; low > high wraps round its end
    int needle_length;  // UTF-16 units in needle; -1 when longer than any cell
    char16_t needle[SCREEN_NEEDLE_SIZE];  // folded with fold_text
};

struct ScreenCondition {
    ScreenState state;
    ScreenReading reading;
    ScreenFault fault;
    int fault_alternative;  // which alternative is at fault, from 1; 0 for the whole field
    int count;              // alternatives typed (more than the room only when refused for it);
                            // a cell meets the condition when it meets any
    ScreenAlternative alternatives[SCREEN_MAX_ALTERNATIVES];
    int shown_length;
    char16_t shown[SCREEN_SHOWN_SIZE];  // see screen_condition_text
};

// Reads field, as typed, into condition for a column read as reading; returns its state.
// Alternatives are joined by "|"; each is "=" or "<>" alone, or an operator
// (>=, <=, >, <, =, <>, or ≧ ≦ ≠ !=) and a value, or a range a..b (a〜b).
// A value is a figure (sign, digits, 1,000 separators, a fraction, a unit:
// 千, 万, 百万, 億, 兆, or 十 百 千 before 万 億 兆; 円 may follow), or in a
// date column a date: 2007 (the whole year), 2007/3, 2007/5/11, 2007年3月, or
// a month of any year, 3月 or */3 (with = and <>, or in a range */1..*/3, where
// */11..*/2 runs from November round to February).
// Full-width forms read as ASCII, blanks may stand around operators and "..",
// and the minus may be -, －, − or ー. In a text column only "=" (the whole
// text) and "<>" (does not contain) are operators. In a measure's field a
// figure may end in % (">10%" is ">10"), and a value may be one of the
// words a growth reads instead of a figure (黒字転換, 赤字転落, 赤字継続),
// alone or after "=" or "<>".
ScreenState parse_screen_condition(ScreenCondition *condition, QStringView field, ScreenReading reading);

// Whether a cell meets the condition: cell is its Shift_JIS bytes as the list
// holds them; folded_cell, read only for text columns, is fold_text of its text.
// No condition and an invalid one pass every cell. An empty cell (a period the
// company lacks) meets no comparison of figures or dates, "<>5" among them:
// only "=" alone, and in a text column "<>text". A measure's word is no
// figure: it meets no comparison either, only its word, "<>" alone and
// "<>" with another word.
bool screen_cell_matches(const ScreenCondition *condition, const char *cell, QStringView folded_cell);

// A cell as the conditions of one reading see it, read once for every
// condition typed after: a keystroke tests what was read, not the text.
struct ScreenCellReading {
    bool empty;
    double value;  // the figure, or the date as its conditions compare it
    int month;     // of the year, for a date
    int word;      // a measure's word, 0 for none
};
ScreenCellReading screen_cell_reading(ScreenReading reading, const char *cell);
// screen_cell_matches of a cell read with the condition's reading.
bool screen_reading_matches(const ScreenCondition *condition, const ScreenCellReading &cell, QStringView folded_cell);

// The condition in few characters for the status line: operators and figures
// in ASCII (">=1000億" for "＞＝ １０００億"), texts as typed, alternatives
// joined by "|"; empty when there is no condition.
QString screen_condition_text(const ScreenCondition *condition);

// The same text whole, however long, of a field as typed: what the screen's
// line keeps. Empty when the field holds no condition or an invalid one.
QString plain_condition_text(QStringView field, ScreenReading reading);

// The hover text of an invalid field: what is wrong, and examples for its column.
QString screen_fault_text(const ScreenCondition *condition);

#endif
