// The sample companies as the list's rows of cell texts, for benchmarks that
// work on the cells without a list.
#ifndef ZELM_SAMPLE_ROWS_H
#define ZELM_SAMPLE_ROWS_H

#include <vector>

#include "common/edition.h"

const int SAMPLE_CELL_SIZE = 64;

struct SampleRows {
    std::vector<char> cells;
    const char *at(int item, int column) const
    {
        return &cells[(size_t(item) * LIST_COLUMN_COUNT + column) * SAMPLE_CELL_SIZE];
    }
    char *at(int item, int column) { return &cells[(size_t(item) * LIST_COLUMN_COUNT + column) * SAMPLE_CELL_SIZE]; }
};

// Every sample company's code, name and the cells of its first periods_of(k)
// periods (the others stay empty), as the list shows them.
void fill_sample_rows(SampleRows *rows, int (*periods_of)(int k));

#endif
