// One period's value of one field as the text that the file and the list show.
#ifndef ZELM_CELL_FORMAT_H
#define ZELM_CELL_FORMAT_H

#include <cstddef>

#include "common/settlement.h"

// Room for any cell but a note: "%.0f" of the largest double has 309 digits.
const size_t FORMATTED_CELL_SIZE = 352;

// Writes the cell text of row's field of record into out (at most size - 1
// bytes and a NUL; a note is cut on a character boundary). Returns its length.
size_t format_cell(char *out, size_t size, const SettlementRecord *record, const BlockRow *row);

#endif
