// A limit on how large a file this process may write, as a full disk sets one.
#ifndef ZELM_TESTS_GRID_FILE_SIZE_LIMIT_H
#define ZELM_TESTS_GRID_FILE_SIZE_LIMIT_H

#include <sys/resource.h>

#include <csignal>

// While it lives, a write past bytes fails with EFBIG (SIGXFSZ is ignored).
struct FileSizeLimit {
    rlimit old{};
    void (*old_handler)(int);
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        old_handler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, old_handler);
    }
};

#endif
