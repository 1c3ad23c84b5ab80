// Screen conditions read from typed fields and tested against cells as the list holds them.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "grid/cell_figure.h"
#include "grid/screen_condition.h"
#include "grid/text_fold.h"
#include "platform/window/sjis_text.h"

namespace {

// Most checks here are table rows of a typed field, a cell and the expected answer. meets() parses
// the field by the column's reading and tests the cell against the result; the Refusal rows check
// which fault a malformed field gets and that it then filters nothing. The plain tests after them
// cover the texts shown for a condition or a fault, the room for a search text, and the reading of
// figures, which must agree with atof to the last bit so that equality works.
const ScreenReading NUM = SCREEN_READ_NUMBER;
// A typed year is the span of its months. 2007 runs from 2007/1 to 2007/12, so "<2007" refuses
// 2007/1, "<=2007" takes 2007/12 and ">2007" refuses it.
const ScreenReading YM = SCREEN_READ_YEAR_MONTH;
// A typed month ends on its real last day: 2008/2 takes in 2008/2/29, while 2007/2/29 is refused
// as a day that does not exist.
const ScreenReading DAY = SCREEN_READ_DATE;
// Other signs are plain text here: ">=10" looks for those four characters. "<>無配" takes an empty
// cell, unlike "<>5" on a number column, which does not.
const ScreenReading TEXT = SCREEN_READ_TEXT;
// The percent sign may be left out: ">10%" and ">10" mean the same. A figure condition passes over
// the words, so "<>5" does not take 赤字継続, but "<>黒字転換" takes figures, other words and empty cells.
const ScreenReading MEASURE = SCREEN_READ_MEASURE;

// A growth's words as its cell holds them (Shift_JIS).
const char TURNED_PROFIT[] = "\x8D\x95\x8E\x9A\x93\x5D\x8A\xB7";   // 黒字転換
// Written as byte escapes because a plain literal in this source would hold UTF-8, while the cells
// hold Shift_JIS.
const char TURNED_LOSS[] = "\x90\xD4\x8E\x9A\x93\x5D\x97\x8E";     // 赤字転落
const char LOSS_CONTINUED[] = "\x90\xD4\x8E\x9A\x8C\x70\x91\xB1";  // 赤字継続

// The folded text of a cell, as the caller caches it for text columns.
QString folded_cell(const char *sjis)
{
    // The conversion returns the length it wrote, and the string is built from that length below.
    char utf8[UTF8_TEXT_SIZE];
    size_t length = sjis_to_utf8(sjis, utf8, sizeof utf8);
    // Folding comes after the conversion, since it works on characters. On raw Shift_JIS bytes the
    // second byte of ソ would pass for a backslash.
    return fold_text(QString::fromUtf8(utf8, static_cast<qsizetype>(length)));
}

// Takes the two sides in their own encodings, the field in UTF-8 and the cell in Shift_JIS, as
// they meet in the program.
bool meets(const char *field, ScreenReading reading, const char *cell)
{
    ScreenCondition condition;
    // The result is not looked at here. A refused or blank field matches every cell, so it is the
    // rows expecting false that show a condition was really read; refusals have their own tests.
    parse_screen_condition(&condition, QString::fromUtf8(field), reading);
    // Only text columns get a folded cell. The other readings must find their answer in the raw
    // cell alone, and an empty string here holds them to that.
    QString folded = reading == TEXT ? folded_cell(cell) : QString();
    return screen_cell_matches(&condition, cell, folded);
}

// One row of the tables below. Adding a behaviour means adding a row, best in pairs on both sides
// of a limit, such as 20.00 and 20.01 for "10..20".
struct CellCase {
    ScreenReading reading;
    const char *field;  // UTF-8, as typed
    const char *cell;   // Shift_JIS, as the list holds it
    // The expected answer. It shares its name with the function above, but is only reached through
    // the row.
    bool meets;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as CellCase.
// Without it a failing row would be printed as raw bytes, which say nothing about the field or the
// cell.
void PrintTo(const CellCase &c, std::ostream *os)
{
    *os << "field '" << c.field << "' cell '" << c.cell << "'";
}

// Holds no state; it only ties the row type to the test, so that each table below can supply rows
// to it.
struct CellMatch : ::testing::TestWithParam<CellCase> {};

// Runs once for each row of every table instantiated for CellMatch. A field holds if one of its
// alternatives does: with "<0|>100" the cell -5 meets the first, 101 the second and 50 neither.
// Both ends of a range count, and reversed ends are put in order, so "20..10" takes 15.
TEST_P(CellMatch, MeetsTheConditionAsTheColumnReadsTheCell)
{
    // A reference is enough, as GoogleTest keeps the row for as long as the test runs.
    const CellCase &c = GetParam();
    EXPECT_EQ(meets(c.field, c.reading, c.cell), c.meets);
}

// Figures are read as the sort reads them, so what it calls larger the filter does.
INSTANTIATE_TEST_SUITE_P(Numbers, CellMatch, ::testing::Values(
    CellCase{NUM, ">=10", "10", true},
    CellCase{NUM, ">=10", "9.99", false},
    CellCase{NUM, ">10", "10", false},
    CellCase{NUM, ">10", "10.01", true},
    CellCase{NUM, "<=0", "0", true},
    CellCase{NUM, "<=0", "-0.00", true},
    CellCase{NUM, "<0", "-0.00", false},
    CellCase{NUM, "<0", "-1250", true},
    CellCase{NUM, "<0", "0.0", false},
    CellCase{NUM, "=0", "-0.00", true},
    CellCase{NUM, "0", "0.00", true},
    CellCase{NUM, "=0", "0.01", false},
    CellCase{NUM, "41.3", "41.3", true},
    CellCase{NUM, "41.30", "41.3", true},
    CellCase{NUM, "41.3", "41.30", true},
    CellCase{NUM, "41", "41.3", false},
    CellCase{NUM, "=-2.5", "-2.50", true},
    CellCase{NUM, "10..20", "10", true},
    CellCase{NUM, "10..20", "20.00", true},
    CellCase{NUM, "10..20", "20.01", false},
    CellCase{NUM, "10..20", "9.9", false},
    CellCase{NUM, "-5..-1", "-3", true},
    CellCase{NUM, "20..10", "15", true},
    CellCase{NUM, "  >=  10 ", "12", true},
    CellCase{NUM, "＞＝１０", "12", true},
    CellCase{NUM, ">= 2007", "2007/3", true},
    CellCase{NUM, "7203", "7203", true},
    CellCase{NUM, "≧10", "10", true},
    CellCase{NUM, "≦10", "10.01", false},
    CellCase{NUM, "≠0", "0", false},
    CellCase{NUM, "!=0", "3", true},
    CellCase{NUM, "+3", "3", true},
    CellCase{NUM, ".5", "0.50", true},
    CellCase{NUM, "5.", "5", true},
    CellCase{NUM, ">=1,000", "1000", true},
    CellCase{NUM, ">=1,000", "999", false},
    CellCase{NUM, "1,148,811", "1148811", true}));

// Amounts are whole yen; a unit saves typing the zeros, and the value is the
// decimal figure exactly (4985.3万 is 49853000, not 49853000.000000004).
INSTANTIATE_TEST_SUITE_P(Units, CellMatch, ::testing::Values(
    CellCase{NUM, ">=1000億", "100000000000", true},
    CellCase{NUM, ">=1000億", "99999999999", false},
    CellCase{NUM, ">=500百万", "500000000", true},
    CellCase{NUM, ">=500百万", "499999999", false},
    CellCase{NUM, "1.5億", "150000000", true},
    CellCase{NUM, "4985.3万", "49853000", true},
    CellCase{NUM, "0.1億", "10000000", true},
    CellCase{NUM, ">=3千", "3000", true},
    CellCase{NUM, ">=3千", "2999", false},
    CellCase{NUM, "-218億", "-21800000000", true},
    CellCase{NUM, "<-218億", "-21800000000", false},
    CellCase{NUM, ">=1兆", "1000000000000", true},
    CellCase{NUM, ">=1兆", "999999999999", false},
    CellCase{NUM, ">=5千万", "50000000", true},
    CellCase{NUM, ">=5千万", "49999999", false},
    CellCase{NUM, "10万..20万", "150000", true},
    CellCase{NUM, "10万..20万", "200001", false},
    CellCase{NUM, ">=1000億円", "100000000000", true},
    CellCase{NUM, "＞＝１０００億", "100000000000", true},
    CellCase{NUM, ">=1,000億", "100000000000", true}));

// The minus as the keyboard or an input method gives it.
INSTANTIATE_TEST_SUITE_P(Minus, CellMatch, ::testing::Values(
    CellCase{NUM, "<-5", "-6", true},
    CellCase{NUM, "<-5", "-5", false},
    CellCase{NUM, "<－5", "-6", true},
    CellCase{NUM, "<−5", "-6", true},
    CellCase{NUM, "<ー5", "-6", true},
    CellCase{NUM, "<ｰ5", "-6", true},
    CellCase{NUM, "<ー5", "-5", false},
    CellCase{NUM, "ー5..ー1", "-3", true},
    CellCase{NUM, "＜＝－１０", "-10", true},
    CellCase{NUM, "−218億", "-21800000000", true}));

// "|" joins alternatives; "=" alone is an empty cell, "<>" alone any other.
INSTANTIATE_TEST_SUITE_P(Alternatives, CellMatch, ::testing::Values(
    CellCase{NUM, "<0|>100", "-5", true},
    CellCase{NUM, "<0|>100", "50", false},
    CellCase{NUM, "<0|>100", "101", true},
    CellCase{NUM, "<0|>100", "", false},
    CellCase{NUM, "<0｜>100", "101", true},
    CellCase{NUM, ">=0|=", "0", true},
    CellCase{NUM, ">=0|=", "12", true},
    CellCase{NUM, ">=0|=", "-1", false},
    CellCase{NUM, ">=0|=", "", true},
    CellCase{NUM, " >= 0 | = ", "", true},
    CellCase{NUM, "=", "", true},
    CellCase{NUM, "=", "0", false},
    CellCase{NUM, "＝", "", true},
    CellCase{NUM, "<>", "", false},
    CellCase{NUM, "<>", "0", true},
    CellCase{NUM, "<>0", "0", false},
    CellCase{NUM, "<>0", "-0.00", false},
    CellCase{NUM, "<>0", "5", true},
    CellCase{NUM, "<>0|=", "", true},
    CellCase{NUM, "<>5..10", "7", false},
    CellCase{NUM, "<>5..10", "11", true},
    CellCase{NUM, "=5..10", "7", true},
    CellCase{NUM, "1|2|3|4|5|6|7|8", "8", true},
    CellCase{NUM, " 10 .. 20 ", "15", true},
    CellCase{NUM, "10〜20", "15", true},  // the wave dash of Japanese ranges
    CellCase{NUM, "10～20", "21", false},
    CellCase{YM, "2006/4〜2007/3", "2006/12", true}));

// A period the company does not have is not a zero, nor anything but empty.
INSTANTIATE_TEST_SUITE_P(EmptyCells, CellMatch, ::testing::Values(
    CellCase{NUM, "=0", "", false},
    CellCase{NUM, "<=0", "", false},
    CellCase{NUM, ">=-1", "", false},
    CellCase{NUM, "-1..1", "", false},
    CellCase{NUM, "<>5", "", false},
    CellCase{YM, ">=2000/1", "", false},
    CellCase{YM, "<>2007/3", "", false},
    CellCase{DAY, "<2100", "", false},
    CellCase{NUM, "", "", true},
    CellCase{TEXT, "", "", true}));

// 決算年月日 compares months: "2007/3" is that month, a bare year the whole year.
INSTANTIATE_TEST_SUITE_P(Months, CellMatch, ::testing::Values(
    CellCase{YM, "2007/3", "2007/3", true},
    CellCase{YM, "2007/3", "2007/4", false},
    CellCase{YM, "2007/3", "2006/3", false},
    CellCase{YM, "2007/03", "2007/3", true},
    CellCase{YM, "2007年3月", "2007/3", true},
    CellCase{YM, "２００７/３", "2007/3", true},
    CellCase{YM, ">=2007/1", "2006/12", false},
    CellCase{YM, ">=2007/1", "2007/1", true},
    CellCase{YM, ">2007/3", "2007/3", false},
    CellCase{YM, ">2007/3", "2007/4", true},
    CellCase{YM, "<2007/3", "2007/2", true},
    CellCase{YM, "<=2007/3", "2007/3", true},
    CellCase{YM, "2006/4..2007/3", "2006/4", true},
    CellCase{YM, "2006/4..2007/3", "2007/3", true},
    CellCase{YM, "2006/4..2007/3", "2006/3", false},
    CellCase{YM, "2006/4..2007/3", "2007/4", false},
    CellCase{YM, "2007/3..2006/4", "2006/12", true},
    CellCase{YM, " 2006/4 .. 2007/3 ", "2006/12", true},
    CellCase{YM, "2007", "2007/1", true},
    CellCase{YM, "2007", "2007/12", true},
    CellCase{YM, "2007", "2008/1", false},
    CellCase{YM, "<2007", "2006/12", true},
    CellCase{YM, "<2007", "2007/1", false},
    CellCase{YM, "<=2007", "2007/12", true},
    CellCase{YM, ">2007", "2007/12", false},
    CellCase{YM, ">= 2007", "2007/3", true},
    CellCase{YM, "2006..2007", "2007/12", true},
    CellCase{YM, "<>2007/3", "2007/3", false},
    CellCase{YM, "<>2007/3", "2007/4", true},
    CellCase{YM, "=", "", true},
    CellCase{YM, ">=2007/1|=", "", true},
    CellCase{YM, ">=2007/1|=", "2006/3", false}));

// A month alone (3月, */3) is that month of any year: equal, not equal, one
// of several, or a range of months that may go round the year's end.
INSTANTIATE_TEST_SUITE_P(MonthsOfAnyYear, CellMatch, ::testing::Values(
    CellCase{YM, "3月", "2007/3", true},
    CellCase{YM, "3月", "1999/3", true},
    CellCase{YM, "3月", "2007/4", false},
    CellCase{YM, "03月", "2007/3", true},
    CellCase{YM, "３月", "2007/3", true},
    CellCase{YM, "*/3", "2006/3", true},
    CellCase{YM, "＊／３", "2006/3", true},
    CellCase{YM, "*/12", "2006/1", false},
    CellCase{YM, "*年3月", "2005/3", true},
    CellCase{YM, "=3月", "2007/3", true},
    CellCase{YM, "<>3月", "2007/3", false},
    CellCase{YM, "<>3月", "2007/12", true},
    CellCase{YM, "<>3月", "", false},
    CellCase{YM, "3月", "", false},
    CellCase{YM, "3月|9月", "2006/9", true},
    CellCase{YM, "3月|9月", "2006/6", false},
    CellCase{YM, "3月|=", "", true},
    CellCase{YM, "*/1..*/3", "2007/2", true},
    CellCase{YM, "*/1..*/3", "2007/3", true},
    CellCase{YM, "*/1..*/3", "2007/4", false},
    CellCase{YM, "1月〜3月", "2007/1", true},
    CellCase{YM, "*/11..*/2", "2007/11", true},
    CellCase{YM, "*/11..*/2", "2008/1", true},
    CellCase{YM, "*/11..*/2", "2008/2", true},
    CellCase{YM, "*/11..*/2", "2008/3", false},
    CellCase{YM, "*/11..*/2", "2007/10", false},
    CellCase{YM, "<>*/4..*/9", "2007/3", true},
    CellCase{YM, "<>*/4..*/9", "2007/6", false},
    CellCase{DAY, "5月", "2007/5/11", true},
    CellCase{DAY, "5月", "2007/6/1", false},
    CellCase{DAY, "*/5", "2001/5/31", true},
    CellCase{DAY, "<>5月", "2007/5/1", false},
    CellCase{DAY, "<>5月", "2007/4/30", true},
    CellCase{DAY, "*/4..*/6", "2006/6/30", true},
    CellCase{DAY, "*/4..*/6", "2006/7/1", false}));

// 決算発表日 compares days; a month there is each of its days, so "<2007/5" is
// before 1 May and "<=2007/5" up to 31 May.
INSTANTIATE_TEST_SUITE_P(Days, CellMatch, ::testing::Values(
    CellCase{DAY, "2007/5/11", "2007/5/11", true},
    CellCase{DAY, "2007/5/11", "2007/5/12", false},
    CellCase{DAY, "2007/05/01", "2007/5/1", true},
    CellCase{DAY, "2007年5月11日", "2007/5/11", true},
    CellCase{DAY, ">=2007/5/11", "2007/5/10", false},
    CellCase{DAY, ">=2007/5/11", "2007/5/11", true},
    CellCase{DAY, "2007/5", "2007/5/1", true},
    CellCase{DAY, "2007/5", "2007/5/31", true},
    CellCase{DAY, "2007/5", "2007/4/30", false},
    CellCase{DAY, "2007/5", "2007/6/1", false},
    CellCase{DAY, "<2007/5", "2007/4/30", true},
    CellCase{DAY, "<2007/5", "2007/5/1", false},
    CellCase{DAY, "<=2007/5", "2007/5/31", true},
    CellCase{DAY, "<=2007/5", "2007/6/1", false},
    CellCase{DAY, ">2007/5", "2007/5/31", false},
    CellCase{DAY, ">2007/5", "2007/6/1", true},
    CellCase{DAY, ">=2007/5", "2007/5/1", true},
    CellCase{DAY, ">=2007/5", "2007/4/30", false},
    CellCase{DAY, "2007/4..2007/6", "2007/6/30", true},
    CellCase{DAY, "2007/6..2007/4", "2007/4/1", true},
    CellCase{DAY, "2007/4..2007/6", "2007/7/1", false},
    CellCase{DAY, "2006/12/31..2007/1/1", "2007/1/1", true},
    CellCase{DAY, "2006/12/31..2007/1/1", "2006/12/30", false},
    CellCase{DAY, "2007", "2007/12/31", true},
    CellCase{DAY, "2007", "2008/1/1", false},
    CellCase{DAY, "2008/2/29", "2008/2/29", true},
    CellCase{DAY, "2008/2", "2008/2/29", true},
    CellCase{DAY, "<2008/3", "2008/2/29", true},
    CellCase{DAY, "<>2007/5", "2007/5/20", false},
    CellCase{DAY, "<>2007/5", "2007/6/20", true},
    CellCase{DAY, "<>", "2007/6/20", true}));

// Texts: contained after folding both sides (NFKC and case); only = and <> are operators.
INSTANTIATE_TEST_SUITE_P(Texts, CellMatch, ::testing::Values(
    CellCase{TEXT, "自動車", "\x83\x67\x83\x88\x83\x5E\x8E\xA9\x93\xAE\x8E\xD4", true},  // トヨタ自動車
    CellCase{TEXT, "日産", "\x83\x67\x83\x88\x83\x5E\x8E\xA9\x93\xAE\x8E\xD4", false},
    CellCase{TEXT, " トヨタ ", "\x83\x67\x83\x88\x83\x5E\x8E\xA9\x93\xAE\x8E\xD4", true},
    CellCase{TEXT, "toyota", "\x82\x73\x82\x6E\x82\x78\x82\x6E\x82\x73\x82\x60", true},  // ＴＯＹＯＴＡ
    CellCase{TEXT, "ＴＯＹ", "TOYOTA", true},
    CellCase{TEXT, "ソニー", "\xBF\xC6\xB0", true},                           // ｿﾆｰ
    CellCase{TEXT, "ｿﾆｰ", "\x83\x5C\x83\x6A\x81\x5B", true},                 // ソニー
    CellCase{TEXT, "ガス", "\x93\x8C\x8B\x9E\xB6\xDE\xBD", true},             // 東京ｶﾞｽ
    CellCase{TEXT, "カス", "\x93\x8C\x8B\x9E\xB6\xDE\xBD", false},
    CellCase{TEXT, "パナ", "\xCA\xDF\xC5\xBF\xC6\xAF\xB8", true},             // ﾊﾟﾅｿﾆｯｸ
    CellCase{TEXT, "バナ", "\xCA\xDF\xC5\xBF\xC6\xAF\xB8", false},
    CellCase{TEXT, "ヴ", "\xB3\xDE", true},                                    // ｳﾞ
    // The second byte of ソ is a backslash; a byte search would find one.
    CellCase{TEXT, "\\", "\x83\x5C\x83\x6A\x81\x5B", false},
    CellCase{TEXT, "無配", "\x96\xB3\x94\x7A", true},
    CellCase{TEXT, "無配", "", false},
    CellCase{TEXT, ">=10", "12", false},
    CellCase{TEXT, ">=10", ">=10", true},
    CellCase{TEXT, "a<b", "xa<by", true},
    CellCase{TEXT, "1", "\x8B\x4C\x94\x4F\x31", true},                        // 記念1
    CellCase{TEXT, "(株)", "\x87\x8A\x8C\xA9\x96\x7B", true},                 // ㈱見本
    CellCase{TEXT, "1", "\x87\x40", true},                                     // ①
    CellCase{TEXT, "トヨタ|ソニー", "\xBF\xC6\xB0", true},
    CellCase{TEXT, "トヨタ｜日産", "\xBF\xC6\xB0", false},
    CellCase{TEXT, "<>無配", "\x96\xB3\x94\x7A", false},
    CellCase{TEXT, "<>無配", "\x8B\x4C\x94\x4F\x31", true},
    CellCase{TEXT, "<> 無配", "", true},  // no note is not a 無配 note
    CellCase{TEXT, "＜＞無配", "\x96\xB3\x94\x7A", false},
    CellCase{TEXT, "=無配", "\x96\xB3\x94\x7A", true},
    CellCase{TEXT, "=無配", "\x96\xB3\x94\x7A\x8B\x4C\x94\x4F", false},  // 無配記念
    CellCase{TEXT, "=", "", true},
    CellCase{TEXT, "=", "\x96\xB3\x94\x7A", false},
    CellCase{TEXT, "<>", "", false},
    CellCase{TEXT, "<>", "\x96\xB3\x94\x7A", true}));

// A measure is a figure in percent, or a word that only its word meets:
// numeric conditions pass a word by as they pass an empty cell.
INSTANTIATE_TEST_SUITE_P(Measures, CellMatch, ::testing::Values(
    CellCase{MEASURE, ">10", "10.01", true},
    CellCase{MEASURE, ">10", "10.00", false},
    CellCase{MEASURE, ">10%", "12.00", true},
    CellCase{MEASURE, ">10%", "9.99", false},
    CellCase{MEASURE, "＞１０％", "11.00", true},
    CellCase{MEASURE, "10%..20%", "15.00", true},
    CellCase{MEASURE, "10 % .. 20", "20.01", false},
    CellCase{MEASURE, "=0", "-0.00", true},
    CellCase{MEASURE, "<0", "-100.00", true},
    CellCase{MEASURE, ">=0", TURNED_PROFIT, false},
    CellCase{MEASURE, "<0", TURNED_LOSS, false},
    CellCase{MEASURE, "<>5", LOSS_CONTINUED, false},
    CellCase{MEASURE, "<=0", "", false},
    CellCase{MEASURE, "=黒字転換", TURNED_PROFIT, true},
    CellCase{MEASURE, "黒字転換", TURNED_PROFIT, true},
    CellCase{MEASURE, "= 黒字転換", TURNED_LOSS, false},
    CellCase{MEASURE, "=赤字転落", TURNED_LOSS, true},
    CellCase{MEASURE, "=赤字継続", LOSS_CONTINUED, true},
    CellCase{MEASURE, "=黒字転換", "0.00", false},
    CellCase{MEASURE, "=黒字転換", "", false},
    CellCase{MEASURE, "<>黒字転換", LOSS_CONTINUED, true},
    CellCase{MEASURE, "<>黒字転換", TURNED_PROFIT, false},
    CellCase{MEASURE, "<>黒字転換", "5.00", true},
    CellCase{MEASURE, "<>黒字転換", "", true},
    CellCase{MEASURE, "=", TURNED_PROFIT, false},
    CellCase{MEASURE, "=", "", true},
    CellCase{MEASURE, "<>", TURNED_PROFIT, true},
    CellCase{MEASURE, ">0|=黒字転換", TURNED_PROFIT, true},
    CellCase{MEASURE, ">0|=黒字転換", "12.50", true},
    CellCase{MEASURE, ">0|=黒字転換", "-3.00", false},
    CellCase{MEASURE, ">0|=黒字転換", LOSS_CONTINUED, false}));

// One row of the refusal tables: a field that must not parse under this reading, and the fault it
// must report.
struct FaultCase {
    // The same field can be right in one column and wrong in another: "10%" is a fault for NUM but
    // a condition for MEASURE.
    ScreenReading reading;
    const char *field;
    // A field can be wrong in more than one way, and the row fixes which fault is reported.
    // "2007/3/32" in a month column is refused for having a day at all, not for the day 32, and
    // "5月11日" in a day column for lacking its year.
    ScreenFault fault;
};

// Prints the field alone; the reading has to be looked up in the row.
void PrintTo(const FaultCase &c, std::ostream *os)
{
    *os << "field '" << c.field << "'";
}

// A fixture of its own because a parameterised suite takes one row type, and these rows carry a
// fault in place of a cell and an answer.
struct Refusal : ::testing::TestWithParam<FaultCase> {};

// A typing slip must not empty the list: the field is refused and filters nothing.
TEST_P(Refusal, IsNoConditionAndFiltersNothing)
{
    const FaultCase &c = GetParam();
    ScreenCondition condition;
    // SCREEN_INVALID, not SCREEN_NONE: both let every cell pass, but only a refusal has a fault to
    // explain to the user.
    EXPECT_EQ(parse_screen_condition(&condition, QString::fromUtf8(c.field), c.reading), SCREEN_INVALID);
    // The fault is kept in the condition itself, which is where screen_fault_text() later gets its
    // reason from.
    EXPECT_EQ(condition.fault, c.fault);
    // An empty cell, a figure, a month and a day, tried under every reading. The empty one matters
    // most, because a number or date comparison in force would turn it away.
    for (const char *cell : {"", "5", "2007/3", "2007/5/11"}) EXPECT_TRUE(screen_cell_matches(&condition, cell, u""));
    // A refused field has no text to show, so it cannot appear as if it were filtering.
    EXPECT_EQ(screen_condition_text(&condition), QString());
}

// Many rows sit right beside a form that is accepted. Commas must part groups of three digits, so
// "1,0" and "10,00" fail where "1,148,811" is read. 千 may stand before 万, so "5千万" is 50000000,
// but "5万億" is refused. Eight alternatives are allowed and the ninth is one too many. A range
// needs exactly two ends and takes no order sign, which refuses "10..", "1..2..3" and ">=1..2".
INSTANTIATE_TEST_SUITE_P(Malformed, Refusal, ::testing::Values(
    FaultCase{NUM, "abc", SCREEN_FAULT_NUMBER},
    FaultCase{NUM, "1e5", SCREEN_FAULT_NUMBER},
    FaultCase{NUM, "0x10", SCREEN_FAULT_NUMBER},
    FaultCase{NUM, "10%", SCREEN_FAULT_NUMBER},
    FaultCase{NUM, "1.2.3", SCREEN_FAULT_NUMBER},
    FaultCase{NUM, "-", SCREEN_FAULT_NUMBER},
    FaultCase{NUM, "--1", SCREEN_FAULT_NUMBER},
    FaultCase{NUM, "1-", SCREEN_FAULT_NUMBER},
    FaultCase{NUM, "- 5", SCREEN_FAULT_NUMBER},
    FaultCase{NUM, "名称", SCREEN_FAULT_NUMBER},
    FaultCase{NUM, "\xFF\xFE", SCREEN_FAULT_NUMBER},
    FaultCase{NUM, "1,0", SCREEN_FAULT_NUMBER},
    FaultCase{NUM, "10,00", SCREEN_FAULT_NUMBER},
    FaultCase{NUM, "1000,", SCREEN_FAULT_NUMBER},
    FaultCase{NUM, "億", SCREEN_FAULT_NUMBER},
    FaultCase{NUM, "5万億", SCREEN_FAULT_NUMBER},
    FaultCase{NUM, "5億万", SCREEN_FAULT_NUMBER},
    FaultCase{NUM, "2007/3", SCREEN_FAULT_NUMBER},
    FaultCase{NUM, "=>10", SCREEN_FAULT_OPERATOR},
    FaultCase{NUM, ">>1", SCREEN_FAULT_OPERATOR},
    FaultCase{NUM, "==5", SCREEN_FAULT_OPERATOR},
    FaultCase{NUM, "<<5", SCREEN_FAULT_OPERATOR},
    FaultCase{NUM, ">= =5", SCREEN_FAULT_OPERATOR},
    FaultCase{NUM, ">=", SCREEN_FAULT_NO_VALUE},
    FaultCase{NUM, "<", SCREEN_FAULT_NO_VALUE},
    FaultCase{NUM, "1...2", SCREEN_FAULT_RANGE},
    FaultCase{NUM, "10..", SCREEN_FAULT_RANGE},
    FaultCase{NUM, "..10", SCREEN_FAULT_RANGE},
    FaultCase{NUM, "..", SCREEN_FAULT_RANGE},
    FaultCase{NUM, "1..2..3", SCREEN_FAULT_RANGE},
    FaultCase{NUM, "1~~2", SCREEN_FAULT_RANGE},
    FaultCase{NUM, "10〜", SCREEN_FAULT_RANGE},
    FaultCase{NUM, ">=1..2", SCREEN_FAULT_RANGE},
    FaultCase{NUM, "1..x", SCREEN_FAULT_NUMBER},
    FaultCase{NUM, "1|", SCREEN_FAULT_EMPTY_ALTERNATIVE},
    FaultCase{NUM, "|1", SCREEN_FAULT_EMPTY_ALTERNATIVE},
    FaultCase{NUM, "1| |2", SCREEN_FAULT_EMPTY_ALTERNATIVE},
    FaultCase{NUM, "1|2|3|4|5|6|7|8|9", SCREEN_FAULT_TOO_MANY},
    FaultCase{TEXT, "a||b", SCREEN_FAULT_EMPTY_ALTERNATIVE},
    FaultCase{TEXT, "a|b|c|d|e|f|g|h|i", SCREEN_FAULT_TOO_MANY},
    FaultCase{YM, "2007.3", SCREEN_FAULT_DATE},
    FaultCase{YM, "-2007", SCREEN_FAULT_DATE},
    FaultCase{YM, "1000億", SCREEN_FAULT_DATE},
    FaultCase{YM, "*3", SCREEN_FAULT_DATE},
    FaultCase{YM, "2007/3/31", SCREEN_FAULT_DAY_IN_MONTHS},
    FaultCase{YM, "2007/3/32", SCREEN_FAULT_DAY_IN_MONTHS},
    FaultCase{YM, "3月11日", SCREEN_FAULT_DAY_IN_MONTHS},
    FaultCase{YM, "2007/3..", SCREEN_FAULT_RANGE},
    FaultCase{DAY, "2007/5/11/1", SCREEN_FAULT_DATE},
    FaultCase{MEASURE, "黒字", SCREEN_FAULT_MEASURE},
    FaultCase{MEASURE, "<黒字転換", SCREEN_FAULT_MEASURE},
    FaultCase{MEASURE, ">=赤字転落", SCREEN_FAULT_MEASURE},
    FaultCase{MEASURE, "黒字転換..5", SCREEN_FAULT_MEASURE},
    FaultCase{MEASURE, "10%%", SCREEN_FAULT_MEASURE},
    FaultCase{MEASURE, "%", SCREEN_FAULT_MEASURE},
    FaultCase{MEASURE, "%10", SCREEN_FAULT_MEASURE},
    FaultCase{MEASURE, "3月", SCREEN_FAULT_MEASURE},
    FaultCase{MEASURE, ">>10%", SCREEN_FAULT_OPERATOR}));

// A refusal of a date names the part that is wrong, read from the left.
INSTANTIATE_TEST_SUITE_P(DateParts, Refusal, ::testing::Values(
    FaultCase{YM, "07/3", SCREEN_FAULT_YEAR},
    FaultCase{YM, "20070", SCREEN_FAULT_YEAR},
    FaultCase{YM, "12345/3", SCREEN_FAULT_YEAR},
    FaultCase{YM, "3", SCREEN_FAULT_YEAR},
    FaultCase{DAY, "07/5/11", SCREEN_FAULT_YEAR},
    FaultCase{YM, "2007/13", SCREEN_FAULT_MONTH},
    FaultCase{YM, "2007/0", SCREEN_FAULT_MONTH},
    FaultCase{YM, "2007/", SCREEN_FAULT_MONTH},
    FaultCase{YM, "2007/123", SCREEN_FAULT_MONTH},
    FaultCase{YM, "2007/3x", SCREEN_FAULT_MONTH},
    FaultCase{YM, "2007年13月", SCREEN_FAULT_MONTH},
    FaultCase{YM, "13月", SCREEN_FAULT_MONTH},
    FaultCase{YM, "0月", SCREEN_FAULT_MONTH},
    FaultCase{YM, "*/13", SCREEN_FAULT_MONTH},
    FaultCase{YM, "*", SCREEN_FAULT_MONTH},
    FaultCase{YM, "*/", SCREEN_FAULT_MONTH},
    FaultCase{DAY, "2007/13/1", SCREEN_FAULT_MONTH},
    FaultCase{DAY, "2007/2/29", SCREEN_FAULT_DAY},
    FaultCase{DAY, "2007/4/31", SCREEN_FAULT_DAY},
    FaultCase{DAY, "2007/5/0", SCREEN_FAULT_DAY},
    FaultCase{DAY, "2007/5/", SCREEN_FAULT_DAY},
    FaultCase{DAY, "2007年5月32日", SCREEN_FAULT_DAY},
    // A month of any year has no order, no day, and no range to a date.
    FaultCase{YM, ">3月", SCREEN_FAULT_ANY_YEAR},
    FaultCase{YM, ">=*/3", SCREEN_FAULT_ANY_YEAR},
    FaultCase{YM, "<3月|=", SCREEN_FAULT_ANY_YEAR},
    FaultCase{YM, "2007/1..*/3", SCREEN_FAULT_ANY_YEAR},
    FaultCase{YM, "3月..2007/5", SCREEN_FAULT_ANY_YEAR},
    FaultCase{DAY, "*/5/11", SCREEN_FAULT_ANY_YEAR},
    FaultCase{DAY, "5月11日", SCREEN_FAULT_ANY_YEAR}));

// Every reading must treat blank input alike, including TEXT, where a space might otherwise be
// searched for as text.
TEST(ScreenCondition, BlankFieldsAreNoCondition)
{
    // U+3000 is the full-width space that a Japanese input method types. It has to count as blank
    // just like a space or a tab.
    for (const char16_t *field : {u"", u"  \t", u"\u3000", u" \u3000 "}) {
        for (ScreenReading reading : {NUM, YM, DAY, TEXT, MEASURE}) {
            // A new condition each time, so nothing left by the previous parse can decide the
            // result.
            ScreenCondition condition;
            // Blank is SCREEN_NONE and not a refusal, so a field the user has emptied raises no
            // complaint.
            EXPECT_EQ(parse_screen_condition(&condition, QStringView(field), reading), SCREEN_NONE);
            // The empty cell is the strictest probe, as figure, month and day comparisons all
            // refuse it.
            EXPECT_TRUE(screen_cell_matches(&condition, "", u""));
            EXPECT_EQ(screen_condition_text(&condition), QString());
        }
    }
}

// A typed field and the text it must be shown as, both in UTF-8.
struct ShownCase {
    ScreenReading reading;
    const char *field;
    const char *shown;
};

// The status line names the condition in plain operators and figures, texts as typed.
TEST(ScreenCondition, ShowsTheConditionInShortPlainText)
{
    // Only the spelling changes. Full-width signs and digits become narrow, ≧ and ≠ become ">="
    // and "<>", the wave dash becomes "..", and spaces around the parts go. Units stay as typed,
    // so 1000億 is not written out in zeros. Alternatives keep their order, and a text keeps its
    // capitals although matching ignores case.
    const ShownCase cases[] = {
        {NUM, "＞＝ １０００億", ">=1000億"},
        {NUM, " < 0 | = ", "<0|="},
        {NUM, ">=0|=", ">=0|="},
        {NUM, "≧10｜≠5", ">=10|<>5"},
        {NUM, "<ー5", "<-5"},
        {NUM, "−218億..ー1", "-218億..-1"},
        {NUM, "10 .. 20", "10..20"},
        {NUM, "10〜20", "10..20"},
        {YM, "２００６/４ .. ２００７/３", "2006/4..2007/3"},
        {YM, " ３月 | ＊／９ ", "3月|*/9"},
        {DAY, "<>", "<>"},
        {TEXT, " Toyota | ソニー ", "Toyota|ソニー"},
        {TEXT, "＜＞ 無配", "<>無配"},
        {TEXT, "=", "="},
        {MEASURE, "＞１０％", ">10%"},
        {MEASURE, "= 黒字転換 | >0", "=黒字転換|>0"},
        {MEASURE, "<> 赤字継続", "<>赤字継続"},
    };
    for (const ShownCase &c : cases) {
        ScreenCondition condition;
        // Stops at the first field that does not parse, since a refused condition has an empty
        // text and the comparison below would only repeat the failure.
        ASSERT_EQ(parse_screen_condition(&condition, QString::fromUtf8(c.field), c.reading), SCREEN_ON) << c.field;
        EXPECT_EQ(screen_condition_text(&condition), QString::fromUtf8(c.shown)) << c.field;
    }
}

// Shortening concerns the shown text only; the field itself is accepted in full as a condition.
TEST(ScreenCondition, ALongConditionIsShownCutAndMarked)
{
    // 200 letters and a second alternative make 202 characters, too long to be shown whole.
    QString field = QString(200, u'a') + QStringLiteral("|b");
    ScreenCondition condition;
    ASSERT_EQ(parse_screen_condition(&condition, field, TEXT), SCREEN_ON);
    QString shown = screen_condition_text(&condition);
    // The limit includes the mark: the ellipsis takes the last of the SCREEN_SHOWN_SIZE places
    // instead of being added after them.
    EXPECT_EQ(shown.size(), SCREEN_SHOWN_SIZE);
    EXPECT_TRUE(shown.startsWith(u"aaaa"));
    // U+2026 is one character, so a cut text can be told from one that happens to end at the
    // limit.
    EXPECT_TRUE(shown.endsWith(u'\u2026'));
}

// A refused field with two pieces of its hover text. Only parts are compared, so the sentences
// around them can be reworded without touching this table.
struct HoverCase {
    ScreenReading reading;
    const char *field;
    const char *says;     // part of the reason
    const char *example;  // an example of the column's conditions
};

// The hover text says what is wrong and shows conditions this column takes.
TEST(ScreenCondition, ARefusalSaysWhyWithExamplesForItsColumn)
{
    // The examples follow the column's reading, not the fault: a month column offers spans like
    // 2006/4..2007/3, a day column "<2007/5", a text column "<>無配". With several alternatives the
    // reason counts them from one, so "5|abc" must say 2番目.
    const HoverCase cases[] = {
        {NUM, "1...2", "10..20", ">=1000億"},
        {NUM, "5|abc", "2番目", ">=0|="},
        {NUM, "1|2|3|4|5|6|7|8|9", "8つまで", "<0|>100"},
        {YM, "2007/13", "月は1から12", "2006/4..2007/3"},
        {YM, "07/3", "年は4桁", "*/1..*/3"},
        {YM, "1000億", "2007/5/11", "3月"},
        {YM, "2007/3/31", "年と月まで", ">=2007/1"},
        {YM, ">3月", "どの年でもよい月", "*/1..*/3"},
        {DAY, "2007/2/30", "日はその月", "<2007/5"},
        {TEXT, "a||b", "両側", "<>無配"},
        {MEASURE, "<黒字転換", "黒字転換", ">10%"},
    };
    for (const HoverCase &c : cases) {
        ScreenCondition condition;
        // The result needs no check of its own: a field that parsed after all would give an empty
        // hover text, and both searches below would fail.
        parse_screen_condition(&condition, QString::fromUtf8(c.field), c.reading);
        QString hover = screen_fault_text(&condition);
        EXPECT_TRUE(hover.contains(QString::fromUtf8(c.says))) << c.field << ": " << hover.toStdString();
        EXPECT_TRUE(hover.contains(QString::fromUtf8(c.example))) << c.field << ": " << hover.toStdString();
    }
    // The opposite case: a condition in force has no fault, so there is nothing to say on hover.
    ScreenCondition on;
    parse_screen_condition(&on, u">=10", NUM);
    EXPECT_EQ(screen_fault_text(&on), QString());
}

// Every character a 63-byte Shift_JIS cell can hold, folded: no cell's folded
// text is longer than the needle room, so a longer needle rightly meets nothing.
TEST(ScreenCondition, NoCellFoldsLongerThanTheNeedleRoom)
{
    // The most characters that any single cell character becomes when folded. ㈱, for one, turns
    // into the three characters of (株).
    qsizetype widest = 1;  // one-byte characters (ASCII, half-width kana) fold to one
    // Goes through all pairs in these ranges without leaving out those that form no character.
    // Where the lead byte is half-width kana, the pair is two characters. Such extras can only
    // raise the maximum, which makes the bound below stricter.
    for (int lead = 0x81; lead <= 0xFC; lead++) {
        for (int trail = 0x40; trail <= 0xFC; trail++) {
            // The casts are needed because braces refuse to narrow an int to char. The zero ends
            // the string for folded_cell().
            char cell[3] = {static_cast<char>(lead), static_cast<char>(trail), 0};
            qsizetype length = folded_cell(cell).size();
            if (length > widest) widest = length;
        }
    }
    // Integer division gives 31, the number of two-byte characters that fit in 63 bytes. At three
    // characters each, as with ㈱, that already calls for room for 93.
    EXPECT_LE(63 / 2 * widest, SCREEN_NEEDLE_SIZE);
    // The other extreme is a cell of one-byte characters only, 63 of them, each folding to one.
    EXPECT_LE(63, SCREEN_NEEDLE_SIZE);

    // One character more than the room holds, so this search text cannot be kept whole.
    QString field(SCREEN_NEEDLE_SIZE + 1, u'a');
    // A cell filled to its 63 bytes with the same letter. Any shorter run of that letter would be
    // found in it, so only the length can decide the answer.
    std::string cell(63, 'a');
    QString folded = folded_cell(cell.c_str());
    ScreenCondition contains, lacks;
    // It must be in force, not refused: a refused field matches every cell, which would turn the
    // expected answer below around.
    ASSERT_EQ(parse_screen_condition(&contains, field, TEXT), SCREEN_ON);
    EXPECT_FALSE(screen_cell_matches(&contains, cell.c_str(), folded));
    ASSERT_EQ(parse_screen_condition(&lacks, QStringLiteral("<>") + field, TEXT), SCREEN_ON);
    // "<>" is the exact opposite: what cannot be contained is lacking from every cell, so this one
    // passes.
    EXPECT_TRUE(screen_cell_matches(&lacks, cell.c_str(), folded));
}

// The fast reading must give atof's double bit for bit, or "=" would miss cells.
TEST(ScreenCondition, ReadsCellsAsAtofDoes)
{
    // Forms that a quick digit loop could get wrong: no digits at all, signed zeros, a leading
    // space or plus sign, exponents, hexadecimal, nan and inf, and text after the figure, where
    // "2007/3" reads as 2007. The longest matters for rounding: 9999999999999999 lies above 2^53 =
    // 9007199254740992, where a double no longer holds every whole number, and becomes
    // 10000000000000000.
    std::vector<std::string> texts = {"", "-", "0", "-0", "-0.00", "0.0", "12.", ".5", "-.5", "2007/3",
                                      "2007/5/11", " 5", "+5", "1e5", "1.5E3", "0x1A", "nan", "-inf",
                                      "999999999999999", "9999999999999999", "123456789012.345",
                                      "0.1", "0.30", "41.3", "-1717879", "12abc", "\x95\x81\x92\xCA"};
    // No, one or two decimals, taken in turn by the loop.
    const char *formats[] = {"%.0f", "%.1f", "%.2f"};
    // A fixed start makes the same 3000 texts on every run, so a failure can be repeated.
    unsigned state = 12345;
    for (int i = 0; i < 3000; i++) {
        // Unsigned arithmetic wraps at 32 bits by definition, so the overflow here is intended and
        // harmless.
        state = state * 1664525u + 1013904223u;
        // The shift leaves 24 bits, and dividing by 2^24 puts the result at 0 or more but below 1.
        double magnitude = static_cast<double>(state >> 8) / (1u << 24);
        // The power of ten runs from 0 to 15 and odd steps are negative. At i = 5 a magnitude of
        // 0.5 becomes -50000, which the third format writes as "-50000.00".
        double value = (i % 2 ? -1 : 1) * magnitude * std::pow(10.0, i % 16);
        char text[400];
        snprintf(text, sizeof text, formats[i % 3], value);
        texts.push_back(text);
    }
    for (const std::string &t : texts) {
        double fast = cell_figure_value(t.c_str());
        double slow = atof(t.c_str());
        // Two NaNs can differ in their bits and never compare equal, so it is enough that both
        // readings give one.
        if (std::isnan(slow)) {
            EXPECT_TRUE(std::isnan(fast)) << t;
            continue;
        }
        // Compares the bytes because == takes 0.0 and -0.0 as equal. "-0.00" must come out as the
        // negative zero, just as atof gives it.
        EXPECT_EQ(memcmp(&fast, &slow, sizeof fast), 0) << "'" << t << "': " << fast << " vs " << slow;
    }
}

// A typed figure is the double nearest it, as atof reads the same figure in a cell.
TEST(ScreenCondition, TypedFiguresEqualTheCellsThatWriteThem)
{
    // A different start from the test above, again fixed so that each run checks the same 2000
    // figures.
    unsigned state = 777;
    for (int i = 0; i < 2000; i++) {
        state = state * 1664525u + 1013904223u;
        // 28 bits are divided by 1 up to 10000, so a figure has at most nine digits in all and
        // zero to four of them are decimals. At i = 3, 123456789 becomes -123456.789.
        double value = (i % 2 ? -1 : 1) * static_cast<double>(state >> 4) / std::pow(10.0, i % 5);
        char cell[64];
        // Printed with as many decimals as the division made, so the text shows all the digits:
        // "-123456.789" in the example.
        snprintf(cell, sizeof cell, "%.*f", i % 5, value);
        ScreenCondition condition;
        // The same text serves as field and as cell. Without a sign in front it means equality,
        // the one test that a difference in the last bit would break.
        ASSERT_EQ(parse_screen_condition(&condition, QString::fromLatin1(cell), NUM), SCREEN_ON) << cell;
        // Here the typed figure and the cell's own reading meet: the two are read separately from
        // the same text and must land on the same double.
        EXPECT_TRUE(screen_cell_matches(&condition, cell, u"")) << cell;
    }
}

}  // namespace
