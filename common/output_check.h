// Telling a failed write of standard output from a reader that has left.
#ifndef ZELM_OUTPUT_CHECK_H
#define ZELM_OUTPUT_CHECK_H

#include <cstdio>

// Exit status of a program whose standard output could not be written.
const int WRITE_ERROR_STATUS = 1;

enum OutputState {
    OUTPUT_GOOD,         // everything so far has reached the stream
    OUTPUT_READER_LEFT,  // a broken pipe: the reader stopped early, as head does
    OUTPUT_FAILED,       // a write failed (a full disk, say)
    OUTPUT_FAILED_CUT,   // a write failed part way through a block that could not be taken back
};

// Whether standard output is there at all. A program started with it closed
// (`>&-`) would otherwise hand its first write to whatever file the process
// opens next on descriptor 1 (a socket, the block file), and report success.
// On OUTPUT_FAILED, *cause holds EBADF.
OutputState output_open(int *cause);

// How the writes to stream have gone, after flushing it when flush is true.
// On OUTPUT_FAILED, *cause holds the errno of the failed write.
OutputState output_state(FILE *stream, bool flush, int *cause);

// The exit status a program ends with once its output is in state: 0 while
// good or when the reader stopped early (as head does: no failure of ours),
// else WRITE_ERROR_STATUS, after printing "program: standard output: cause"
// to standard error (with "; the last block may be cut" when it may be).
int output_status(const char *program, OutputState state, int cause);

#endif
