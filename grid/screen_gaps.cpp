// The companies a screen hides only because they lack a period one of its conditions is on.
#include <vector>

#include "common/edition.h"
#include "grid/company_list.h"
#include "grid/filter_model.h"
#include "grid/list_columns.h"
#include "grid/measures.h"
#include "grid/screen_gaps.h"

// A condition that names the empty cell itself ("<>" alone: the period is
// there) is meant as written.
static bool about_empty_cells(const ScreenCondition *condition)
{
    for (int k = 0; k < condition->count && k < SCREEN_MAX_ALTERNATIVES; k++)
        if (condition->alternatives[k].op == SCREEN_NOT_EMPTY || condition->alternatives[k].op == SCREEN_EMPTY) return true;
    return false;
}

static bool lacks_period(const FilterModel *filter, int row, int band)
{
    int first = band_first_column(band);
    for (int column = first; column < first + BLOCK_ROW_COUNT; column++)
        if (!filter->cell_reading(row, column).empty) return false;
    return true;
}

bool keeps_lacking_periods(const ScreenCondition *condition)
{
    return condition->state == SCREEN_ON && !about_empty_cells(condition);
}

int hidden_for_lacking_periods(const FilterModel *filter)
{
    if (!filter->filter_on()) return 0;
    std::vector<int> active;
    bool band_asked[MAX_PERIODS] = {};
    for (int column = 0; column < filter->condition_count(); column++) {
        const ScreenCondition *condition = filter->condition(column);
        if (condition->state != SCREEN_ON) continue;
        active.push_back(column);
        int band = company_column(column).band;
        if (band != NO_BAND && keeps_lacking_periods(condition)) band_asked[band] = true;
    }
    const QAbstractItemModel *all = filter->sourceModel();
    int count = 0;
    for (int row = 0; row < all->rowCount(); row++) {
        if (filter->mapFromSource(all->index(row, 0)).isValid()) continue;  // shown
        // Most companies have every period: one cell each tells, before any condition is read again.
        bool lacked[MAX_PERIODS] = {};
        bool any = false;
        for (int band = 0; band < MAX_PERIODS; band++)
            if (band_asked[band]) any = (lacked[band] = lacks_period(filter, row, band)) || any;
        if (!any) continue;
        bool kept = true;
        for (int column : active) {
            const ScreenCondition *condition = filter->condition(column);
            int band = company_column(column).band;
            if (band != NO_BAND && lacked[band] && keeps_lacking_periods(condition)) continue;
            if (!filter->meets_condition(row, column)) {
                kept = false;
                break;
            }
        }
        count += kept;
    }
    return count;
}
