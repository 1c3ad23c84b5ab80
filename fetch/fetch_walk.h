// The walk over every securities code, writing each company found as a block.
#ifndef ZELM_FETCH_WALK_H
#define ZELM_FETCH_WALK_H

#include <cstdio>

// The four-digit securities codes of listed companies.
const int FIRST_CODE = 1300;
const int LAST_CODE = 9999;

// Exit status when no Internet handle can be opened (254 on Linux).
const int FETCH_OPEN_ERROR = -2;

// Opens the Internet handle, fetches every code from FIRST_CODE to LAST_CODE
// one at a time and writes each company with at least one period to out's
// descriptor: its header line and its block whole (write_whole), then the
// header line to stderr as progress. Returns 0 (also when out's reader has
// left, which ends the walk), FETCH_OPEN_ERROR after reporting it through
// perror with nothing written, or WRITE_ERROR_STATUS after reporting a
// failed write.
int run_fetch(FILE *out);

#endif
