// One line of a block file, read whatever its length, keeping only what a row can use.
#ifndef ZELM_BLOCK_LINE_H
#define ZELM_BLOCK_LINE_H

#include <cstddef>
#include <cstdio>

#include "common/settlement.h"

// Fields 0 and 1 and up to MAX_PERIODS value cells are all a line ever uses.
const int MAX_FIELDS = 1 + MAX_PERIODS;
// Bytes kept of a field: every cell the programs write is far shorter (a
// figure is at most 313 bytes, the fetcher's notes at most 255), and the line
// buffer stays a few kilobytes whatever a file holds.
const size_t FIELD_SIZE = 1024;

struct BlockLine {
    char fields[MAX_FIELDS][FIELD_SIZE];  // NUL-terminated, cut on a character boundary
    int count;         // fields of the line, counted up to MAX_FIELDS + 1
    bool header;       // the line starts with two ASCII digits
    bool blank;        // nothing but its line end
    // While the line is being read:
    size_t length;     // bytes of the current field kept so far (up to FIELD_SIZE)
    size_t raw_length; // bytes of the line seen, counted up to 2
    char first[2];     // the line's first two bytes
    bool field_ended;  // a CR ended the current field's text
};

// Starts an empty line.
void begin_block_line(BlockLine *line);

// Takes the next bytes of the line (no LF among them). Commas split fields,
// a CR ends the text of its field, a NUL reads as a space.
void add_to_block_line(BlockLine *line, const char *bytes, size_t count);

// Ends the line.
void end_block_line(BlockLine *line);

// A whole line in text (its LF, if any, last) into line.
void split_block_line(const char *text, BlockLine *line);

// Reads a block file a buffer at a time, however long its lines.
struct BlockLineReader {
    FILE *stream;
    char buffer[1 << 16];
    size_t position, fill;
};

void begin_block_lines(BlockLineReader *reader, FILE *stream);

// The next line into line; false at the end of the file or on a read error.
bool read_block_line(BlockLineReader *reader, BlockLine *line);

#endif
