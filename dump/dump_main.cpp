// zelm_dump: loads the block file of this edition and prints what the loader made of it.
#include <csignal>
#include <cstdio>

#include "common/block_writer.h"
#include "common/company_table.h"

int main()
{
    // A reader that stops early (zelm_dump | head) is no failure of ours:
    // the status stays 0 and the rest of the output is simply not written.
    signal(SIGPIPE, SIG_IGN);
    // A large buffer: the whole table is printed in one go.
    static char out_buffer[1 << 16];
    setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);

    int count = load_company_table();
    printf("max=%i\n", count);
    for (int k = 0; k < count; k++) {
        printf("%i:%s\n", company_table.codes[k], company_table.names[k]);
        write_company_block(stdout, company_table.blocks[k], company_table.field_counts[k]);
    }
    fflush(stdout);
    return 0;
}
