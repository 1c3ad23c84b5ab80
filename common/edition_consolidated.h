// The consolidated edition: its file, its profile path and its share of the rows.
// Included only through edition.h.
#ifndef ZELM_EDITION_CONSOLIDATED_H
#define ZELM_EDITION_CONSOLIDATED_H

#include "common/edition_rows.h"

inline constexpr char BLOCK_FILE_NAME[] = "list2.csv";
// The edition's name where a file must say it (the viewer's kept screens).
inline constexpr char EDITION_NAME[] = "consolidated";
inline constexpr char PROFILE_PATH[] = "/biz/consolidate/";

const int BLOCK_ROW_COUNT = 19;
static_assert(edition_row_count(CONSOLIDATED_EDITION) == BLOCK_ROW_COUNT,
              "a company block has 19 rows in this edition");
static_assert(2 + MAX_PERIODS * BLOCK_ROW_COUNT == 59, "the list has 59 columns in this edition");

inline constexpr EditionTables<BLOCK_ROW_COUNT> EDITION_TABLES =
    edition_tables<BLOCK_ROW_COUNT>(CONSOLIDATED_EDITION);

// The lines of a company block in file order.
inline constexpr const BlockRow (&block_rows)[BLOCK_ROW_COUNT] = EDITION_TABLES.rows;

// Titles of one period run of the list, in block row order, null-terminated.
inline constexpr const char *const (&period_column_labels)[BLOCK_ROW_COUNT + 1] = EDITION_TABLES.titles;

#endif
