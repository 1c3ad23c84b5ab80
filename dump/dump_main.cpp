// zelm_dump: loads the block file of this edition and prints what the loader made of it.
#include <csignal>
#include <cstdio>

#include "common/block_writer.h"
#include "common/company_table.h"
#include "common/edition.h"
#include "common/output_check.h"

static const char PROGRAM[] = "zelm_dump";

// Exit status of a dump that could not hold every company of the file.
const int LEFT_OUT_STATUS = 1;

// Companies past the table are not silently lost: the dump says how many and fails.
static int report_left_out()
{
    if (company_table.left_out == 0) return 0;
    fprintf(stderr, "%s: %s: only the first %i companies were loaded; %i more were left out\n", PROGRAM,
            BLOCK_FILE_NAME, company_table.company_count, company_table.left_out);
    return LEFT_OUT_STATUS;
}

int main()
{
    signal(SIGPIPE, SIG_IGN);
    // A large buffer: the whole table is printed in one go, some thirty
    // writes for a full table where 64 KB took over a hundred.
    static char out_buffer[1 << 18];
    setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);

    int cause = 0;
    if (output_open(&cause) != OUTPUT_GOOD) return output_status(PROGRAM, OUTPUT_FAILED, cause);
    int count = load_company_table();
    printf("max=%i\n", count);
    for (int k = 0; k < count; k++) {
        printf("%i:%s\n", company_table.codes[k], company_table.names[k]);
        write_company_block(stdout, company_table.blocks[k], company_table.field_counts[k]);
        OutputState state = output_state(stdout, false, &cause);
        // A reader that stops early (zelm_dump | head) ends the dump too.
        if (state != OUTPUT_GOOD) return output_status(PROGRAM, state, cause);
    }
    OutputState state = output_state(stdout, true, &cause);
    if (state != OUTPUT_GOOD) return output_status(PROGRAM, state, cause);
    return report_left_out();
}
