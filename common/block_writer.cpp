// Writing the data lines of one company block.
#include <cstring>

#include "common/block_writer.h"
#include "common/cell_format.h"
#include "common/edition.h"

// A company's rows are gathered here and go out in one write: a call into the
// stream for every label, comma and cell cost more than the cells themselves.
const size_t BLOCK_TEXT_SIZE = 1 << 14;

struct BlockText {
    FILE *stream;
    size_t length;
    char bytes[BLOCK_TEXT_SIZE];
};

static void flush_text(BlockText *text)
{
    fwrite(text->bytes, 1, text->length, text->stream);
    text->length = 0;
}

// Makes room for count more bytes; false when they can never fit.
static bool make_room(BlockText *text, size_t count)
{
    if (BLOCK_TEXT_SIZE - text->length < count) flush_text(text);
    return count <= BLOCK_TEXT_SIZE;
}

static void add_bytes(BlockText *text, const char *bytes, size_t count)
{
    if (!make_room(text, count)) {
        fwrite(bytes, 1, count, text->stream);
        return;
    }
    memcpy(text->bytes + text->length, bytes, count);
    text->length += count;
}

static void add_cell(BlockText *text, const SettlementRecord *record, const BlockRow *row)
{
    add_bytes(text, ",", 1);
    // A note goes out whole: the list's cell limit does not apply to the file.
    if (row->format == CELL_TEXT) {
        if (record->dividend_note) add_bytes(text, record->dividend_note, strlen(record->dividend_note));
        return;
    }
    make_room(text, FORMATTED_CELL_SIZE);
    text->length += format_cell(text->bytes + text->length, FORMATTED_CELL_SIZE, record, row);
}

void write_company_block(FILE *stream, const CompanyBlock block, int period_count)
{
    if (period_count > MAX_PERIODS) period_count = MAX_PERIODS;
    BlockText text;
    text.stream = stream;
    text.length = 0;
    for (int r = 0; r < BLOCK_ROW_COUNT; r++) {
        const BlockRow *row = &block_rows[r];
        add_bytes(&text, row->label, strlen(row->label));
        for (int p = 0; p < period_count; p++) add_cell(&text, &block[p], row);
        add_bytes(&text, "\n", 1);
    }
    if (text.length > 0) flush_text(&text);
}
