// Header clicks sent to the main window sort the company list.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "grid/company_list.h"
#include "tests/grid/grid_fixture.h"

namespace {

using ColumnSort = GridFixture;

// Two leading columns, code and name, come before the first period's run, and the sales figure is
// the fourth cell of that run, so 2 + 3 gives column 5.
const int SALES_COLUMN = 2 + 3;  // 売上高 of the first period
const int NAME_COLUMN = 1;

// Sales of 300, 100 and 200 give 1002 1003 1001 ascending. The click on the name in between must
// not reset the sales direction, or the next sales click would sort ascending again.
TEST_F(ColumnSort, EachColumnKeepsItsOwnDirection)
{
    SettlementRecord r[3] = {period(2007, 3, 300), period(2007, 3, 100), period(2007, 3, 200)};
    add_company(1001, "b", 1, &r[0]);
    add_company(1002, "c", 1, &r[1]);
    add_company(1003, "a", 1, &r[2]);
    open();
    click(SALES_COLUMN);
    EXPECT_EQ(codes(), "1002 1003 1001");
    click(NAME_COLUMN);  // its own first click: ascending
    EXPECT_EQ(codes(), "1003 1001 1002");
    click(SALES_COLUMN);  // the second click on sales: descending
    EXPECT_EQ(codes(), "1001 1003 1002");
    click(SALES_COLUMN);
    EXPECT_EQ(codes(), "1002 1003 1001");
    // A direction is 0 before the first click, 1 after an ascending sort and 2 after a descending
    // one. Sales went 1, 2, 1 over its three clicks.
    EXPECT_EQ(sort_directions[SALES_COLUMN], 1);
    EXPECT_EQ(sort_directions[NAME_COLUMN], 1);
}

TEST_F(ColumnSort, TheLastColumnSortsUpThenDownAndLeavesTheOthersAlone)
{
    const int last = LIST_COLUMN_COUNT - 1;  // 総資産経常利益率 of the third period
    const double values[] = {0.5, -1.25, 3};
    for (int k = 0; k < 3; k++) {
        SettlementRecord three[3] = {period(2007, 3, 0), period(2006, 3, 0), period(2005, 3, 0)};
        // Only the third record differs between the companies, so the order can come from no
        // column but the last.
        three[2].ordinary_roa = values[k];
        add_company(1001 + k, "x", 3, three);
    }
    open();
    // One click elsewhere first leaves a direction of 1 in column 3, which both clicks on the last
    // column must leave as it is.
    click(3);
    click(last);
    EXPECT_EQ(codes(), "1002 1001 1003");
    click(last);
    EXPECT_EQ(codes(), "1003 1001 1002");
    for (int c = 0; c < LIST_COLUMN_COUNT; c++)
        EXPECT_EQ(sort_directions[c], c == last ? 2 : c == 3 ? 1 : 0) << c;
}

TEST_F(ColumnSort, NamesFollowShiftJisByteValues)
{
    // Listed in the order they must come out; inserted in another.
    const char *in_order[] = {
        "AB",                  // ASCII first, upper case before lower
        "ab",
        "abc",                 // a longer text after its own beginning
        "\x82\xA0",            // あ, first byte 0x82
        "\x96\xBC\x8F\xCC",    // 名称, first byte 0x96
        "\xB1\xB2",            // half-width katakana, single bytes 0xA1-0xDF
        "\xDF",
        "\xE0\x40",            // two-byte characters from 0xE0 on
        "\xEA\x9F",
    };
    const int count = sizeof in_order / sizeof in_order[0];
    // Each index from 0 to 8 appears once, in an order that is neither ascending nor descending,
    // so an unsorted list cannot pass.
    const int inserted[] = {6, 2, 8, 0, 4, 7, 1, 5, 3};
    for (int k : inserted) add_company(1000 + k, in_order[k]);
    open();
    click(NAME_COLUMN);
    for (int i = 0; i < count; i++) EXPECT_EQ(cell(i, 1), in_order[i]) << i;
    // No two names are equal, so the descending order is the exact reverse of the ascending one.
    click(NAME_COLUMN);
    for (int i = 0; i < count; i++) EXPECT_EQ(cell(i, 1), in_order[count - 1 - i]) << i;
}

TEST_F(ColumnSort, NamesEqualInTheirFirst63BytesKeepTheirOrder)
{
    // The texts differ only from byte 64 on. Comparing them whole would put 1002 first.
    std::string common(63, 'k');
    add_company(1001, (common + "zz").c_str());
    add_company(1002, (common + "aa").c_str());
    add_company(1003, (common + "mm").c_str());
    open();
    click(NAME_COLUMN);
    EXPECT_EQ(codes(), "1001 1002 1003");
    // Equal rows keep their order in the descending sort too. Reversing the ascending rows instead
    // would give 1003 1002 1001.
    click(NAME_COLUMN);
    EXPECT_EQ(codes(), "1001 1002 1003");
}

// Numeric columns compare the number each text begins with, at the precision shown.
struct NumberCase {
    const char *name;
    RecordField field;         // FIELD_NONE: the code column
    std::vector<double> values;  // one company each, codes 1001 up; NaN: no period at all
    const char *ascending;
};

// Marks a company to be added with a period count of 0, so its cell holds an empty text and not a
// printed NaN.
const double EMPTY = NAN;

// Ties show that the text counts, not the stored value: 1235.4 and 1234.6 both show as 1235, so
// 1001 stays before 1002, and 1234.4 comes first as 1234. An empty cell and -0.2 rank equal to 0.
// A date counts up to its slash, so 2007/3 stays before 2007/1.
const NumberCase NUMBER_CASES[] = {
    {"codes as numbers, not text", FIELD_NONE, {9999, 1301, 13010}, "1301 9999 13010"},
    {"amounts as shown, equal when rounded alike", FIELD_SALES, {1235.4, 1234.6, 1234.4}, "1003 1001 1002"},
    {"losses before zero and empty cells", FIELD_NET_PROFIT, {0, 10, -5, EMPTY, -0.2}, "1003 1001 1004 1005 1002"},
    {"equity ratio at one decimal", FIELD_EQUITY_RATIO, {45.34, 45.26, 45.24}, "1003 1001 1002"},
    {"per-share figures at two decimals", FIELD_EPS, {12.344, 12.3456, 12.336}, "1001 1003 1002"},
    {"dates by year only", FIELD_PERIOD_END, {200703, 200612, 200701, 200803}, "1002 1001 1003 1004"},
};

TEST_F(ColumnSort, NumbersCompareByTheirShownText)
{
    for (const NumberCase &c : NUMBER_CASES) {
        reset_table();
        // Without clearing the directions, a column clicked in an earlier case would sort
        // descending on its click here.
        memset(sort_directions, 0, sizeof sort_directions);
        for (size_t k = 0; k < c.values.size(); k++) {
            double v = c.values[k];
            int code = c.field == FIELD_NONE ? static_cast<int>(v) : 1001 + static_cast<int>(k);
            SettlementRecord record = period(2007, 3, 0);
            // The value packs year and month: 200612 / 100 is 2006 and 200612 % 100 is 12.
            if (c.field == FIELD_PERIOD_END)
                record = period(static_cast<int>(v) / 100, static_cast<int>(v) % 100, 0);
            else if (c.field == FIELD_NET_PROFIT)
                record.net_profit = v;
            else if (c.field == FIELD_EQUITY_RATIO)
                record.equity_ratio = v;
            else if (c.field == FIELD_EPS)
                record.eps = v;
            else
                record.sales = v;
            add_company(code, "x", std::isnan(v) ? 0 : 1, &record);
        }
        // The table is filled before the new window opens, since the list takes its rows when the
        // window is created.
        if (window) DestroyWindow(window);
        open();
        int column = c.field == FIELD_NONE ? 0 : period_column(c.field, 0);
        click(column);
        EXPECT_EQ(codes(), c.ascending) << c.name;
    }
}

TEST_F(ColumnSort, NanCellsLeaveEveryRowInPlaceAndInBounds)
{
    // These companies do have a period, so NaN reaches the cells. NaN compares false with every
    // number, which can leave a comparison without a consistent order, and a sort given one may
    // lose rows or run past its range.
    const double values[] = {NAN, 3, -NAN, 1, 2, NAN, 0, -1};
    for (int k = 0; k < 400; k++) {
        SettlementRecord record = period(2007, 3, values[k % 8]);
        add_company(1000 + k, "x", 1, &record);
    }
    open();
    for (int round = 0; round < 3; round++) {
        click(SALES_COLUMN);
        ASSERT_EQ(rows(), 400);
        std::vector<int> seen(400, 0);
        for (int i = 0; i < 400; i++) {
            LPARAM p = param(i);
            // These two checks end the test before a bad param could index outside the vector. The
            // counts then prove that the rows are still a permutation of 0 to 399.
            ASSERT_GE(p, 0);
            ASSERT_LT(p, 400);
            seen[p]++;
        }
        for (int k = 0; k < 400; k++) EXPECT_EQ(seen[k], 1) << k;
    }
}

TEST_F(ColumnSort, ASecondColumnSortsWithinTheFirst)
{
    // The sales click orders the rows 1002 1004 1005 1003 1001. The name click must then be a
    // stable sort: the two rows named a keep 1002 before 1004, and those named b keep 1005 1003
    // 1001.
    SettlementRecord r[5] = {period(2007, 3, 5), period(2007, 3, 1), period(2007, 3, 4),
                             period(2007, 3, 2), period(2007, 3, 3)};
    const char *names[] = {"b", "a", "b", "a", "b"};
    for (int k = 0; k < 5; k++) add_company(1001 + k, names[k], 1, &r[k]);
    open();
    click(SALES_COLUMN);
    click(NAME_COLUMN);
    EXPECT_EQ(codes(), "1002 1004 1005 1003 1001");
    click(NAME_COLUMN);  // descending by name, still ascending by sales within
    EXPECT_EQ(codes(), "1005 1003 1001 1002 1004");
}

// The comparison as it was before a sort read its keys: two searches by
// lParam and two text reads through the list for every pair, and atof.
int old_comparison(LPARAM first, LPARAM second, LPARAM sort_value)
{
    int column = static_cast<int>(sort_value);
    char a[LIST_TEXT_SIZE], b[LIST_TEXT_SIZE];
    const LPARAM params[2] = {first, second};
    char *texts[2] = {a, b};
    for (int k = 0; k < 2; k++) {
        LVFINDINFOA find = {};
        find.flags = LVFI_PARAM;
        find.lParam = params[k];
        LRESULT at = SendMessageA(list_view, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find));
        read_list_cell(list_view, static_cast<int>(at), column, texts[k]);
    }
    int r;
    if (column == NAME_COLUMN) {
        r = strcmp(a, b);  // unsigned bytes: glibc's strcmp compares them so
        r = r < 0 ? -1 : r > 0;
    } else {
        double d = atof(a) - atof(b);
        r = d < 0 ? -1 : d > 0 ? 1 : 0;
    }
    return sort_directions[column] == 1 ? r : -r;
}

// Texts where reading a key once could order otherwise than the old
// comparison: empty, signed zeros, exponents, inf and nan (which compare
// equal to everything), blanks, signs, hexadecimal, trailing bytes, ties.
const char *AWKWARD_NUMBERS[] = {"", "-0.00", "0", "0.00", "1e5", "100000", "1E5", "inf", "-inf", "nan", "-nan",
                                 " 5", "\t-3", "+2", "0x10", "12abc", "2007/3", "1,000", "5", "5.00", "05", "-1.5",
                                 "-1.50", "9999999999999999999", "1e-400", "1e400", ".5", "-.5", "   "};
const char *AWKWARD_NAMES[] = {"", " ", "a", "A", "a ", "ab", "\x82\xA0", "\xB1", "\xE0\x40", "\x96\xBC\x8F\xCC",
                               "\x81\x40", "~", "a", ""};

// A click sorts the rows exactly as the old comparison does, both ways, on awkward texts.
TEST_F(ColumnSort, AClickOrdersAsTheOldComparisonOnAwkwardTexts)
{
    const int ROWS = 400;
    for (int k = 0; k < ROWS; k++) {
        SettlementRecord record = period(2007, 3, k);
        add_company(1000 + k, "x", 1, &record);
    }
    open();
    std::string long_common(62, 'k');
    for (int k = 0; k < ROWS; k++) {
        // Scrambled so that equal texts start far apart.
        int n = (k * 37) % ROWS;
        std::string number = AWKWARD_NUMBERS[n % (sizeof AWKWARD_NUMBERS / sizeof *AWKWARD_NUMBERS)];
        std::string name = AWKWARD_NAMES[n % (sizeof AWKWARD_NAMES / sizeof *AWKWARD_NAMES)];
        if (n % 5 == 0) name = long_common + name + "zz";  // equal in the 63 bytes a read keeps
        for (auto [column, text] : {std::pair<int, std::string>{SALES_COLUMN, number}, {NAME_COLUMN, name}}) {
            LVITEMA item = {};
            item.mask = LVIF_TEXT;
            item.iItem = k;
            item.iSubItem = column;
            item.pszText = const_cast<char *>(text.c_str());
            SendMessageA(list_view, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
    }
    std::string start = codes();
    for (int column : {SALES_COLUMN, NAME_COLUMN})
        for (int direction : {SORT_ASCENDING, SORT_DESCENDING}) {
            sort_directions[column] = direction == SORT_ASCENDING ? SORT_DESCENDING : SORT_ASCENDING;
            click(column);  // flips the direction to the one wanted, and sorts with keys
            ASSERT_EQ(sort_directions[column], direction);
            std::string clicked = codes();
            // Back to the start (codes are distinct: any sort by them gives it), then the old way.
            sort_directions[0] = SORT_ASCENDING;
            SendMessageA(list_view, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(old_comparison));
            ASSERT_EQ(codes(), start);
            SendMessageA(list_view, LVM_SORTITEMS, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(old_comparison));
            EXPECT_EQ(clicked, codes()) << "column " << column << ", direction " << direction;
            SendMessageA(list_view, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(old_comparison));
        }
}

}  // namespace
