// One period's value of one field as the text that the file and the list show.
#include <cstdio>
#include <cstring>

#include "common/cell_format.h"
#include "common/decimal_text.h"
#include "common/sjis_cut.h"

static size_t clamp_length(int written, size_t size)
{
    if (written < 0) return 0;
    return static_cast<size_t>(written) < size ? written : size - 1;
}

static const struct tm *record_date(const SettlementRecord *record, RecordField field)
{
    return field == FIELD_PERIOD_END ? &record->period_end : &record->announced;
}

size_t format_cell(char *out, size_t size, const SettlementRecord *record, const BlockRow *row)
{
    if (size == 0) return 0;
    const struct tm *date = record_date(record, row->field);
    const double *value = record_double(record, row->field);
    int written = 0;
    switch (row->format) {
    case CELL_YEAR_MONTH:
        written = snprintf(out, size, "%i/%i", date->tm_year + 1900, date->tm_mon + 1);
        break;
    case CELL_YEAR_MONTH_DAY:
        written = snprintf(out, size, "%i/%i/%i", date->tm_year + 1900, date->tm_mon + 1,
                           date->tm_mday);
        break;
    case CELL_INT:
        written = format_int(out, size, record->months);
        break;
    case CELL_FIXED0:
        written = format_fixed(out, size, value ? *value : 0.0, 0);
        break;
    case CELL_FIXED1:
        written = format_fixed(out, size, value ? *value : 0.0, 1);
        break;
    case CELL_FIXED2:
        written = format_fixed(out, size, value ? *value : 0.0, 2);
        break;
    case CELL_TEXT:
        copy_sjis_cut(out, size, record->dividend_note ? record->dividend_note : "");
        return strlen(out);
    }
    return clamp_length(written, size);
}
