// Pages that never end, interim replies and early drops: what reaches the reader and what the connection does.
#include "tests/http/canned_server.h"
#include "tests/fetch/case_name.h"

#include <gtest/gtest.h>

namespace {

const size_t SIZE_LIMIT = size_t(ZELM_PAGE_SIZE_LIMIT_MB) * 1024 * 1024;

struct LimitCase {
    const char *what;
    std::string path;
    size_t delivered;  // pattern bytes the reader gets (at most, for a trickle)
    bool whole;        // the page ends cleanly
};

void PrintTo(const LimitCase &c, std::ostream *out)
{
    *out << c.path;
}

std::string sized(const char *route, size_t size)
{
    return std::string(route) + std::to_string(size);
}

class PageLimit : public ::testing::TestWithParam<LimitCase> {};

// A page up to the size limit reads whole; one byte more and it fails after
// exactly the limit, counted in decoded bytes. One that trickles on fails
// at the time limit. The next page goes through either way.
TEST_P(PageLimit, PastALimitThePageFailsAndTheNextOneGoesThrough)
{
    const LimitCase &c = GetParam();
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    OwnedHandle page = open_url(internet.handle, canned_url(c.path));
    ASSERT_NE(page.handle, nullptr);
    bool ok = !c.whole;
    DWORD largest = 0;
    std::string body = read_body(page.handle, 511, &ok, &largest);
    EXPECT_EQ(ok, c.whole);
    if (c.path.compare(0, 9, "/trickle/") == 0)
        EXPECT_LT(body.size(), c.delivered);
    else
        EXPECT_EQ(body.size(), c.delivered);
    EXPECT_TRUE(body == pattern_bytes(body.size()));
    page.close();

    EXPECT_EQ(read_page(internet.handle, canned_url("/size/1000"), &ok), pattern_bytes(1000));
    EXPECT_TRUE(ok);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, PageLimit,
    ::testing::Values(LimitCase{"AtSize", sized("/size/", SIZE_LIMIT), SIZE_LIMIT, true},
                      LimitCase{"PastSize", sized("/size/", SIZE_LIMIT + 1), SIZE_LIMIT, false},
                      LimitCase{"ChunkedPastSize", sized("/chunked/", SIZE_LIMIT + 1), SIZE_LIMIT,
                                false},
                      LimitCase{"GzipAtSize", sized("/gzip/", SIZE_LIMIT), SIZE_LIMIT, true},
                      LimitCase{"GzipPastSize", sized("/gzip/", SIZE_LIMIT + 1), SIZE_LIMIT, false},
                      // 500 bytes, one every 50 ms: never a stall, but 25 s.
                      LimitCase{"PastTime", "/trickle/500/50", 500, false}),
    CaseName());

// An interim 1xx reply is not the page: the open waits for the final reply,
// and a final reply cut inside its headers is no response at all.
TEST(InterimReply, OnlyTheFinalReplyOpensThePage)
{
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    EXPECT_EQ(open_url(internet.handle, canned_url("/interim-cut")).handle, nullptr);

    bool ok = false;
    EXPECT_EQ(read_page(internet.handle, canned_url("/interim/3000"), &ok), pattern_bytes(3000));
    EXPECT_TRUE(ok);
}

// A page closed early whose Content-Length leaves more than the drain bound
// is dropped at once, without waiting on the server for any of the rest.
TEST(EarlyDrop, LongRemainderByLengthIsNotWaitedFor)
{
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    OwnedHandle page = open_url(internet.handle, canned_url("/hold/3000000/600"));
    ASSERT_NE(page.handle, nullptr);
    char buffer[511];
    DWORD count = 0;
    EXPECT_EQ(InternetReadFile(page.handle, buffer, sizeof buffer, &count), 1);
    EXPECT_GT(count, 0u);
    page.close();

    page = open_url(internet.handle, canned_url("/size/1000"));
    ASSERT_NE(page.handle, nullptr);
    page.close();
    internet.close();
    for (const RequestRecord &request : canned_requests())
        EXPECT_NE(request.request_line, "HELD") << "the held connection was waited on";
}

}  // namespace
