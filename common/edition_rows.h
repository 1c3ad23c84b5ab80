// The rows of a company block and their column titles, once for both editions.
// Each edition's tables are derived from this one at compile time (edition.h).
// Labels are code page 932 bytes.
#ifndef ZELM_EDITION_ROWS_H
#define ZELM_EDITION_ROWS_H

#include "common/settlement.h"

enum Edition { INDEPENDENT_EDITION, CONSOLIDATED_EDITION };

// Consolidated statements carry no dividend, note, share count or carried-forward figures.
enum RowEditions { BOTH_EDITIONS, INDEPENDENT_ONLY };

// One row as both editions know it; a title left null is the row's label.
struct EditionRow {
    const char *label;
    RecordField field;
    CellFormat format;
    RowEditions editions;
    const char *independent_title = nullptr;
    const char *consolidated_title = nullptr;
};

// The lines of a company block in file order; the consolidated edition leaves
// out its rows marked INDEPENDENT_ONLY and keeps the others in this order.
// The profile page's table lists its rows in the same order, so row number n
// of a page is row n - 1 of the edition's block.
inline constexpr EditionRow EDITION_ROWS[] = {
    {"\x8C\x88\x8E\x5A\x94\x4E\x8C\x8E\x93\xFA", FIELD_PERIOD_END, CELL_YEAR_MONTH, BOTH_EDITIONS},  // 決算年月日
    // The independent list titles this column without the brackets.
    {"\x81\x69\x8C\x88\x8E\x5A\x94\xAD\x95\x5C\x93\xFA\x81\x6A", FIELD_ANNOUNCED, CELL_YEAR_MONTH_DAY,
     BOTH_EDITIONS, "\x8C\x88\x8E\x5A\x94\xAD\x95\x5C\x93\xFA"},  // （決算発表日）, 決算発表日
    {"\x8C\x88\x8E\x5A\x8C\x8E\x90\x94", FIELD_MONTHS, CELL_INT, BOTH_EDITIONS},  // 決算月数
    {"\x94\x84\x8F\xE3\x8D\x82", FIELD_SALES, CELL_FIXED0, BOTH_EDITIONS},  // 売上高
    {"\x89\x63\x8B\xC6\x97\x98\x89\x76", FIELD_OPERATING_PROFIT, CELL_FIXED0, BOTH_EDITIONS},  // 営業利益
    {"\x8C\x6F\x8F\xED\x97\x98\x89\x76", FIELD_ORDINARY_PROFIT, CELL_FIXED0, BOTH_EDITIONS},  // 経常利益
    {"\x93\x96\x8A\xFA\x97\x98\x89\x76", FIELD_NET_PROFIT, CELL_FIXED0, BOTH_EDITIONS},  // 当期利益
    {"\x31\x8A\x94\x93\x96\x82\xE8\x93\x96\x8A\xFA\x97\x98\x89\x76", FIELD_EPS, CELL_FIXED2, BOTH_EDITIONS},  // 1株当り当期利益
    {"\x92\xB2\x90\xAE\x31\x8A\x94\x93\x96\x82\xE8\x97\x98\x89\x76", FIELD_DILUTED_EPS, CELL_FIXED2, BOTH_EDITIONS},  // 調整1株当り利益
    {"\x31\x8A\x94\x93\x96\x82\xE8\x94\x7A\x93\x96", FIELD_DIVIDEND, CELL_FIXED2, INDEPENDENT_ONLY},  // 1株当り配当
    {"\x94\x7A\x93\x96\x8B\xE6\x95\xAA", FIELD_DIVIDEND_NOTE, CELL_TEXT, INDEPENDENT_ONLY},  // 配当区分
    {"\x31\x8A\x94\x93\x96\x82\xE8\x8A\x94\x8E\xE5\x8E\x91\x96\x7B", FIELD_BPS, CELL_FIXED2, BOTH_EDITIONS},  // 1株当り株主資本
    {"\x94\xAD\x8D\x73\x8D\xCF\x82\xDD\x8A\x94\x8E\xAE\x91\x8D\x90\x94", FIELD_SHARES_ISSUED, CELL_FIXED0, INDEPENDENT_ONLY},  // 発行済み株式総数
    {"\x91\x8D\x8E\x91\x8E\x59", FIELD_TOTAL_ASSETS, CELL_FIXED0, BOTH_EDITIONS},  // 総資産
    {"\x8A\x94\x8E\xE5\x8E\x91\x96\x7B", FIELD_EQUITY, CELL_FIXED0, BOTH_EDITIONS},  // 株主資本
    {"\x8E\x91\x96\x7B\x8B\xE0", FIELD_CAPITAL, CELL_FIXED0, BOTH_EDITIONS},  // 資本金
    {"\x97\x4C\x97\x98\x8E\x71\x95\x89\x8D\xC2", FIELD_DEBT, CELL_FIXED0, BOTH_EDITIONS},  // 有利子負債
    {"\x8C\x4A\x89\x7A\x91\xB9\x89\x76", FIELD_RETAINED, CELL_FIXED0, INDEPENDENT_ONLY},  // 繰越損益
    {"\x8A\x94\x8E\xE5\x8E\x91\x96\x7B\x94\xE4\x97\xA6", FIELD_EQUITY_RATIO, CELL_FIXED1, BOTH_EDITIONS},  // 株主資本比率
    {"\x8A\xDC\x82\xDD\x91\xB9\x89\x76", FIELD_UNREALIZED, CELL_FIXED0, BOTH_EDITIONS},  // 含み損益
    {"\x91\x8D\x8E\x91\x8E\x59\x97\x98\x89\x76\x97\xA6", FIELD_ROA, CELL_FIXED2, BOTH_EDITIONS},  // 総資産利益率
    {"\x8E\xA9\x8C\xC8\x8E\x91\x96\x7B\x97\x98\x89\x76\x97\xA6", FIELD_ROE, CELL_FIXED2, BOTH_EDITIONS},  // 自己資本利益率
    {"\x91\x8D\x8E\x91\x8E\x59\x8C\x6F\x8F\xED\x97\x98\x89\x76\x97\xA6", FIELD_ORDINARY_ROA, CELL_FIXED2, BOTH_EDITIONS},  // 総資産経常利益率
};

constexpr bool row_in_edition(const EditionRow &row, Edition edition)
{
    return edition == INDEPENDENT_EDITION || row.editions == BOTH_EDITIONS;
}

constexpr int edition_row_count(Edition edition)
{
    int count = 0;
    for (const EditionRow &row : EDITION_ROWS)
        if (row_in_edition(row, edition)) count++;
    return count;
}

constexpr const char *column_title(const EditionRow &row, Edition edition)
{
    const char *title = edition == INDEPENDENT_EDITION ? row.independent_title : row.consolidated_title;
    return title ? title : row.label;
}

// An edition's block rows and its period run's column titles, null-terminated.
template <int ROW_COUNT>
struct EditionTables {
    BlockRow rows[ROW_COUNT];
    const char *titles[ROW_COUNT + 1];
};

template <int ROW_COUNT>
constexpr EditionTables<ROW_COUNT> edition_tables(Edition edition)
{
    EditionTables<ROW_COUNT> tables = {};
    int n = 0;
    for (const EditionRow &row : EDITION_ROWS) {
        if (!row_in_edition(row, edition)) continue;
        tables.rows[n] = BlockRow{row.label, row.field, row.format};
        tables.titles[n] = column_title(row, edition);
        n++;
    }
    tables.titles[n] = nullptr;
    return tables;
}

#endif
