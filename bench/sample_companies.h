// Made-up companies of three periods for the benchmarks, the same on every run.
#ifndef ZELM_SAMPLE_COMPANIES_H
#define ZELM_SAMPLE_COMPANIES_H

#include <cstddef>
#include <cstdio>

#include "common/settlement.h"

// The size of table the targets are set for: a full table, one company per code.
const int SAMPLE_COMPANY_COUNT = 8700;

// Fills code, name and all three records of sample company k (0 and up).
// The notes are heap copies; clear_company_block frees them.
void make_sample_company(int k, int *code, char *name, size_t name_size, CompanyBlock block);

// Writes a block file of the first count sample companies, three periods each.
void write_sample_block_file(FILE *out, int count);

#endif
