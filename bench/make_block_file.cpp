// make_block_file [COUNT]: writes a block file of COUNT made-up companies to standard output.
#include <cstdio>
#include <cstdlib>

#include "bench/sample_companies.h"

int main(int argc, char **argv)
{
    int count = argc > 1 ? atoi(argv[1]) : SAMPLE_COMPANY_COUNT;
    if (count < 0) count = 0;
    write_sample_block_file(stdout, count);
    return fflush(stdout) == 0 ? 0 : 1;
}
