// How a report's columns group: the fixed columns at the left, and the bands of repeated titles.
#ifndef ZELM_LIST_BANDS_H
#define ZELM_LIST_BANDS_H

#include "platform/window/list_control.h"

// Runs of columns whose titles repeat the run before them, title for title
// (the same figures of different periods, say): band b is the columns
// first + b * length to first + (b + 1) * length - 1. No bands: count 0.
struct ListBands {
    int first;
    int length;
    int count;
};

ListBands list_find_bands(const ListControl *list);
// The band of column, or -1 outside every band.
int list_band_of(const ListBands *bands, int column);

// The leading left-aligned columns (the texts that name a row) when
// right-aligned ones (figures) follow them; they stay in view when the rest
// scrolls sideways. 0 when no figures follow.
int list_fixed_columns(const ListControl *list);

#endif
