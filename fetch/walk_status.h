// The status line a walk keeps at the bottom of a terminal: where it is, what it found, how long.
#ifndef ZELM_WALK_STATUS_H
#define ZELM_WALK_STATUS_H

#include <cstddef>
#include <cstdio>

// Room for the line's text: far more than its longest figures take.
const size_t WALK_STATUS_SIZE = 128;

// Where a walk stands: at code (every code before it done), with written
// companies and refused pages (reported as URLオープンエラー) so far.
struct WalkFigures {
    int code;
    int written;
    int refused;
};

// The line's text, in ASCII: "4523/9999 codes  1234 written  3 refused  5:12
// about 9 min left" (two spaces apart), elapsed_ms into the walk. The
// estimate goes once the walk is finished and is left out before a second
// has passed with a code done. Cut to width - 1 columns, so it never wraps
// (width 0: no limit). Returns its length.
size_t format_walk_status(char *text, size_t size, const WalkFigures &figures, long long elapsed_ms, bool finished,
                          int width);

// When standard error is a terminal (and out, where the blocks go, is not
// one: they would land on the line), standard error becomes a stream that
// takes the line off before each write, so progress lines and messages
// scroll above it. Otherwise nothing changes, not by a byte.
void begin_walk_status(FILE *out);

// The walk is at figures: draws the line when it is off the screen, when a
// count changed, or a quarter of a second after it was drawn last.
void show_walk_status(const WalkFigures &figures);

// Draws the line a last time, finished, ends it with a line end and gives
// standard error back.
void end_walk_status(const WalkFigures &figures);

// For a signal that ends the program: puts a line end after the line, so
// what the shell prints next starts on a line of its own. Safe in a handler.
void end_walk_status_by_signal();

#endif
