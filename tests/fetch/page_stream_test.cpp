// read_page_line over scripted reads: exact read boundaries, short reads, failures.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/fetch/case_name.h"
#include "tests/support/scripted_internet.h"

#include "fetch/page_stream.h"

namespace {

// Checks how read_page_line cuts a page into lines while a scripted internet session hands out the
// bytes in chosen portions. Each case gives a page, the read sizes and a point of failure; the
// test opens a stream, collects lines until null and compares them with the expected list, then
// looks at the stream's failure flag and the session's counters. A second test runs one generated
// page through many read sizes and works out the expected pieces by hand.
struct StreamCase {
    const char *what;
    std::string page;
    std::vector<DWORD> read_sizes;  // empty: every read gets what it asks
    long fail_at;                   // -1: the page ends cleanly
    std::vector<std::string> lines;
};

void PrintTo(const StreamCase &c, std::ostream *os) { *os << c.what; }

std::string run(char c, size_t n) { return std::string(n, c); }

// A line longer than 255 characters comes out in pieces, and a piece is cut before the next byte
// is looked at. So 255 characters and a line feed give a full piece and then an empty line, while
// 255 characters at the end of the page give one piece. With fail_at 6 the bytes "de" of the
// second line have arrived, but they are dropped because their line never ended.
const StreamCase STREAM_CASES[] = {
    {"cr lf and a final line without a line end", "ab\r\ncd\n\nef", {}, -1,
     {"ab", "", "cd", "", "ef"}},
    {"final 511 characters without a line end", run('x', 511), {}, -1,
     {run('x', 255), run('x', 255), "x"}},
    {"empty page", "", {}, -1, {}},
    {"page ending right after a line end", "ab\n", {}, -1, {"ab"}},
    {"600 characters then lf", run('a', 600) + "\nnext\n", {}, -1,
     {run('a', 255), run('a', 255), run('a', 90), "next"}},
    {"exactly 255 characters then lf", run('a', 255) + "\n", {}, -1, {run('a', 255), ""}},
    {"exactly 255 characters at the end of the page", run('a', 255), {}, -1, {run('a', 255)}},
    {"line across the first read boundary", run('a', 410) + "\n" + run('b', 200) + "\n", {}, -1,
     {run('a', 255), run('a', 155), run('b', 200)}},
    {"255th character is the last byte of a read", run('a', 300) + "\n", {255, 511}, -1,
     {run('a', 255), run('a', 45)}},
    {"cut at the end of a read of 511", run('a', 510) + "bc\n", {}, -1,
     {run('a', 255), run('a', 255), "bc"}},
    {"one byte per read", "ab\r\ncd\n\nef", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, -1,
     {"ab", "", "cd", "", "ef"}},
    {"short reads before the end", "first line\nsecond\nthird", {3, 7, 2, 100}, -1,
     {"first line", "second", "third"}},
    {"zero bytes read as spaces", std::string("\0a\0\0b\n\0\nc\n", 10), {}, -1, {" a  b", " ", "c"}},
    {"failed read drops the broken line", "abc\ndef", {}, 6, {"abc"}},
    {"failed read after a line end", "abc\ndef\n", {}, 4, {"abc"}},
    {"failed first read", "abc\n", {}, 0, {}},
};

class ReadPageLine : public testing::TestWithParam<StreamCase> {
protected:
    // The checks compare the counters with exact totals, so nothing from an earlier case may
    // remain in them.
    void SetUp() override { scripted_internet_reset(); }
};

TEST_P(ReadPageLine, DeliversEveryLineThenNull)
{
    const StreamCase &c = GetParam();
    ScriptedPage page = scripted_page(c.page.data(), c.page.size());
    page.read_sizes = c.read_sizes.empty() ? nullptr : c.read_sizes.data();
    page.read_size_count = static_cast<int>(c.read_sizes.size());
    page.fail_at = c.fail_at;
    scripted_internet_set_page(&page);
    HINTERNET internet = InternetOpenA("test", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);

    PageStream stream;
    ASSERT_TRUE(make_page_stream(&stream, internet));
    ASSERT_TRUE(open_page_stream(&stream, "http://host/page.html"));
    char line[PAGE_LINE_SIZE];
    // The bound in the loop below lets in at most three lines too many, so a reader that never
    // returns null fails the comparison and does not hang the test.
    std::vector<std::string> got;
    while (got.size() <= c.lines.size() + 2 && read_page_line(&stream, line)) got.push_back(line);
    EXPECT_EQ(got, c.lines);
    EXPECT_EQ(read_page_line(&stream, line), nullptr) << "null stays null";
    // A clean end and a failed read both give null; this flag is what tells them apart.
    EXPECT_EQ(stream.failed, c.fail_at >= 0);
    close_page_stream(&stream);
    InternetCloseHandle(internet);

    const ScriptedCounts *counts = scripted_internet_counts();
    EXPECT_EQ(counts->largest_read, PAGE_READ_SIZE) << "reads never ask for the last byte";
    EXPECT_EQ(counts->reads_after_end, 0) << "no read once the page has ended";
    EXPECT_EQ(counts->url_closes, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadPageLine, testing::ValuesIn(STREAM_CASES), CaseName());

// No byte is lost or repeated, wherever the reads and the 255-byte cuts fall.
TEST(ReadPageLineBoundaries, EveryReadSizeGivesThePageBack)
{
    std::string page;
    // The lengths go 0, 17, 34 and so on; i = 15 gives 255 and i = 30 gives 510, where a cut falls
    // exactly on the line end.
    for (int i = 0; i < 40; i++) page += run(static_cast<char>('a' + i % 26), i * 17 % 600) + "\n";
    // Steps of 17 from 1 land on 511, so single-byte reads and full reads are both covered.
    for (DWORD size = 1; size <= PAGE_READ_SIZE; size += 17) {
        scripted_internet_reset();
        // One entry per byte of the page is enough even when each read yields one byte.
        std::vector<DWORD> sizes(page.size(), size);
        ScriptedPage scripted = scripted_page(page.data(), page.size());
        scripted.read_sizes = sizes.data();
        scripted.read_size_count = static_cast<int>(sizes.size());
        scripted_internet_set_page(&scripted);
        HINTERNET internet = InternetOpenA("test", 0, nullptr, nullptr, 0);
        PageStream stream;
        ASSERT_TRUE(make_page_stream(&stream, internet));
        ASSERT_TRUE(open_page_stream(&stream, "http://host/page.html"));
        char line[PAGE_LINE_SIZE];
        std::string joined, expected;
        size_t at = 0;
        while (read_page_line(&stream, line)) joined += std::string(line) + "|";
        // The same page cut by hand: lines, and pieces of 255 bytes.
        while (at < page.size()) {
            // Every generated line ends in a line feed, so the search always finds one.
            size_t end = page.find('\n', at);
            std::string text = page.substr(at, end - at);
            // A piece of 255 is cut before its line end is seen, which then
            // ends an empty line.
            bool whole_pieces = !text.empty() && text.size() % 255 == 0;
            // The body must run once for an empty line too, since that line still adds its mark.
            do {
                expected += text.substr(0, 255) + "|";
                text = text.size() > 255 ? text.substr(255) : "";
            } while (!text.empty());
            if (whole_pieces) expected += "|";
            at = end + 1;
        }
        EXPECT_TRUE(joined == expected) << "reads of " << size;
        close_page_stream(&stream);
        InternetCloseHandle(internet);
    }
}

}  // namespace
