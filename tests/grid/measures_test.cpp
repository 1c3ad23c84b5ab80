// The measures: which the edition has, each formula over missing, zero and
// negative inputs, periods of different lengths, sign changes and huge figures.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/edition.h"
#include "grid/company_list.h"
#include "grid/list_columns.h"
#include "grid/measures.h"
#include "platform/window/sjis_text.h"

namespace {

// Looks up measures by title, feeds them cell texts and compares the resulting texts, from single
// periods up to a whole list row. Titles are the key because a measure's index depends on the
// edition. Cells pass through a Band into PeriodFigures and on to measure_cell_text, and its
// Shift_JIS answer comes back here as UTF-8 to match the literals. The row test skips Band and
// gives row_measure_texts one flat array of cell pointers. An empty text is the expected answer
// where a measure can't be worked out.
std::string utf8(const char *sjis)
{
    char out[UTF8_TEXT_SIZE];
    sjis_to_utf8(sjis, out, sizeof out);
    return out;
}

// The edition's measure of that title (UTF-8), -1 when it has none.
int measure_of(const char *title)
{
    // The stored titles are Shift_JIS, so each is converted before it is compared with the UTF-8
    // title.
    for (int m = 0; m < MEASURE_COUNT; m++)
        if (utf8(edition_measures[m].title) == title) return m;
    return -1;
}

// One period's cells by field, as the list holds them; fields left out are empty.
struct Cell {
    RecordField field;
    const char *text;
};

// Holds the cells in block_rows order and owns copies of their texts, so the pointers in the given
// Cells need to last only through construction.
struct Band {
    std::vector<std::string> cells = std::vector<std::string>(BLOCK_ROW_COUNT);
    explicit Band(const std::vector<Cell> &given)
    {
        // A field with no row in block_rows is dropped silently, and a field given twice keeps its
        // last text.
        for (const Cell &c : given)
            for (int k = 0; k < BLOCK_ROW_COUNT; k++)
                if (block_rows[k].field == c.field) cells[static_cast<size_t>(k)] = c.text;
    }
    PeriodFigures figures() const
    {
        const char *texts[BLOCK_ROW_COUNT];
        for (int k = 0; k < BLOCK_ROW_COUNT; k++) texts[k] = cells[static_cast<size_t>(k)].c_str();
        PeriodFigures read;
        period_figures_from_cells(&read, texts);
        return read;
    }
};

// A null before means that no earlier period exists, and null is passed on as such. That is a
// different input from a Band whose cells are all empty, and the growth test tries both.
std::string text_of(int measure, const Band &now, const Band *before)
{
    PeriodFigures a = now.figures();
    PeriodFigures b = before ? before->figures() : PeriodFigures{};
    char text[MEASURE_TEXT_SIZE];
    return utf8(measure_cell_text(measure, &a, before ? &b : nullptr, text));
}

// A 63-digit amount, the longest a cell holds.
const std::string HUGE_AMOUNT = "9" + std::string(62, '0');

TEST(Measures, EachExistsWhereTheEditionHasItsFigures)
{
    const char *every[] = {"営業利益率", "経常利益率", "当期利益率", "増収率", "営業増益率",
                           "経常増益率", "当期増益率", "配当性向", "有利子負債比率"};
    for (const char *title : every) {
        // Of the nine titles, just 配当性向 hangs on a field that an edition may lack.
        bool expected = std::strcmp(title, "配当性向") != 0 || edition_has_field(FIELD_DIVIDEND);
        EXPECT_EQ(measure_of(title) >= 0, expected) << title;
    }
#if defined(ZELM_EDITION_CONSOLIDATED)
    EXPECT_EQ(MEASURE_COUNT, 8);
    EXPECT_EQ(measure_of("配当性向"), -1);
#else
    EXPECT_EQ(MEASURE_COUNT, 9);
#endif
    // In the order the issue lists them, 配当性向 left out where it is missing.
    int last = -1;
    // The indexes must run on without a gap. Without 配当性向, 当期増益率 is still 6 and 有利子負債比率 moves up
    // from 8 to 7.
    for (const char *title : every) {
        int m = measure_of(title);
        if (m < 0) continue;
        EXPECT_EQ(m, last + 1) << title;
        last = m;
    }
}

struct ShareCase {
    const char *what;
    std::vector<Cell> cells;
    const char *text;  // UTF-8
};

// Every share: figure / divisor × 100 of one period, never across periods.
TEST(Measures, SharesOfOnePeriod)
{
    struct Share {
        const char *title;
        RecordField figure, divisor;
    };
    const Share shares[] = {
        {"営業利益率", FIELD_OPERATING_PROFIT, FIELD_SALES}, {"経常利益率", FIELD_ORDINARY_PROFIT, FIELD_SALES},
        {"当期利益率", FIELD_NET_PROFIT, FIELD_SALES},       {"配当性向", FIELD_DIVIDEND, FIELD_EPS},
        {"有利子負債比率", FIELD_DEBT, FIELD_EQUITY},
    };
    for (const Share &s : shares) {
        int m = measure_of(s.title);
        if (m < 0) continue;  // 配当性向 in the consolidated edition
        const RecordField F = s.figure, D = s.divisor;
        // The table is rebuilt for each share with its own figure and divisor fields. A divisor of
        // zero or less leaves the cell empty: 100 over -1000 would give -10.00, which would read
        // as a loss. HUGE_AMOUNT over 1, times 100, needs 65 digits before the decimals, more than
        // a cell holds, so the answer is empty and not a cut number.
        const ShareCase cases[] = {
            {"a tenth", {{F, "100"}, {D, "1000"}}, "10.00"},
            {"two decimals, rounded", {{F, "1"}, {D, "3"}}, "33.33"},
            {"up", {{F, "2"}, {D, "3"}}, "66.67"},
            {"per-share figures with decimals", {{F, "12.50"}, {D, "50.00"}}, "25.00"},
            {"above 100", {{F, "1500"}, {D, "1000"}}, "150.00"},
            {"a loss", {{F, "-50"}, {D, "1000"}}, "-5.00"},
            {"a zero figure", {{F, "0"}, {D, "1000"}}, "0.00"},
            {"no figure", {{D, "1000"}}, ""},
            {"no divisor", {{F, "100"}}, ""},
            {"a zero divisor", {{F, "100"}, {D, "0"}}, ""},
            {"a zero divisor written with decimals", {{F, "100"}, {D, "0.00"}}, ""},
            {"a divisor below zero", {{F, "100"}, {D, "-1000"}}, ""},
            {"huge figures", {{F, "987654321098765"}, {D, "1234567890123456"}}, "80.00"},
            {"huge over huge", {{F, HUGE_AMOUNT.c_str()}, {D, HUGE_AMOUNT.c_str()}}, "100.00"},
            {"too large for a cell", {{F, HUGE_AMOUNT.c_str()}, {D, "1"}}, ""},
            {"a cell that is no figure", {{F, "inf"}, {D, "1000"}}, ""},
        };
        for (const ShareCase &c : cases) {
            Band now(c.cells);
            // Index 2 counts rows of block_rows, not RecordField values, so reordering the block
            // would make this fill another cell.
            now.cells[static_cast<size_t>(2)] = "12";  // 決算月数: the period is there
            EXPECT_EQ(text_of(m, now, nullptr), c.text) << s.title << ": " << c.what;
            // The period before plays no part in a share.
            Band other({{F, "1"}, {D, "1"}, {FIELD_MONTHS, "6"}});
            // The other period has 6 months against 12 and a share of 100.00 of its own, so a
            // measure that mixed the two periods would stand out.
            EXPECT_EQ(text_of(m, now, &other), c.text) << s.title << ": " << c.what << ", with a period before";
        }
    }
}

// There are two expected texts because a profit's growth names a change involving a loss, while
// 増収率 gives a percentage or nothing. From 1000 to -10 the one reads 赤字転落, the other -101.00.
struct GrowthCase {
    const char *what;
    const char *now, *before;           // the figure; null leaves its cell empty
    const char *now_months, *before_months;
    const char *profit_text, *sales_text;  // UTF-8: for a profit's growth, for 増収率
};

// Every growth: against the period before, of the same length, a loss named.
TEST(Measures, GrowthsAgainstThePeriodBefore)
{
    // The table keeps bare pointers, so this string has to outlive cases.
    const std::string ten_to_62 = "1" + std::string(62, '0');
    // Zero counts differently on each side. As the earlier figure it is no profit, so 0 to 0 is
    // 赤字継続; as the later figure after a profit it still gives a percentage, -100.00. In "huge
    // figures" the exact result is 99999999999999900, but doubles of that size lie 16 apart and
    // the nearest is 99999999999999904.
    const GrowthCase cases[] = {
        {"up a tenth", "1100", "1000", "12", "12", "10.00", "10.00"},
        {"down a quarter", "750", "1000", "12", "12", "-25.00", "-25.00"},
        {"unchanged", "1000", "1000", "12", "12", "0.00", "0.00"},
        {"two decimals", "2000", "3000", "12", "12", "-33.33", "-33.33"},
        {"down to nothing is a percentage", "0", "1000", "12", "12", "-100.00", "-100.00"},
        {"a profit to a loss", "-10", "1000", "12", "12", "赤字転落", "-101.00"},
        {"nothing to a profit", "10", "0", "12", "12", "黒字転換", ""},
        {"nothing to a loss", "-10", "0", "12", "12", "赤字継続", ""},
        {"nothing to nothing", "0", "0", "12", "12", "赤字継続", ""},
        {"a loss to a profit", "10", "-1000", "12", "12", "黒字転換", ""},
        {"a loss to a smaller loss", "-10", "-1000", "12", "12", "赤字継続", ""},
        {"a loss to a larger loss", "-2000", "-1000", "12", "12", "赤字継続", ""},
        {"a loss to nothing", "0", "-1000", "12", "12", "赤字継続", ""},
        {"six months against twelve", "600", "1000", "6", "12", "", ""},
        {"a sign change between periods of different lengths", "10", "-1000", "12", "15", "", ""},
        {"two half years", "600", "500", "6", "6", "20.00", "20.00"},
        {"no months now", "1100", "1000", nullptr, "12", "", ""},
        {"no months before", "1100", "1000", "12", nullptr, "", ""},
        {"no figure now", nullptr, "1000", "12", "12", "", ""},
        {"no figure before", "1100", nullptr, "12", "12", "", ""},
        {"huge figures", "1000000000000000", "1", "12", "12", "99999999999999904.00", "99999999999999904.00"},
        {"huge over huge", ten_to_62.c_str(), HUGE_AMOUNT.c_str(), "12", "12", "-88.89", "-88.89"},
        {"too large for a cell", HUGE_AMOUNT.c_str(), "1", "12", "12", "", ""},
    };
    const char *growths[] = {"増収率", "営業増益率", "経常増益率", "当期増益率"};
    // Runs parallel to growths: entry g is the figure that measure g compares. Sales must stay
    // first, since g == 0 selects sales_text below.
    const RecordField fields[] = {FIELD_SALES, FIELD_OPERATING_PROFIT, FIELD_ORDINARY_PROFIT, FIELD_NET_PROFIT};
    for (int g = 0; g < 4; g++) {
        int m = measure_of(growths[g]);
        ASSERT_GE(m, 0) << growths[g];
        for (const GrowthCase &c : cases) {
            // Both periods carry an end date even where the case leaves out the figure or the
            // months, so an empty answer comes from that gap and not from a wholly empty period.
            std::vector<Cell> now_cells = {{FIELD_PERIOD_END, "2007/3"}}, before_cells = {{FIELD_PERIOD_END, "2006/3"}};
            if (c.now) now_cells.push_back({fields[g], c.now});
            if (c.before) before_cells.push_back({fields[g], c.before});
            if (c.now_months) now_cells.push_back({FIELD_MONTHS, c.now_months});
            if (c.before_months) before_cells.push_back({FIELD_MONTHS, c.before_months});
            Band now(now_cells), before(before_cells);
            const char *expected = g == 0 ? c.sales_text : c.profit_text;
            EXPECT_EQ(text_of(m, now, &before), expected) << growths[g] << ": " << c.what;
            // No period before, or one the company lacks: nothing to compare with.
            EXPECT_EQ(text_of(m, now, nullptr), "") << growths[g] << ": " << c.what;
            Band absent({});
            EXPECT_EQ(text_of(m, now, &absent), "") << growths[g] << ": " << c.what;
        }
    }
}

// A whole row: each band against the band after it, 前々期 against nothing.
TEST(Measures, ARowsBandsGrowAgainstTheNextBand)
{
    std::vector<std::string> row(LIST_COLUMN_COUNT);
    auto put = [&](int band, RecordField field, const char *text) {
        for (int k = 0; k < BLOCK_ROW_COUNT; k++)
            if (block_rows[k].field == field) row[static_cast<size_t>(band_first_column(band) + k)] = text;
    };
    // Latest band first. Sales grow by a tenth twice, 1000 to 1100 to 1210. The operating profit
    // goes 80, -20, 150, so it turns to a loss and back, and 150 over 1210 gives 12.40.
    const char *sales[] = {"1210", "1100", "1000"};
    const char *operating[] = {"150", "-20", "80"};
    for (int band = 0; band < MAX_PERIODS; band++) {
        // Each band gets the same length, because growths between periods of different lengths
        // stay empty.
        put(band, FIELD_MONTHS, "12");
        put(band, FIELD_SALES, sales[band]);
        put(band, FIELD_OPERATING_PROFIT, operating[band]);
    }
    const char *cells[LIST_COLUMN_COUNT];
    for (int k = 0; k < LIST_COLUMN_COUNT; k++) cells[k] = row[static_cast<size_t>(k)].c_str();
    char texts[MEASURE_COLUMN_COUNT][MEASURE_TEXT_SIZE];
    // Measure columns are numbered after the list's own, hence the subtraction. The title check
    // ties column, measure and text together. The title must exist in the edition, as -1 is no
    // valid measure index.
    auto at = [&](int band, const char *title) {
        int column = measure_column(band, measure_of(title));
        EXPECT_EQ(utf8(column_title(column)), title);
        return utf8(texts[column - LIST_COLUMN_COUNT]);
    };

    row_measure_texts(cells, texts);
    EXPECT_EQ(at(0, "増収率"), "10.00");
    EXPECT_EQ(at(1, "増収率"), "10.00");
    EXPECT_EQ(at(2, "増収率"), "");  // 前々期 has no period before it
    EXPECT_EQ(at(0, "営業増益率"), "黒字転換");
    EXPECT_EQ(at(1, "営業増益率"), "赤字転落");
    EXPECT_EQ(at(2, "営業増益率"), "");
    EXPECT_EQ(at(0, "営業利益率"), "12.40");
    EXPECT_EQ(at(2, "営業利益率"), "8.00");
    EXPECT_EQ(at(0, "有利子負債比率"), "");  // no figures for it

    // A company of one period: its growths have nothing to go by.
    for (int k = band_first_column(1); k < LIST_COLUMN_COUNT; k++) cells[k] = "";
    // Writes into the same texts as the first call, so the empty answers also show that the
    // earlier "10.00" was overwritten.
    row_measure_texts(cells, texts);
    EXPECT_EQ(at(0, "増収率"), "");
    EXPECT_EQ(at(0, "営業利益率"), "12.40");
    EXPECT_EQ(at(1, "営業利益率"), "");
}

}  // namespace
