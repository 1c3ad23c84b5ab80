// Fuzz target: any bytes as a block file, through the loader into a table.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/company_table.h"

static CompanyTable table;

// The loader's promises on any input: counts in range, names terminated.
static void check_table(int count)
{
    if (count < 0 || count > MAX_COMPANIES || count != table.company_count) abort();
    for (int k = 0; k < count; k++) {
        if (table.field_counts[k] < 0 || table.field_counts[k] > MAX_PERIODS) abort();
        if (memchr(table.names[k], '\0', NAME_SIZE) == nullptr) abort();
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A zero-length buffer still opens, as an empty file.
    static uint8_t none[1];
    FILE *stream = fmemopen(size ? const_cast<uint8_t *>(data) : none, size, "r");
    if (!stream) return 0;
    int count = load_company_stream(stream, &table);
    fclose(stream);
    check_table(count);
    clear_loaded(count);
    return 0;
}
