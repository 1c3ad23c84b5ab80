// Writing one company block so that neither an interrupt nor a full disk cuts it.
#ifndef ZELM_WHOLE_WRITE_H
#define ZELM_WHOLE_WRITE_H

#include <sys/types.h>

#include <cstddef>

#include "common/output_check.h"

// Makes the signals that end the program (Ctrl+C, kill, a closed terminal)
// wait for a block being written, in whichever thread they arrive; at any
// other time they end it at once, as before. Called once, at the start.
void catch_ending_signals();

// The write(2) a block goes out through; tests script it (short writes, a
// disk that fills part way through a block).
typedef ssize_t (*BlockWrite)(int fd, const void *data, size_t length);

// Makes write_whole write through call; nullptr restores the system's write.
void set_block_write(BlockWrite call);

// Writes the length bytes at data to fd, in as many writes as the system
// takes; an ending signal that arrives meanwhile takes effect after the
// block is out, so the file ends on a block boundary. A block that fails
// part way is taken back from a regular file (cut to where it began), so the
// file still ends on one; elsewhere (a pipe, a terminal) it stays cut and
// the result is OUTPUT_FAILED_CUT.
OutputState write_whole(int fd, const char *data, size_t length, int *cause);

#endif
