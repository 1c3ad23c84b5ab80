// Starting and stopping the programs and servers of the end-to-end tests.
#ifndef ZELM_TEST_CHILD_PROCESS_H
#define ZELM_TEST_CHILD_PROCESS_H

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char **environ;

// This process's environment without any proxy setting, plus extra.
inline std::vector<std::string> environment_with(const std::vector<std::string> &extra)
{
    static const char *const DROPPED[] = {"http_proxy=", "HTTP_PROXY=", "https_proxy=",
                                          "HTTPS_PROXY=", "all_proxy=", "ALL_PROXY=",
                                          "no_proxy=", "NO_PROXY="};
    std::vector<std::string> env;
    for (char **entry = environ; *entry; entry++) {
        bool drop = false;
        for (const char *prefix : DROPPED) drop = drop || strncmp(*entry, prefix, strlen(prefix)) == 0;
        if (!drop) env.push_back(*entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

inline std::vector<char *> c_strings(std::vector<std::string> &texts)
{
    std::vector<char *> pointers;
    for (std::string &text : texts) pointers.push_back(&text[0]);
    pointers.push_back(nullptr);
    return pointers;
}

// Starts argv with the given environment; stdout and stderr go to the files
// named (empty: inherited), or stdout into a pipe whose read end lands in
// *stdout_pipe. Returns the pid, or -1.
inline pid_t start_child(std::vector<std::string> argv, std::vector<std::string> env,
                         const std::string &out_path, const std::string &err_path,
                         int *stdout_pipe = nullptr)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipe_ends[2] = {-1, -1};
    if (stdout_pipe) {
        if (pipe(pipe_ends) != 0) return -1;
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
        posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
    } else if (!out_path.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    if (!err_path.empty())
        posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char *> args = c_strings(argv);
    std::vector<char *> envp = c_strings(env);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (stdout_pipe) {
        close(pipe_ends[1]);
        *stdout_pipe = pipe_ends[0];
    }
    return pid;
}

// Waits for the child and returns its exit status, or -1 when it did not exit.
inline int wait_child(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Stops a server this test started, by its pid only.
inline void stop_child(pid_t pid)
{
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status;
    waitpid(pid, &status, 0);
}

// Reads the first line a child writes to the pipe (a server's port).
inline std::string read_first_line(int fd)
{
    std::string line;
    char c;
    while (read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

#endif
