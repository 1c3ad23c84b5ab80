// Reading bodies: counts never exceed the ask, the pieces make the exact body, whatever the status.
#include "tests/http/canned_server.h"

#include <gtest/gtest.h>

namespace {

// The path tells the server what to send, and size repeats the decoded length the test must get
// back, so the two have to be changed together.
struct BodyCase {
    const char *path;
    size_t size;  // of the pattern body
    DWORD ask;
};

// GoogleTest finds this by argument type and uses it to print the parameter, so a failure names
// the path and the ask.
void PrintTo(const BodyCase &c, std::ostream *out)
{
    *out << c.path << " read by " << c.ask;
}

class BodyRead : public ::testing::TestWithParam<BodyCase> {};

TEST_P(BodyRead, PiecesFitTheAskAndMakeTheWholeBody)
{
    const BodyCase &c = GetParam();
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    OwnedHandle page = open_url(internet.handle, canned_url(c.path));
    ASSERT_NE(page.handle, nullptr);
    bool ok = false;
    DWORD largest = 0;
    // The one loop serves both checks: largest is the highest count any call reported, and body is
    // the pieces joined in order.
    std::string body = read_body(page.handle, c.ask, &ok, &largest);
    EXPECT_TRUE(ok) << "a complete body ends with TRUE and 0";
    EXPECT_LE(largest, c.ask);
    EXPECT_EQ(body.size(), c.size);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings on a mismatch, up to
    // 3000000 bytes each.
    EXPECT_TRUE(body == pattern_bytes(c.size)) << "bytes lost, repeated or reordered";

    // The end stays the end.
    char byte;
    // Starts at a value other than 0, so the zero expected below must have been written by the
    // call.
    DWORD count = 7;
    EXPECT_EQ(InternetReadFile(page.handle, &byte, 1, &count), 1);
    EXPECT_EQ(count, 0u);
    // The page is closed before the session it was opened from, and explicitly, so that both
    // results can be checked.
    EXPECT_EQ(page.close(), 1);
    EXPECT_EQ(internet.close(), 1);
}

// An ask of 1 needs a call for each byte, 511 does not divide the larger sizes evenly, and 70000
// and 100000 try big buffers. Zero sizes must end on the first read, also when the body is coded.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BodyRead,
    ::testing::Values(BodyCase{"/size/0", 0, 511}, BodyCase{"/size/1", 1, 511},
                      BodyCase{"/size/40000", 40000, 1}, BodyCase{"/size/200000", 200000, 511},
                      BodyCase{"/size/200000", 200000, 100000},
                      BodyCase{"/size/3000000", 3000000, 511},
                      BodyCase{"/chunked/50000", 50000, 1}, BodyCase{"/chunked/200000", 200000, 511},
                      BodyCase{"/gzip/50000", 50000, 1}, BodyCase{"/gzip/3000000", 3000000, 511},
                      BodyCase{"/gzip/3000000", 3000000, 70000},
                      BodyCase{"/deflate/50000", 50000, 1},
                      BodyCase{"/deflate/3000000", 3000000, 511},
                      BodyCase{"/rawdeflate/50000", 50000, 1},
                      BodyCase{"/rawdeflate/3000000", 3000000, 511},
                      BodyCase{"/coded/identity/1000", 1000, 511},
                      BodyCase{"/coded/gzip/0", 0, 511},
                      // A redirect libcurl does not follow is the page itself.
                      BodyCase{"/moved-nowhere/100000", 100000, 511},
                      BodyCase{"/moved-nowhere/0", 0, 511}));

class StatusBody : public ::testing::TestWithParam<int> {};

// An error status is still a page: the caller reads its body and finds nothing of use.
TEST_P(StatusBody, ErrorStatusGivesAHandleWhoseBodyReads)
{
    int status = GetParam();
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    bool ok = false;
    // For 404 the body must be "status 404" and a newline. read_page() reports a failure itself if
    // no handle comes back.
    EXPECT_EQ(read_page(internet.handle, canned_url("/status/" + std::to_string(status)), &ok),
              "status " + std::to_string(status) + "\n");
    EXPECT_TRUE(ok);
}

INSTANTIATE_TEST_SUITE_P(Statuses, StatusBody, ::testing::Values(404, 500));

}  // namespace
