// parse_profile_page on small EUC-JP pages served by the scripted stand-in.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/fetch/case_name.h"
#include "tests/fetch/fixture_page.h"
#include "tests/support/scripted_internet.h"

#include "common/company_table.h"
#include "common/dup_string.h"
#include "fetch/profile_parser.h"
#include "fetch/profile_url.h"

namespace {

// The page's rows and the record members they fill, in both editions.
struct AmountRow {
    // Counted from 1 down a period's column and on through the row groups, so values[p][r] in a
    // FixtureTable is row r + 1.
    int row;
    // A pointer to member, so that the loops below can reach the field as record.*member and one
    // table drives all the amount checks.
    double SettlementRecord::*member;
};

#if defined(ZELM_EDITION_CONSOLIDATED)
// The last row the record takes; standard_values puts three more on the page, here rows 20 to 22.
const int MAP_ROWS = 19;
// Zero means that this edition has no note row, and expect_standard_values then wants a null
// dividend_note.
const int NOTE_ROW = 0;
// Starts at 4 because rows 1 to 3 are the two dates and the months, which expect_standard_values
// checks by name.
const AmountRow AMOUNT_ROWS[] = {
    {4, &SettlementRecord::sales}, {5, &SettlementRecord::operating_profit},
    {6, &SettlementRecord::ordinary_profit}, {7, &SettlementRecord::net_profit},
    {8, &SettlementRecord::eps}, {9, &SettlementRecord::diluted_eps},
    {10, &SettlementRecord::bps}, {11, &SettlementRecord::total_assets},
    {12, &SettlementRecord::equity}, {13, &SettlementRecord::capital},
    {14, &SettlementRecord::debt}, {15, &SettlementRecord::equity_ratio},
    {16, &SettlementRecord::unrealized}, {17, &SettlementRecord::roa},
    {18, &SettlementRecord::roe}, {19, &SettlementRecord::ordinary_roa},
};
// Members this edition never fills.
double SettlementRecord::*const UNMAPPED[] = {
    &SettlementRecord::dividend, &SettlementRecord::shares_issued, &SettlementRecord::retained};
const char EDITION_PATH[] = "/biz/consolidate/";
#else
const int MAP_ROWS = 23;
// A text row between the amounts, which is why AMOUNT_ROWS goes from 10 straight to 12.
const int NOTE_ROW = 11;
const AmountRow AMOUNT_ROWS[] = {
    {4, &SettlementRecord::sales}, {5, &SettlementRecord::operating_profit},
    {6, &SettlementRecord::ordinary_profit}, {7, &SettlementRecord::net_profit},
    {8, &SettlementRecord::eps}, {9, &SettlementRecord::diluted_eps},
    {10, &SettlementRecord::dividend}, {12, &SettlementRecord::bps},
    {13, &SettlementRecord::shares_issued}, {14, &SettlementRecord::total_assets},
    {15, &SettlementRecord::equity}, {16, &SettlementRecord::capital},
    {17, &SettlementRecord::debt}, {18, &SettlementRecord::retained},
    {19, &SettlementRecord::equity_ratio}, {20, &SettlementRecord::unrealized},
    {21, &SettlementRecord::roa}, {22, &SettlementRecord::roe},
    {23, &SettlementRecord::ordinary_roa},
};
// An array cannot be empty, so a null member pointer fills it; the loops over UNMAPPED test for
// null before they use an entry.
double SettlementRecord::*const UNMAPPED[] = {nullptr};
const char EDITION_PATH[] = "/biz/independent/";
#endif

// Kept as separate strings because a hex escape takes in all hex digits that follow it: a "3"
// written straight after \x4E in the same literal would become part of the escape.
const char YEAR[] = "\x94\x4E", MONTH[] = "\x8C\x8E", DAY[] = "\x93\xFA";
const char NAME[] = "\x8C\xA9\x96\x7B\x8F\xA4\x8E\x96";  // 見本商事
// SetUp puts this in the name buffer, so finding it after a parse means that no name was stored.
const char SENTINEL_NAME[] = "keep";
// perror's report of a page that cannot be had: URLオープンエラー, then the cause.
const char URL_OPEN_ERROR_REPORT[] = "URL\x83\x49\x81\x5B\x83\x76\x83\x93\x83\x47\x83\x89\x81\x5B\n: ";
// No amount from standard_values can equal it, since those start at 400, so a field that still
// holds 42 was not filled.
const double SENTINEL = 42;

// Rows 1 to 3 are dates and months; every later row p holds row * 100 + p.
// Rows past the edition's map are on the page too and must change nothing.
std::vector<std::vector<std::string>> standard_values(int periods, int rows = MAP_ROWS + 3)
{
    // Periods 0 to 2 get 12, 6 and 3, the same order as months in expect_standard_values; the
    // fourth entry serves pages with more columns than the block has records.
    const char *months[] = {"12", "6", "3", "1"};
    std::vector<std::vector<std::string>> values(periods);
    for (int p = 0; p < periods; p++) {
        std::string year = std::to_string(2007 - p);
        values[p].push_back(year + YEAR + "3" + MONTH + "31" + DAY);
        values[p].push_back(year + YEAR + "5" + MONTH + std::to_string(10 + p) + DAY);
        values[p].push_back(std::string(months[p % 4]) + "\x83\x96" + MONTH);  // ヶ月
        // Row and period can both be read back from the amount: row 5 of period 2 holds 502. An
        // item stored in the wrong field or the wrong record therefore shows in the failure
        // message.
        for (int r = 4; r <= rows; r++) values[p].push_back(std::to_string(r * 100 + p));
    }
    return values;
}

// The group sizes must add up to MAP_ROWS + 3, because table_lines indexes the rows by running
// total without a bounds check. An empty list makes one group of them all.
std::string standard_page(int periods, std::vector<int> groups = {})
{
    FixtureTable table = {periods, standard_values(periods), groups};
    return fixture_page(NAME, table);
}

// Runs one parse against the scripted internet layer and keeps what it left behind: the block, the
// name buffer and the text on stderr. SetUp seeds block and name with sentinels, so a test can
// tell a field the parser wrote from one it left alone. Simple tests call parse; those that need a
// status or a failed open set up their own ScriptedPage and then call parse_with_script.
class ProfileParser : public testing::Test {
protected:
    CompanyBlock block;
    char name[NAME_SIZE];
    // Replaced by each parse_with_script call, so it covers the latest run alone.
    std::string stderr_text;

    void SetUp() override
    {
        scripted_internet_reset();
        // Has to come before the sentinels, which it would wipe out. The zeros matter too:
        // block_untouched counts on months and tm_hour being 0, and dividend_note must start as
        // null.
        memset(block, 0, sizeof block);
        for (SettlementRecord &record : block) {
            record.sales = SENTINEL;
            for (double SettlementRecord::*member : UNMAPPED)
                if (member) record.*member = SENTINEL;
        }
        strcpy(name, SENTINEL_NAME);
    }

    // The notes are held by pointer and the memset in SetUp would overwrite those pointers, so a
    // used block comes through here before it is seeded again.
    void TearDown() override { clear_company_block(block); }

    // fail_at is the byte offset at which the download breaks off, and the default of -1 leaves
    // the page whole. reads gives the sizes of successive reads; an empty list passes a null
    // pointer and a count of 0.
    int parse(const std::string &page, long fail_at = -1, const std::vector<DWORD> &reads = {})
    {
        ScriptedPage scripted = scripted_page(page.data(), page.size());
        scripted.fail_at = fail_at;
        scripted.read_sizes = reads.empty() ? nullptr : reads.data();
        scripted.read_size_count = static_cast<int>(reads.size());
        // The script is handed over by address and its read_sizes points into reads, so the parse
        // has to run before this function returns.
        scripted_internet_set_page(&scripted);
        return parse_with_script();
    }

    // The caller must have set a page first. Returns the parser's own result, a period count or a
    // negative code, and leaves the judgement to the test.
    int parse_with_script()
    {
        HINTERNET internet = InternetOpenA("test", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
        // The capture encloses the parser call alone. Google Test allows one stderr capture at a
        // time, so it must be ended before another run can begin.
        testing::internal::CaptureStderr();
        int result = parse_profile_page(1301, internet, block, name);
        stderr_text = testing::internal::GetCapturedStderr();
        InternetCloseHandle(internet);
        const ScriptedCounts *counts = scripted_internet_counts();
        // SetUp resets the counts, so they belong to this run. The check also holds when the open
        // fails: both counts are then expected to be 0.
        EXPECT_EQ(counts->url_opens, counts->url_closes) << "the page is closed once";
        return result;
    }

    // Looks at one field each from rows 4, 3 and 1. The hour stands for the date because a
    // converted date carries a nonzero hour, so a page whose one item is in row 1 already makes
    // this false.
    bool block_untouched() const
    {
        for (const SettlementRecord &record : block)
            if (record.sales != SENTINEL || record.months != 0 || record.period_end.tm_hour != 0)
                return false;
        return true;
    }

    // Every mapped field of the first periods holds the standard values.
    void expect_standard_values(int periods)
    {
        // Three entries, so periods must not be more than 3.
        const int months[] = {12, 6, 3};
        for (int p = 0; p < periods; p++) {
            const SettlementRecord &record = block[p];
            SCOPED_TRACE("period " + std::to_string(p));
            // struct tm counts years from 1900 and months from 0: 2007 is 107, March is 2 and May
            // is 4.
            EXPECT_EQ(record.period_end.tm_year, 107 - p);
            EXPECT_EQ(record.period_end.tm_mon, 2);
            EXPECT_EQ(record.period_end.tm_mday, 31);
            EXPECT_EQ(record.announced.tm_year, 107 - p);
            EXPECT_EQ(record.announced.tm_mon, 4);
            EXPECT_EQ(record.announced.tm_mday, 10 + p);
            // The page gives no time of day; the 12 comes from the date conversion.
            EXPECT_EQ(record.announced.tm_hour, 12);
            EXPECT_EQ(record.months, months[p]);
            // Exact comparison is fine here, as these small whole numbers have exact double
            // values.
            for (const AmountRow &row : AMOUNT_ROWS)
                EXPECT_EQ(record.*row.member, row.row * 100 + p) << "row " << row.row;
            for (double SettlementRecord::*member : UNMAPPED)
                if (member) {
                    EXPECT_EQ(record.*member, SENTINEL) << "never filled in this edition";
                }
            if (NOTE_ROW) {
                // Ends this function when the note is null, so the string comparison below never
                // gets a null pointer. The remaining periods then go unchecked.
                ASSERT_NE(record.dividend_note, nullptr);
                EXPECT_STREQ(record.dividend_note, std::to_string(NOTE_ROW * 100 + p).c_str());
            } else {
                EXPECT_EQ(record.dividend_note, nullptr);
            }
        }
    }
};

// The field map holds however the rows are split into row groups.
struct GroupCase {
    const char *what;
    std::vector<int> groups;
};

// Google Test finds this by argument type and prints the case's words; without it a failure would
// show the struct as a dump of bytes.
void PrintTo(const GroupCase &c, std::ostream *os) { *os << c.what; }

// The sizes in each list add up to MAP_ROWS + 3: with 23 mapped rows the second case is 9 and 17.
// The last case needs the parentheses, since braces would make a vector of two numbers instead of
// one 1 for each row.
const GroupCase GROUP_CASES[] = {
    {"one group", {}},
    {"nine rows then the rest", {9, MAP_ROWS + 3 - 9}},
    {"groups of three six and the rest", {3, 6, MAP_ROWS + 3 - 9}},
    {"one row per group", std::vector<int>(MAP_ROWS + 3, 1)},
};

class ProfileParserGroups : public ProfileParser, public testing::WithParamInterface<GroupCase> {};

// The expected values are the same for all layouts, so a row counter that started again at a new
// group would put later items in the wrong fields.
TEST_P(ProfileParserGroups, FillsEveryFieldByRowNumber)
{
    EXPECT_EQ(parse(standard_page(3, GetParam().groups)), 3);
    EXPECT_STREQ(name, NAME);
    expect_standard_values(3);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ProfileParserGroups, testing::ValuesIn(GROUP_CASES), CaseName());

TEST_F(ProfileParser, BuildsTheEditionsUrl)
{
    // An empty page is enough, as the address is recorded when the page is opened; the result is
    // of no interest here. The 1301 is the code that parse_with_script passes.
    parse("");
    std::string expected = std::string("http://") + PORTAL_HOST + EDITION_PATH + "1301.html";
    EXPECT_STREQ(scripted_internet_counts()->last_url, expected.c_str());
}

TEST_F(ProfileParser, AnyReadBoundariesGiveTheSameRecords)
{
    std::string page = standard_page(2, {4, MAP_ROWS + 3 - 4});
    // Reads of 1 byte split all two-byte characters. The sizes 254, 255 and 256 lie round the
    // 255-byte pieces into which long lines are split, so read ends and piece ends drift apart or
    // coincide.
    for (DWORD size : {1u, 2u, 55u, 254u, 255u, 256u}) {
        // Called by hand because the fixture's own call covers just the first pass. It brings back
        // the sentinels, without which records left from the previous size could pass for new
        // ones.
        SetUp();
        // One entry per page byte, enough even when a read brings a single byte.
        std::vector<DWORD> reads(page.size(), size);
        EXPECT_EQ(parse(page, -1, reads), 2) << "reads of " << size;
        expect_standard_values(2);
        // Google Test calls TearDown once more after the body, so clearing a block twice in a row
        // has to be harmless.
        TearDown();
    }
}

// One page, one result, and what the name buffer and block hold afterwards.
struct ResultCase {
    const char *what;
    std::string page;
    // The number of periods, 0 when the page gives none, or -1 when its layout breaks a rule.
    int result;
    std::string name;  // the name buffer after the call
    bool block_untouched;
};

void PrintTo(const ResultCase &c, std::ostream *os) { *os << c.what; }

// These strings are built at program start in the order of their definitions, so whatever a case
// table uses must stand above that table.
const std::string HEAD = "<HTML><BODY>\n" + filler_lines(2);
const std::string OPEN = "\x81\x69", CLOSE = "\x81\x6A";
// 200 bytes, well past the 127 that the name buffer keeps. Two-byte characters alone fill 126 of
// them; one ASCII byte in front makes it exactly 127.
const std::string LONG_KANJI = [] {
    std::string text;
    for (int i = 0; i < 100; i++) text += "\x8C\xA9";  // 見
    return text;
}();

// A table of one period whose months item is the given text.
std::string one_period_table(const std::string &months_item, int headers = 1)
{
    // Five rows are enough: the dates, the months and two amounts. Index 2 below is row 3, the
    // months.
    std::vector<std::vector<std::string>> values = standard_values(1, 5);
    values[0][2] = months_item;
    // The same column is repeated once per header cell, so header and value counts agree.
    std::vector<std::vector<std::string>> periods(headers, values[0]);
    return table_lines({headers, periods, {}});
}

// Leaves the page inside the first label cell, so rest begins with the text of the first label and
// has to supply any closing tags itself.
std::string header_then(const std::string &rest)
{
    return TABLE_LINE + header_line(1) + LABEL_CELL_LINE + rest;
}

// The name is stored before its closing parenthesis is looked for, hence NAME beside -1 in that
// case. A months item that is zero or blank makes the whole page count 0, even with a good first
// column, while a months row that is not there at all leaves the header count standing. In the
// 255-byte case the tag starts at byte 250 of its line, so the first piece ends in "<TABL" and no
// table is found.
const ResultCase RESULT_CASES[] = {
    {"no name and no table", HEAD + filler_lines(10), 0, SENTINEL_NAME, true},
    {"not found page", "<HTML><BODY>Not Found</BODY></HTML>\n", 0, SENTINEL_NAME, true},
    {"name text from byte 20 without its parentheses", HEAD + name_line(NAME), 0, NAME, true},
    {"later name line wins",
     HEAD + name_line("\x82\x60") + name_line(NAME) + one_period_table("12"), 1, NAME, false},
    {"first 20 bytes skipped wherever the marker stands",
     HEAD + "xxxxxxxxxxxxxxxxxxxx" + to_euc(NAME) + to_euc(OPEN) + "1" + to_euc(CLOSE) +
         "<FONT size=1>\n",
     0, NAME, true},
    {"name without an opening parenthesis",
     HEAD + "<FONT size=\"+1\"><B> " + to_euc(NAME) + "</B></FONT>\n" + one_period_table("12"), -1,
     SENTINEL_NAME, true},
    {"name without a closing parenthesis",
     HEAD + "<FONT size=\"+1\"><B> " + to_euc(NAME) + to_euc(OPEN) + "1301</B></FONT>\n" +
         one_period_table("12"),
     -1, NAME, true},
    {"name line of 20 bytes or fewer", HEAD + "<FONT size=2>\n" + one_period_table("12"), -1,
     SENTINEL_NAME, true},
    {"long name is cut on a character boundary", HEAD + name_line(LONG_KANJI), 0,
     LONG_KANJI.substr(0, 126), true},
    {"long name after one byte keeps 127 bytes", HEAD + name_line("a" + LONG_KANJI), 0,
     "a" + LONG_KANJI.substr(0, 126), true},
    {"comma and control bytes in the name become spaces",
     HEAD + name_line("\x8C\xA9,\x96\x7B\t\x8F\xA4\x7F\x8E\x96"), 0,
     "\x8C\xA9 \x96\x7B \x8F\xA4 \x8E\x96", true},
    {"complete table", HEAD + name_line(NAME) + one_period_table("12"), 1, NAME, false},
    {"header cell ending on a later line",
     HEAD + name_line(NAME) + TABLE_LINE + HEADER_CELL + "period\n</TD>\n" + LABEL_CELL_LINE, -1,
     NAME, true},
    {"more header cells than the block holds", HEAD + one_period_table("12", 4), 3, SENTINEL_NAME,
     false},
    {"header cells after the first label cell are not counted",
     HEAD + header_then(header_line(2) + "row<BR>\n" + VALUE_CELL_LINE + item_line("12")), 1,
     SENTINEL_NAME, false},
    {"table end before the first value cell is ignored",
     HEAD + header_then("row<BR>\n" + TABLE_END_LINE + CELL_END_LINE + VALUE_CELL_LINE +
                        item_line("2007" + std::string(YEAR))) +
         TABLE_END_LINE + item_line("999"),
     1, SENTINEL_NAME, false},
    {"par value as the first label",
     HEAD + header_then(to_euc("\x8A\x94\x8E\xAE\x8A\x7A\x96\xCA") + "<BR>\n"), -1, SENTINEL_NAME,
     true},
    {"par value after a blank is no match",
     HEAD + header_then(" " + to_euc("\x8A\x94\x8E\xAE\x8A\x7A\x96\xCA") + "<BR>\n"), 1,
     SENTINEL_NAME, true},
    {"par value in a later label cell is no match",
     HEAD + header_then("row<BR>\n" + VALUE_CELL_LINE + item_line("1") + LABEL_CELL_LINE +
                        to_euc("\x8A\x94\x8E\xAE\x8A\x7A\x96\xCA") + "<BR>\n"),
     1, SENTINEL_NAME, false},
    {"months of zero in the second column",
     HEAD + name_line(NAME) + TABLE_LINE + header_line(1) + header_line(2) + LABEL_CELL_LINE +
         "a<BR>\nb<BR>\nc<BR>\n" + VALUE_CELL_LINE + item_line("2007") + item_line("2007") +
         item_line("12") + VALUE_CELL_LINE + item_line("2006") + item_line("2006") +
         item_line("0") + TABLE_END_LINE,
     0, NAME, false},
    {"blank months item", HEAD + one_period_table("   "), 0, SENTINEL_NAME, false},
    {"page ending without the table end", HEAD + name_line(NAME) + [] {
         // The last false leaves out the table's end tag. A page that simply ends there still
         // gives its periods, unlike a download that fails midway.
         FixtureTable table = {2, standard_values(2, 5), {}, false};
         return table_lines(table);
     }(), 2, NAME, false},
    {"value rows shorter than the header row",
     HEAD + TABLE_LINE + header_line(1) + header_line(2) + header_line(3) + LABEL_CELL_LINE +
         "a<BR>\n" + VALUE_CELL_LINE + item_line("1") + TABLE_END_LINE,
     3, SENTINEL_NAME, false},
    {"marker cut by a 255-byte split", HEAD + std::string(250, ' ') + TABLE_LINE +
         header_line(1) + LABEL_CELL_LINE + VALUE_CELL_LINE + item_line("1"),
     0, SENTINEL_NAME, true},
};

class ProfileParserResults : public ProfileParser, public testing::WithParamInterface<ResultCase> {};

TEST_P(ProfileParserResults, ReturnsAndLeavesTheBuffers)
{
    const ResultCase &c = GetParam();
    EXPECT_EQ(parse(c.page), c.result);
    // Compared as strings, so the bytes behind the terminator do not matter.
    EXPECT_EQ(std::string(name), c.name);
    EXPECT_EQ(block_untouched(), c.block_untouched);
    EXPECT_EQ(stderr_text, "") << "only a page that cannot be had is reported";
}

INSTANTIATE_TEST_SUITE_P(Pages, ProfileParserResults, testing::ValuesIn(RESULT_CASES), CaseName());

// A kanji whose second byte is 0x81, followed by an ASCII i or j, holds the
// bytes of "（" or "）" across two characters: the parentheses are found only
// where a character begins.
const std::string SEKI = "\x89\x81";  // 堰
// Like name_line but without the code and its parentheses, which the cases write themselves. The
// markup in front is exactly 20 bytes, so the text starts where the parser looks for it.
std::string name_text_line(const std::string &sjis)
{
    return "<FONT size=\"+1\"><B> " + to_euc(sjis) + "</B></FONT>\n";
}

// The kanji is 89 81 and "i" is 69, so together they contain 81 69, the opening parenthesis, one
// byte in. On the page the kanji is B1 E1 and the parenthesis A1 CA, so the clash appears only
// once the line is Shift_JIS. The last case is the reverse: in 89 81 81 69 the parenthesis is real
// and must be found by stepping over the whole kanji.
const ResultCase PAREN_CASES[] = {
    {"kanji and i before the parenthesis", HEAD + name_line(SEKI + "iCorp"), 0, SEKI + "iCorp",
     true},
    {"kanji and i and j in the name", HEAD + name_line(SEKI + "i" + SEKI + "j"), 0,
     SEKI + "i" + SEKI + "j", true},
    {"kanji and i is no opening parenthesis", HEAD + name_text_line(NAME + SEKI + "i1301)"), -1,
     SENTINEL_NAME, true},
    {"kanji and j is no closing parenthesis", HEAD + name_text_line(NAME + OPEN + "1301" + SEKI + "j"),
     -1, NAME, true},
    {"kanji ending in 0x81 right before the parenthesis", HEAD + name_line(NAME + SEKI), 0,
     NAME + SEKI, true},
};

// Runs the same test body over a second table; the prefix keeps its case names apart from those of
// Pages.
INSTANTIATE_TEST_SUITE_P(NameParentheses, ProfileParserResults, testing::ValuesIn(PAREN_CASES),
                         CaseName());

// The header cell's end is looked for after its 49-byte marker only, and the
// par value label must be the whole text of the first label.
const std::string PAR_VALUE = "\x8A\x94\x8E\xAE\x8A\x7A\x96\xCA";  // 株式額面
// HEADER_CELL is 49 bytes long, so in the empty cell the end tag starts at offset 49, the first
// position that counts. In the second case the end tag stands in front of the marker and none
// follows on that line, which gives -1.
const ResultCase RULE_EDGE_CASES[] = {
    {"empty header cell ends at byte 49",
     HEAD + TABLE_LINE + HEADER_CELL + "</TD>\n" + LABEL_CELL_LINE, 1, SENTINEL_NAME, true},
    {"header cell end before its marker does not count",
     HEAD + TABLE_LINE + "</TD>" + HEADER_CELL + "period 1\n" + LABEL_CELL_LINE, -1,
     SENTINEL_NAME, true},
    {"par value with text after it is no match",
     HEAD + header_then(to_euc(PAR_VALUE + "\x81\x69\x89\x7E\x81\x6A") + "<BR>\n"), 1,
     SENTINEL_NAME, true},
    {"par value with one more byte is no match", HEAD + header_then(to_euc(PAR_VALUE) + "x<BR>\n"),
     1, SENTINEL_NAME, true},
};

INSTANTIATE_TEST_SUITE_P(RuleEdges, ProfileParserResults, testing::ValuesIn(RULE_EDGE_CASES),
                         CaseName());

TEST_F(ProfileParser, ItemsStandOnTheirOwnLinesBeforeATag)
{
    // An item is the text before the first tag on a line of its own. A line that starts with "<"
    // is not counted as a row, but one with three blanks before the tag is, so the blank lines
    // here use up rows 2 and 4 and keep 12 in the months row.
    std::string page = HEAD + header_then(
        "a<BR>\n" +
        // On the cell's marker line: not an item.
        VALUE_CELL_LINE.substr(0, VALUE_CELL_LINE.size() - 1) + "2099" + YEAR + "\n" +
        "no tag on this line\n" +
        item_line("2007" + std::string(YEAR) + "3" + MONTH + "31" + DAY) +  // row 1
        "<BR>\n" +                                                           // nothing before '<'
        "   <BR>\n" +                                                        // row 2: blanks
        item_line("12") +                                                    // row 3
        "   <BR>\n" +                                                        // row 4: blanks give 0
        item_line("1,234\x95\x53\x96\x9C\x89\x7E") +                         // row 5
        CELL_END_LINE + TABLE_END_LINE);
    EXPECT_EQ(parse(page), 1);
    EXPECT_EQ(block[0].period_end.tm_year, 107);
    EXPECT_EQ(block[0].period_end.tm_mday, 31);
    // A blank date is stored as day 1 of month 0 in year 0, not left as the zeros from SetUp,
    // where tm_mday would be 0.
    EXPECT_EQ(block[0].announced.tm_year, 0);
    EXPECT_EQ(block[0].announced.tm_mon, 0);
    EXPECT_EQ(block[0].announced.tm_mday, 1);
    EXPECT_EQ(block[0].months, 12);
    // The sentinel is gone, so a blank amount is written as 0 and not skipped.
    EXPECT_EQ(block[0].sales, 0);
    // The comma is dropped and the unit text after the digits multiplies by a million: 1,234
    // becomes 1,234,000,000.
    EXPECT_EQ(block[0].operating_profit, 1234000000.0);
}

// A value cell tag with more attributes starts a cell among the value rows,
// but does not end the first label cell.
TEST_F(ProfileParser, ValueCellPrefixCountsOnlyAmongValueRows)
{
    // VALUE_CELL_LINE with one more attribute before its closing bracket, so the two agree up to
    // that bracket and no further.
    const std::string WIDE_VALUE_CELL =
        "<TD BGCOLOR=\"#ffffff\" NOWRAP ALIGN=\"RIGHT\" VALIGN=\"TOP\" CLASS=\"num\">\n";
    // The first wide tag comes while the label cell is still open and is passed over, as is the
    // "b" after it. The exact tag then starts column 0, and the second wide tag starts column 1.
    std::string page = HEAD + TABLE_LINE + header_line(1) + header_line(2) + LABEL_CELL_LINE +
                       "a<BR>\n" + WIDE_VALUE_CELL + "b<BR>\n" + VALUE_CELL_LINE +
                       item_line("2007" + std::string(YEAR)) + WIDE_VALUE_CELL +
                       item_line("2006" + std::string(YEAR)) + TABLE_END_LINE;
    EXPECT_EQ(parse(page), 2);
    EXPECT_EQ(block[0].period_end.tm_year, 107);
    EXPECT_EQ(block[1].period_end.tm_year, 106);
}

// More value cells than the block holds store nothing past the last record.
TEST_F(ProfileParser, ValueCellsPastTheThirdStoreNothing)
{
    // Both the headers and the value columns number 4. The count stops at 3, and the fourth
    // column, with 403 in row 4, must not spill into the third record either.
    FixtureTable table = {4, standard_values(4), {}};
    EXPECT_EQ(parse(fixture_page(NAME, table)), 3);
    expect_standard_values(3);
}

TEST_F(ProfileParser, LongItemIsCutBeforeConversion)
{
    std::vector<std::vector<std::string>> values = standard_values(1, 5);
    // Index 3 is row 4, the sales. All 100 digits would give about 1.1e99; the 67 that are kept
    // give about 1.1e66.
    values[0][3] = std::string(100, '1');
    EXPECT_EQ(parse(table_lines({1, values, {}})), 1);
    // Compared as a ratio, since an absolute tolerance means little for a number of this size.
    EXPECT_NEAR(block[0].sales / 1.1111111111e66, 1.0, 1e-9) << "67 digits of the 100";
}

#if defined(ZELM_EDITION_INDEPENDENT)
TEST_F(ProfileParser, DividendNoteIsCopiedOrNullAndCleaned)
{
    // The rows stop at the note, row 11, which is index 10 in the vectors.
    std::vector<std::vector<std::string>> values = standard_values(3, NOTE_ROW);
    values[0][NOTE_ROW - 1] = "\x81\x40\x8B\x4C\x94\x4F";         // 　記念: no note
    values[1][NOTE_ROW - 1] = "\x8B\x4C\x94\x4F,\x94\x7A\x93\x96\x01";  // 記念,配当 and a control byte
    values[2][NOTE_ROW - 1] = std::string(100, 'n');
    block[0].dividend_note = dup_string("old");  // replaced and freed, never leaked
    EXPECT_EQ(parse(table_lines({3, values, {}})), 3);
    // A note that begins with a full-width blank gives null, not an empty string, and the old text
    // from before the parse is gone too.
    EXPECT_EQ(block[0].dividend_note, nullptr);
    ASSERT_NE(block[1].dividend_note, nullptr);
    // The comma and the control byte each become one space, and the space at the end is not
    // trimmed.
    EXPECT_STREQ(block[1].dividend_note, "\x8B\x4C\x94\x4F \x94\x7A\x93\x96 ");
    ASSERT_NE(block[2].dividend_note, nullptr);
    EXPECT_EQ(std::string(block[2].dividend_note), std::string(67, 'n'));
}
#endif

// Fault found: a download that broke off was taken as a shorter page.
TEST_F(ProfileParser, BrokenDownloadIsAnOpenErrorWithNothingKept)
{
    std::string page = standard_page(3);
    // 40 bytes into the first value cell's tag, which is 56 bytes long. All three header cells
    // have been read by then, so a parser that took the failure for the end of the page would have
    // a count to return.
    size_t middle = page.find(VALUE_CELL_LINE) + 40;
    EXPECT_EQ(parse(page, static_cast<long>(middle)), PAGE_OPEN_ERROR);
    // rfind with position 0 tests whether the text starts with the report; the cause that follows
    // may vary.
    EXPECT_EQ(stderr_text.rfind(URL_OPEN_ERROR_REPORT, 0), 0u) << stderr_text;
}

TEST_F(ProfileParser, FailureAfterTheTableEndIsNeverRead)
{
    std::string page = standard_page(3);
    // Falls in the filler markup after the table, so the offset still lies within the page and the
    // failure could be met if the parser read on.
    size_t after = page.find(TABLE_END_LINE) + TABLE_END_LINE.size() + 10;
    EXPECT_EQ(parse(page, static_cast<long>(after)), 3);
    EXPECT_EQ(stderr_text, "");
}

// A final status other than 2xx gives no company, however whole the profile
// its body holds (a 503 may bring back a stale page); it is no fault to report.
struct StatusCase {
    const char *what;
    DWORD status;
    int result;
};

void PrintTo(const StatusCase &c, std::ostream *os) { *os << c.what; }

// 299 is the upper end of the accepted range, and 103 checks that a status below 200 is refused as
// well.
const StatusCase STATUS_CASES[] = {
    {"ok", 200, 3}, {"non authoritative", 203, 3}, {"last success", 299, 3},
    {"redirect not followed", 302, PAGE_UNUSABLE}, {"not modified", 304, PAGE_UNUSABLE},
    {"not found", 404, PAGE_UNUSABLE}, {"server error", 500, PAGE_UNUSABLE},
    {"unavailable", 503, PAGE_UNUSABLE}, {"interim", 103, PAGE_UNUSABLE},
};

class ProfileParserStatus : public ProfileParser, public testing::WithParamInterface<StatusCase> {};

TEST_P(ProfileParserStatus, OnlyASuccessfulPageIsRead)
{
    const StatusCase &c = GetParam();
    // The same full page goes with every status, so the status alone decides between 3 and
    // PAGE_UNUSABLE.
    std::string page = standard_page(3);
    ScriptedPage scripted = scripted_page(page.data(), page.size());
    scripted.status = c.status;
    scripted_internet_set_page(&scripted);
    EXPECT_EQ(parse_with_script(), c.result);
    EXPECT_EQ(stderr_text, "");
    // A refused page must be turned away before the parser stores its name or any record.
    if (c.result < 0) {
        EXPECT_STREQ(name, SENTINEL_NAME);
        EXPECT_TRUE(block_untouched());
    }
}

INSTANTIATE_TEST_SUITE_P(Statuses, ProfileParserStatus, testing::ValuesIn(STATUS_CASES), CaseName());

// A page whose status the layer cannot give is not taken on trust.
TEST_F(ProfileParser, PageWithoutAStatusIsReported)
{
    std::string page = standard_page(3);
    ScriptedPage scripted = scripted_page(page.data(), page.size());
    // Zero stands for a status that cannot be had. Unlike a refused status such as 404, this is an
    // open error and is written to stderr.
    scripted.status = 0;
    scripted_internet_set_page(&scripted);
    EXPECT_EQ(parse_with_script(), PAGE_OPEN_ERROR);
    EXPECT_EQ(stderr_text.rfind(URL_OPEN_ERROR_REPORT, 0), 0u) << stderr_text;
    EXPECT_TRUE(block_untouched());
}

TEST_F(ProfileParser, PageThatCannotBeOpenedIsReported)
{
    ScriptedPage scripted = scripted_page("", 0);
    scripted.open_fails = true;
    scripted_internet_set_page(&scripted);
    EXPECT_EQ(parse_with_script(), PAGE_OPEN_ERROR);
    EXPECT_EQ(stderr_text.rfind(URL_OPEN_ERROR_REPORT, 0), 0u) << stderr_text;
    EXPECT_STREQ(name, SENTINEL_NAME);
    EXPECT_TRUE(block_untouched());
    // No page handle was obtained, so there is none to close.
    EXPECT_EQ(scripted_internet_counts()->url_closes, 0);
}

}  // namespace
