// Opening a URL: a handle once the final response's headers are in, null when no response can be had.
#include "tests/http/canned_server.h"

#include <gtest/gtest.h>

namespace {

class OpenFails : public ::testing::TestWithParam<std::string> {};

TEST_P(OpenFails, NoResponseGivesNull)
{
    std::string url = GetParam();
    if (url == "refused")
        url = "http://127.0.0.1:" + std::to_string(closed_port()) + "/size/10";
    else if (url.compare(0, 1, "/") == 0)
        url = canned_url(url);
    HINTERNET internet = open_internet();
    ASSERT_NE(internet, nullptr);
    EXPECT_EQ(InternetOpenUrlA(internet, url.c_str(), nullptr, 0, 0, 0), nullptr) << url;

    // The Internet handle still serves the next page.
    HINTERNET page = InternetOpenUrlA(internet, canned_url("/size/10").c_str(), nullptr, 0, 0, 0);
    ASSERT_NE(page, nullptr);
    bool ok = false;
    DWORD largest = 0;
    EXPECT_EQ(read_body(page, 511, &ok, &largest), pattern_bytes(10));
    InternetCloseHandle(page);
    InternetCloseHandle(internet);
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
    HINTERNET internet = open_internet();
    ASSERT_NE(internet, nullptr);
    for (size_t cut = 0; cut <= head.size(); cut++) {
        std::string path = "/cuthead/" + std::to_string(cut);
        HINTERNET page = InternetOpenUrlA(internet, canned_url(path).c_str(), nullptr, 0, 0, 0);
        if (cut < head.size()) {
            EXPECT_EQ(page, nullptr) << "cut after " << cut << " bytes";
        } else {
            ASSERT_NE(page, nullptr);
            bool ok = false;
            DWORD largest = 0;
            EXPECT_EQ(read_body(page, 511, &ok, &largest), "");
            EXPECT_TRUE(ok);
        }
        InternetCloseHandle(page);
    }
    InternetCloseHandle(internet);
}

TEST(Open, RedirectsAreFollowedToTheFinalPage)
{
    HINTERNET internet = open_internet();
    ASSERT_NE(internet, nullptr);
    HINTERNET page =
        InternetOpenUrlA(internet, canned_url("/redirect/5").c_str(), nullptr, 0, 0, 0);
    ASSERT_NE(page, nullptr);
    bool ok = false;
    DWORD largest = 0;
    EXPECT_EQ(read_body(page, 511, &ok, &largest), "landed\n");
    EXPECT_TRUE(ok);
    InternetCloseHandle(page);
    InternetCloseHandle(internet);
    std::vector<RequestRecord> requests = canned_requests();
    ASSERT_EQ(requests.size(), 6u);
    EXPECT_EQ(requests.back().request_line, "GET /redirect/0 HTTP/1.1");
}

// Open returns on the headers: a body that never comes shows only in the reads.
TEST(Open, ReturnsOnceTheHeadersHaveArrived)
{
    HINTERNET internet = open_internet();
    ASSERT_NE(internet, nullptr);
    HINTERNET page =
        InternetOpenUrlA(internet, canned_url("/stall-body/1000/0").c_str(), nullptr, 0, 0, 0);
    ASSERT_NE(page, nullptr);
    char buffer[511];
    DWORD count = 99;
    EXPECT_EQ(InternetReadFile(page, buffer, sizeof buffer, &count), 0);
    EXPECT_EQ(count, 0u);
    InternetCloseHandle(page);
    InternetCloseHandle(internet);
}

TEST(Open, WrongHandlesAreRefused)
{
    HINTERNET internet = open_internet();
    ASSERT_NE(internet, nullptr);
    HINTERNET page = InternetOpenUrlA(internet, canned_url("/size/5").c_str(), nullptr, 0, 0, 0);
    ASSERT_NE(page, nullptr);
    char buffer[8];
    DWORD count = 99;
    EXPECT_EQ(InternetOpenUrlA(nullptr, canned_url("/size/5").c_str(), nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(InternetOpenUrlA(page, canned_url("/size/5").c_str(), nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(InternetOpenUrlA(internet, nullptr, nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(InternetReadFile(internet, buffer, sizeof buffer, &count), 0);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(InternetReadFile(nullptr, buffer, sizeof buffer, &count), 0);
    EXPECT_EQ(InternetCloseHandle(nullptr), 0);
    // Only the system's proxy settings are on offer.
    EXPECT_EQ(InternetOpenA("zelm_fetch", 1, nullptr, nullptr, 0), nullptr);
    InternetCloseHandle(page);
    InternetCloseHandle(internet);
}

// A page left open when its Internet handle closes reads as failed and still closes.
TEST(Open, PageOutlivingItsInternetHandleReadsAsFailed)
{
    HINTERNET internet = open_internet();
    ASSERT_NE(internet, nullptr);
    HINTERNET page =
        InternetOpenUrlA(internet, canned_url("/size/200000").c_str(), nullptr, 0, 0, 0);
    ASSERT_NE(page, nullptr);
    InternetCloseHandle(internet);
    char buffer[511];
    DWORD count = 99;
    // What was staged may still come; after it, the transfer is gone.
    while (InternetReadFile(page, buffer, sizeof buffer, &count) && count > 0) {
    }
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(InternetReadFile(page, buffer, sizeof buffer, &count), 0);
    EXPECT_EQ(InternetCloseHandle(page), 1);
}

}  // namespace
