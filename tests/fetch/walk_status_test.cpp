// The text of the status line a walk keeps on a terminal.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "tests/fetch/case_name.h"

#include "fetch/walk_status.h"

namespace {

struct StatusCase {
    // Cases are filled by position, so these members must keep their order.
    const char *what;
    WalkFigures figures;
    // Shown in whole seconds: 3725000 reads as 1:02:05.
    long long elapsed_ms;
    bool finished;
    // Columns of the terminal; 0 leaves the text uncut.
    int width;
    const char *text;
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of StatusCase;
// without it a case prints as raw bytes.
void PrintTo(const StatusCase &c, std::ostream *os) { *os << c.what; }

// The estimates fit a walk starting at code 1300: 4523 means 3223 codes in 312 s, so the 5476 left
// need about 530 s, shown as 9 min.
const StatusCase STATUS_CASES[] = {
    {"at the start", {1300, 0, 0}, 0, false, 0, "1300/9999 codes  0 written  0 refused  0:00"},
    {"no estimate within the first second", {1400, 1, 0}, 999, false, 0, "1400/9999 codes  1 written  0 refused  0:00"},
    {"minutes left", {4523, 1234, 3}, 312000, false, 0,
     "4523/9999 codes  1234 written  3 refused  5:12  about 9 min left"},
    {"seconds left", {5650, 2000, 0}, 45000, false, 0, "5650/9999 codes  2000 written  0 refused  0:45  about 45 s left"},
    {"under a second left reads as one", {9999, 3, 1}, 60000, false, 0,
     "9999/9999 codes  3 written  1 refused  1:00  about 1 s left"},
    {"hours left", {1500, 10, 2}, 200000, false, 0, "1500/9999 codes  10 written  2 refused  3:20  about 2 h 22 min left"},
    {"past an hour taken", {9000, 3500, 40}, 3725000, false, 0,
     "9000/9999 codes  3500 written  40 refused  1:02:05  about 8 min left"},
    {"finished: no estimate", {9999, 3800, 12}, 1800000, true, 0, "9999/9999 codes  3800 written  12 refused  30:00"},
    {"cut to a narrow terminal", {4523, 1234, 3}, 312000, false, 30, "4523/9999 codes  1234 written"},
};

class WalkStatusText : public testing::TestWithParam<StatusCase> {};

TEST_P(WalkStatusText, SaysWhereTheWalkIsInAsciiThatNeverWraps)
{
    const StatusCase &c = GetParam();
    char text[WALK_STATUS_SIZE];
    size_t length = format_walk_status(text, sizeof text, c.figures, c.elapsed_ms, c.finished, c.width);
    EXPECT_EQ(std::string(text), c.text);
    EXPECT_EQ(length, strlen(c.text));
    // Width 30 allows 29 characters, which end right after "written". A width of 0 would fail this
    // comparison.
    if (c.width > 0) {
        EXPECT_LT(length, static_cast<size_t>(c.width)) << "the cursor stays on the row";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkStatusText, testing::ValuesIn(STATUS_CASES), CaseName());

// The parameterized suite registers as Cases/WalkStatusText, so this plain test can share the
// name.
TEST(WalkStatusText, ASmallBufferIsCutNotOverrun)
{
    char text[12];
    WalkFigures figures = {4523, 1234, 3};
    // Twelve bytes hold 11 characters and the NUL; the result counts what was written, unlike
    // snprintf, which returns the uncut length.
    EXPECT_EQ(format_walk_status(text, sizeof text, figures, 312000, false, 0), 11u);
    EXPECT_EQ(std::string(text), "4523/9999 c");
}

}  // namespace
