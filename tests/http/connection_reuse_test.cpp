// One Internet handle, one connection: pages read whole or closed early keep it; long remainders drop it.
#include "tests/http/canned_server.h"

#include <gtest/gtest.h>

namespace {

// Opens path, reads up to first bytes of it (all of it when first is 0) and closes it.
void visit(HINTERNET internet, const std::string &path, size_t first)
{
    OwnedHandle page = open_url(internet, canned_url(path));
    ASSERT_NE(page.handle, nullptr) << path;
    char buffer[511];
    size_t total = 0;
    DWORD count = 0;
    while ((first == 0 || total < first) &&
           InternetReadFile(page.handle, buffer, sizeof buffer, &count) && count > 0)
        total += count;
    EXPECT_EQ(page.close(), 1);
}

TEST(ConnectionReuse, RequestsCarryTheAgentAndKeepTheConnection)
{
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    for (int i = 0; i < 200; i++)
        visit(internet.handle, "/size/30000", 0);
    visit(internet.handle, "/status/404", 0);
    visit(internet.handle, "/status/500", 0);
    visit(internet.handle, "/gzip/30000", 0);
    internet.close();

    std::vector<RequestRecord> requests = canned_requests();
    ASSERT_EQ(requests.size(), 203u);
    for (const RequestRecord &request : requests) {
        EXPECT_EQ(request.connection, requests[0].connection) << request.request_line;
        EXPECT_EQ(header_value(request, "User-Agent"), "zelm_fetch");
        EXPECT_EQ(header_value(request, "Host"), "127.0.0.1:" + std::to_string(canned_port()));
        EXPECT_NE(header_value(request, "Accept-Encoding").find("gzip"), std::string::npos);
        EXPECT_NE(header_value(request, "Connection"), "close");
    }
}

struct EarlyCloseCase {
    const char *path;
    bool keeps_connection;
};

void PrintTo(const EarlyCloseCase &c, std::ostream *out)
{
    *out << c.path;
}

class EarlyClose : public ::testing::TestWithParam<EarlyCloseCase> {};

// The parser closes a page at the table end, far before the body ends.
TEST_P(EarlyClose, RemainderUpToTheLimitIsDrainedBeyondItTheConnectionGoes)
{
    const EarlyCloseCase &c = GetParam();
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    for (int i = 0; i < 5; i++) {
        visit(internet.handle, c.path, 600);
        visit(internet.handle, "/size/1000", 0);
    }
    internet.close();

    std::vector<RequestRecord> requests = canned_requests();
    ASSERT_EQ(requests.size(), 10u);
    for (size_t i = 1; i < requests.size(); i++) {
        bool same = requests[i].connection == requests[i - 1].connection;
        bool after_early_close = i % 2 == 1;
        if (c.keeps_connection || !after_early_close)
            EXPECT_TRUE(same) << "request " << i << " " << requests[i].request_line;
        else
            EXPECT_FALSE(same) << "request " << i << " " << requests[i].request_line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Remainders, EarlyClose,
    ::testing::Values(EarlyCloseCase{"/size/200000", true}, EarlyCloseCase{"/chunked/200000", true},
                      EarlyCloseCase{"/gzip/200000", true}, EarlyCloseCase{"/chunked/900000", true},
                      EarlyCloseCase{"/size/3000000", false},
                      EarlyCloseCase{"/chunked/3000000", false},
                      // A compressed body counts by what is left of it on the
                      // connection: the whole of this one is in at the first read.
                      EarlyCloseCase{"/gzip/3000000", true},
                      EarlyCloseCase{"/gzipnoise/3000000", false}));

// A page handed back before it was read at all is drained like any other.
TEST(ConnectionReuse, PageClosedUnreadKeepsTheConnection)
{
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    for (int i = 0; i < 20; i++) {
        OwnedHandle page = open_url(internet.handle, canned_url("/size/200000"));
        ASSERT_NE(page.handle, nullptr);
    }
    internet.close();
    std::vector<RequestRecord> requests = canned_requests();
    ASSERT_EQ(requests.size(), 20u);
    for (const RequestRecord &request : requests)
        EXPECT_EQ(request.connection, requests[0].connection);
}

// Two pages open at once on one Internet handle each read their own body.
TEST(ConnectionReuse, TwoOpenPagesReadTheirOwnBodies)
{
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    OwnedHandle first = open_url(internet.handle, canned_url("/size/100000"));
    OwnedHandle second = open_url(internet.handle, canned_url("/chunked/70000"));
    ASSERT_NE(first.handle, nullptr);
    ASSERT_NE(second.handle, nullptr);
    std::string bodies[2];
    HINTERNET pages[2] = {first.handle, second.handle};
    bool open[2] = {true, true};
    char buffer[511];
    while (open[0] || open[1]) {
        for (int p = 0; p < 2; p++) {
            DWORD count = 0;
            if (!open[p])
                continue;
            ASSERT_EQ(InternetReadFile(pages[p], buffer, sizeof buffer, &count), 1);
            bodies[p].append(buffer, count);
            open[p] = count > 0;
        }
    }
    EXPECT_TRUE(bodies[0] == pattern_bytes(100000));
    EXPECT_TRUE(bodies[1] == pattern_bytes(70000));
    first.close();
    second.close();
}

}  // namespace
