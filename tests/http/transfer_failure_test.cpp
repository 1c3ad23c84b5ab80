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
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    OwnedHandle page = open_url(internet.handle, canned_url(c.path));
    ASSERT_NE(page.handle, nullptr);
    bool ok = true;
    DWORD largest = 0;
    std::string body = read_body(page.handle, 511, &ok, &largest);
    EXPECT_FALSE(ok) << "a broken transfer must not look like the end of the page";
    EXPECT_LE(body.size(), c.delivered);
    EXPECT_TRUE(body == pattern_bytes(body.size()));

    // Failed stays failed.
    char buffer[511];
    DWORD count = 99;
    EXPECT_EQ(InternetReadFile(page.handle, buffer, sizeof buffer, &count), 0);
    EXPECT_EQ(count, 0u);
    page.close();

    // The Internet handle goes on with a fresh connection.
    EXPECT_EQ(read_page(internet.handle, canned_url("/size/1000"), &ok), pattern_bytes(1000));
    EXPECT_TRUE(ok);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenBody,
    ::testing::Values(BrokenCase{"/cut/10000/5000", 5000}, BrokenCase{"/cut/300000/250000", 250000},
                      BrokenCase{"/cutchunked/100000/30000", 30000},
                      BrokenCase{"/stall-body/100000/20000", 20000}));

// Closing a page while its server stalls must give up the connection, not hang.
TEST(BrokenBody, ClosingAStalledPageLetsTheNextPageThrough)
{
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    OwnedHandle page = open_url(internet.handle, canned_url("/stall-body/100000/600"));
    ASSERT_NE(page.handle, nullptr);
    char buffer[511];
    DWORD count = 0;
    EXPECT_EQ(InternetReadFile(page.handle, buffer, sizeof buffer, &count), 1);
    EXPECT_GT(count, 0u);
    page.close();

    bool ok = false;
    EXPECT_EQ(read_page(internet.handle, canned_url("/size/1000"), &ok), pattern_bytes(1000));
    internet.close();
    std::vector<RequestRecord> requests = canned_requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].connection, requests[1].connection);
}

}  // namespace
