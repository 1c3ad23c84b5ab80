// Telling a failed write of standard output from a reader that has left.
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "common/output_check.h"

OutputState output_open(int *cause)
{
    if (fcntl(STDOUT_FILENO, F_GETFD) != -1) return OUTPUT_GOOD;
    *cause = errno;
    return OUTPUT_FAILED;
}

OutputState output_state(FILE *stream, bool flush, int *cause)
{
    bool failed = flush && fflush(stream) != 0;
    failed = ferror(stream) || failed;
    if (!failed) return OUTPUT_GOOD;
    // errno is still that of the failed write: nothing in between sets it.
    int error = errno != 0 ? errno : EIO;
    if (error == EPIPE) return OUTPUT_READER_LEFT;
    *cause = error;
    return OUTPUT_FAILED;
}

int output_status(const char *program, OutputState state, int cause)
{
    if (state != OUTPUT_FAILED && state != OUTPUT_FAILED_CUT) return 0;
    fprintf(stderr, "%s: standard output: %s%s\n", program, strerror(cause),
            state == OUTPUT_FAILED_CUT ? "; the last block may be cut" : "");
    return WRITE_ERROR_STATUS;
}
