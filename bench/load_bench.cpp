// Loading, formatting and writing an 8,700-company block file: what zelm_dump does.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/sample_companies.h"
#include "common/block_writer.h"
#include "common/cell_format.h"
#include "common/company_table.h"
#include "common/edition.h"

namespace {

// Times loading, writing and formatting over one sample block file and the global company_table.
// The file is written once, before the benchmarks run, into a scratch folder that stays the
// current directory until they end. Each benchmark empties the table and loads it itself, so none
// depends on which ran before it. The array is writable and global because mkdtemp puts the real
// folder name into it, which the removal at the end needs.
char scratch_dir[] = "/tmp/zelm-bench-XXXXXX";
long block_file_bytes = 0;

// Puts the sample block file under the edition's name into a fresh folder
// and makes it the current directory, where load_company_table looks.
bool prepare_block_file()
{
    if (!mkdtemp(scratch_dir) || chdir(scratch_dir) != 0) return false;
    FILE *out = fopen(BLOCK_FILE_NAME, "w");
    if (!out) return false;
    write_sample_block_file(out, SAMPLE_COMPANY_COUNT);
    // Read while the file is still open; ftell also counts bytes that stdio has yet to write out.
    block_file_bytes = ftell(out);
    return fclose(out) == 0;
}

void remove_block_file()
{
    unlink(BLOCK_FILE_NAME);
    if (chdir("/") == 0) rmdir(scratch_dir);
}

// The table must be all zero before a load; the notes are the loader's.
void empty_company_table()
{
    // The blocks are cleared while company_count still tells how many there are; zeroing the table
    // first would leave this loop nothing to go through.
    for (int k = 0; k < company_table.company_count; k++)
        clear_company_block(company_table.blocks[k]);
    memset(&company_table, 0, sizeof company_table);
}

void BM_load_company_table(benchmark::State &state)
{
    for (auto _ : state) {
        // Emptying the last run's table is kept out of the time, so only the load is measured.
        state.PauseTiming();
        empty_company_table();
        state.ResumeTiming();
        int count = load_company_table();
        benchmark::DoNotOptimize(count);
        if (count != SAMPLE_COMPANY_COUNT) state.SkipWithError("the sample file did not load");
    }
    state.SetBytesProcessed(state.iterations() * block_file_bytes);
    state.counters["companies"] = company_table.company_count;
}
BENCHMARK(BM_load_company_table)->Unit(benchmark::kMillisecond);

// zelm_dump's output: every company block of the loaded table.
void BM_write_company_table(benchmark::State &state)
{
    empty_company_table();
    load_company_table();
    FILE *sink = fopen("/dev/null", "w");
    // Static because the stream uses this buffer until fclose; setvbuf has to come before the
    // first output.
    static char buffer[1 << 16];
    setvbuf(sink, buffer, _IOFBF, sizeof buffer);
    for (auto _ : state) {
        for (int k = 0; k < company_table.company_count; k++) {
            fprintf(sink, "%i:%s\n", company_table.codes[k], company_table.names[k]);
            write_company_block(sink, company_table.blocks[k], company_table.field_counts[k]);
        }
        // Flushing inside the run charges each run for all of its own output, with nothing left
        // over for the next.
        fflush(sink);
    }
    fclose(sink);
    // The rate counts bytes of the block file, not of the text written, so it has the same base as
    // the load's rate.
    state.SetBytesProcessed(state.iterations() * block_file_bytes);
}
BENCHMARK(BM_write_company_table)->Unit(benchmark::kMillisecond);

// Every numeric cell of the table through format_cell, against the plain
// snprintf of the same format: what the standard conversion saves.
void format_all_cells(benchmark::State &state, bool with_snprintf)
{
    empty_company_table();
    load_company_table();
    long cells = 0;
    for (auto _ : state) {
        char text[FORMATTED_CELL_SIZE];
        for (int k = 0; k < company_table.company_count; k++)
            for (int p = 0; p < company_table.field_counts[k]; p++)
                for (int r = 0; r < BLOCK_ROW_COUNT; r++) {
                    const BlockRow *row = &block_rows[r];
                    const SettlementRecord *record = &company_table.blocks[k][p];
                    const double *value = record_double(record, row->field);
                    // Rows without a double are passed over before the two ways part, so both
                    // convert and count the same cells.
                    if (!value) continue;
                    if (with_snprintf) {
                        // Any format other than the first two gets two decimals: 12.345 becomes
                        // "12" with CELL_FIXED0, "12.3" with CELL_FIXED1 and "12.35" or "12.34"
                        // otherwise, by its binary value.
                        const char *format = row->format == CELL_FIXED0   ? "%.0f"
                                             : row->format == CELL_FIXED1 ? "%.1f"
                                                                          : "%.2f";
                        snprintf(text, sizeof text, format, *value);
                    } else {
                        format_cell(text, sizeof text, record, row);
                    }
                    // Makes the text count as used, so the compiler cannot drop the conversion.
                    benchmark::DoNotOptimize(text);
                    cells++;
                }
    }
    // cells already adds up over all runs, so unlike the byte counts it is not multiplied by the
    // iterations: 10 runs of 1,000 cells give 10,000.
    state.SetItemsProcessed(cells);
}

void BM_format_cell(benchmark::State &state) { format_all_cells(state, false); }
void BM_snprintf_cells(benchmark::State &state) { format_all_cells(state, true); }
BENCHMARK(BM_format_cell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_snprintf_cells)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    if (!prepare_block_file()) {
        perror("load_bench: cannot write the sample block file");
        return 1;
    }
    // The current directory is the scratch folder by now, so a relative output path among the
    // benchmark flags is resolved there.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    remove_block_file();
    return 0;
}
