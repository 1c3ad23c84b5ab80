// A table model over the list-view control's data; texts become Unicode only here.
#include "platform/window/list_model.h"
#include "platform/window/qt_text.h"

ListModel::ListModel(ListControl *list, QObject *parent)
    : QAbstractTableModel(parent), list(list), filter(new FilterRow)
{
    filter_row_init(filter.get());
    list->observer = ListObserver{this, &ListModel::changed};
    stale = list_item_count(list) > 0 || list_column_count(list) > 0;
}

ListModel::~ListModel()
{
    if (list) list->observer = ListObserver{nullptr, nullptr};
}

static Qt::Alignment column_alignment(const ListColumn *column)
{
    Qt::Alignment across = Qt::AlignLeft;
    if (column && column->fmt == LVCFMT_RIGHT) across = Qt::AlignRight;
    if (column && column->fmt == LVCFMT_CENTER) across = Qt::AlignHCenter;
    return across | Qt::AlignVCenter;
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid()) return 0;
    return filtered ? static_cast<int>(shown.size()) : shown_rows;
}

int ListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : shown_columns;
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (!list || !index.isValid() || index.row() >= rowCount() || index.column() >= shown_columns)
        return QVariant();
    if (role == Qt::DisplayRole) return unicode_text(list_cell(list, position_of(index.row()), index.column()));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column_alignment(list_column(list, index.column())));
    if (role == BAND_ROLE) return list_band_of(&column_bands, index.column());
    return QVariant();
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
    if (!list || section < 0 || section >= shown_columns) return QVariant();
    const ListColumn *column = list_column(list, section);
    if (role == Qt::DisplayRole) return unicode_text(column->title);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(column_alignment(column));
    if (role == HEADER_FORMAT_ROLE) return column->header_format;
    if (role == BAND_ROLE) return list_band_of(&column_bands, section);
    return QVariant();
}

Qt::ItemFlags ListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void ListModel::set_live(bool now_live)
{
    live = now_live;
    if (!live || !stale || !list) return;
    beginResetModel();
    shown_rows = list_item_count(list);
    shown_columns = list_column_count(list);
    stale = false;
    group_columns();
    pick_shown();
    generation++;
    endResetModel();
}

void ListModel::detach()
{
    if (!list) return;
    beginResetModel();
    list->observer = ListObserver{nullptr, nullptr};
    list = nullptr;
    shown_rows = 0;
    shown_columns = 0;
    column_bands = ListBands{0, 0, 0};
    fixed = 0;
    filtered = false;
    shown.clear();
    generation++;
    endResetModel();
}

void ListModel::group_columns()
{
    column_bands = list_find_bands(list);
    fixed = list_fixed_columns(list);
}

static const char *read_cell(const void *context, int position, int column)
{
    return list_cell(static_cast<const ListControl *>(context), position, column);
}

// The positions that meet every condition, in the control's order.
void ListModel::pick_shown()
{
    filtered = list && filter_row_is_on(filter.get());
    if (!filtered) {
        shown.clear();
        return;
    }
    shown.resize(static_cast<size_t>(shown_rows));
    int count = filter_row_apply(filter.get(), list, read_cell, nullptr, shown_rows, shown.data());
    shown.resize(static_cast<size_t>(count));
}

// Shows the rows that meet the conditions now; new_positions (null: none)
// tells where each position of the control went since. The rows that stay
// keep their selection and current cell; the others drop them.
void ListModel::pick_again(const int *new_positions)
{
    QModelIndexList from = persistentIndexList();
    std::vector<int> positions;
    positions.reserve(static_cast<size_t>(from.size()));
    for (const QModelIndex &old : from) {
        int position = position_of(old.row());
        positions.push_back(new_positions ? new_positions[position] : position);
    }
    pick_shown();
    std::vector<int> row_at(static_cast<size_t>(shown_rows), -1);
    for (int row = 0; row < rowCount(); row++) row_at[static_cast<size_t>(position_of(row))] = row;
    QModelIndexList to;
    to.reserve(from.size());
    for (qsizetype k = 0; k < from.size(); k++) {
        int row = row_at[static_cast<size_t>(positions[static_cast<size_t>(k)])];
        to.append(row < 0 ? QModelIndex() : index(row, from[k].column()));
    }
    changePersistentIndexList(from, to);
}

void ListModel::refilter()
{
    if (!live || stale) {
        pick_shown();
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::NoLayoutChangeHint);
    pick_again(nullptr);
    emit layoutChanged({}, QAbstractItemModel::NoLayoutChangeHint);
}

FilterKind ListModel::set_filter(int column, const QByteArray &field)
{
    if (!list) return FILTER_INVALID;
    for (int c = 0; c < list_column_count(list) && c < FILTER_MAX_COLUMNS; c++)
        filter->types[c] = list_column(list, c)->filter_type == LVFT_TEXT ? FILTER_COLUMN_TEXT : FILTER_COLUMN_NUMBER;
    FilterKind kind = filter_row_set(filter.get(), column, field.constData());
    refilter();
    return kind;
}

void ListModel::clear_filter()
{
    filter_row_clear(filter.get());
    refilter();
}

void ListModel::changed(void *context, const ListChange *change)
{
    static_cast<ListModel *>(context)->apply(change);
}

void ListModel::apply(const ListChange *change)
{
    bool announcement = change->kind == LIST_COLUMN_INSERTING || change->kind == LIST_ITEM_INSERTING ||
                        change->kind == LIST_ORDER_CHANGING;
    if (announcement) pair_live = live && !stale;
    bool passed_on = announcement || change->kind == LIST_COLUMN_INSERTED ||
                             change->kind == LIST_ITEM_INSERTED || change->kind == LIST_ORDER_CHANGED
                         ? pair_live
                         : live && !stale;
    if (change->kind == LIST_TEXT_CHANGED || change->kind == LIST_ITEM_INSERTED) generation++;
    if (!passed_on) {
        stale = true;
        return;
    }
    if (filtered) {
        apply_filtered(change);
        return;
    }
    switch (change->kind) {
    case LIST_COLUMN_INSERTING:
        beginInsertColumns(QModelIndex(), change->column, change->column);
        break;
    case LIST_COLUMN_INSERTED:
        shown_columns++;
        group_columns();
        endInsertColumns();
        break;
    case LIST_COLUMN_CHANGED:
        emit headerDataChanged(Qt::Horizontal, change->column, change->column);
        break;
    case LIST_ITEM_INSERTING:
        beginInsertRows(QModelIndex(), change->item, change->item);
        break;
    case LIST_ITEM_INSERTED:
        shown_rows++;
        endInsertRows();
        break;
    case LIST_TEXT_CHANGED: {
        QModelIndex cell = index(change->item, change->column);
        emit dataChanged(cell, cell, {Qt::DisplayRole});
        break;
    }
    case LIST_ORDER_CHANGING:
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        break;
    case LIST_ORDER_CHANGED: {
        // Selection and current row follow their items to the new places.
        QModelIndexList from = persistentIndexList();
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex &old : from)
            to.append(index(change->new_positions[old.row()], old.column()));
        changePersistentIndexList(from, to);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        break;
    }
    }
}

// With a filter on, a row's place depends on every condition: rows that come
// or change are placed again in one reset, a new order in one layout change.
void ListModel::apply_filtered(const ListChange *change)
{
    switch (change->kind) {
    case LIST_COLUMN_INSERTING:
    case LIST_ITEM_INSERTING: beginResetModel(); break;
    case LIST_COLUMN_INSERTED:
    case LIST_ITEM_INSERTED:
        if (change->kind == LIST_COLUMN_INSERTED) shown_columns++;
        else shown_rows++;
        group_columns();
        pick_shown();
        endResetModel();
        break;
    case LIST_COLUMN_CHANGED: emit headerDataChanged(Qt::Horizontal, change->column, change->column); break;
    case LIST_TEXT_CHANGED: refilter(); break;
    case LIST_ORDER_CHANGING: emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint); break;
    case LIST_ORDER_CHANGED:
        pick_again(change->new_positions);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        break;
    }
}
