// zelm_fetch: fetches every listed company's profile page and prints the block file.
//
// Start reading at run_fetch (fetch_walk.cpp); the page machine is in
// profile_parser.cpp and the line reader in page_stream.cpp.
#include <csignal>
#include <cstdio>

#include "common/output_check.h"
#include "fetch/fetch_walk.h"
#include "fetch/whole_write.h"

int main()
{
    // A reader that has gone away must not kill the walk: its write just
    // fails, and the walk decides what that means.
    signal(SIGPIPE, SIG_IGN);
    // Before any request: a walk with nowhere to write is no walk.
    int cause = 0;
    if (output_open(&cause) != OUTPUT_GOOD) return output_status("zelm_fetch", OUTPUT_FAILED, cause);
    catch_ending_signals();
    return run_fetch(stdout);
}
