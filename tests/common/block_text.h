// Test helpers: a block written to a string, a table loaded from one.
#ifndef ZELM_BLOCK_TEXT_H
#define ZELM_BLOCK_TEXT_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/block_writer.h"
#include "common/company_table.h"
#include "common/edition.h"

inline std::string block_text(const CompanyBlock block, int period_count)
{
    char *data = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&data, &size);
    if (!stream) {
        ADD_FAILURE() << "open_memstream failed";
        return "";
    }
    write_company_block(stream, block, period_count);
    fclose(stream);
    std::string text(data, size);
    free(data);
    return text;
}

inline std::vector<std::string> split_lines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at; (at = text.find('\n', start)) != std::string::npos; start = at + 1)
        lines.push_back(text.substr(start, at - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The row of the edition's table that carries field, or -1 when it has none.
inline int row_of(RecordField field)
{
    for (int r = 0; r < BLOCK_ROW_COUNT; r++)
        if (block_rows[r].field == field) return r;
    return -1;
}

// The table is 3 MB: tests take a zeroed one from the heap. Notes are freed
// with it so LeakSanitizer sees only real leaks.
struct TableFree {
    void operator()(CompanyTable *table) const
    {
        for (int k = 0; k < MAX_COMPANIES; k++)
            for (int p = 0; p < MAX_PERIODS; p++) free(table->blocks[k][p].dividend_note);
        free(table);
    }
};
typedef std::unique_ptr<CompanyTable, TableFree> TablePtr;

// A failure to set up leaves the table empty and fails the test.
inline TablePtr load_text(const std::string &bytes)
{
    TablePtr table(static_cast<CompanyTable *>(calloc(1, sizeof(CompanyTable))));
    if (!table) {  // every caller reads the table: stop here, not at a null pointer
        fputs("load_text: no memory for a company table\n", stderr);
        abort();
    }
    FILE *stream = fmemopen(const_cast<char *>(bytes.data()), bytes.size(), "r");
    if (!stream) {
        ADD_FAILURE() << "cannot open the text as a stream";
        return table;
    }
    load_company_stream(stream, table.get());
    fclose(stream);
    return table;
}

// The table written back as the dumper would, to compare two loads as text.
inline std::string table_text(const CompanyTable *table)
{
    std::string text;
    for (int k = 0; k < table->company_count; k++) {
        text += std::to_string(table->codes[k]) + ":" + table->names[k] + "\n";
        text += block_text(table->blocks[k], table->field_counts[k]);
    }
    return text;
}

#endif
