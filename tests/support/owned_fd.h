// A file descriptor closed when its holder goes, and pipes made of two of them.
#ifndef ZELM_TEST_OWNED_FD_H
#define ZELM_TEST_OWNED_FD_H

struct OwnedFd {
    int fd = -1;

    OwnedFd() = default;
    explicit OwnedFd(int owned) : fd(owned) {}
    OwnedFd(const OwnedFd &) = delete;
    OwnedFd &operator=(const OwnedFd &) = delete;
    ~OwnedFd() { reset(); }

    // Closes the descriptor held and holds owned instead.
    void reset(int owned = -1);
    // Gives the descriptor up without closing it.
    int release();
};

// A pipe whose ends no child inherits unless it is given one (start_child
// copies a descriptor onto a standard stream). False when none could be made.
bool open_pipe(OwnedFd *read_end, OwnedFd *write_end);

#endif
