// The data lines that write_company_block produces for each cell format.
#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/common/block_text.h"

namespace {

// Fills small blocks by hand, writes them through block_text and compares the lines with text
// built from block_rows, so labels and row order come from the edition's own table and just the
// expected cells are spelt out here. The table-driven cases set one field of a zeroed record and
// look at that field's line. The separate tests cover the shape of a whole block: zero records,
// the period count and its limits, the order of cells, and the rows that each edition has.
struct CellCase {
    const char *name;
    RecordField field;
    // Gets a zeroed record and sets the tested field; the lambdas capture nothing, so they convert
    // to this plain function pointer.
    void (*fill)(SettlementRecord *record);
    // Without the comma that precedes it in the line; empty for a null note.
    const char *cell;
};

// GoogleTest finds this by the argument's type and prints the case name in place of the struct's
// raw bytes.
void PrintTo(const CellCase &c, std::ostream *os) { *os << c.name; }

// Dates are held as in struct tm: tm_year 107 and tm_mon 2 give 2007/3, and the day 31 set beside
// them must not show up in a year-and-month cell.
const CellCase CELL_CASES[] = {
    {"period_end_unpadded", FIELD_PERIOD_END,
     [](SettlementRecord *r) { r->period_end.tm_year = 107; r->period_end.tm_mon = 2; r->period_end.tm_mday = 31; },
     "2007/3"},
    {"announced_unpadded", FIELD_ANNOUNCED,
     [](SettlementRecord *r) { r->announced.tm_year = 107; r->announced.tm_mon = 4; r->announced.tm_mday = 11; },
     "2007/5/11"},
    {"months", FIELD_MONTHS, [](SettlementRecord *r) { r->months = 12; }, "12"},
    {"months_negative", FIELD_MONTHS, [](SettlementRecord *r) { r->months = -6; }, "-6"},
    {"sales_large", FIELD_SALES, [](SettlementRecord *r) { r->sales = 123456789012345.0; }, "123456789012345"},
    {"sales_rounds", FIELD_SALES, [](SettlementRecord *r) { r->sales = 1234.6; }, "1235"},
    {"loss_has_minus", FIELD_NET_PROFIT, [](SettlementRecord *r) { r->net_profit = -4500000; }, "-4500000"},
    {"eps_two_decimals", FIELD_EPS, [](SettlementRecord *r) { r->eps = 12.35; }, "12.35"},
    {"eps_negative", FIELD_EPS, [](SettlementRecord *r) { r->eps = -3.5; }, "-3.50"},
    {"equity_ratio_one_decimal", FIELD_EQUITY_RATIO, [](SettlementRecord *r) { r->equity_ratio = 41.27; }, "41.3"},
    {"roe_negative", FIELD_ROE, [](SettlementRecord *r) { r->roe = -0.456; }, "-0.46"},
    {"unrealized_negative", FIELD_UNREALIZED, [](SettlementRecord *r) { r->unrealized = -300000000; }, "-300000000"},
#if defined(ZELM_EDITION_INDEPENDENT)  // the consolidated block has no note or share-count row
    {"note_text", FIELD_DIVIDEND_NOTE,
     [](SettlementRecord *r) { r->dividend_note = const_cast<char *>("\x8A\xFA\x96\x96"); }, "\x8A\xFA\x96\x96"},
    {"note_null_is_bare_comma", FIELD_DIVIDEND_NOTE, [](SettlementRecord *r) { r->dividend_note = nullptr; }, ""},
    {"shares_issued", FIELD_SHARES_ISSUED, [](SettlementRecord *r) { r->shares_issued = 50000000; }, "50000000"},
#endif
};

class CellFormatTest : public testing::TestWithParam<CellCase> {};

TEST_P(CellFormatTest, WritesTheCellAfterTheLabel)
{
    const CellCase &c = GetParam();
    int r = row_of(c.field);
    // row_of gives -1 for a field without a row, and r indexes lines and block_rows below, so the
    // test has to stop here.
    ASSERT_GE(r, 0) << "this edition has no row for the field";
    CompanyBlock block = {};
    c.fill(&block[0]);
    std::vector<std::string> lines = split_lines(block_text(block, 1));
    ASSERT_EQ(lines.size(), size_t(BLOCK_ROW_COUNT));
    EXPECT_EQ(lines[r], std::string(block_rows[r].label) + "," + c.cell);
}

// The case name becomes part of the test name, so it must be unique in the table and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cells, CellFormatTest, testing::ValuesIn(CELL_CASES),
                         [](const testing::TestParamInfo<CellCase> &info) { return std::string(info.param.name); });

// What each format makes of a record that holds only zeros and no note.
const char *zero_cell(CellFormat format)
{
    switch (format) {
    case CELL_YEAR_MONTH: return "1900/1";
    // The month is stored from 0 and written one higher, while the day is written as stored, hence
    // month 1 but day 0.
    case CELL_YEAR_MONTH_DAY: return "1900/1/0";
    case CELL_INT: return "0";
    case CELL_FIXED0: return "0";
    case CELL_FIXED1: return "0.0";
    case CELL_FIXED2: return "0.00";
    case CELL_TEXT: return "";
    }
    // Reached by a format that has no case above; none of the expected cells looks like this.
    return "?";
}

TEST(BlockWriter, AllZeroRecordsWriteTheZeroOfEachFormat)
{
    CompanyBlock block = {};
    std::vector<std::string> lines = split_lines(block_text(block, 3));
    ASSERT_EQ(lines.size(), size_t(BLOCK_ROW_COUNT));
    for (int r = 0; r < BLOCK_ROW_COUNT; r++) {
        // For a CELL_FIXED2 row the line becomes the label followed by ",0.00,0.00,0.00", one cell
        // for each of the three periods.
        std::string cell = std::string(",") + zero_cell(block_rows[r].format);
        EXPECT_EQ(lines[r], block_rows[r].label + cell + cell + cell) << "row " << r;
    }
}

TEST(BlockWriter, PeriodCountOfZeroOrLessWritesBareLabels)
{
    CompanyBlock block = {};
    // A value other than zero, though no cell may appear: with no periods a line is its label and
    // the newline, without a comma.
    block[0].sales = 5;
    for (int count : {0, -1}) {
        std::string expected;
        for (int r = 0; r < BLOCK_ROW_COUNT; r++) expected += std::string(block_rows[r].label) + "\n";
        EXPECT_EQ(block_text(block, count), expected) << "period count " << count;
    }
}

TEST(BlockWriter, PeriodsGoInBlockOrderAndEveryLineHasOneCellPerPeriod)
{
    CompanyBlock block = {};
    block[0].sales = 300;
    block[1].sales = 200;
    // The third record is filled but lies beyond the period count of 2, so 100 must stay out of
    // the sales line.
    block[2].sales = 100;
    std::vector<std::string> lines = split_lines(block_text(block, 2));
    EXPECT_EQ(lines[row_of(FIELD_SALES)], std::string(block_rows[row_of(FIELD_SALES)].label) + ",300,200");
    // A comma precedes each cell, so two periods mean two commas, in rows whose values are all
    // zero and in the empty note cell as well.
    for (const std::string &line : lines)
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), 2) << line;
}

#if defined(ZELM_EDITION_INDEPENDENT)  // the consolidated block has no note row
TEST(BlockWriter, NoteIsWrittenWhole)
{
    int r = row_of(FIELD_DIVIDEND_NOTE);
    ASSERT_GE(r, 0) << "this edition has no note row";
    std::string note(400, 'n');
    CompanyBlock block = {};
    // The block borrows the string's buffer, so note has to outlive the write; nothing here frees
    // it, unlike the notes of a TablePtr.
    block[0].dividend_note = &note[0];
    EXPECT_EQ(split_lines(block_text(block, 1))[r], std::string(block_rows[r].label) + "," + note);
}
#endif

// The consolidated statements carry no dividend, note, share count or
// carried-forward figures, whatever the record holds.
TEST(BlockWriter, DividendRowsExistOnlyInTheIndependentEdition)
{
    const RecordField fields[] = {FIELD_DIVIDEND, FIELD_DIVIDEND_NOTE, FIELD_SHARES_ISSUED, FIELD_RETAINED};
    CompanyBlock block = {};
    block[0].dividend = 10;
    block[0].shares_issued = 1000;
    block[0].retained = 77;
    block[0].dividend_note = const_cast<char *>("x");
    std::string text = block_text(block, 1);
    for (RecordField field : fields) {
#if defined(ZELM_EDITION_CONSOLIDATED)
        EXPECT_EQ(row_of(field), -1) << field;
#else
        EXPECT_GE(row_of(field), 0) << field;
#endif
    }
#if defined(ZELM_EDITION_CONSOLIDATED)
    EXPECT_EQ(text.find(",10\n"), std::string::npos);
    EXPECT_EQ(text.find(",77\n"), std::string::npos);
    EXPECT_EQ(text.find(",x\n"), std::string::npos);
    // The four fields listed above make the whole difference between the editions: 23 rows less 4
    // leaves 19.
    EXPECT_EQ(split_lines(text).size(), 19u);
#else
    EXPECT_EQ(split_lines(text).size(), 23u);
#endif
}

TEST(BlockWriter, PeriodCountAboveTheBlockIsCapped)
{
    CompanyBlock block = {};
    // Asks for five periods more than a block has records; the writer must stop at MAX_PERIODS
    // cells rather than read past the array.
    std::vector<std::string> lines = split_lines(block_text(block, MAX_PERIODS + 5));
    for (const std::string &line : lines)
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), MAX_PERIODS) << line;
}

}  // namespace
