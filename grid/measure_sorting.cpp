// A click on a measure's title sorts the list by that measure.
#include <cstdlib>
#include <vector>

#include <QHeaderView>

#include "common/company_table.h"
#include "common/edition.h"
#include "grid/column_sort.h"
#include "grid/measure_columns.h"
#include "grid/measure_sorting.h"
#include "grid/measures.h"
#include "platform/window/qt_window.h"

static_assert(MEASURE_COLUMN_COUNT <= 256, "a direction per measure column");

MeasureSorting::MeasureSorting(QHeaderView *titles, MeasureColumns *measures)
    : QObject(titles), titles(titles), measures(measures)
{
    // The list's own titles go to the main window, which sorts by them (and takes this arrow off).
    connect(titles, &QHeaderView::sectionClicked, this, [this](int column) { clicked(column); });
    // The window layer puts the arrow where the control's titles say; while
    // sorted by a measure they say none, so it comes back to the measure.
    connect(titles, &QHeaderView::sortIndicatorChanged, this, [this](int section, Qt::SortOrder) {
        if (section >= 0 && section < LIST_COLUMN_COUNT) sorted = -1;
        if (section < 0 && sorted >= 0)
            this->titles->setSortIndicator(sorted, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    });
}

void MeasureSorting::clicked(int column)
{
    if (!measures->is_measure(column)) return;
    int &direction = last_direction[column - LIST_COLUMN_COUNT];
    direction = direction == 1 ? 2 : 1;
    sort(column, direction == 1);
}

// By the measure's value as the list's sort reads a figure (atof: the words
// and an empty cell read as 0), stable, so equal values keep their order.
void MeasureSorting::sort(int column, bool up)
{
    if (!measures->is_measure(column)) return;
    static double values[MAX_COMPANIES];
    for (qint64 company = 0; company < MAX_COMPANIES; company++)
        values[company] = atof(measures->measure_bytes(company, column));
    last_direction[column - LIST_COLUMN_COUNT] = up ? 1 : 2;
    sorted = column;
    ascending = up;
    sort_list_by_values(values, up);
    titles->setSortIndicator(column, up ? Qt::AscendingOrder : Qt::DescendingOrder);
}
