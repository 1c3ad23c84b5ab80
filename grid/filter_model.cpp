// The filter row's conditions over the company list, as a proxy over the list's model.
#include "grid/company_list.h"
#include "grid/filter_model.h"
#include "grid/folded_texts.h"
#include "platform/window/list_view_api.h"

FilterModel::FilterModel(HWND list, FoldedTexts *folded, QObject *parent)
    : QSortFilterProxyModel(parent), list(list), folded(folded), row(new FilterRow)
{
    filter_row_init(row.get());
}

FilterKind FilterModel::set_filter(int column, const QString &field)
{
    FilterKind kind = filter_row_set(row.get(), column, field.toUtf8().constData());
    // One layout change for the whole new set of rows, however they interleave.
    invalidate();
    return kind;
}

void FilterModel::clear_filter()
{
    filter_row_clear(row.get());
    invalidate();
}

// Source rows are the list's positions. Figures are read from the cells'
// bytes, as the sort reads them; texts from their folded forms.
bool FilterModel::filterAcceptsRow(int source_row, const QModelIndex &) const
{
    for (int i = 0; i < row->active_count; i++) {
        int column = row->active[i];
        const FilterCondition *condition = &row->conditions[column];
        if (condition->kind == FILTER_TEXT) {
            if (!filter_folded_matches(condition, folded->text(source_row, column).constData())) return false;
            continue;
        }
        char cell[CELL_TEXT_SIZE];
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = cell;
        item.cchTextMax = CELL_TEXT_SIZE;
        cell[0] = '\0';
        SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(source_row), reinterpret_cast<LPARAM>(&item));
        if (!filter_cell_matches(condition, cell)) return false;
    }
    return true;
}
