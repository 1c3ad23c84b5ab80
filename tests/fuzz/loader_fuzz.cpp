// Fuzz target: any bytes as a block file, through the loader into a table,
// and the table written back and loaded again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/block_writer.h"
#include "common/company_table.h"
#include "common/sjis_char.h"
#include "common/sjis_valid.h"

static CompanyTable table;

// Writing and reloading thousands of blocks per input would slow the search
// a hundredfold; a round trip of a few companies shows the same faults.
const int ROUND_TRIP_COMPANIES = 20;

static bool has_control_byte(const char *text)
{
    for (const unsigned char *at = reinterpret_cast<const unsigned char *>(text); *at; at++)
        if (*at < 0x20 || *at == 0x7F) return true;
    return false;
}

// Every byte part of a whole character of code page 932, as iconv needs.
static bool is_whole_text(const char *text)
{
    for (const char *at = text; *at;) {
        size_t length = sjis_char_length(at);
        unsigned char first = static_cast<unsigned char>(at[0]);
        if (length == 2 ? !is_sjis_double(first, static_cast<unsigned char>(at[1])) : !is_sjis_single(first))
            return false;
        at += length;
    }
    return true;
}

// The loader's promises on any input: counts in range, names terminated,
// no control byte in a name or a note, both whole characters.
static void check_table(int count)
{
    if (count < 0 || count > MAX_COMPANIES || count != table.company_count) abort();
    for (int k = 0; k < count; k++) {
        if (table.field_counts[k] < 0 || table.field_counts[k] > MAX_PERIODS) abort();
        if (memchr(table.names[k], '\0', NAME_SIZE) == nullptr) abort();
        if (has_control_byte(table.names[k]) || !is_whole_text(table.names[k])) abort();
        for (int p = 0; p < MAX_PERIODS; p++) {
            const char *note = table.blocks[k][p].dividend_note;
            if (note && (has_control_byte(note) || !is_whole_text(note))) abort();
        }
    }
    if (count < MAX_COMPANIES &&
        (table.codes[count] != 0 || table.names[count][0] != '\0' || table.field_counts[count] != 0))
        abort();
}

// Frees the notes and zeroes only the entries a load can reach, so an input
// costs what it loaded rather than the whole table.
static void clear_loaded(int count)
{
    for (int k = 0; k < count; k++)
        for (int p = 0; p < MAX_PERIODS; p++) free(table.blocks[k][p].dividend_note);
    size_t n = static_cast<size_t>(count);
    memset(table.codes, 0, n * sizeof table.codes[0]);
    memset(table.names, 0, n * sizeof table.names[0]);
    memset(table.field_counts, 0, n * sizeof table.field_counts[0]);
    memset(table.blocks, 0, n * sizeof table.blocks[0]);
    table.company_count = 0;
}

static int load_bytes(const uint8_t *data, size_t size)
{
    // A zero-length buffer still opens, as an empty file.
    static uint8_t none[1];
    FILE *stream = fmemopen(size ? const_cast<uint8_t *>(data) : none, size, "r");
    if (!stream) abort();
    int count = load_company_stream(stream, &table);
    fclose(stream);
    check_table(count);
    return count;
}

// The table written back as a block file, the way the fetcher writes one.
static char *table_text(int count, size_t *size)
{
    char *text = nullptr;
    FILE *out = open_memstream(&text, size);
    if (!out) abort();
    for (int k = 0; k < count; k++) {
        fprintf(out, "%i,%s,%i\n", table.codes[k], table.names[k], table.field_counts[k]);
        write_company_block(out, table.blocks[k], table.field_counts[k]);
    }
    fclose(out);
    return text;
}

// A code below 10 (atoi of an overlong code can wrap) would not start a
// header line when written back, so such a table need not round-trip.
static bool codes_write_as_headers(int count)
{
    for (int k = 0; k < count; k++)
        if (table.codes[k] < 10) return false;
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    int count = load_bytes(data, size);
    if (count > ROUND_TRIP_COMPANIES || !codes_write_as_headers(count)) {
        clear_loaded(count);
        return 0;
    }
    // Whatever a file held, the table it loads into must write a file that
    // loads into a table writing the very same bytes.
    size_t first_size, second_size;
    char *first = table_text(count, &first_size);
    clear_loaded(count);
    int again = load_bytes(reinterpret_cast<const uint8_t *>(first), first_size);
    char *second = table_text(again, &second_size);
    clear_loaded(again);
    if (again != count || first_size != second_size || memcmp(first, second, first_size) != 0)
        abort();
    free(first);
    free(second);
    return 0;
}
