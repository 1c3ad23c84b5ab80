// The helpers that run children and hold ports: what tests of programs and servers rely on.
#include <dirent.h>
#include <errno.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/common/test_files.h"
#include "tests/support/child_process.h"
#include "tests/support/owned_fd.h"
#include "tests/support/refused_port.h"

namespace {

int open_descriptors()
{
    int count = 0;
    DIR *dir = opendir("/proc/self/fd");
    if (!dir) return -1;
    while (readdir(dir)) count++;
    closedir(dir);
    return count;
}

sockaddr_in loopback(int port)
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

// Refused, and not to be had by a server that binds with SO_REUSEADDR (as
// Python's servers do) while the holder lives.
TEST(RefusedPort, RefusesConnectionsAndCannotBeTakenWhileHeld)
{
    RefusedPort refused;
    ASSERT_GT(refused.port, 0);
    sockaddr_in address = loopback(refused.port);

    OwnedFd client(socket(AF_INET, SOCK_STREAM, 0));
    ASSERT_GE(client.fd, 0);
    errno = 0;
    EXPECT_NE(connect(client.fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    EXPECT_EQ(errno, ECONNREFUSED);

    OwnedFd server(socket(AF_INET, SOCK_STREAM, 0));
    ASSERT_GE(server.fd, 0);
    int on = 1;
    ASSERT_EQ(setsockopt(server.fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on), 0);
    errno = 0;
    EXPECT_NE(bind(server.fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    EXPECT_EQ(errno, EADDRINUSE);
}

// The folder, the environment (without the caller's proxy) and the streams
// the child is given are the ones it runs with.
TEST(ChildProcess, RunsInTheFolderEnvironmentAndStreamsGiven)
{
    ScratchDir dir;
    ASSERT_EQ(setenv("http_proxy", "http://127.0.0.1:9", 1), 0);
    OwnedFd read_end, write_end;
    ASSERT_TRUE(open_pipe(&read_end, &write_end));
    ChildSetup setup;
    setup.argv = {"sh", "-c", "pwd; echo \"[$ZELM_MARK][$http_proxy]\"; echo said >&2; exit 3"};
    setup.env = environment_with({"ZELM_MARK=here"});
    setup.dir = dir.path;
    setup.out.fd = write_end.fd;
    setup.err.path = dir.file("err");
    ChildProcess child;
    ASSERT_TRUE(child.start(setup));
    write_end.reset();
    EXPECT_EQ(read_to_end(read_end.fd), dir.path + "\n[here][]\n");
    ChildEnd end = child.wait();
    EXPECT_EQ(end.code, 3);
    EXPECT_EQ(end.signal, 0);
    EXPECT_EQ(read_file(dir.file("err")), "said\n");
    unsetenv("http_proxy");
}

// A server that cannot start or names no port is stopped, and neither it nor
// a pipe end stays behind.
TEST(ChildProcess, FailedServerStartLeavesNoChildAndNoDescriptor)
{
    struct Case {
        const char *what;
        std::vector<std::string> argv;
        std::string err_path;
    };
    const Case cases[] = {
        {"no such program", {"/nonexistent/zelm-server"}, ""},
        {"stderr file cannot be made", {"sh", "-c", "echo 80"}, "/nonexistent/err"},
        {"ends without a port", {"sh", "-c", "exit 0"}, ""},
        {"names no port, runs on", {"sh", "-c", "echo none; exec sleep 60"}, ""},
    };
    int before = open_descriptors();
    for (const Case &c : cases) {
        ChildProcess server;
        ChildSetup setup;
        setup.argv = c.argv;
        setup.err.path = c.err_path;
        EXPECT_EQ(start_server(&server, setup), 0) << c.what;
        EXPECT_EQ(server.pid, -1) << c.what;
        EXPECT_EQ(open_descriptors(), before) << c.what;
    }
    ChildProcess server;
    ChildSetup setup;
    setup.argv = {"sh", "-c", "echo 4321; exec sleep 60"};
    EXPECT_EQ(start_server(&server, setup), 4321);
    EXPECT_GT(server.pid, 0);
    server.stop();
    EXPECT_EQ(open_descriptors(), before);
}

// A child given up by its holder is ended by its pid, not left running.
TEST(ChildProcess, HolderStopsItsChild)
{
    pid_t pid = -1;
    {
        ChildProcess child;
        ChildSetup setup;
        setup.argv = {"sleep", "60"};
        ASSERT_TRUE(child.start(setup));
        pid = child.pid;
    }
    errno = 0;
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1) << "reaped already";
    EXPECT_EQ(errno, ECHILD);
}

}  // namespace
