// One period's value of one field as the text that the file and the list show.
#include <charconv>
#include <cstdio>
#include <cstring>

#include "common/cell_format.h"
#include "common/sjis_cut.h"

static size_t clamp_length(int written, size_t size)
{
    if (written < 0) return 0;
    return static_cast<size_t>(written) < size ? written : size - 1;
}

// Copies text cut to size - 1 bytes, as snprintf cuts; returns the kept length.
static size_t store_cut(char *out, size_t size, const char *text, size_t length)
{
    size_t kept = length < size ? length : size - 1;
    memcpy(out, text, kept);
    out[kept] = '\0';
    return kept;
}

// Ends the text that the standard conversion wrote at out; returns its length.
static size_t end_text(char *out, char *end)
{
    *end = '\0';
    return static_cast<size_t>(end - out);
}

// The standard conversion writes printf's "%.Nf" byte for byte (NaN,
// infinities and -0 included) at a fraction of its cost. It fails rather
// than cuts, so a text too long for out is made whole and then cut.
static size_t format_fixed(char *out, size_t size, double value, int decimals)
{
    std::to_chars_result direct =
        std::to_chars(out, out + size - 1, value, std::chars_format::fixed, decimals);
    if (direct.ec == std::errc()) return end_text(out, direct.ptr);
    char whole[FORMATTED_CELL_SIZE];
    std::to_chars_result result =
        std::to_chars(whole, whole + sizeof whole, value, std::chars_format::fixed, decimals);
    return store_cut(out, size, whole, static_cast<size_t>(result.ptr - whole));
}

// "%i" of value, cut like snprintf.
static size_t format_int(char *out, size_t size, int value)
{
    std::to_chars_result direct = std::to_chars(out, out + size - 1, value);
    if (direct.ec == std::errc()) return end_text(out, direct.ptr);
    char whole[16];
    std::to_chars_result result = std::to_chars(whole, whole + sizeof whole, value);
    return store_cut(out, size, whole, static_cast<size_t>(result.ptr - whole));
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
    double number = value ? *value : 0.0;
    switch (row->format) {
    case CELL_YEAR_MONTH:
        return clamp_length(snprintf(out, size, "%i/%i", date->tm_year + 1900, date->tm_mon + 1), size);
    case CELL_YEAR_MONTH_DAY:
        return clamp_length(snprintf(out, size, "%i/%i/%i", date->tm_year + 1900, date->tm_mon + 1,
                                     date->tm_mday),
                            size);
    case CELL_INT: return format_int(out, size, record->months);
    case CELL_FIXED0: return format_fixed(out, size, number, 0);
    case CELL_FIXED1: return format_fixed(out, size, number, 1);
    case CELL_FIXED2: return format_fixed(out, size, number, 2);
    case CELL_TEXT:
        copy_sjis_cut(out, size, record->dividend_note ? record->dividend_note : "");
        return strlen(out);
    }
    return 0;
}
