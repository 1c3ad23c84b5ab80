// A file descriptor closed when its holder goes, and pipes made of two of them.
#include "tests/support/owned_fd.h"

#include <fcntl.h>
#include <unistd.h>

void OwnedFd::reset(int owned)
{
    if (fd >= 0) close(fd);
    fd = owned;
}

int OwnedFd::release()
{
    int given = fd;
    fd = -1;
    return given;
}

bool open_pipe(OwnedFd *read_end, OwnedFd *write_end)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    read_end->reset(ends[0]);
    write_end->reset(ends[1]);
    return true;
}
