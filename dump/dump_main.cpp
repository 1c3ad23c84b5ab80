// zelm_dump: loads the block file of this edition and prints what the loader made of it.
#include <csignal>
#include <cstdio>

#include "common/block_writer.h"
#include "common/company_table.h"
#include "common/output_check.h"

static const char PROGRAM[] = "zelm_dump";

int main()
{
    signal(SIGPIPE, SIG_IGN);
    // A large buffer: the whole table is printed in one go.
    static char out_buffer[1 << 16];
    setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);

    int count = load_company_table();
    int cause = 0;
    printf("max=%i\n", count);
    for (int k = 0; k < count; k++) {
        printf("%i:%s\n", company_table.codes[k], company_table.names[k]);
        write_company_block(stdout, company_table.blocks[k], company_table.field_counts[k]);
        OutputState state = output_state(stdout, false, &cause);
        // A reader that stops early (zelm_dump | head) ends the dump too.
        if (state != OUTPUT_GOOD) return output_status(PROGRAM, state, cause);
    }
    OutputState state = output_state(stdout, true, &cause);
    return output_status(PROGRAM, state, cause);
}
