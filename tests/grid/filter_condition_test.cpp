// Filter fields read into conditions and tested against cells as the list holds them.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "grid/filter_row.h"

namespace {

// Tests filtering at three levels: one typed field against one cell, the number reading underneath
// it, and a whole row of fields against a small table. CellMatch parses a field and matches a cell
// in one step, with its suites split by numbers, empty cells, malformed fields and texts. The
// tests after it compare the number reading with atof and check the kind each field parses to.
// FilterRowFixture then sets fields on a FilterRow and reads back the codes of the items that
// pass, in order.
const FilterColumnType NUM = FILTER_COLUMN_NUMBER;
const FilterColumnType TEXT = FILTER_COLUMN_TEXT;

// The type decides how both strings are read: ">=10" is a comparison under NUM but plain
// characters to search for under TEXT. An empty or malformed field filters nothing, so meets is
// true for those cases whatever the cell holds.
struct CellCase {
    FilterColumnType type;
    const char *field;  // UTF-8, as typed
    const char *cell;   // Shift_JIS, as the list holds it
    bool meets;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CellCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const CellCase &c, std::ostream *os)
{
    *os << "field '" << c.field << "' cell '" << c.cell << "'";
}

struct CellMatch : ::testing::TestWithParam<CellCase> {};

// The kind returned by the parse is not looked at, because a condition must be usable for matching
// even when the field was malformed.
TEST_P(CellMatch, MeetsTheConditionAsTheSortReadsTheCell)
{
    const CellCase &c = GetParam();
    FilterCondition condition;
    parse_filter_condition(&condition, c.field, c.type);
    EXPECT_EQ(filter_cell_matches(&condition, c.cell), c.meets);
}

// A cell counts as far as it reads as a number, so "2007/3" is 2007 and meets ">= 2007". Negative
// zero equals zero: "-0.00" meets "<=0" and "=0" but not "<0". Ranges include both ends and may be
// typed backwards, so 15 lies within "20..10".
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
    CellCase{NUM, "7203", "7203", true}));

// A period the company does not have is not a zero, whatever the condition.
INSTANTIATE_TEST_SUITE_P(EmptyCells, CellMatch, ::testing::Values(
    CellCase{NUM, "=0", "", false},
    CellCase{NUM, "<=0", "", false},
    CellCase{NUM, ">=-1", "", false},
    CellCase{NUM, "-1..1", "", false},
    CellCase{NUM, "", "", true},
    CellCase{TEXT, "", "", true}));

// Malformed conditions filter nothing, so every cell passes.
INSTANTIATE_TEST_SUITE_P(Malformed, CellMatch, ::testing::Values(
    CellCase{NUM, "abc", "5", true},
    CellCase{NUM, ">=", "", true},
    CellCase{NUM, "=>10", "5", true},
    CellCase{NUM, "10..", "5", true},
    CellCase{NUM, "1..2..3", "5", true},
    CellCase{NUM, "1.2.3", "5", true},
    CellCase{NUM, "1e5", "5", true},
    CellCase{NUM, "0x10", "5", true},
    CellCase{NUM, "10%", "5", true}));

// Blanks around the needle are dropped, and letter case and full or half width make no difference.
// A half-width kana and its separate voicing mark count as one voiced kana, so ガス is found in
// 東京ｶﾞｽ while カス is not.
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
    CellCase{TEXT, "1", "\x8B\x4C\x94\x4F\x31", true}));  // 記念1

// The fast reading must give atof's double bit for bit, or "=" would miss cells.
TEST(FilterCondition, ReadsCellsAsAtofDoes)
{
    // Chosen for the edges of the reading: signs without digits, a point at either end, text after
    // the number, and the exponents, hex and nan that atof accepts. 9999999999999999 lies above 2
    // to the 53rd, where a double can no longer hold every whole number.
    std::vector<std::string> texts = {"", "-", "0", "-0", "-0.00", "0.0", "12.", ".5", "-.5", "2007/3",
                                      "2007/5/11", " 5", "+5", "1e5", "1.5E3", "0x1A", "nan", "-inf",
                                      "999999999999999", "9999999999999999", "123456789012.345",
                                      "0.1", "0.30", "41.3", "-1717879", "12abc", "\x95\x81\x92\xCA"};
    const char *formats[] = {"%.0f", "%.1f", "%.2f"};
    // A fixed seed makes every run test the same texts, so a failure can be repeated.
    unsigned state = 12345;
    for (int i = 0; i < 3000; i++) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits of the state give a fraction from 0 up to but not including 1, which a
        // double holds exactly.
        double magnitude = static_cast<double>(state >> 8) / (1u << 24);
        // The power runs from 0 to 15, so values stay below 10 to the 15th. As 16 and 3 share no
        // factor, each power meets each of the three formats.
        double value = (i % 2 ? -1 : 1) * magnitude * std::pow(10.0, i % 16);
        char text[400];
        snprintf(text, sizeof text, formats[i % 3], value);
        texts.push_back(text);
    }
    for (const std::string &t : texts) {
        double fast = read_cell_number(t.c_str());
        double slow = atof(t.c_str());
        // A NaN is only required to be a NaN, since its bits may differ between the two readings.
        if (std::isnan(slow)) {
            EXPECT_TRUE(std::isnan(fast)) << t;
            continue;
        }
        // Comparing bytes also tells -0.0 from 0.0, which == would treat as equal.
        EXPECT_EQ(memcmp(&fast, &slow, sizeof fast), 0) << "'" << t << "': " << fast << " vs " << slow;
    }
}

struct KindCase {
    FilterColumnType type;
    const char *field;
    FilterKind kind;
};

// Blanks alone mean no condition rather than an invalid one. A number needs a digit on at least
// one side of its point, so ".5" and "5." are read but "-" and ".." are not. The returned kind and
// the stored one must agree.
TEST(FilterCondition, EachFieldReadsAsItsKind)
{
    const KindCase cases[] = {
        {NUM, "", FILTER_NONE},        {NUM, "  \t", FILTER_NONE},  {NUM, "\xE3\x80\x80", FILTER_NONE},
        {TEXT, " ", FILTER_NONE},      {NUM, ">=10", FILTER_NUMBER}, {NUM, "-0.5", FILTER_NUMBER},
        {NUM, ".5", FILTER_NUMBER},    {NUM, "5.", FILTER_NUMBER},   {NUM, "+3", FILTER_NUMBER},
        {NUM, "-", FILTER_INVALID},    {NUM, "--1", FILTER_INVALID}, {NUM, "1-", FILTER_INVALID},
        {NUM, "名称", FILTER_INVALID}, {NUM, "..", FILTER_INVALID},  {TEXT, ">=10", FILTER_TEXT},
        {NUM, "\xFF\xFE", FILTER_INVALID},
    };
    for (const KindCase &c : cases) {
        FilterCondition condition;
        EXPECT_EQ(parse_filter_condition(&condition, c.field, c.type), c.kind) << "'" << c.field << "'";
        EXPECT_EQ(condition.kind, c.kind);
    }
}

// The overlong field stays a text condition instead of becoming invalid, which would let every
// cell pass. The cell is all a's, so a needle quietly cut to 63 characters or fewer would be found
// in it.
TEST(FilterCondition, ANeedleLongerThanAnyCellMatchesNothing)
{
    std::string field(FILTER_NEEDLE_SIZE + 10, 'a');
    FilterCondition condition;
    EXPECT_EQ(parse_filter_condition(&condition, field.c_str(), TEXT), FILTER_TEXT);
    std::string cell(63, 'a');
    EXPECT_FALSE(filter_cell_matches(&condition, cell.c_str()));
}

// A row of cells per item, as the list holds them.
struct Table {
    std::vector<std::vector<std::string>> rows;
};

// The pointer belongs to the string in the table and holds only while the rows are left unchanged.
// Neither index is checked, so conditions that take effect must stay on columns 0 to 3.
const char *table_cell(const void *context, int item, int column)
{
    return static_cast<const Table *>(context)->rows[item][column].c_str();
}

struct FilterRowFixture : ::testing::Test {
    // code, name, a ratio column and a profit column; company 3 has no period.
    Table table = {{
        {"1301", "\x83\x67\x83\x88\x83\x5E", "55.0", "120"},   // トヨタ
        {"1302", "\xBF\xC6\xB0", "48.2", "-30"},               // ｿﾆｰ
        {"1303", "\x83\x5C\x83\x6A\x81\x5B", "61.5", "0"},      // ソニー
        {"1304", "\x8E\xA9\x93\xAE\x8E\xD4", "", ""},            // 自動車
    }};
    FilterRow row;
    std::vector<int> shown = std::vector<int>(8);

    // The row is initialised before its type is set. Only the name column is made text; the codes
    // in column 0 are read as numbers, which lets a range such as "1302..1303" pick them.
    void SetUp() override
    {
        filter_row_init(&row);
        row.types[1] = FILTER_COLUMN_TEXT;
    }
    // Returns the codes of the passing items, joined by spaces. The 4 is the number of rows in the
    // table, and only the first n entries of shown belong to this call. Without an order the items
    // come in table order.
    std::string apply(const int *order = nullptr)
    {
        int n = filter_row_apply(&row, &table, table_cell, order, 4, shown.data());
        std::string codes;
        for (int i = 0; i < n; i++) codes += (i ? " " : "") + table.rows[shown[i]][0];
        return codes;
    }
};

TEST_F(FilterRowFixture, ConditionsOfAllFieldsApplyTogether)
{
    EXPECT_FALSE(filter_row_is_on(&row));
    EXPECT_EQ(apply(), "1301 1302 1303 1304");
    filter_row_set(&row, 2, ">=50");
    EXPECT_TRUE(filter_row_is_on(&row));
    EXPECT_EQ(apply(), "1301 1303");
    // ソニー alone matches 1302 in half width and 1303 in full width, but 1302 has a ratio of 48.2
    // and fails the condition still set on column 2.
    filter_row_set(&row, 1, "ソニー");
    EXPECT_EQ(apply(), "1303");
    filter_row_set(&row, 2, "");
    EXPECT_EQ(apply(), "1302 1303");
    filter_row_set(&row, 3, ">=0");
    EXPECT_EQ(apply(), "1303");
}

TEST_F(FilterRowFixture, KeepsTheOrderItIsGiven)
{
    filter_row_set(&row, 3, "<=0");
    // Item indices, not codes. Walking them backwards, 1304 fails for its empty profit, 1303
    // passes with 0, 1302 with -30, and 1301 fails with 120.
    const int sorted[] = {3, 2, 1, 0};
    EXPECT_EQ(apply(sorted), "1303 1302");
}

TEST_F(FilterRowFixture, AnInvalidFieldFiltersNothingAndClearingShowsAll)
{
    filter_row_set(&row, 3, ">=0");
    filter_row_set(&row, 2, ">=5x");
    EXPECT_EQ(apply(), "1301 1303");
    // The invalid text replaces the earlier ">=0" rather than leaving it in force, so with both
    // fields invalid the row counts as off.
    filter_row_set(&row, 3, "abc");
    EXPECT_FALSE(filter_row_is_on(&row));
    EXPECT_EQ(apply(), "1301 1302 1303 1304");
    // Columns outside 0 to FILTER_MAX_COLUMNS - 1 are refused, although "1" is a valid condition
    // in itself.
    EXPECT_EQ(filter_row_set(&row, -1, "1"), FILTER_INVALID);
    EXPECT_EQ(filter_row_set(&row, FILTER_MAX_COLUMNS, "1"), FILTER_INVALID);
    filter_row_set(&row, 0, "1302..1303");
    EXPECT_EQ(apply(), "1302 1303");
    filter_row_clear(&row);
    EXPECT_EQ(apply(), "1301 1302 1303 1304");
    // The name column is still read as text after clearing.
    EXPECT_EQ(filter_row_set(&row, 1, "ソニー"), FILTER_TEXT);
    EXPECT_EQ(apply(), "1302 1303");
}

}  // namespace
