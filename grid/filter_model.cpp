// The filter row's conditions over the company list, as a proxy over the list's model.
#include "common/edition.h"
#include "grid/company_list.h"
#include "grid/filter_model.h"
#include "grid/folded_texts.h"
#include "grid/list_columns.h"
#include "platform/window/list_view_api.h"

FilterModel::FilterModel(HWND list, FoldedTexts *folded, QObject *parent)
    : QSortFilterProxyModel(parent), list(list), folded(folded), conditions(LIST_COLUMN_COUNT)
{
    clear_conditions();
}

ScreenState FilterModel::set_condition(int column, const QString &field)
{
    if (column < 0 || column >= condition_count()) return SCREEN_NONE;
    ScreenCondition *condition = &conditions[static_cast<size_t>(column)];
    ScreenState state = parse_screen_condition(condition, field, column_reading(column));
    active.clear();
    for (int c = 0; c < condition_count(); c++)
        if (conditions[static_cast<size_t>(c)].state == SCREEN_ON) active.push_back(c);
    return state;
}

// One layout change for the whole new set of rows, however they interleave:
// removing and inserting each run of rows costs more than the rows' test.
void FilterModel::apply()
{
    invalidate();
}

void FilterModel::clear_conditions()
{
    for (int column = 0; column < condition_count(); column++)
        parse_screen_condition(&conditions[static_cast<size_t>(column)], QStringView(), column_reading(column));
    active.clear();
}

void FilterModel::set_paused(bool paused)
{
    is_paused = paused;
}

const ScreenCondition *FilterModel::condition(int column) const
{
    return column >= 0 && column < condition_count() ? &conditions[static_cast<size_t>(column)] : nullptr;
}

// Figures are read from the cells' bytes, as the sort reads them; texts from
// their folded forms, kept per company.
bool FilterModel::meets(int position) const
{
    for (int column : active) {
        const ScreenCondition *condition = &conditions[static_cast<size_t>(column)];
        char cell[CELL_TEXT_SIZE];
        read_list_cell(list, position, column, cell);
        QString text = condition->reading == SCREEN_READ_TEXT ? folded->text(position, column) : QString();
        if (!screen_cell_matches(condition, cell, text)) return false;
    }
    return true;
}

// Source rows are the list's positions.
bool FilterModel::filterAcceptsRow(int source_row, const QModelIndex &) const
{
    return is_paused || meets(source_row);
}
