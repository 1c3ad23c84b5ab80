// A full table's measures made, and every row and column of it written out as CSV.
#include <unistd.h>

#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <benchmark/benchmark.h>

#include "bench/sample_companies.h"
#include "bench/sample_rows.h"
#include "common/edition.h"
#include "grid/csv_export.h"
#include "grid/list_columns.h"
#include "grid/measures.h"

namespace {

// The last company of each ten has one period, so some measures are empty.
int periods_of(int k) { return k % 10 == 9 ? 1 : MAX_PERIODS; }

// The sample rows and every row's measure cells.
struct Table : SampleRows {
    std::vector<char> measures;  // SAMPLE_COMPANY_COUNT × MEASURE_COLUMN_COUNT texts
    char (*measure_row(int item))[MEASURE_TEXT_SIZE]
    {
        return reinterpret_cast<char (*)[MEASURE_TEXT_SIZE]>(
            &measures[size_t(item) * MEASURE_COLUMN_COUNT * MEASURE_TEXT_SIZE]);
    }
};

void make_measures(Table *table)
{
    table->measures.resize(size_t(SAMPLE_COMPANY_COUNT) * MEASURE_COLUMN_COUNT * MEASURE_TEXT_SIZE);
    const char *row[LIST_COLUMN_COUNT];
    for (int item = 0; item < SAMPLE_COMPANY_COUNT; item++) {
        for (int column = 0; column < LIST_COLUMN_COUNT; column++) row[column] = table->at(item, column);
        row_measure_texts(row, table->measure_row(item));
    }
}

Table &sample_table()
{
    static Table table;
    if (table.cells.empty()) {
        fill_sample_rows(&table, periods_of);
        make_measures(&table);
    }
    return table;
}

// Showing the measures: every company's measure cells made from its cells.
void BM_measures_of_every_row(benchmark::State &state)
{
    Table &table = sample_table();
    for (auto _ : state) {
        make_measures(&table);
        benchmark::DoNotOptimize(table.measures.data());
    }
}
BENCHMARK(BM_measures_of_every_row)->Unit(benchmark::kMillisecond);

// Every row, every column with the measures, in the order they stand, to a file.
void BM_export_every_row(benchmark::State &state)
{
    Table &table = sample_table();
    std::vector<int> columns;
    for (int p = 0; p < laid_out_column_count(true); p++) columns.push_back(laid_out_column(p, true));
    CsvCell cell = [&table](int row, int column, char *) -> const char * {
        return column < LIST_COLUMN_COUNT ? table.at(row, column) : table.measure_row(row)[column - LIST_COLUMN_COUNT];
    };
    QString path = QDir::temp().filePath(QStringLiteral("zelm-export-bench-%1.csv").arg(getpid()));
    QString error;
    for (auto _ : state)
        if (!export_csv(path, columns.data(), static_cast<int>(columns.size()), SAMPLE_COMPANY_COUNT, cell, &error))
            state.SkipWithError(error.toUtf8().constData());
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
    QFile::remove(path);
}
BENCHMARK(BM_export_every_row)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
