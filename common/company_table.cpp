// The in-memory table of every company of a block file, and its loader.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "common/blank_separators.h"
#include "common/company_table.h"
#include "common/date_parts.h"
#include "common/dup_string.h"
#include "common/edition.h"
#include "common/int_text.h"
#include "common/number_cast.h"
#include "common/sjis_cut.h"

CompanyTable company_table;

// Fields 0 and 1 and up to MAX_PERIODS value cells are all a line ever uses.
const int MAX_FIELDS = 1 + MAX_PERIODS;

struct LineFields {
    char *fields[MAX_FIELDS];
    int count;  // every field of the line, also those past MAX_FIELDS
};

// Cuts a line at its commas in place; CR and LF end nothing but are erased.
static void split_line(char *line, LineFields *out)
{
    out->count = 0;
    out->fields[out->count++] = line;
    for (char *at = line; *at; at++) {
        if (*at == ',') {
            *at = '\0';
            if (out->count < MAX_FIELDS) out->fields[out->count] = at + 1;
            out->count++;
        } else if (*at == '\n' || *at == '\r') {
            *at = '\0';
        }
    }
}

static bool is_ascii_digit(char byte)
{
    return byte >= '0' && byte <= '9';
}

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
    case FIELD_DIVIDEND_NOTE:
        blank_separators(cell);  // the terminal would act on control bytes
        record->dividend_note = *cell ? dup_string(cell) : nullptr;
        return;
    default: {
        double *value = record_double(record, row->field);
        if (value) *value = atof(cell);
        return;
    }
    }
}

static void store_header(CompanyTable *table, int k, const LineFields *line)
{
    table->codes[k] = read_int(line->fields[0]);
    copy_sjis_cut(table->names[k], NAME_SIZE, line->count > 1 ? line->fields[1] : "");
    blank_separators(table->names[k]);  // as the fetcher writes them
}

static void store_data_line(CompanyTable *table, int k, int row_index, const LineFields *line)
{
    int cells = line->count - 1;
    if (cells > MAX_PERIODS) cells = MAX_PERIODS;
    table->field_counts[k] = cells;
    if (row_index >= BLOCK_ROW_COUNT) return;
    for (int j = 0; j < cells; j++)
        store_cell(&table->blocks[k][j], &block_rows[row_index], line->fields[j + 1]);
}

// A line of nothing but its line end is no row: a stray blank line must not
// wipe the periods of the company above it.
static bool is_blank_line(const char *line)
{
    return line[0] == '\n' || (line[0] == '\r' && line[1] == '\n') ||
           (line[0] == '\r' && line[1] == '\0');
}

// One up, but never past limit.
static int count_up_to(int count, int limit)
{
    return count < limit ? count + 1 : limit;
}

void load_line(char *line, LoadPosition *position, CompanyTable *table)
{
    if (is_blank_line(line)) return;
    LineFields fields;
    split_line(line, &fields);
    if (is_ascii_digit(line[0]) && is_ascii_digit(line[1])) {
        if (position->headers >= 0 && position->headers < MAX_COMPANIES)
            store_header(table, position->headers, &fields);
        position->headers = count_up_to(position->headers, MAX_COMPANIES + 1);
        position->row_index = 0;
        return;
    }
    int headers = position->headers, row_index = position->row_index;
    if (headers > 0 && headers <= MAX_COMPANIES && row_index >= 0)
        store_data_line(table, headers - 1, row_index, &fields);
    position->row_index = count_up_to(row_index, BLOCK_ROW_COUNT);
}

int load_company_stream(FILE *stream, CompanyTable *table)
{
    char *line = nullptr;
    size_t capacity = 0;
    LoadPosition position = {0, 0};
    while (getline(&line, &capacity, stream) > 0) load_line(line, &position, table);
    free(line);
    table->company_count = position.headers < MAX_COMPANIES ? position.headers : MAX_COMPANIES;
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
