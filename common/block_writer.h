// Writing the data lines of one company block.
#ifndef ZELM_BLOCK_WRITER_H
#define ZELM_BLOCK_WRITER_H

#include <cstdio>

#include "common/settlement.h"

// Writes the edition's rows for the first period_count records of block, each
// row its label and one ",value" cell per period. Nothing is written before or
// after the rows; write errors are the stream's to keep.
void write_company_block(FILE *stream, const CompanyBlock block, int period_count);

#endif
