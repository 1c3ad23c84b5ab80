// Writing one company block so that an interrupt never cuts it.
#ifndef ZELM_WHOLE_WRITE_H
#define ZELM_WHOLE_WRITE_H

#include <cstddef>
#include <cstdio>

#include "common/output_check.h"

// Makes the signals that end the program (Ctrl+C, kill, a closed terminal)
// wait for a block being written, in whichever thread they arrive; at any
// other time they end it at once, as before. Called once, at the start.
void catch_ending_signals();

// Writes the length bytes at data to stream and flushes it; an ending signal
// that arrives meanwhile takes effect after the block is out, so the file
// ends on a block boundary. Unbuffered, the stream gets it in one write.
OutputState write_whole(FILE *stream, const char *data, size_t length, int *cause);

#endif
