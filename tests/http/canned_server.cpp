// Starts canned_server.py before the tests of a process and stops it by pid afterwards.
#include "tests/http/canned_server.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

extern char **environ;

namespace {

pid_t server_pid = -1;
int server_port = 0;
std::string log_path;
std::string log_dir;

size_t first_request = 0;  // log lines written before the current test began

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
        for (const char *name : names)
            unsetenv(name);

        char dir[] = "/tmp/zelm_http_test.XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        log_dir = dir;
        log_path = log_dir + "/requests.log";

        int out[2];
        ASSERT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
        std::string script = CANNED_SERVER_SCRIPT;
        char *argv[] = {const_cast<char *>("python3"), const_cast<char *>(script.c_str()),
                        const_cast<char *>(log_path.c_str()), nullptr};
        int spawned = posix_spawnp(&server_pid, "python3", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        ASSERT_EQ(spawned, 0);

        char line[32] = {};
        size_t got = 0;
        while (got < sizeof line - 1) {
            ssize_t n = read(out[0], line + got, 1);
            if (n <= 0 || line[got] == '\n')
                break;
            got += size_t(n);
        }
        close(out[0]);
        server_port = atoi(line);
        ASSERT_GT(server_port, 0) << "canned server did not report its port";

    }

    void TearDown() override
    {
        if (server_pid > 0) {
            kill(server_pid, SIGTERM);
            waitpid(server_pid, nullptr, 0);
            server_pid = -1;
        }
        if (!log_path.empty())
            unlink(log_path.c_str());
        if (!log_dir.empty())
            rmdir(log_dir.c_str());
    }
};

::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new CannedServerEnvironment);

const bool mark_added = (::testing::UnitTest::GetInstance()->listeners().Append(new RequestMark), true);

}  // namespace

int canned_port()
{
    return server_port;
}

std::string canned_url(const std::string &path)
{
    return "http://127.0.0.1:" + std::to_string(server_port) + path;
}

std::vector<RequestRecord> canned_requests()
{
    std::vector<RequestRecord> requests = all_requests();
    requests.erase(requests.begin(), requests.begin() + long(first_request));
    return requests;
}

std::string header_value(const RequestRecord &request, const std::string &name)
{
    for (const std::string &header : request.headers) {
        if (header.size() > name.size() && header[name.size()] == ':' &&
            strncasecmp(header.c_str(), name.c_str(), name.size()) == 0) {
            size_t value = header.find_first_not_of(' ', name.size() + 1);
            return value == std::string::npos ? "" : header.substr(value);
        }
    }
    return "";
}

int closed_port()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);  // never listened on: a connection to it is refused
    return port;
}

std::string pattern_bytes(size_t size)
{
    std::string bytes(size, '\0');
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
        DWORD count = 12345;
        BOOL result = InternetReadFile(page, buffer.data(), ask, &count);
        if (count > *largest)
            *largest = count;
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

HINTERNET open_internet()
{
    return InternetOpenA("zelm_fetch", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
}
