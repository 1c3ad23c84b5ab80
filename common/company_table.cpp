// The in-memory table of every company of a block file, and its loader.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "common/blank_separators.h"
#include "common/block_line.h"
#include "common/company_table.h"
#include "common/date_parts.h"
#include "common/dup_string.h"
#include "common/edition.h"
#include "common/int_text.h"
#include "common/number_cast.h"
#include "common/sjis_mend.h"

CompanyTable company_table;

// A date part can read as INT_MIN: subtracting the offset would overflow.
static int minus_offset(int value, int offset)
{
    return value < INT_MIN + offset ? INT_MIN : value - offset;
}

static void read_date(char *cell, struct tm *date)
{
    char *parts[DATE_PARTS + 1];
    int count = split_date_parts(cell, parts);
    date->tm_year = minus_offset(read_int(parts[0]), 1900);
    date->tm_mon = minus_offset(count > 1 ? read_int(parts[1]) : 1, 1);
    date->tm_mday = count > 2 ? read_int(parts[2]) : 1;
    date->tm_hour = 12;
    date->tm_min = 0;
    date->tm_sec = 0;
}

static void store_cell(SettlementRecord *record, const BlockRow *row, char *cell)
{
    switch (row->field) {
    case FIELD_PERIOD_END: read_date(cell, &record->period_end); return;
    case FIELD_ANNOUNCED: read_date(cell, &record->announced); return;
    case FIELD_MONTHS: record->months = double_to_int(atof(cell)); return;
    case FIELD_DIVIDEND_NOTE: {
        // Whole characters only, or the printed text would stop iconv; and
        // the terminal would act on control bytes.
        char note[FIELD_SIZE];
        mend_sjis(note, sizeof note, cell);
        blank_separators(note);
        record->dividend_note = *note ? dup_string(note) : nullptr;
        return;
    }
    default: {
        double *value = record_double(record, row->field);
        if (value) *value = atof(cell);
        return;
    }
    }
}

static void store_header(CompanyTable *table, int k, const BlockLine *line)
{
    table->codes[k] = read_int(line->fields[0]);
    mend_sjis(table->names[k], NAME_SIZE, line->count > 1 ? line->fields[1] : "");
    blank_separators(table->names[k]);  // as the fetcher writes them
}

static void store_data_line(CompanyTable *table, int k, int row_index, BlockLine *line)
{
    int cells = line->count - 1;
    if (cells > MAX_PERIODS) cells = MAX_PERIODS;
    table->field_counts[k] = cells;
    if (row_index >= BLOCK_ROW_COUNT) return;
    for (int j = 0; j < cells; j++)
        store_cell(&table->blocks[k][j], &block_rows[row_index], line->fields[j + 1]);
}

// One up, but never past limit.
static int count_up_to(int count, int limit)
{
    return count < limit ? count + 1 : limit;
}

// A line of nothing but its line end is no row: a stray blank line must not
// wipe the periods of the company above it.
static void load_block_line(BlockLine *line, LoadPosition *position, CompanyTable *table)
{
    if (line->blank) return;
    if (line->header) {
        if (position->headers >= 0 && position->headers < MAX_COMPANIES)
            store_header(table, position->headers, line);
        position->headers = count_up_to(position->headers, INT_MAX);
        position->row_index = 0;
        return;
    }
    int headers = position->headers, row_index = position->row_index;
    if (headers > 0 && headers <= MAX_COMPANIES && row_index >= 0)
        store_data_line(table, headers - 1, row_index, line);
    position->row_index = count_up_to(row_index, BLOCK_ROW_COUNT);
}

void load_line(const char *line, LoadPosition *position, CompanyTable *table)
{
    BlockLine fields;
    split_block_line(line, &fields);
    load_block_line(&fields, position, table);
}

int load_company_stream(FILE *stream, CompanyTable *table)
{
    // Static: a few kilobytes of line and the read buffer, whatever the file holds.
    static BlockLineReader reader;
    static BlockLine line;
    begin_block_lines(&reader, stream);
    LoadPosition position = {0, 0};
    while (read_block_line(&reader, &line)) load_block_line(&line, &position, table);
    int headers = position.headers > 0 ? position.headers : 0;
    table->company_count = headers < MAX_COMPANIES ? headers : MAX_COMPANIES;
    table->left_out = headers - table->company_count;
    return table->company_count;
}

int load_company_table()
{
    FILE *stream = fopen(BLOCK_FILE_NAME, "r");
    if (!stream) return 0;
    int count = load_company_stream(stream, &company_table);
    fclose(stream);
    return count;
}
