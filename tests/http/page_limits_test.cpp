// Pages that never end, interim replies and early drops: what reaches the reader and what the connection does.
#include "tests/http/canned_server.h"

#include <gtest/gtest.h>

namespace {

const size_t SIZE_LIMIT = size_t(ZELM_PAGE_SIZE_LIMIT_MB) * 1024 * 1024;

struct LimitCase {
    const char *name;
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

std::string case_name(const ::testing::TestParamInfo<LimitCase> &info)
{
    return info.param.name;
}

class PageLimit : public ::testing::TestWithParam<LimitCase> {};

// A page up to the size limit reads whole; one byte more and it fails after
// exactly the limit, counted in decoded bytes. One that trickles on fails
// at the time limit. The next page goes through either way.
TEST_P(PageLimit, PastALimitThePageFailsAndTheNextOneGoesThrough)
{
    const LimitCase &c = GetParam();
    HINTERNET internet = open_internet();
    ASSERT_NE(internet, nullptr);
    HINTERNET page = InternetOpenUrlA(internet, canned_url(c.path).c_str(), nullptr, 0, 0, 0);
    ASSERT_NE(page, nullptr);
    bool ok = !c.whole;
    DWORD largest = 0;
    std::string body = read_body(page, 511, &ok, &largest);
    EXPECT_EQ(ok, c.whole);
    if (c.path.compare(0, 9, "/trickle/") == 0)
        EXPECT_LT(body.size(), c.delivered);
    else
        EXPECT_EQ(body.size(), c.delivered);
    EXPECT_TRUE(body == pattern_bytes(body.size()));
    InternetCloseHandle(page);

    page = InternetOpenUrlA(internet, canned_url("/size/1000").c_str(), nullptr, 0, 0, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(read_body(page, 511, &ok, &largest), pattern_bytes(1000));
    EXPECT_TRUE(ok);
    InternetCloseHandle(page);
    InternetCloseHandle(internet);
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
    case_name);

// An interim 1xx reply is not the page: the open waits for the final reply,
// and a final reply cut inside its headers is no response at all.
TEST(InterimReply, OnlyTheFinalReplyOpensThePage)
{
    HINTERNET internet = open_internet();
    ASSERT_NE(internet, nullptr);
    HINTERNET page = InternetOpenUrlA(internet, canned_url("/interim-cut").c_str(), nullptr, 0, 0, 0);
    EXPECT_EQ(page, nullptr);
    if (page)
        InternetCloseHandle(page);

    page = InternetOpenUrlA(internet, canned_url("/interim/3000").c_str(), nullptr, 0, 0, 0);
    ASSERT_NE(page, nullptr);
    bool ok = false;
    DWORD largest = 0;
    EXPECT_EQ(read_body(page, 511, &ok, &largest), pattern_bytes(3000));
    EXPECT_TRUE(ok);
    InternetCloseHandle(page);
    InternetCloseHandle(internet);
}

// A page closed early whose Content-Length leaves more than the drain bound
// is dropped at once, without waiting on the server for any of the rest.
TEST(EarlyDrop, LongRemainderByLengthIsNotWaitedFor)
{
    HINTERNET internet = open_internet();
    ASSERT_NE(internet, nullptr);
    HINTERNET page = InternetOpenUrlA(internet, canned_url("/hold/3000000/600").c_str(), nullptr, 0,
                                      0, 0);
    ASSERT_NE(page, nullptr);
    char buffer[511];
    DWORD count = 0;
    EXPECT_EQ(InternetReadFile(page, buffer, sizeof buffer, &count), 1);
    EXPECT_GT(count, 0u);
    InternetCloseHandle(page);

    page = InternetOpenUrlA(internet, canned_url("/size/1000").c_str(), nullptr, 0, 0, 0);
    ASSERT_NE(page, nullptr);
    InternetCloseHandle(page);
    InternetCloseHandle(internet);
    for (const RequestRecord &request : canned_requests())
        EXPECT_NE(request.request_line, "HELD") << "the held connection was waited on";
}

}  // namespace
