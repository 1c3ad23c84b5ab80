// How the control groups its columns (fixed columns, bands) and how rows are copied out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/window/list_bands.h"
#include "platform/window/list_copy.h"

namespace {

// Builds small tables and checks two things read from them: how columns fall into fixed ones and
// repeating bands, and how chosen rows are copied as tab-separated text and as HTML. Column titles
// carry the layout, since the case of each letter sets its alignment. Call columns before row,
// because cells are stored under columns that exist.
struct Report : ::testing::Test {
    ListControl *list = list_control_create();
    ~Report() override { list_control_destroy(list); }

    // Titles spelt one letter a column: upper case left-aligned, lower case right-aligned.
    void columns(const char *titles)
    {
        for (const char *t = titles; *t; t++) {
            char title[2] = {*t, '\0'};
            bool right = *t >= 'a' && *t <= 'z';
            LVCOLUMNA column = {LVCF_FMT | LVCF_TEXT, right ? LVCFMT_RIGHT : LVCFMT_LEFT, 0, title, 0, 0};
            list_insert_column(list, list_column_count(list), &column);
        }
    }
    void row(const std::vector<const char *> &cells)
    {
        // Needs at least one cell: the first makes the row, and the rest are set on the index the
        // insert returned.
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = list_item_count(list);
        item.pszText = const_cast<char *>(cells[0]);
        int at = list_insert_item(list, &item);
        for (size_t c = 1; c < cells.size(); c++) {
            LVITEMA cell = {};
            cell.mask = LVIF_TEXT;
            cell.iItem = at;
            cell.iSubItem = static_cast<int>(c);
            cell.pszText = const_cast<char *>(cells[c]);
            list_set_item(list, &cell);
        }
    }
};

struct BandCase {
    const char *titles;
    int fixed;
    ListBands bands;
};

// For CNabcabc the two left-aligned columns in front are fixed, and bands start at column 2, each
// 3 long, 2 in all. A single run such as CNabc makes no bands, though its two columns stay fixed.
const BandCase BAND_CASES[] = {
    {"CNabcabcabc", 2, {2, 3, 3}},   // code, name, three periods of three figures
    {"CNabcabc", 2, {2, 3, 2}},
    {"CNabcab", 2, {0, 0, 0}},       // the last run is cut short: no bands
    {"CNabcabd", 2, {0, 0, 0}},      // one title differs
    {"CNaaaa", 2, {2, 2, 2}},        // runs of one repeated title are not bands of one column
    {"CNabc", 2, {0, 0, 0}},
    {"ABC", 0, {0, 0, 0}},           // only texts: nothing to keep in view
    {"abab", 0, {0, 2, 2}},
    {"", 0, {0, 0, 0}},
};

TEST_F(Report, FixedColumnsAndBandsFollowTheTitles)
{
    for (const BandCase &c : BAND_CASES) {
        ListControl *fresh = list_control_create();
        // The helper fills the fixture's list, so each case swaps in an empty control and swaps
        // the first one back before destroying its own.
        std::swap(list, fresh);
        columns(c.titles);
        ListBands bands = list_find_bands(list);
        EXPECT_EQ(list_fixed_columns(list), c.fixed) << c.titles;
        EXPECT_EQ(bands.count, c.bands.count) << c.titles;
        // Without bands only the zero count matters, so the other two fields are left unchecked.
        if (bands.count) {
            EXPECT_EQ(bands.first, c.bands.first) << c.titles;
            EXPECT_EQ(bands.length, c.bands.length) << c.titles;
        }
        std::swap(list, fresh);
        list_control_destroy(fresh);
    }
    columns("CNabcabcabc");
    ListBands bands = list_find_bands(list);
    // Columns 0 and 1 are fixed, 2 to 10 form three bands of three, and 11 is past the last
    // column; both kinds of outsider give -1.
    const int expected[] = {-1, -1, 0, 0, 0, 1, 1, 1, 2, 2, 2, -1};
    for (int column = 0; column < 12; column++) EXPECT_EQ(list_band_of(&bands, column), expected[column]) << column;
}

TEST_F(Report, CopiesTheGivenRowsInOrderWithTitlesFirst)
{
    columns("CNa");
    row({"1301", "\x8C\xA9\x96\x7B", "100"});  // 見本
    row({"1332", "A&B <C>", ""});
    row({"9984", "\"x\"", "-3.5"});
    // Not in control order on purpose: the copy must follow this array.
    const int rows[] = {2, 0};
    std::string tsv;
    list_copy_tsv(list, rows, 2, &tsv);
    EXPECT_EQ(tsv, "C\tN\ta\n9984\t\"x\"\t-3.5\n1301\t\x8C\xA9\x96\x7B\t100\n");

    const int middle[] = {1};
    std::string html;
    list_copy_html(list, middle, 1, &html);
    // Markup characters in a cell are escaped, and a right-aligned column marks its cells even
    // when they are empty.
    EXPECT_NE(html.find("<tr><th>C</th><th>N</th><th>a</th></tr>\n"
                        "<tr><td>1332</td><td>A&amp;B &lt;C&gt;</td><td align=\"right\"></td></tr>\n"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("charset=\"utf-8\""), std::string::npos);

    // The string still holds the earlier copy, so this also shows that it is replaced and not
    // added to.
    list_copy_tsv(list, rows, 0, &tsv);
    EXPECT_EQ(tsv, "C\tN\ta\n");
}

}  // namespace
