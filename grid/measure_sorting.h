// A click on a measure's title sorts the list by that measure, as a click on
// one of the list's own titles sorts by its column: the first ascending, the
// next the other way, the arrow on the measure's title.
#ifndef ZELM_GRID_MEASURE_SORTING_H
#define ZELM_GRID_MEASURE_SORTING_H

#include <QObject>

class MeasureColumns;
class QHeaderView;

class MeasureSorting : public QObject {
public:
    // Over the list's titles (logical sections numbered as the column table does) and its measures.
    MeasureSorting(QHeaderView *titles, MeasureColumns *measures);

    // Sorts by measure column column, ascending or not.
    void sort(int column, bool ascending);
    // The measure column the list is sorted by, -1 for none (then the list's titles tell).
    int sorted_column() const { return sorted; }

private:
    void clicked(int column);
    QHeaderView *titles;
    MeasureColumns *measures;
    int sorted = -1;
    bool ascending = true;
    int last_direction[256] = {};  // per measure column from LIST_COLUMN_COUNT: 0 never, 1 ascending, 2 descending
};

#endif
