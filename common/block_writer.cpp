// Writing the data lines of one company block.
#include <cstring>

#include "common/block_writer.h"
#include "common/cell_format.h"
#include "common/edition.h"

static void write_cell(FILE *stream, const SettlementRecord *record, const BlockRow *row)
{
    putc(',', stream);
    // A note goes out whole: the list's cell limit does not apply to the file.
    if (row->format == CELL_TEXT) {
        if (record->dividend_note) fputs(record->dividend_note, stream);
        return;
    }
    char cell[FORMATTED_CELL_SIZE];
    size_t length = format_cell(cell, sizeof cell, record, row);
    fwrite(cell, 1, length, stream);
}

void write_company_block(FILE *stream, const CompanyBlock block, int period_count)
{
    if (period_count > MAX_PERIODS) period_count = MAX_PERIODS;
    for (int r = 0; r < BLOCK_ROW_COUNT; r++) {
        const BlockRow *row = &block_rows[r];
        fwrite(row->label, 1, strlen(row->label), stream);
        for (int p = 0; p < period_count; p++) write_cell(stream, &block[p], row);
        putc('\n', stream);
    }
}
