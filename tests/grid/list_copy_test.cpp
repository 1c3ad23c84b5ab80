// The company list's rows as copied text: titles first, the rows given in their order, markup escaped.
#include <algorithm>
#include <string>
#include <vector>

#include "grid/list_copy.h"
#include "tests/grid/grid_fixture.h"

namespace {

using ListCopy = GridFixture;

// The first n tab-separated cells of a line.
std::string first_cells(const std::string &line, int n)
{
    size_t at = 0;
    for (int k = 0; k < n && at != std::string::npos; k++) at = line.find('\t', at + 1);
    return line.substr(0, at);
}

TEST_F(ListCopy, CopiesTheGivenRowsInOrderWithTitlesFirst)
{
    SettlementRecord one = period(2007, 3, -3.5);
    add_company(1301, "\x8C\xA9\x96\x7B", 1, &one);  // 見本
    add_company(1332, "A&B <C>");
    add_company(9984, "\"x\"", 1, &one);
    open();
    const int rows[] = {2, 0};
    std::string tsv;
    list_copy_tsv(list_view, rows, 2, &tsv);
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = tsv.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(tsv.substr(at, end - at));
    ASSERT_EQ(lines.size(), 3u) << tsv;
    EXPECT_EQ(first_cells(lines[0], 3), "code\t\x96\xBC\x8F\xCC\t" + std::string(period_column_labels[0]));
    EXPECT_EQ(first_cells(lines[1], 3), "9984\t\"x\"\t2007/3");
    EXPECT_EQ(first_cells(lines[2], 3), "1301\t\x8C\xA9\x96\x7B\t2007/3");
    for (const std::string &line : lines)
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), LIST_COLUMN_COUNT - 1) << line;

    // Markup escaped; the period columns right-aligned as in the list, empty cells empty.
    const int middle[] = {1};
    std::string html;
    list_copy_html(list_view, middle, 1, &html);
    EXPECT_NE(html.find("<tr><th>code</th><th>\x96\xBC\x8F\xCC</th><th>"), std::string::npos) << html;
    EXPECT_NE(html.find("<tr><td>1332</td><td>A&amp;B &lt;C&gt;</td><td align=\"right\"></td>"), std::string::npos)
        << html;
    EXPECT_NE(html.find("charset=\"utf-8\""), std::string::npos);

    list_copy_tsv(list_view, rows, 0, &tsv);
    EXPECT_EQ(std::count(tsv.begin(), tsv.end(), '\n'), 1);
    EXPECT_EQ(tsv.substr(0, 5), "code\t");
}

}  // namespace
