// The picture of a company's periods laid out from its row's cell texts, no pixels.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/edition.h"
#include "grid/company_picture.h"
#include "tests/grid/picture_row.h"

namespace {

using Period = PicturePeriod;
using Row = PictureRow;

// Fills a period slot the row has no data for. Such a slot gives no group, so a case that uses it
// twice expects a single label.
const Period NO_PERIOD = {};

TEST(CompanyPicture, EveryFieldItDrawsHasAColumnInThisEdition)
{
    const RecordField fields[] = {FIELD_PERIOD_END, FIELD_MONTHS, FIELD_SALES, FIELD_OPERATING_PROFIT,
                                  FIELD_ORDINARY_PROFIT, FIELD_NET_PROFIT, FIELD_EQUITY_RATIO, FIELD_ROE,
                                  FIELD_ROA};
    // A column number may be 0, so the check is for 0 or more; -1 is the answer for a field
    // without a cell, as FIELD_NONE shows below.
    for (RecordField field : fields) EXPECT_GE(period_cell_of(field), 0) << field;
    EXPECT_EQ(period_cell_of(FIELD_NONE), -1);
}

// Periods in list order: the first run is the latest.
struct BarCase {
    const char *name;
    Period periods[MAX_PERIODS];
    // Its size is also the number of groups expected, so it must leave out the empty slots of
    // periods and run in the opposite order to them.
    std::vector<std::string> labels;           // group labels, left to right
    // Each figure divided by the largest size, sign ignored, among all bars of all groups. In
    // three_periods that is 2000, so sales of 500 stand at 0.25 and a profit of 80 at 0.04.
    std::vector<std::vector<double>> heights;  // per group, the four bars
    // The highest and lowest bar ends, with the zero line always inside: losses alone give a top
    // of 0, profits alone a bottom of 0.
    double top, bottom;
};

// GoogleTest finds this by argument type and prints the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const BarCase &c, std::ostream *os) { *os << c.name; }

struct PictureBars : ::testing::TestWithParam<BarCase> {};

TEST_P(PictureBars, OldestLeftAndEveryBarOnOneScale)
{
    const BarCase &c = GetParam();
    Row row;
    for (int p = 0; p < MAX_PERIODS; p++) row.put(p, c.periods[p]);
    PictureRecord picture;
    // Both counts are asserted, not just expected, because the loop below indexes labels and
    // heights by group and would run past their ends on a surplus group.
    ASSERT_EQ(row.lay_out(&picture), static_cast<int>(c.labels.size()));
    ASSERT_EQ(picture.group_count, static_cast<int>(c.labels.size()));
    for (int g = 0; g < picture.group_count; g++) {
        EXPECT_STREQ(picture.groups[g].label, c.labels[g].c_str());
        for (int b = 0; b < PICTURE_BARS; b++) {
            // A zero figure is still a present bar, of height 0; all_zero relies on this.
            EXPECT_TRUE(picture.groups[g].bars[b].present);
            EXPECT_NEAR(picture.groups[g].bars[b].height, c.heights[g][b], 1e-12) << "group " << g << " bar " << b;
        }
    }
    EXPECT_NEAR(picture.top, c.top, 1e-12);
    EXPECT_NEAR(picture.bottom, c.bottom, 1e-12);
}

// The edges of the scale: in one_period the loss of 800 is as large as the sales, so the bars
// reach both 1 and -1; in all_zero there is nothing to divide by and every height stays 0; in
// latest_period_missing the remaining groups close up, with 2007/3 as the rightmost.
INSTANTIATE_TEST_SUITE_P(Cases, PictureBars, ::testing::Values(
    BarCase{"three_periods",
            {{"2008/3", "12", "2000", "400", "300", "100"},
             {"2007/3", "12", "1000", "200", "150", "50"},
             {"2006/3", "12", "500", "100", "80", "20"}},
            {"2006/3", "2007/3", "2008/3"},
            {{0.25, 0.05, 0.04, 0.01}, {0.5, 0.1, 0.075, 0.025}, {1, 0.2, 0.15, 0.05}}, 1, 0},
    BarCase{"one_period",
            {{"2008/3", "12", "800", "-200", "-400", "-800"}, NO_PERIOD, NO_PERIOD},
            {"2008/3"}, {{1, -0.25, -0.5, -1}}, 1, -1},
    BarCase{"all_zero",
            {{"2008/3", "12", "0", "0", "0", "0"}, {"2007/3", "12", "0", "0", "0", "-0"}, NO_PERIOD},
            {"2007/3", "2008/3"}, {{0, 0, 0, 0}, {0, 0, 0, 0}}, 0, 0},
    BarCase{"losses_only",
            {{"2008/3", "12", "0", "-50", "-100", "-25"}, NO_PERIOD, NO_PERIOD},
            {"2008/3"}, {{0, -0.5, -1, -0.25}}, 0, -1},
    BarCase{"huge_and_tiny",
            {{"2008/3", "12", "12000000000000", "3", "-6", "0"}, NO_PERIOD, NO_PERIOD},
            {"2008/3"}, {{1, 0.25e-12, -0.5e-12, 0}}, 1, -0.5e-12},
    BarCase{"latest_period_missing",
            {NO_PERIOD, {"2007/3", "12", "100", "10", "10", "5"}, {"2006/3", "12", "50", "5", "5", "1"}},
            {"2006/3", "2007/3"}, {{0.5, 0.05, 0.05, 0.01}, {1, 0.1, 0.1, 0.05}}, 1, 0}));

TEST(CompanyPicture, TextsAreTheCellsAsShown)
{
    Row row;
    row.texts[0] = "7203";
    row.texts[1] = "\x83\x67\x83\x88\x83\x5E";  // トヨタ
    row.put(0, {"2008/3", "12", "26289240", "2270375", "-0", "-1717879"});
    row.set(0, FIELD_EQUITY_RATIO, "36.6");
    row.set(0, FIELD_ROE, "-12.50");
    row.set(0, FIELD_ROA, "0.07");
    PictureRecord picture;
    ASSERT_EQ(row.lay_out(&picture), 1);
    // Code and name are joined by two spaces, the name still in its Shift_JIS bytes.
    EXPECT_STREQ(picture.title, "7203  \x83\x67\x83\x88\x83\x5E");
    const PictureGroup &g = picture.groups[0];
    // Labels keep the writing of the cell, "-0" included, while value holds the parsed number.
    const char *labels[] = {"26289240", "2270375", "-0", "-1717879"};
    for (int b = 0; b < PICTURE_BARS; b++) EXPECT_STREQ(g.bars[b].label, labels[b]);
    EXPECT_DOUBLE_EQ(g.bars[3].value, -1717879);
    ASSERT_EQ(g.note_count, 3);
    const char *note_texts[] = {"36.6", "-12.50", "0.07"};
    const char *note_names[] = {"\x8A\x94\x8E\xE5\x8E\x91\x96\x7B\x94\xE4\x97\xA6",  // 株主資本比率
                                "\x8E\xA9\x8C\xC8\x8E\x91\x96\x7B\x97\x98\x89\x76\x97\xA6",  // 自己資本利益率
                                "\x91\x8D\x8E\x91\x8E\x59\x97\x98\x89\x76\x97\xA6"};  // 総資産利益率
    for (int n = 0; n < 3; n++) {
        EXPECT_STREQ(g.notes[n].text, note_texts[n]);
        EXPECT_STREQ(g.notes[n].name, note_names[n]);
    }
    EXPECT_STREQ(picture.bar_names[0], "\x94\x84\x8F\xE3\x8D\x82");          // 売上高
    EXPECT_STREQ(picture.bar_names[3], "\x93\x96\x8A\xFA\x97\x98\x89\x76");  // 当期利益
}

// The change of 売上高 and 当期利益 of the later period against the earlier one:
// a percentage, or where the earlier profit is zero or a loss, or a profit
// turns into a loss, the turn in words.
struct ChangeCase {
    const char *name;
    Period later, earlier;
    // False where a percentage has no base: sales of zero in the earlier period, or no earlier
    // period at all. The text is then empty.
    bool sales_present;
    const char *sales_text;
    bool net_present;
    const char *net_text;
    // Follows the kind of turn, not the direction of the figure: a loss shrinking from 50 to 25 is
    // still a loss and counts as falling.
    bool net_falls;        // drawn in the loss colour
    // True where the two periods cover different numbers of months, whether the change is a
    // percentage or in words.
    bool marked;
};

void PrintTo(const ChangeCase &c, std::ostream *os) { *os << c.name; }

struct PictureChanges : ::testing::TestWithParam<ChangeCase> {};

const char *const TO_PROFIT = "\x8D\x95\x8E\x9A\x93\x5D\x8A\xB7";  // 黒字転換
const char *const TO_LOSS = "\x90\xD4\x8E\x9A\x93\x5D\x97\x8E";    // 赤字転落
// Zero counts as no profit here, so 0 followed by -0 gets this text too, whereas a profit of 40
// falling to 0 is given as -100.0%.
const char *const STILL_LOSS = "\x90\xD4\x8E\x9A\x8C\x70\x91\xB1";  // 赤字継続

TEST_P(PictureChanges, AgainstThePeriodBefore)
{
    const ChangeCase &c = GetParam();
    Row row;
    row.put(0, c.later);
    row.put(1, c.earlier);
    PictureRecord picture;
    int groups = row.lay_out(&picture);
    ASSERT_GE(groups, 1);
    // Groups run from oldest to latest, so the last one holds the period put in slot 0. The
    // assertion above keeps the index from becoming -1.
    const PictureGroup &latest = picture.groups[groups - 1];
    // Both entries exist even when neither change can be told; present says which ones count.
    ASSERT_EQ(latest.change_count, 2);
    EXPECT_EQ(latest.changes[0].present, c.sales_present);
    EXPECT_STREQ(latest.changes[0].text, c.sales_text);
    EXPECT_EQ(latest.changes[1].present, c.net_present);
    EXPECT_STREQ(latest.changes[1].text, c.net_text);
    EXPECT_EQ(latest.changes[1].falls, c.net_falls);
    // A sales change that is absent is never marked, even if the months differ.
    EXPECT_EQ(latest.changes[0].marked, c.marked && c.sales_present);
    EXPECT_EQ(latest.changes[1].marked, c.marked);
    EXPECT_STREQ(latest.changes[0].name, "\x94\x84\x8F\xE3\x8D\x82");  // 売上高
    // The oldest period has nothing before it.
    EXPECT_FALSE(picture.groups[0].changes[0].present);
    EXPECT_FALSE(picture.groups[0].changes[1].present);
}

// Percentages are (later - earlier) / earlier with one decimal and a sign, zero as +0.0%: 90 after
// 120 gives -25.0%. Months are not evened out: 300 in 12 months after 100 in 6 is +200.0%, only
// marked.
INSTANTIATE_TEST_SUITE_P(Cases, PictureChanges, ::testing::Values(
    ChangeCase{"growth", {"2008/3", "12", "125", "0", "0", "90"}, {"2007/3", "12", "100", "0", "0", "120"},
               true, "+25.0%", true, "-25.0%", true, false},
    ChangeCase{"profit_gone", {"2008/3", "12", "100", "0", "0", "0"}, {"2007/3", "12", "100", "0", "0", "40"},
               true, "+0.0%", true, "-100.0%", true, false},
    ChangeCase{"loss_shrinks", {"2008/3", "12", "100", "0", "0", "-25"}, {"2007/3", "12", "100", "0", "0", "-50"},
               true, "+0.0%", true, STILL_LOSS, true, false},
    ChangeCase{"loss_again_from_zero", {"2008/3", "12", "100", "0", "0", "-0"}, {"2007/3", "12", "100", "0", "0", "0"},
               true, "+0.0%", true, STILL_LOSS, true, false},
    ChangeCase{"from_a_loss_to_a_profit", {"2008/3", "12", "90", "0", "0", "2736"},
               {"2007/3", "12", "100", "0", "0", "-100"}, true, "-10.0%", true, TO_PROFIT, false, false},
    ChangeCase{"from_zero", {"2008/3", "12", "100", "0", "0", "10"}, {"2007/3", "12", "0", "0", "0", "-0"},
               false, "", true, TO_PROFIT, false, false},
    ChangeCase{"into_a_loss", {"2008/3", "12", "100", "0", "0", "-1"}, {"2007/3", "12", "100", "0", "0", "5"},
               true, "+0.0%", true, TO_LOSS, true, false},
    ChangeCase{"one_period", {"2008/3", "12", "100", "0", "0", "10"}, NO_PERIOD, false, "", false, "", false, false},
    ChangeCase{"months_differ", {"2008/3", "12", "300", "0", "0", "30"}, {"2007/3", "6", "100", "0", "0", "10"},
               true, "+200.0%", true, "+200.0%", false, true},
    ChangeCase{"months_differ_named", {"2008/3", "12", "300", "0", "0", "-30"}, {"2007/3", "6", "100", "0", "0", "10"},
               true, "+200.0%", true, TO_LOSS, true, true}));

// Slot 1 stays empty, so 2006/3 and 2008/3 become neighbouring groups without being successive
// periods. Comparing neighbours would wrongly show sales as +100.0%.
TEST(CompanyPicture, AnEarlierPeriodMissingInBetweenGivesNoChange)
{
    Row row;
    row.put(0, {"2008/3", "12", "200", "0", "0", "20"});
    row.put(2, {"2006/3", "12", "100", "0", "0", "10"});
    PictureRecord picture;
    ASSERT_EQ(row.lay_out(&picture), 2);
    EXPECT_FALSE(picture.groups[1].changes[0].present);
    EXPECT_FALSE(picture.groups[1].changes[1].present);
}

TEST(CompanyPicture, ARowWithoutPeriodsOrOfTheWrongSize)
{
    Row row;
    row.texts[0] = "1301";
    PictureRecord picture;
    // No period is a valid result of 0 groups, distinct from the -1 below for cells that cannot be
    // used: a null pointer, or a count other than the full number of columns.
    EXPECT_EQ(row.lay_out(&picture), 0);
    EXPECT_EQ(picture.top, 0);
    EXPECT_EQ(lay_out_company_picture(row.cells.data(), LIST_COLUMN_COUNT - 1, &picture), -1);
    EXPECT_EQ(lay_out_company_picture(nullptr, LIST_COLUMN_COUNT, &picture), -1);
}

}  // namespace
