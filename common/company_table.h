// The in-memory table of every company of a block file, and its loader.
#ifndef ZELM_COMPANY_TABLE_H
#define ZELM_COMPANY_TABLE_H

#include <cstdio>

#include "common/settlement.h"

// About 1.3 times the listed companies of the code range; the table is static.
const int MAX_COMPANIES = 5000;
// A company name of at most 127 bytes and its NUL.
const int NAME_SIZE = 128;

struct CompanyTable {
    int codes[MAX_COMPANIES];
    char names[MAX_COMPANIES][NAME_SIZE];
    int field_counts[MAX_COMPANIES];
    CompanyBlock blocks[MAX_COMPANIES];
    int company_count;
};

// The one table of the process, all zero until load_company_table fills it.
extern CompanyTable company_table;

// Loads the edition's block file from the current directory into company_table.
// Returns the number of companies; 0 when the file cannot be opened.
int load_company_table();

// How far a load has come. Both counts stop just past what they index, so a
// file of any length (an endless pipe, say) cannot wrap them.
struct LoadPosition {
    int headers;    // header lines seen, at most MAX_COMPANIES + 1
    int row_index;  // row of the next data line, at most the edition's row count
};

// Takes one line of a block file (cut in place) into table at position, and
// advances position.
void load_line(char *line, LoadPosition *position, CompanyTable *table);

// Loads an open block file into table, which must be all zero. Returns the
// number of companies loaded, at most MAX_COMPANIES.
int load_company_stream(FILE *stream, CompanyTable *table);

#endif
