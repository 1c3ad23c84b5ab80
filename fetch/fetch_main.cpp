// zelm_fetch: fetches every listed company's profile page and prints the block file.
//
// Start reading at run_fetch (fetch_walk.cpp); the page machine is in
// profile_parser.cpp and the line reader in page_stream.cpp.
#include <csignal>
#include <cstdio>

#include "fetch/fetch_walk.h"

int main()
{
    // A progress reader that has gone away must not end the walk: its write
    // just fails, and the block file on stdout is still written whole.
    signal(SIGPIPE, SIG_IGN);
    // The block file goes out in large writes; progress lines on stderr stay immediate.
    static char out_buffer[1 << 16];
    setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
    int status = run_fetch(stdout);
    fflush(stdout);
    return status;
}
