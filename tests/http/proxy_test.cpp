// The system's proxy settings: http_proxy carries the request, no_proxy bypasses it.
#include "tests/http/canned_server.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/refused_port.h"

namespace {

// Checks through real requests how proxy settings in the environment steer a fetch. Each test sets
// its variables before it opens the Internet handle, and two of them then read the server's log to
// see how the request arrived. The canned server stands in for the proxy as well as for the page's
// own host, while a refused port plays a proxy that does not answer. The variables belong to the
// whole process, so the fixture clears both after a test, even when an assertion ended it early.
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
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    // The name does not resolve: only the proxy can answer for it.
    bool ok = false;
    EXPECT_EQ(read_page(internet.handle, "http://zelm.invalid/size/3000", &ok), pattern_bytes(3000));
    internet.close();

    std::vector<RequestRecord> requests = canned_requests();
    ASSERT_EQ(requests.size(), 1u);
    // A proxy is sent the whole URL here; a direct request carries only the path, so this line
    // shows which way was taken.
    EXPECT_EQ(requests[0].request_line, "GET http://zelm.invalid/size/3000 HTTP/1.1");
    EXPECT_EQ(header_value(requests[0], "Host"), "zelm.invalid");
    EXPECT_EQ(header_value(requests[0], "User-Agent"), "zelm_fetch");
}

TEST_F(Proxy, ProxyAtAClosedPortGivesNull)
{
    RefusedPort refused;
    setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(refused.port)).c_str(), 1);
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    EXPECT_EQ(open_url(internet.handle, "http://zelm.invalid/size/10").handle, nullptr);
}

TEST_F(Proxy, NoProxyHostsAreReachedDirectly)
{
    // With nothing answering at the proxy's port, the page can arrive only by going around it.
    RefusedPort refused;
    setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(refused.port)).c_str(), 1);
    setenv("no_proxy", "127.0.0.1", 1);
    OwnedHandle internet = open_internet();
    ASSERT_NE(internet.handle, nullptr);
    bool ok = false;
    EXPECT_EQ(read_page(internet.handle, canned_url("/size/10"), &ok), pattern_bytes(10));
    internet.close();
    std::vector<RequestRecord> requests = canned_requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].request_line, "GET /size/10 HTTP/1.1");
}

}  // namespace
