// Opening a URL: a handle once the final response's headers are in, null when no response can be had.
#include "tests/http/canned_server.h"

#include <gtest/gtest.h>

#include "tests/support/refused_port.h"

namespace {

class OpenFails : public ::testing::TestWithParam<std::string> {};

TEST_P(OpenFails, NoResponseGivesNull)
{
    std::string url = GetParam();
    RefusedPort refused;  // held until the test ends
    if (url == "refused")
        url = "http://127.0.0.1:" + std::to_string(refused.port) + "/size/10";
    else if (url.compare(0, 1, "/") == 0)
        url = canned_url(url);
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    EXPECT_EQ(open_url(internet.handle, url).handle, nullptr) << url;

    // The Internet handle still serves the next page.
    bool ok = false;
    EXPECT_EQ(read_page(internet.handle, canned_url("/size/10"), &ok), pattern_bytes(10));
}

INSTANTIATE_TEST_SUITE_P(
    Urls, OpenFails,
    ::testing::Values("refused", "", "not a url", "http://", "http://[::1/x", "http://zelm.invalid/x",
                      "ftp://127.0.0.1/x", "file:///etc/hostname",
                      "/redirect-to/file:///etc/hostname", "/redirect/6", "/stall-headers",
                      // An encoding that was not asked for cannot be read.
                      "/coded/br/1000", "/coded/zstd/1000"));

// A reply cut anywhere inside its headers is no response; the whole head is one.
TEST(Open, HeadersCutAtAnyByteGiveNull)
{
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";  // CUT_HEAD
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    for (size_t cut = 0; cut <= head.size(); cut++) {
        std::string path = "/cuthead/" + std::to_string(cut);
        OwnedHandle page = open_url(internet.handle, canned_url(path));
        if (cut < head.size()) {
            EXPECT_EQ(page.handle, nullptr) << "cut after " << cut << " bytes";
        } else {
            ASSERT_NE(page.handle, nullptr);
            bool ok = false;
            DWORD largest = 0;
            EXPECT_EQ(read_body(page.handle, 511, &ok, &largest), "");
            EXPECT_TRUE(ok);
        }
    }
}

TEST(Open, RedirectsAreFollowedToTheFinalPage)
{
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    bool ok = false;
    EXPECT_EQ(read_page(internet.handle, canned_url("/redirect/5"), &ok), "landed\n");
    EXPECT_TRUE(ok);
    internet.close();
    std::vector<RequestRecord> requests = canned_requests();
    ASSERT_EQ(requests.size(), 6u);
    EXPECT_EQ(requests.back().request_line, "GET /redirect/0 HTTP/1.1");
}

// Open returns on the headers: a body that never comes shows only in the reads.
TEST(Open, ReturnsOnceTheHeadersHaveArrived)
{
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    OwnedHandle page = open_url(internet.handle, canned_url("/stall-body/1000/0"));
    ASSERT_NE(page.handle, nullptr);
    char buffer[511];
    DWORD count = 99;
    EXPECT_EQ(InternetReadFile(page.handle, buffer, sizeof buffer, &count), 0);
    EXPECT_EQ(count, 0u);
}

TEST(Open, WrongHandlesAreRefused)
{
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    OwnedHandle page = open_url(internet.handle, canned_url("/size/5"));
    ASSERT_NE(page.handle, nullptr);
    char buffer[8];
    DWORD count = 99;
    EXPECT_EQ(open_url(nullptr, canned_url("/size/5")).handle, nullptr);
    EXPECT_EQ(open_url(page.handle, canned_url("/size/5")).handle, nullptr);
    EXPECT_EQ(OwnedHandle(InternetOpenUrlA(internet.handle, nullptr, nullptr, 0, 0, 0)).handle, nullptr);
    EXPECT_EQ(InternetReadFile(internet.handle, buffer, sizeof buffer, &count), 0);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(InternetReadFile(nullptr, buffer, sizeof buffer, &count), 0);
    EXPECT_EQ(InternetCloseHandle(nullptr), 0);
    // Only the system's proxy settings are on offer.
    EXPECT_EQ(OwnedHandle(InternetOpenA("zelm_fetch", 1, nullptr, nullptr, 0)).handle, nullptr);
}

// A page left open when its Internet handle closes reads as failed and still closes.
TEST(Open, PageOutlivingItsInternetHandleReadsAsFailed)
{
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    OwnedHandle page = open_url(internet.handle, canned_url("/size/200000"));
    ASSERT_NE(page.handle, nullptr);
    internet.close();
    char buffer[511];
    DWORD count = 99;
    // What was staged may still come; after it, the transfer is gone.
    while (InternetReadFile(page.handle, buffer, sizeof buffer, &count) && count > 0) {
    }
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(InternetReadFile(page.handle, buffer, sizeof buffer, &count), 0);
    EXPECT_EQ(page.close(), 1);
}

}  // namespace
