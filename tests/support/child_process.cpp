// Starting, waiting for and stopping the programs and servers that tests run.
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "tests/support/owned_fd.h"

// Runs children with posix_spawnp and reaps them with waitpid. A ChildSetup becomes file actions,
// arguments and an environment, and ChildProcess holds the resulting pid. Waiting or stopping sets
// that pid back to -1, because the system may give a reaped pid to another process. A server start
// adds a pipe on the child's output and takes the port from its first line.
extern char **environ;

std::vector<std::string> environment_with(const std::vector<std::string> &extra)
{
    static const char *const DROPPED[] = {"http_proxy=", "HTTP_PROXY=", "https_proxy=",
                                          "HTTPS_PROXY=", "all_proxy=", "ALL_PROXY=",
                                          "no_proxy=", "NO_PROXY="};
    std::vector<std::string> env;
    for (char **entry = environ; *entry; entry++) {
        bool drop = false;
        // The prefixes end in "=", so "no_proxy=x" is dropped while "no_proxy_list=x" stays.
        for (const char *prefix : DROPPED) drop = drop || strncmp(*entry, prefix, strlen(prefix)) == 0;
        if (!drop) env.push_back(*entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// The pointers borrow from texts, which must outlive them unchanged; the closing null marks the
// end of the list for the spawn call.
static std::vector<char *> c_strings(const std::vector<std::string> &texts)
{
    std::vector<char *> pointers;
    for (const std::string &text : texts) pointers.push_back(const_cast<char *>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

static int add_stream(posix_spawn_file_actions_t *actions, const ChildStream &stream, int target)
{
    if (stream.fd >= 0) return posix_spawn_file_actions_adddup2(actions, stream.fd, target);
    if (!stream.path.empty())
        return posix_spawn_file_actions_addopen(actions, target, stream.path.c_str(),
                                                O_WRONLY | O_CREAT | O_TRUNC, 0644);
    return 0;
}

pid_t start_child(const ChildSetup &setup)
{
    if (setup.argv.empty()) return -1;
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    int failed = add_stream(&actions, setup.out, STDOUT_FILENO);
    if (!failed) failed = add_stream(&actions, setup.err, STDERR_FILENO);
    // Actions run in the order added, so a relative stream path is opened from our folder, before
    // the child changes to its own.
    if (!failed && !setup.dir.empty())
        failed = posix_spawn_file_actions_addchdir_np(&actions, setup.dir.c_str());
    std::vector<char *> args = c_strings(setup.argv);
    std::vector<char *> envp = c_strings(setup.env);
    pid_t pid = -1;
    // An empty env would leave envp with only its null, an empty environment, so environ is passed
    // instead.
    if (!failed && posix_spawnp(&pid, args[0], &actions, nullptr, args.data(),
                                setup.env.empty() ? environ : envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

ChildEnd wait_child(pid_t pid)
{
    ChildEnd end = {-1, 0};
    int status = 0;
    // A pid of -1 would make waitpid take any child's end.
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return end;
    if (WIFEXITED(status)) end.code = WEXITSTATUS(status);
    // Exit status 3 gives {3, 0}; death by SIGTERM gives {-1, SIGTERM}.
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    return end;
}

void stop_child(pid_t pid)
{
    // To kill, 0 and negative pids mean groups or every reachable process.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status;
    waitpid(pid, &status, 0);
}

bool ChildProcess::start(const ChildSetup &setup)
{
    stop();
    pid = start_child(setup);
    return pid > 0;
}

ChildEnd ChildProcess::wait()
{
    ChildEnd end = wait_child(pid);
    pid = -1;
    return end;
}

void ChildProcess::stop()
{
    stop_child(pid);
    pid = -1;
}

// The first line written to fd, without its line end.
static std::string read_first_line(int fd)
{
    std::string line;
    char c;
    while (read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

int start_server(ChildProcess *server, ChildSetup setup)
{
    OwnedFd read_end, write_end;
    if (!open_pipe(&read_end, &write_end)) return 0;
    setup.out.fd = write_end.fd;
    if (!server->start(setup)) return 0;
    write_end.reset();  // only the server writes now: its end is the pipe's end
    // Text without a leading number, or no line at all, gives 0 and so stops the server.
    int port = atoi(read_first_line(read_end.fd).c_str());
    if (port <= 0) server->stop();
    return port > 0 ? port : 0;
}

// The end comes once every copy of the write end is closed; a read error also ends it, keeping
// what came before.
std::string read_to_end(int fd)
{
    std::string bytes;
    char chunk[4096];
    ssize_t got;
    while ((got = read(fd, chunk, sizeof chunk)) > 0) bytes.append(chunk, size_t(got));
    return bytes;
}
