// Picks the tables of the edition this tree is built for (CMake's ZELM_EDITION).
#ifndef ZELM_EDITION_H
#define ZELM_EDITION_H

#if defined(ZELM_EDITION_CONSOLIDATED)
#include "common/edition_consolidated.h"
#elif defined(ZELM_EDITION_INDEPENDENT)
#include "common/edition_independent.h"
#else
#error "build with ZELM_EDITION_INDEPENDENT or ZELM_EDITION_CONSOLIDATED defined"
#endif

// Columns of the list: code, name and three period runs.
const int LIST_COLUMN_COUNT = 2 + MAX_PERIODS * BLOCK_ROW_COUNT;

#endif
