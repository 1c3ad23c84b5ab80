// The in-memory table of every company of a block file, and its loader.
#ifndef ZELM_COMPANY_TABLE_H
#define ZELM_COMPANY_TABLE_H

#include <climits>
#include <cstdio>

#include "common/settlement.h"

// One company per code of the walk (1300-9999): every company zelm_fetch can
// write. The table is static (about 8.5 MB, touched only as far as it is filled).
const int MAX_COMPANIES = 8700;
// A company name of at most 127 bytes and its NUL.
const int NAME_SIZE = 128;

struct CompanyTable {
    int codes[MAX_COMPANIES];
    char names[MAX_COMPANIES][NAME_SIZE];
    int field_counts[MAX_COMPANIES];
    CompanyBlock blocks[MAX_COMPANIES];
    int company_count;
    int left_out;  // companies of the file past the first MAX_COMPANIES, not loaded
};

// The one table of the process, all zero until load_company_table fills it.
extern CompanyTable company_table;

// Loads the edition's block file from the current directory into company_table.
// Returns the number of companies; 0 when the file cannot be opened.
// company_table.left_out says how many the table had no room for.
int load_company_table();

// How far a load has come. Both counts stop where they are, so a file of any
// length (an endless pipe, say) cannot wrap them.
struct LoadPosition {
    int headers;    // header lines seen, at most INT_MAX
    int row_index;  // row of the next data line, at most the edition's row count
};

// Takes one line of a block file (with its line end or without) into table
// at position, and advances position.
void load_line(const char *line, LoadPosition *position, CompanyTable *table);

// Loads an open block file into table, which must be all zero. Returns the
// number of companies loaded, at most MAX_COMPANIES; table->left_out says how
// many more the file held. Lines of any length take the same few kilobytes.
int load_company_stream(FILE *stream, CompanyTable *table);

#endif
