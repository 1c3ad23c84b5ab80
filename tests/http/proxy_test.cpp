// The system's proxy settings: http_proxy carries the request, no_proxy bypasses it.
#include "tests/http/canned_server.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class Proxy : public ::testing::Test {
protected:
    void TearDown() override
    {
        unsetenv("http_proxy");
        unsetenv("no_proxy");
    }
};

TEST_F(Proxy, HttpProxyReceivesTheAbsoluteUrl)
{
    setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(canned_port())).c_str(), 1);
    HINTERNET internet = open_internet();
    ASSERT_NE(internet, nullptr);
    // The name does not resolve: only the proxy can answer for it.
    HINTERNET page =
        InternetOpenUrlA(internet, "http://zelm.invalid/size/3000", nullptr, 0, 0, 0);
    ASSERT_NE(page, nullptr);
    bool ok = false;
    DWORD largest = 0;
    EXPECT_EQ(read_body(page, 511, &ok, &largest), pattern_bytes(3000));
    InternetCloseHandle(page);
    InternetCloseHandle(internet);

    std::vector<RequestRecord> requests = canned_requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].request_line, "GET http://zelm.invalid/size/3000 HTTP/1.1");
    EXPECT_EQ(header_value(requests[0], "Host"), "zelm.invalid");
    EXPECT_EQ(header_value(requests[0], "User-Agent"), "zelm_fetch");
}

TEST_F(Proxy, ProxyAtAClosedPortGivesNull)
{
    setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(closed_port())).c_str(), 1);
    HINTERNET internet = open_internet();
    ASSERT_NE(internet, nullptr);
    EXPECT_EQ(InternetOpenUrlA(internet, "http://zelm.invalid/size/10", nullptr, 0, 0, 0), nullptr);
    InternetCloseHandle(internet);
}

TEST_F(Proxy, NoProxyHostsAreReachedDirectly)
{
    setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(closed_port())).c_str(), 1);
    setenv("no_proxy", "127.0.0.1", 1);
    HINTERNET internet = open_internet();
    ASSERT_NE(internet, nullptr);
    HINTERNET page = InternetOpenUrlA(internet, canned_url("/size/10").c_str(), nullptr, 0, 0, 0);
    ASSERT_NE(page, nullptr);
    bool ok = false;
    DWORD largest = 0;
    EXPECT_EQ(read_body(page, 511, &ok, &largest), pattern_bytes(10));
    InternetCloseHandle(page);
    InternetCloseHandle(internet);
    std::vector<RequestRecord> requests = canned_requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].request_line, "GET /size/10 HTTP/1.1");
}

}  // namespace
