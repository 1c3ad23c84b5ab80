// Starting, waiting for and stopping the programs and servers that tests run.
#ifndef ZELM_TEST_CHILD_PROCESS_H
#define ZELM_TEST_CHILD_PROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

// Where one of a child's standard streams goes: onto a descriptor of ours
// (copied; ours stays open and ours to close), else into a file (created or
// emptied), else where ours goes.
struct ChildStream {
    int fd = -1;
    std::string path;
};

struct ChildSetup {
    std::vector<std::string> argv;  // argv[0] is looked up on PATH
    std::vector<std::string> env;   // the whole environment; empty: this process's
    std::string dir;                // the folder it starts in; empty: ours
    ChildStream out, err;
};

// How a child ended.
struct ChildEnd {
    int code;    // its exit status, or -1 when it did not exit
    int signal;  // the signal that ended it, or 0
};

// This process's environment without any proxy setting, plus extra.
std::vector<std::string> environment_with(const std::vector<std::string> &extra);

// Starts the child: its pid, or -1.
pid_t start_child(const ChildSetup &setup);

// Waits for the child to end; pid -1 (none started) gives code -1.
ChildEnd wait_child(pid_t pid);

// Stops a child this test started, by its pid only, and reaps it.
void stop_child(pid_t pid);

// A child that is stopped by its pid when the holder goes, unless it was
// waited for, so no failed assertion leaves a program or server running.
struct ChildProcess {
    pid_t pid = -1;

    ChildProcess() = default;
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;
    ~ChildProcess() { stop(); }

    bool start(const ChildSetup &setup);  // stops the child held first; false: none started
    ChildEnd wait();                      // waits for it to end; the holder is empty then
    void stop();
};

// Starts a server that writes the loopback port it listens on as the first
// line of its standard output (which setup must leave alone). The port, or 0
// when none came; the server is stopped then.
int start_server(ChildProcess *server, ChildSetup setup);

// Everything read from fd until its end.
std::string read_to_end(int fd);

#endif
