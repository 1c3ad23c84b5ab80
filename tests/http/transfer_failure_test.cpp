// A body that breaks off reads as FALSE after what arrived, never as a clean end.
#include "tests/http/canned_server.h"

#include <gtest/gtest.h>

namespace {

struct BrokenCase {
    const char *path;
    size_t delivered;  // pattern bytes sent before the fault
};

void PrintTo(const BrokenCase &c, std::ostream *out)
{
    *out << c.path;
}

class BrokenBody : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenBody, ReadFailsAfterTheBytesThatArrived)
{
    const BrokenCase &c = GetParam();
    HINTERNET internet = open_internet();
    ASSERT_NE(internet, nullptr);
    HINTERNET page = InternetOpenUrlA(internet, canned_url(c.path).c_str(), nullptr, 0, 0, 0);
    ASSERT_NE(page, nullptr);
    bool ok = true;
    DWORD largest = 0;
    std::string body = read_body(page, 511, &ok, &largest);
    EXPECT_FALSE(ok) << "a broken transfer must not look like the end of the page";
    EXPECT_LE(body.size(), c.delivered);
    EXPECT_TRUE(body == pattern_bytes(body.size()));

    // Failed stays failed.
    char buffer[511];
    DWORD count = 99;
    EXPECT_EQ(InternetReadFile(page, buffer, sizeof buffer, &count), 0);
    EXPECT_EQ(count, 0u);
    InternetCloseHandle(page);

    // The Internet handle goes on with a fresh connection.
    page = InternetOpenUrlA(internet, canned_url("/size/1000").c_str(), nullptr, 0, 0, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(read_body(page, 511, &ok, &largest), pattern_bytes(1000));
    EXPECT_TRUE(ok);
    InternetCloseHandle(page);
    InternetCloseHandle(internet);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenBody,
    ::testing::Values(BrokenCase{"/cut/10000/5000", 5000}, BrokenCase{"/cut/300000/250000", 250000},
                      BrokenCase{"/cutchunked/100000/30000", 30000},
                      BrokenCase{"/stall-body/100000/20000", 20000}));

// Closing a page while its server stalls must give up the connection, not hang.
TEST(BrokenBody, ClosingAStalledPageLetsTheNextPageThrough)
{
    HINTERNET internet = open_internet();
    ASSERT_NE(internet, nullptr);
    HINTERNET page =
        InternetOpenUrlA(internet, canned_url("/stall-body/100000/600").c_str(), nullptr, 0, 0, 0);
    ASSERT_NE(page, nullptr);
    char buffer[511];
    DWORD count = 0;
    EXPECT_EQ(InternetReadFile(page, buffer, sizeof buffer, &count), 1);
    EXPECT_GT(count, 0u);
    InternetCloseHandle(page);

    page = InternetOpenUrlA(internet, canned_url("/size/1000").c_str(), nullptr, 0, 0, 0);
    ASSERT_NE(page, nullptr);
    bool ok = false;
    DWORD largest = 0;
    EXPECT_EQ(read_body(page, 511, &ok, &largest), pattern_bytes(1000));
    InternetCloseHandle(page);
    InternetCloseHandle(internet);
    std::vector<RequestRecord> requests = canned_requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].connection, requests[1].connection);
}

}  // namespace
