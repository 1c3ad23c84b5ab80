// One company's row of the list laid out as the picture of its periods.
#ifndef ZELM_GRID_COMPANY_PICTURE_H
#define ZELM_GRID_COMPANY_PICTURE_H

#include "common/settlement.h"
#include "platform/window/picture_record.h"

// The position of field's cell within a period run, or -1 when the edition has none.
int period_cell_of(RecordField field);

// Lays out the row's cells (cell_count of them, one per list column, texts as
// the list shows them) into picture: the periods the row has, oldest on the left.
// Returns the number of periods drawn, or -1 when the cells are not a whole row.
int lay_out_company_picture(const char *const *cells, int cell_count, PictureRecord *picture);

#endif
