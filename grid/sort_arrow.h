// The sort arrow on the list's titles: which column is sorted, and which way.
#ifndef ZELM_GRID_SORT_ARROW_H
#define ZELM_GRID_SORT_ARROW_H

// Gives the sorted column's title the arrow of its direction (up ascending,
// down descending) and takes it off every other title.
void show_sort_arrow(int column, bool ascending);

#endif
