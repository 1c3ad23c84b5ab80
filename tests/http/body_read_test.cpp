// Reading bodies: counts never exceed the ask, the pieces make the exact body; the status of any page.
#include "tests/http/canned_server.h"

#include <gtest/gtest.h>

namespace {

struct BodyCase {
    const char *path;
    size_t size;  // of the pattern body
    DWORD ask;
};

// gtest finds this through the type's namespace and prints it for a failing case. The ask is told
// too, because /size/200000 is read once by 511 and once by 100000.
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
    std::string body = read_body(page.handle, c.ask, &ok, &largest);
    EXPECT_TRUE(ok) << "a complete body ends with TRUE and 0";
    EXPECT_LE(largest, c.ask);
    // Compared apart from the bytes, so a short body fails with both numbers. The bytes are
    // compared as a bool, which keeps a mismatch from printing up to 3000000 characters.
    EXPECT_EQ(body.size(), c.size);
    EXPECT_TRUE(body == pattern_bytes(c.size)) << "bytes lost, repeated or reordered";

    // The end stays the end.
    char byte;
    // Starts at 7 so that the 0 expected below must have been written by the call.
    DWORD count = 7;
    EXPECT_EQ(InternetReadFile(page.handle, &byte, 1, &count), 1);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(page.close(), 1);
    EXPECT_EQ(internet.close(), 1);
}

// An ask of 1 takes 40000 reads for /size/40000, each giving one byte. 3000000 is 5870 asks of 511
// and 430 bytes more, so some read must give less than it was asked for. A size of 0 must end on
// the first read.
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

struct StatusCase {
    const char *path;
    DWORD status;  // of the final response
    const char *body;
};

void PrintTo(const StatusCase &c, std::ostream *out)
{
    *out << c.path;
}

// The parameterized tests run under the name Statuses/Status, so the plain TEST(Status, ...)
// further down can share the name without using this fixture.
class Status : public ::testing::TestWithParam<StatusCase> {};

// Every status is a page whose body reads; the caller asks which one it got.
TEST_P(Status, QueryGivesTheFinalResponsesStatusAndTheBodyReads)
{
    const StatusCase &c = GetParam();
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    OwnedHandle page = open_url(internet.handle, canned_url(c.path));
    ASSERT_NE(page.handle, nullptr);
    DWORD status = 0;
    // Goes in as the room in the buffer and comes back as the length written, here the four bytes
    // of a DWORD.
    DWORD size = sizeof status;
    ASSERT_TRUE(HttpQueryInfoA(page.handle, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status,
                               &size, nullptr));
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(size, sizeof status);
    char text[8];
    // Set anew, since the call above left the length of its number here, not the room in text.
    size = sizeof text;
    ASSERT_TRUE(HttpQueryInfoA(page.handle, HTTP_QUERY_STATUS_CODE, text, &size, nullptr));
    EXPECT_EQ(std::string(text), std::to_string(c.status));
    EXPECT_EQ(size, 3u) << "the text's length without its NUL";
    bool ok = false;
    DWORD largest = 0;
    // Read after both queries, so it also shows that asking for the status takes nothing from the
    // body.
    EXPECT_EQ(read_body(page.handle, 511, &ok, &largest), c.body);
    EXPECT_TRUE(ok);
}

// /redirect/2 must give the 200 of the page it lands on, not a redirect's status. The redirect of
// /moved-nowhere/0 is not followed, so its own 302 is the final status.
INSTANTIATE_TEST_SUITE_P(
    Statuses, Status,
    ::testing::Values(StatusCase{"/status/200", 200, "status 200\n"},
                      StatusCase{"/status/203", 203, "status 203\n"},
                      StatusCase{"/status/404", 404, "status 404\n"},
                      StatusCase{"/status/500", 500, "status 500\n"},
                      StatusCase{"/status/503", 503, "status 503\n"},
                      StatusCase{"/redirect/2", 200, "landed\n"},
                      StatusCase{"/interim/0", 200, ""},
                      StatusCase{"/moved-nowhere/0", 302, ""}));

// Only the status is on offer, and only on a URL handle.
TEST(Status, QueryRefusesWhatItCannotAnswer)
{
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    OwnedHandle page = open_url(internet.handle, canned_url("/status/404"));
    ASSERT_NE(page.handle, nullptr);
    const DWORD NUMBER = HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER;
    char text[8];
    // Room for the digits 404 but not for their NUL: the call fails and raises size from 3 to 4.
    DWORD size = 3;
    EXPECT_FALSE(HttpQueryInfoA(page.handle, HTTP_QUERY_STATUS_CODE, text, &size, nullptr));
    EXPECT_EQ(size, 4u) << "the room the text needs, its NUL included";
    // The number form needs the four bytes of a DWORD, so two are too few.
    size = 2;
    EXPECT_FALSE(HttpQueryInfoA(page.handle, NUMBER, text, &size, nullptr));
    // Room enough again, so the next refusal is for the item asked, not for a short buffer.
    size = sizeof text;
    EXPECT_FALSE(HttpQueryInfoA(page.handle, 1 /* HTTP_QUERY_CONTENT_TYPE */, text, &size, nullptr));
    EXPECT_FALSE(HttpQueryInfoA(internet.handle, NUMBER, text, &size, nullptr));
    EXPECT_FALSE(HttpQueryInfoA(nullptr, NUMBER, text, &size, nullptr));
    EXPECT_FALSE(HttpQueryInfoA(page.handle, NUMBER, text, nullptr, nullptr));
}

}  // namespace
