// Starts canned_server.py before the tests of a process and stops it by pid afterwards.
#include "tests/http/canned_server.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tests/support/child_process.h"

namespace {

// This state is filled in by the environment's SetUp and read by the helpers below. Until then the
// port is 0 and the paths are empty.
ChildProcess server;
int server_port = 0;
std::string log_path;
std::string log_dir;

size_t first_request = 0;  // log lines written before the current test began

// Reads the whole log anew on each call, one request a line with tabs between fields: connection
// number, request line, then the headers. A line "3", "GET /size/1 HTTP/1.1", "Host: x" gives
// connection 3 and one header. A log that can't be opened gives an empty list.
std::vector<RequestRecord> all_requests()
{
    std::vector<RequestRecord> requests;
    std::ifstream log(log_path);
    std::string line;
    while (std::getline(log, line)) {
        std::istringstream fields(line);
        std::string field;
        RequestRecord request;
        std::getline(fields, field, '\t');
        request.connection = atoi(field.c_str());
        std::getline(fields, request.request_line, '\t');
        while (std::getline(fields, field, '\t'))
            request.headers.push_back(field);
        requests.push_back(request);
    }
    return requests;
}

// Each test sees only the requests it caused, also when one process runs them all.
class RequestMark : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override
    {
        // Remembers a count, not a position in the file, so it holds only while the log is
        // appended to.
        first_request = all_requests().size();
    }
};

class CannedServerEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The tests decide the proxy settings themselves.
        const char *names[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                               "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"};
        // An inherited proxy could otherwise take the requests meant for 127.0.0.1. This comes
        // before the server starts and before a test opens a connection.
        for (const char *name : names)
            unsetenv(name);

        // mkdtemp() writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char dir[] = "/tmp/zelm_http_test.XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        log_dir = dir;
        log_path = log_dir + "/requests.log";

        ChildSetup setup;
        setup.argv = {"python3", CANNED_SERVER_SCRIPT, log_path};
        server_port = start_server(&server, setup);
        ASSERT_GT(server_port, 0) << "canned server did not report its port";
    }

    void TearDown() override
    {
        // The server is stopped before its log is removed, and the log goes before the directory
        // because rmdir() takes only an empty one. The checks for empty names cover a SetUp that
        // ended at a failed assertion.
        server.stop();
        if (!log_path.empty())
            unlink(log_path.c_str());
        if (!log_dir.empty())
            rmdir(log_dir.c_str());
    }
};

::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new CannedServerEnvironment);

// The comma expression exists for its side effect: the listener is added during static
// initialization, before tests run. GoogleTest takes ownership of it.
const bool mark_added = (::testing::UnitTest::GetInstance()->listeners().Append(new RequestMark), true);

}  // namespace

int canned_port()
{
    return server_port;
}

// Good only once SetUp has run. Test parameters are built earlier, when the port is still 0, so
// they should hold paths and not URLs.
std::string canned_url(const std::string &path)
{
    return "http://127.0.0.1:" + std::to_string(server_port) + path;
}

std::vector<RequestRecord> canned_requests()
{
    std::vector<RequestRecord> requests = all_requests();
    // With 12 requests logged before the test and 15 now, the first 12 are dropped and 3 remain.
    requests.erase(requests.begin(), requests.begin() + long(first_request));
    return requests;
}

std::string header_value(const RequestRecord &request, const std::string &name)
{
    for (const std::string &header : request.headers) {
        // The size check keeps the index in range, and the colon must follow the name directly, so
        // "Accept" does not match "Accept-Encoding: gzip". Case is ignored and the first match
        // wins; a blank value and an absent header both give "".
        if (header.size() > name.size() && header[name.size()] == ':' &&
            strncasecmp(header.c_str(), name.c_str(), name.size()) == 0) {
            size_t value = header.find_first_not_of(' ', name.size() + 1);
            return value == std::string::npos ? "" : header.substr(value);
        }
    }
    return "";
}

std::string pattern_bytes(size_t size)
{
    std::string bytes(size, '\0');
    // 251 shares no factor with powers of two, so a lost block shifts the pattern: without its
    // first 4096 bytes a body would begin with 80 instead of 0.
    for (size_t i = 0; i < size; i++)
        bytes[i] = char(i % 251);
    return bytes;
}

std::string read_body(HINTERNET page, DWORD ask, bool *ok, DWORD *largest)
{
    std::string body;
    std::vector<char> buffer(ask);
    *largest = 0;
    for (;;) {
        // A starting value no read here should leave behind, so a failed call that doesn't set the
        // count is noticed below.
        DWORD count = 12345;
        BOOL result = InternetReadFile(page, buffer.data(), ask, &count);
        if (count > *largest)
            *largest = count;
        // Success with a count of 0 is the end of the body; a FALSE result is a broken one. Either
        // way the bytes gathered so far are returned, and only ok tells the two apart.
        if (!result || count == 0) {
            *ok = result != 0;
            if (!result) {
                EXPECT_EQ(count, 0u) << "a failed read delivers nothing";
            }
            return body;
        }
        body.append(buffer.data(), count);
    }
}

OwnedHandle open_internet()
{
    return OwnedHandle(InternetOpenA("zelm_fetch", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
}

OwnedHandle open_url(HINTERNET internet, const std::string &url)
{
    return OwnedHandle(InternetOpenUrlA(internet, url.c_str(), nullptr, 0, 0, 0));
}

std::string read_page(HINTERNET internet, const std::string &url, bool *ok)
{
    *ok = false;
    OwnedHandle page = open_url(internet, url);
    if (!page.handle) {
        // Records the failure without ending the test, so the caller goes on with an empty body
        // and ok false.
        ADD_FAILURE() << "cannot open " << url;
        return "";
    }
    DWORD largest = 0;
    return read_body(page.handle, 511, ok, &largest);
}
