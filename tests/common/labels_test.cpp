// The edition tables' labels and titles are the exact CP932 bytes of their characters.
#include <iconv.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "common/edition.h"

namespace {

// Converts the edition's CP932 labels and titles to UTF-8 with iconv and compares them with
// literals readable in this source. The expected tables are chosen by the same edition macro as
// the code under test, and they follow the order of block_rows, since labels, titles and rows are
// matched by index.
std::string cp932_to_utf8(const char *text)
{
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == (iconv_t)-1) return "<no iconv>";
    // Four output bytes for each input byte is ample: 売上高 takes 6 bytes in CP932 and 9 in UTF-8,
    // and gets 25.
    std::string out(strlen(text) * 4 + 1, '\0');
    char *in = const_cast<char *>(text);
    size_t in_left = strlen(text);
    char *to = &out[0];
    size_t out_left = out.size();
    size_t done = iconv(cd, &in, &in_left, &to, &out_left);
    // Closed before the result is looked at, so the failure return below does not leak the
    // descriptor.
    iconv_close(cd);
    if (done == (size_t)-1 || in_left != 0) return "<invalid CP932>";
    // out_left is the unused tail: for 売上高, 25 less 16 leaves the 9 bytes written.
    out.resize(out.size() - out_left);
    return out;
}

struct Label {
    const char *utf8;
    // Length in CP932, not of the literal beside it: 1株当り当期利益 is one single-byte digit and seven
    // two-byte characters, so 15.
    size_t bytes;
};

#if defined(ZELM_EDITION_CONSOLIDATED)
const Label BLOCK_LABELS[] = {
    {"決算年月日", 10}, {"（決算発表日）", 14}, {"決算月数", 8}, {"売上高", 6},
    {"営業利益", 8}, {"経常利益", 8}, {"当期利益", 8}, {"1株当り当期利益", 15},
    {"調整1株当り利益", 15}, {"1株当り株主資本", 15}, {"総資産", 6}, {"株主資本", 8},
    {"資本金", 6}, {"有利子負債", 10}, {"株主資本比率", 12}, {"含み損益", 8},
    {"総資産利益率", 12}, {"自己資本利益率", 14}, {"総資産経常利益率", 16},
};
const char *const SECOND_TITLE = "（決算発表日）";
const char *const FILE_NAME = "list2.csv";
const char *const PATH = "/biz/consolidate/";
#else
const Label BLOCK_LABELS[] = {
    {"決算年月日", 10}, {"（決算発表日）", 14}, {"決算月数", 8}, {"売上高", 6},
    {"営業利益", 8}, {"経常利益", 8}, {"当期利益", 8}, {"1株当り当期利益", 15},
    {"調整1株当り利益", 15}, {"1株当り配当", 11}, {"配当区分", 8},
    {"1株当り株主資本", 15}, {"発行済み株式総数", 16}, {"総資産", 6}, {"株主資本", 8},
    {"資本金", 6}, {"有利子負債", 10}, {"繰越損益", 8}, {"株主資本比率", 12},
    {"含み損益", 8}, {"総資産利益率", 12}, {"自己資本利益率", 14}, {"総資産経常利益率", 16},
};
// Here the column title drops the parentheses that the row label keeps; in the consolidated
// edition both have them.
const char *const SECOND_TITLE = "決算発表日";
const char *const FILE_NAME = "list.csv";
const char *const PATH = "/biz/independent/";
#endif

TEST(EditionTables, BlockLabelsAreTheCp932BytesOfTheirCharacters)
{
    // The loop indexes both tables with r, so a differing length has to end the test first.
    ASSERT_EQ(sizeof BLOCK_LABELS / sizeof BLOCK_LABELS[0], size_t(BLOCK_ROW_COUNT));
    for (int r = 0; r < BLOCK_ROW_COUNT; r++) {
        SCOPED_TRACE(BLOCK_LABELS[r].utf8);
        EXPECT_EQ(cp932_to_utf8(block_rows[r].label), BLOCK_LABELS[r].utf8);
        EXPECT_EQ(strlen(block_rows[r].label), BLOCK_LABELS[r].bytes);
        // The loader tells data lines from header lines by two leading digits.
        EXPECT_FALSE(isdigit((unsigned char)block_rows[r].label[0]) &&
                     isdigit((unsigned char)block_rows[r].label[1]));
    }
}

TEST(EditionTables, ColumnTitlesFollowTheRowsExceptTheAnnouncementTitle)
{
    // The title list ends with a null pointer, so its length is found by walking it.
    int count = 0;
    while (period_column_labels[count]) count++;
    ASSERT_EQ(count, BLOCK_ROW_COUNT);
    for (int k = 0; k < count; k++) {
        const char *expected = k == 1 ? SECOND_TITLE : BLOCK_LABELS[k].utf8;
        EXPECT_EQ(cp932_to_utf8(period_column_labels[k]), expected) << "title " << k;
    }
    // Two columns plus three for each row: 59 with 19 rows, 71 with 23.
    EXPECT_EQ(LIST_COLUMN_COUNT, 2 + 3 * BLOCK_ROW_COUNT);
}

TEST(EditionTables, FileNameAndProfilePath)
{
    EXPECT_STREQ(BLOCK_FILE_NAME, FILE_NAME);
    EXPECT_STREQ(PROFILE_PATH, PATH);
}

}  // namespace
