// The company list's rows as copied text: titles first, the rows given in their order, markup escaped.
#include <algorithm>
#include <string>
#include <vector>

#include "grid/list_copy.h"
#include "platform/window/sjis_text.h"
#include "tests/grid/grid_fixture.h"

namespace {

using ListCopy = GridFixture;

// The first n tab-separated cells of a line.
std::string first_cells(const std::string &line, int n)
{
    // Each search starts one past the last tab found, so after n rounds `at` is the nth tab:
    // "a\tb\tc" with n = 2 stops at 3 and gives "a\tb". A line with fewer than n tabs leaves npos
    // and comes back whole.
    size_t at = 0;
    for (int k = 0; k < n && at != std::string::npos; k++) at = line.find('\t', at + 1);
    return line.substr(0, at);
}

std::string utf8(const std::string &sjis)
{
    // One Shift_JIS byte can become three UTF-8 bytes (a half-width katakana does), hence three
    // times the size, plus the terminator.
    std::vector<char> out(3 * sjis.size() + 1);
    sjis_to_utf8(sjis.c_str(), out.data(), out.size());
    return out.data();
}

// The control's cells of the items at the positions given, in that order.
CopiedCell cells_at(const int *positions)
{
    // Only the pointer is captured, so the array must outlive the returned function.
    return [positions](int row, int column) { return list_cell(list_view->list, positions[row], column); };
}

TEST_F(ListCopy, CopiesTheGivenRowsInOrderWithTitlesFirst)
{
    SettlementRecord one = period(2007, 3, -3.5);
    add_company(1301, "\x8C\xA9\x96\x7B", 1, &one);  // 見本
    add_company(1332, "A&B <C>");
    add_company(9984, "\"x\"", 1, &one);
    open();
    // Neither list order nor the whole list: 9984 comes before 1301, and 1332 is left out.
    const int rows[] = {2, 0};
    std::string tsv;
    list_copy_tsv(cells_at(rows), 2, &tsv);
    std::vector<std::string> lines;
    // Only text ended by a newline is collected, so the count of three also proves that the last
    // row ends its line.
    for (size_t at = 0, end; (end = tsv.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(tsv.substr(at, end - at));
    ASSERT_EQ(lines.size(), 3u) << tsv;
    EXPECT_EQ(first_cells(lines[0], 3), "code\t名称\t最新期 " + utf8(period_column_labels[0]));  // 決算年月日
    EXPECT_EQ(first_cells(lines[1], 3), "9984\t\"x\"\t2007/3");
    EXPECT_EQ(first_cells(lines[2], 3), "1301\t見本\t2007/3");  // UTF-8 out
    // Empty cells keep their tabs, so a row with one period is as wide as the titles.
    for (const std::string &line : lines)
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), LIST_COLUMN_COUNT - 1) << line;

    // Markup escaped, the code a number, the name a text, empty cells empty.
    const int middle[] = {1};
    std::string html;
    list_copy_html(cells_at(middle), 1, &html);
    EXPECT_NE(html.find("<tr><th>code</th><th>名称</th><th>"), std::string::npos) << html;
    EXPECT_NE(html.find("<tr><td sdnum=\"1033;0;0\">1332</td><td sdnum=\"1033;0;@\">A&amp;B &lt;C&gt;</td><td></td>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("charset=\"utf-8\""), std::string::npos);

    // The string still holds the three lines from before; a single newline now shows that the copy
    // replaces its contents instead of appending.
    list_copy_tsv(cells_at(rows), 0, &tsv);
    EXPECT_EQ(std::count(tsv.begin(), tsv.end(), '\n'), 1);
    EXPECT_EQ(tsv.substr(0, 5), "code\t");
}


// A copied title of a period column names its period, in either edition.
struct TitleCase {
    int column;
    const char *title;  // UTF-8
};

TEST_F(ListCopy, TitlesOfPeriodColumnsCarryTheirPeriodInBothForms)
{
    const TitleCase cases[] = {
        {0, "code"},
        {1, "名称"},
        {period_column(FIELD_PERIOD_END, 0), "最新期 決算年月日"},
#if defined(ZELM_EDITION_INDEPENDENT)
        {period_column(FIELD_ANNOUNCED, 0), "最新期 決算発表日"},
        {period_column(FIELD_DIVIDEND_NOTE, 0), "最新期 配当区分"},
        {period_column(FIELD_RETAINED, 2), "前々期 繰越損益"},
#else
        {period_column(FIELD_ANNOUNCED, 0), "最新期 （決算発表日）"},
#endif
        {period_column(FIELD_SALES, 0), "最新期 売上高"},
        {period_column(FIELD_SALES, 1), "前期 売上高"},
        {period_column(FIELD_SALES, 2), "前々期 売上高"},
        {period_column(FIELD_PERIOD_END, 1), "前期 決算年月日"},
        {period_column(FIELD_DEBT, 2), "前々期 有利子負債"},
        {LIST_COLUMN_COUNT - 1, "前々期 総資産経常利益率"},
    };
    open();
    std::string tsv, html;
    // With no rows there is no position to look up, so null can stand in for the array.
    list_copy_tsv(cells_at(nullptr), 0, &tsv);
    list_copy_html(cells_at(nullptr), 0, &html);
    std::vector<std::string> titles;
    // A title is stored before its delimiter is tested, so the last one, ended by the newline, is
    // kept too.
    for (size_t at = 0, end = 0; end != std::string::npos; at = end + 1) {
        end = tsv.find_first_of("\t\n", at);
        if (end != std::string::npos) titles.push_back(tsv.substr(at, end - at));
        if (end != std::string::npos && tsv[end] == '\n') break;
    }
    // Must stop the test on a mismatch, because the titles are indexed by column number below.
    ASSERT_EQ(titles.size(), static_cast<size_t>(LIST_COLUMN_COUNT));
    std::string html_titles = html.substr(html.find("<tr>"), html.find("</tr>") - html.find("<tr>"));
    for (const TitleCase &c : cases) {
        EXPECT_EQ(titles[static_cast<size_t>(c.column)], c.title) << c.column;
        // The enclosing tags make this match a whole title, not a part of a longer one.
        EXPECT_NE(html_titles.find(std::string("<th>") + c.title + "</th>"), std::string::npos) << c.title;
    }
}

}  // namespace
