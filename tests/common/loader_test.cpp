// How load_company_stream and load_company_table read block files.
#include <unistd.h>

#include <climits>
#include <cstring>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/common/block_text.h"
#include "tests/common/test_files.h"

#include "common/block_line.h"

namespace {

// A data line of the given row: its label and the cells given.
std::string data_line(int row, const std::string &cells)
{
    return std::string(block_rows[row].label) + cells + "\n";
}

// Bare lines up to row, then the row's line with cells: row's place in a block.
std::string at_row(int row, const std::string &cells)
{
    std::string text;
    for (int r = 0; r < row; r++) text += data_line(r, "");
    return text + data_line(row, cells);
}

// A whole block whose every line carries the same cells.
std::string block_lines(const std::string &cells)
{
    std::string text;
    for (int r = 0; r < BLOCK_ROW_COUNT; r++) text += data_line(r, cells);
    return text;
}

std::string to_crlf(const std::string &text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

const int SALES = row_of(FIELD_SALES);

CompanyBlock &sample_block()
{
    static CompanyBlock block = {};
    for (int p = 0; p < MAX_PERIODS; p++) {
        SettlementRecord &r = block[p];
        r.period_end.tm_year = 107 - p;
        r.period_end.tm_mon = 2;
        r.announced.tm_year = 107 - p;
        r.announced.tm_mon = 4;
        r.announced.tm_mday = 11 + p;
        r.months = 12;
        r.sales = 123456000000.0 - p * 1000;
        r.operating_profit = 5200000000.0;
        r.ordinary_profit = -1234;
        r.net_profit = -4500000;
        r.eps = 12.35;
        r.diluted_eps = -0.5;
        r.dividend = 7.5;
        r.dividend_note = p == 1 ? nullptr : const_cast<char *>("\x8A\xFA\x96\x96");
        r.bps = 345.67;
        r.shares_issued = 50000000;
        r.total_assets = 98765432100.0;
        r.equity = 4321000000.0;
        r.capital = 1000000000;
        r.debt = 0;
        r.retained = -777;
        r.equity_ratio = 41.27;
        r.unrealized = -3000;
        r.roa = 1.5;
        r.roe = -2.25;
        r.ordinary_roa = 3.125;
    }
    return block;
}

TEST(Loader, RoundTripRestoresEveryFieldAtTheWrittenPrecision)
{
    CompanyBlock &block = sample_block();
    std::string file = "1301,Sample,3\n" + block_text(block, 3);
    TablePtr t = load_text(file);
    ASSERT_EQ(t->company_count, 1);
    EXPECT_EQ(t->codes[0], 1301);
    EXPECT_STREQ(t->names[0], "Sample");
    EXPECT_EQ(t->field_counts[0], 3);
    for (int p = 0; p < 3; p++) {
        const SettlementRecord &r = t->blocks[0][p];
        EXPECT_EQ(r.period_end.tm_year, 107 - p);
        EXPECT_EQ(r.period_end.tm_mon, 2);
        EXPECT_EQ(r.period_end.tm_mday, 1);  // the file carries no day of the period end
        EXPECT_EQ(r.period_end.tm_hour, 12);
        EXPECT_EQ(r.announced.tm_mday, 11 + p);
        EXPECT_EQ(r.months, 12);
        EXPECT_DOUBLE_EQ(r.sales, block[p].sales);
        EXPECT_DOUBLE_EQ(r.net_profit, -4500000);
        EXPECT_DOUBLE_EQ(r.equity_ratio, 41.3);
        EXPECT_DOUBLE_EQ(r.ordinary_roa, 3.12);  // "%.2f" of 3.125 rounds to even
    }
    // Written again, the loaded block gives the same lines.
    EXPECT_EQ(table_text(t.get()), "1301:Sample\n" + block_text(block, 3));
#if !defined(ZELM_EDITION_CONSOLIDATED)
    ASSERT_NE(t->blocks[0][0].dividend_note, nullptr);
    EXPECT_STREQ(t->blocks[0][0].dividend_note, "\x8A\xFA\x96\x96");
    EXPECT_EQ(t->blocks[0][1].dividend_note, nullptr);
    EXPECT_DOUBLE_EQ(t->blocks[0][0].retained, -777);
#endif
}

TEST(Loader, CrLfAndBareLfLoadIdentically)
{
    std::string file = "1301,A,3\n" + block_text(sample_block(), 3) + "1332,B,2\n" +
                       block_text(sample_block(), 2);
    TablePtr lf = load_text(file);
    TablePtr crlf = load_text(to_crlf(file));
    ASSERT_EQ(lf->company_count, 2);
    EXPECT_EQ(crlf->company_count, 2);
    EXPECT_EQ(table_text(crlf.get()), table_text(lf.get()));
    EXPECT_STREQ(crlf->names[1], "B");
}

TEST(Loader, TwoPeriodBlockLeavesTheThirdRecordZero)
{
    TablePtr t = load_text("1301,A,2\n" + block_text(sample_block(), 2));
    EXPECT_EQ(t->field_counts[0], 2);
    SettlementRecord zero = {};
    EXPECT_EQ(memcmp(&t->blocks[0][2], &zero, sizeof zero), 0);
}

TEST(Loader, PeriodCountComesFromTheDataLinesNotTheHeader)
{
    TablePtr t = load_text("1301,A,3\n" + block_lines(",1,2") + "1332,B,1\n" + block_lines(",5,6,7"));
    EXPECT_EQ(t->field_counts[0], 2);
    EXPECT_EQ(t->field_counts[1], 3);
}

TEST(Loader, ExtraLinesStoreNothingButTheLastDecidesTheCount)
{
    std::string file = "1301,A,2\n" + block_lines(",10,20") + "extra,99,98,97\nextra,1\n";
    TablePtr t = load_text(file);
    EXPECT_EQ(t->field_counts[0], 1);
    EXPECT_DOUBLE_EQ(t->blocks[0][0].sales, 10);
    EXPECT_DOUBLE_EQ(t->blocks[0][2].sales, 0);
}

TEST(Loader, HeaderLinesOnlyGiveCompaniesWithoutPeriods)
{
    TablePtr t = load_text("1301,A,3\n1332,B,3\n9984,C,1\n");
    ASSERT_EQ(t->company_count, 3);
    SettlementRecord zero = {};
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(t->field_counts[k], 0);
        EXPECT_EQ(memcmp(&t->blocks[k][0], &zero, sizeof zero), 0);
    }
    EXPECT_EQ(t->codes[2], 9984);
}

TEST(Loader, LinesBeforeTheFirstHeaderAreIgnored)
{
    TablePtr t = load_text(data_line(SALES, ",5") + "1301,A,1\n" + block_lines(",7"));
    ASSERT_EQ(t->company_count, 1);
    EXPECT_DOUBLE_EQ(t->blocks[0][0].sales, 7);
}

// The loader goes by position only: whatever the labels, line r is row r.
TEST(Loader, LinesMapToFieldsByPositionWhateverTheirLabels)
{
    std::string file = "1301,A,1\n";
    for (int r = 0; r < BLOCK_ROW_COUNT + 4; r++) file += "label," + std::to_string(r + 1) + "\n";
    TablePtr t = load_text(file);
    const SettlementRecord &rec = t->blocks[0][0];
    EXPECT_EQ(rec.period_end.tm_year, 1 - 1900);
    EXPECT_EQ(rec.months, 3);
    EXPECT_DOUBLE_EQ(rec.sales, 4);
    // The last table row holds its own number; the lines past the table store nothing.
    EXPECT_DOUBLE_EQ(rec.ordinary_roa, BLOCK_ROW_COUNT);
    EXPECT_EQ(t->field_counts[0], 1);
}

// A file of the other edition loads by position, silently into other fields.
TEST(Loader, OtherEditionsFileLoadsByPosition)
{
#if defined(ZELM_EDITION_CONSOLIDATED)
    const int other_rows = 23, other_bps_row = 11;  // the independent file's rows
#else
    const int other_rows = 19, other_bps_row = 9;   // the consolidated file's rows
#endif
    std::string file = "1301,A,1\n";
    for (int r = 0; r < other_rows; r++)
        file += "x," + std::string(r == other_bps_row ? "345.67" : "1") + "\n";
    TablePtr t = load_text(file + "1332,B,1\n");
    EXPECT_EQ(t->company_count, 2);
    EXPECT_EQ(t->field_counts[0], 1);
    int bps_row = row_of(FIELD_BPS);
    EXPECT_NE(bps_row, other_bps_row);
    EXPECT_DOUBLE_EQ(t->blocks[0][0].bps, 1);  // the figure went elsewhere, unreported
}

struct NameCase {
    const char *name;
    std::string line;
    std::string expected;
};

void PrintTo(const NameCase &c, std::ostream *os) { *os << c.name; }

// 0x82 0xA0 is one two-byte character; an odd start puts the limit mid-character.
const std::string WIDE_200 = [] { std::string s; for (int i = 0; i < 100; i++) s += "\x82\xA0"; return s; }();

const NameCase NAME_CASES[] = {
    {"plain", "1301,\x8C\xA9\x96\x7B,3", "\x8C\xA9\x96\x7B"},
    {"cut_at_first_comma", "1301,Alpha,Beta,3,4", "Alpha"},
    {"no_second_field", "1301", ""},
    {"empty_name", "1301,,3", ""},
    {"long_ascii_cut_to_127", "1301," + std::string(300, 'n') + ",1", std::string(127, 'n')},
    {"long_wide_cut_on_boundary", "1301,a" + WIDE_200 + ",1", "a" + WIDE_200.substr(0, 126)},
    {"long_wide_even_start", "1301," + WIDE_200 + ",1", WIDE_200.substr(0, 126)},
    // What code page 932 cannot read becomes the geta mark, so the name
    // converts whole wherever it is printed.
    {"lone_lead_byte_at_the_end", "1301,AB\x82,1", "AB\x81\xAC"},
    {"lead_byte_before_a_control_byte", "1301,A\x82\x1B" "z,1", "A\x81\xAC z"},
    {"lead_byte_before_a_space", "1301,\x8C\xA9\x96 x,1", "\x8C\xA9\x81\xAC x"},
    {"bytes_that_are_no_character", "1301,\x80" "a\xA0" "b\xFD\xFE\xFF,1", "\x81\xAC" "a\x81\xAC" "b\x81\xAC\x81\xAC\x81\xAC"},
    {"empty_cell_of_a_lead_byte", "1301,\x85\x40" "x,1", "\x81\xAC" "x"},
    {"katakana_and_kanji_kept", "1301,\xBF\xCC\xC4\x8D\x48,1", "\xBF\xCC\xC4\x8D\x48"},
    {"geta_marks_cut_on_the_boundary", "1301,a" + std::string(200, '\x80') + ",1", "a" + [] {
         std::string s; for (int i = 0; i < 63; i++) s += "\x81\xAC"; return s; }()},
};

class NameTest : public testing::TestWithParam<NameCase> {};

TEST_P(NameTest, NameIsTheSecondFieldCutToTheBuffer)
{
    TablePtr t = load_text(GetParam().line + "\n");
    ASSERT_EQ(t->company_count, 1);
    EXPECT_EQ(t->codes[0], 1301);
    EXPECT_EQ(std::string(t->names[0]), GetParam().expected);
}

struct CodeCase {
    const char *name;
    const char *line;
    int code;
};

void PrintTo(const CodeCase &c, std::ostream *os) { *os << c.name; }

// A code read past the int range stops at INT_MAX: wrapped, 4294968597
// would pass for 1301.
const CodeCase CODE_CASES[] = {
    {"plain", "1301,A,1", 1301},
    {"digits_then_text", "1301x,A,1", 1301},
    {"wrapping_to_1301", "4294968597,A,1", INT_MAX},
    {"past_the_long_range", "99999999999999999999999,A,1", INT_MAX},
};

class CodeTest : public testing::TestWithParam<CodeCase> {};

TEST_P(CodeTest, HeaderCodesAreReadWithinTheIntRange)
{
    TablePtr t = load_text(std::string(GetParam().line) + "\n");
    ASSERT_EQ(t->company_count, 1);
    EXPECT_EQ(t->codes[0], GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Codes, CodeTest, testing::ValuesIn(CODE_CASES),
                         [](const testing::TestParamInfo<CodeCase> &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Names, NameTest, testing::ValuesIn(NAME_CASES),
                         [](const testing::TestParamInfo<NameCase> &info) { return std::string(info.param.name); });

struct DateCase {
    const char *name;
    const char *cell;
    int year, mon, mday;  // as struct tm holds them
};

void PrintTo(const DateCase &c, std::ostream *os) { *os << c.name; }

const DateCase DATE_CASES[] = {
    {"year_month", "2007/3", 107, 2, 1},
    {"year_month_day", "2007/5/11", 107, 4, 11},
    {"trailing_slash_gives_day_0", "2007/3/", 107, 2, 0},
    {"all_zero_record", "1900/1", 0, 0, 1},
    {"no_slash_gives_month_1", "2007", 107, 0, 1},
    {"parts_past_the_third_ignored", "2007/5/11/9", 107, 4, 11},
    {"empty_gives_month_1", "", -1900, 0, 1},
    // Parts past the int range stop at its ends instead of wrapping to a
    // plausible date (4294967299 would wrap to 3).
    {"year_past_int_range", "99999999999/3", INT_MAX - 1900, 2, 1},
    {"month_wrapping_to_3", "2007/4294967299", 107, INT_MAX - 1, 1},
    {"day_past_int_range", "2007/5/99999999999", 107, 4, INT_MAX},
    {"day_below_int_range", "2007/5/-99999999999", 107, 4, INT_MIN},
    {"year_of_sixty_digits", "999999999999999999999999999999999999999999999999999999999999/1", INT_MAX - 1900, 0, 1},
};

class DateTest : public testing::TestWithParam<DateCase> {};

TEST_P(DateTest, DateCellsGiveYearMonthDayAtNoon)
{
    const DateCase &c = GetParam();
    for (int row : {row_of(FIELD_PERIOD_END), row_of(FIELD_ANNOUNCED)}) {
        TablePtr t = load_text("1301,A,1\n" + at_row(row, std::string(",") + c.cell));
        const struct tm &date = row == 0 ? t->blocks[0][0].period_end : t->blocks[0][0].announced;
        EXPECT_EQ(date.tm_year, c.year) << "row " << row;
        EXPECT_EQ(date.tm_mon, c.mon) << "row " << row;
        EXPECT_EQ(date.tm_mday, c.mday) << "row " << row;
        EXPECT_EQ(date.tm_hour, 12);
        EXPECT_EQ(date.tm_min, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Dates, DateTest, testing::ValuesIn(DATE_CASES),
                         [](const testing::TestParamInfo<DateCase> &info) { return std::string(info.param.name); });

TEST(Loader, ValueCellsAreReadAsNumbers)
{
    std::string file = "1301,A,3\n" + data_line(0, ",2007/3,2006/3,2005/3") + data_line(1, ",,,") +
                       data_line(2, ",11.9,-3.7,1e300") + data_line(3, ",-4500000,,12abc");
    TablePtr t = load_text(file);
    EXPECT_EQ(t->blocks[0][0].months, 11);
    EXPECT_EQ(t->blocks[0][1].months, -3);
    EXPECT_EQ(t->blocks[0][2].months, INT_MAX);  // out of range is clamped, not undefined
    EXPECT_DOUBLE_EQ(t->blocks[0][0].sales, -4500000);
    EXPECT_DOUBLE_EQ(t->blocks[0][1].sales, 0);
    EXPECT_DOUBLE_EQ(t->blocks[0][2].sales, 12);
}

#if defined(ZELM_EDITION_INDEPENDENT)  // the consolidated block has no note row
TEST(Loader, NoteCellsAreHeapCopiesAndEmptyOnesNull)
{
    int r = row_of(FIELD_DIVIDEND_NOTE);
    ASSERT_GE(r, 0) << "this edition has no note row";
    TablePtr t = load_text("1301,A,2\n" + at_row(r, ",\x8A\xFA\x96\x96 x,"));
    ASSERT_NE(t->blocks[0][0].dividend_note, nullptr);
    EXPECT_STREQ(t->blocks[0][0].dividend_note, "\x8A\xFA\x96\x96 x");
    EXPECT_EQ(t->blocks[0][1].dividend_note, nullptr);
}

// A note cut in a character, or holding a byte that is none, reads whole.
TEST(Loader, NoteCellsReadAsWholeCharacters)
{
    int r = row_of(FIELD_DIVIDEND_NOTE);
    TablePtr t = load_text("1301,A,3\n" + at_row(r, ",\x8A\xFA\x96,\x8A\x80\x1B" "a,\xFD"));
    EXPECT_STREQ(t->blocks[0][0].dividend_note, "\x8A\xFA\x81\xAC");
    EXPECT_STREQ(t->blocks[0][1].dividend_note, "\x8A\x80 a");  // 0x8A 0x80 is a kanji
    EXPECT_STREQ(t->blocks[0][2].dividend_note, "\x81\xAC");
}
#endif

// Three "%.0f" cells of huge amounts make a line far longer than any fixed
// buffer: the rows after it must stay in their fields and no company appear.
TEST(Loader, LongLinesAreReadWhole)
{
    CompanyBlock block = {};
    for (int p = 0; p < 3; p++) {
        block[p].sales = 1e300;
        block[p].operating_profit = 12;
        block[p].roe = 4.5;
    }
    std::string text = block_text(block, 3);
    ASSERT_GT(split_lines(text)[SALES].size(), 900u);
    TablePtr t = load_text("1301,A,3\n" + text + "1332,B,3\n" + text);
    ASSERT_EQ(t->company_count, 2);
    for (int k = 0; k < 2; k++) {
        EXPECT_EQ(t->field_counts[k], 3);
        EXPECT_DOUBLE_EQ(t->blocks[k][2].sales, 1e300);
        EXPECT_DOUBLE_EQ(t->blocks[k][2].operating_profit, 12);
        EXPECT_DOUBLE_EQ(t->blocks[k][2].roe, 4.5);
    }
}

// However long a line, a field keeps at most FIELD_SIZE - 1 bytes, cut on a
// character boundary, and nothing past the third value cell; a NUL reads as
// a space, so the cells after it stay the line's own.
TEST(Loader, LinesOfAnyLengthKeepWhatTheirFieldsUse)
{
    std::string wide;
    for (size_t i = 0; i < FIELD_SIZE; i++) wide += "\x8C\xA9";
    std::string many_cells;
    for (int i = 0; i < 100000; i++) many_cells += ",9";
    std::string file = "1301," + std::string(1 << 20, 'n') + ",3\n" +
                       at_row(SALES, ",1" + std::string(5000, ' ') + ",2,3" + many_cells) +
                       std::string(block_rows[SALES + 1].label) + std::string("\0,4\0\0,\0" "5,6\0\n", 12) +
                       "1332,a" + wide + ",1\n";
    TablePtr t = load_text(file);
    ASSERT_EQ(t->company_count, 2);
    EXPECT_EQ(std::string(t->names[0]), std::string(NAME_SIZE - 1, 'n'));
    EXPECT_EQ(t->field_counts[0], 3);
    EXPECT_DOUBLE_EQ(t->blocks[0][2].sales, 3);
    EXPECT_DOUBLE_EQ(t->blocks[0][0].operating_profit, 4);
    EXPECT_DOUBLE_EQ(t->blocks[0][1].operating_profit, 5);
    EXPECT_DOUBLE_EQ(t->blocks[0][2].operating_profit, 6);
    EXPECT_EQ(std::string(t->names[1]), "a" + wide.substr(0, NAME_SIZE - 2));
}

// A stray empty line (an editor's extra line end, two files joined) is no row.
TEST(Loader, BlankLinesAreSkipped)
{
    std::string block = block_text(sample_block(), 3);
    std::string file = "1301,A,3\n" + block + "\n\r\n" + "1332,B,3\n" + block.substr(0, block.find('\n') + 1) +
                       "\n" + block.substr(block.find('\n') + 1) + "\n";
    TablePtr t = load_text(file);
    ASSERT_EQ(t->company_count, 2);
    EXPECT_EQ(t->field_counts[0], 3);
    EXPECT_EQ(t->field_counts[1], 3);
    EXPECT_EQ(table_text(t.get()), "1301:A\n" + block + "1332:B\n" + block);
}

// A file cut after the CR of a CR LF ends in a lone CR: that is no row either.
TEST(Loader, LoneCrAtTheEndIsABlankLine)
{
    std::string block = to_crlf(block_text(sample_block(), 3));
    TablePtr t = load_text("1301,A,3\r\n" + block + "\r");
    ASSERT_EQ(t->company_count, 1);
    EXPECT_EQ(t->field_counts[0], 3);
}

TEST(Loader, CellsPastTheThirdAreIgnored)
{
    TablePtr t = load_text("1301,A,5\n" + block_lines(",1,2,3,4,5"));
    EXPECT_EQ(t->field_counts[0], 3);
    EXPECT_DOUBLE_EQ(t->blocks[0][2].sales, 3);
}

TEST(Loader, HeadersPastTheTableStartNoCompany)
{
    std::string file;
    for (int k = 0; k < MAX_COMPANIES; k++) file += std::to_string(1300 + k) + ",N,1\n" + data_line(SALES, ",1");
    file += "9999,Over,1\n" + block_lines(",5");
    TablePtr t = load_text(file);
    EXPECT_EQ(t->company_count, MAX_COMPANIES);
    EXPECT_EQ(t->codes[MAX_COMPANIES - 1], 1300 + MAX_COMPANIES - 1);
    EXPECT_DOUBLE_EQ(t->blocks[MAX_COMPANIES - 1][0].sales, 0);  // row 0 stored a date, not sales
    EXPECT_EQ(t->field_counts[MAX_COMPANIES - 1], 1);
    EXPECT_EQ(t->left_out, 1);
}

// The counts of a load stop where they are, so a file of any length (2^31
// lines would wrap an int into the table) cannot move them out.
struct PositionCase {
    const char *name;
    LoadPosition before;
    const char *line;
    LoadPosition after;
    bool table_changes;
};

void PrintTo(const PositionCase &c, std::ostream *os) { *os << c.name; }

const PositionCase POSITION_CASES[] = {
    {"first_header", {0, 0}, "1301,A,1\n", {1, 0}, true},
    {"data_line", {1, 0}, "x,1\n", {1, 1}, true},
    {"blank_line_counts_nothing", {1, 3}, "\r\n", {1, 3}, false},
    {"header_into_the_last_entry", {MAX_COMPANIES - 1, 7}, "1301,A,1\n", {MAX_COMPANIES, 0}, true},
    {"header_past_the_table", {MAX_COMPANIES, 7}, "1301,A,1\n", {MAX_COMPANIES + 1, 0}, false},
    {"headers_counted_past_the_table", {MAX_COMPANIES + 1, 7}, "1301,A,1\n", {MAX_COMPANIES + 2, 0}, false},
    {"headers_stop_at_int_max", {INT_MAX, 0}, "1301,A,1\n", {INT_MAX, 0}, false},
    {"data_line_past_the_table", {MAX_COMPANIES + 1, 0}, "x,1\n", {MAX_COMPANIES + 1, 1}, false},
    {"rows_stop_past_the_rows", {1, BLOCK_ROW_COUNT}, "x,1,2\n", {1, BLOCK_ROW_COUNT}, true},
    {"rows_at_int_max", {1, INT_MAX}, "x,1\n", {1, BLOCK_ROW_COUNT}, true},
};

class LoadPositionTest : public testing::TestWithParam<PositionCase> {};

TEST_P(LoadPositionTest, CountsStayWithinTheTable)
{
    const PositionCase &c = GetParam();
    TablePtr table = load_text("");
    TablePtr zero = load_text("");
    std::string line = c.line;
    LoadPosition position = c.before;
    load_line(&line[0], &position, table.get());
    EXPECT_EQ(position.headers, c.after.headers);
    EXPECT_EQ(position.row_index, c.after.row_index);
    EXPECT_EQ(memcmp(table.get(), zero.get(), sizeof(CompanyTable)) != 0, c.table_changes);
}

INSTANTIATE_TEST_SUITE_P(Positions, LoadPositionTest, testing::ValuesIn(POSITION_CASES),
                         [](const testing::TestParamInfo<PositionCase> &info) { return std::string(info.param.name); });

TEST(Loader, EmptyInputGivesNoCompanies)
{
    for (const char *bytes : {"", "\n", "no header here\n,1,2\n"}) {
        TablePtr t = load_text(bytes);
        EXPECT_EQ(t->company_count, 0) << bytes;
    }
}

// load_company_table reads the edition's file from the current folder.
class LoadFromFolder : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(getcwd(old_cwd, sizeof old_cwd));
        ASSERT_EQ(chdir(dir.path.c_str()), 0);
    }
    void TearDown() override { EXPECT_EQ(chdir(old_cwd), 0); }
    ScratchDir dir;
    char old_cwd[4096];
};

// The process has one table: a single test loads it, first from no file.
TEST_F(LoadFromFolder, MissingFileGivesZeroThenTheFileLoads)
{
    EXPECT_EQ(load_company_table(), 0);
    EXPECT_EQ(company_table.company_count, 0);
    write_file(dir.file(BLOCK_FILE_NAME), to_crlf("1301,A,1\n" + block_lines(",9")));
    EXPECT_EQ(load_company_table(), 1);
    EXPECT_DOUBLE_EQ(company_table.blocks[0][0].sales, 9);
}

}  // namespace
