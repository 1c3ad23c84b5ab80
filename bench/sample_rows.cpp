// The sample companies as the list's rows of cell texts.
#include <cstdio>

#include "bench/sample_companies.h"
#include "bench/sample_rows.h"
#include "common/cell_format.h"
#include "common/sjis_cut.h"

void fill_sample_rows(SampleRows *rows, int (*periods_of)(int k))
{
    // Refilling with NULs wipes what rows held before and leaves the cells of skipped periods as
    // empty strings.
    rows->cells.assign(size_t(SAMPLE_COMPANY_COUNT) * LIST_COLUMN_COUNT * SAMPLE_CELL_SIZE, '\0');
    for (int k = 0; k < SAMPLE_COMPANY_COUNT; k++) {
        CompanyBlock block = {};
        int code;
        char name[128];
        make_sample_company(k, &code, name, sizeof name, block);
        snprintf(rows->at(k, 0), SAMPLE_CELL_SIZE, "%i", code);
        copy_sjis_cut(rows->at(k, 1), SAMPLE_CELL_SIZE, name);
        // Period p starts at column 2 + p * BLOCK_ROW_COUNT, after code and name. periods_of must
        // not return more than MAX_PERIODS, or the loop reads past block.
        for (int p = 0; p < periods_of(k); p++)
            for (int r = 0; r < BLOCK_ROW_COUNT; r++)
                format_cell(rows->at(k, 2 + p * BLOCK_ROW_COUNT + r), SAMPLE_CELL_SIZE, &block[p], &block_rows[r]);
        clear_company_block(block);
    }
}
