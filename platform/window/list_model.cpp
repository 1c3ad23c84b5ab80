// A table model over the list-view control's data; texts become Unicode only here.
#include "platform/window/list_model.h"
#include "platform/window/qt_text.h"
#include "platform/window/qt_window.h"

// Shows the control's rows and columns to Qt views and turns the control's change reports into
// Qt's model signals. The control calls changed() through its observer, and apply() either passes
// the change on or, while the model is hidden or behind, just marks it stale. set_live(true) then
// rereads everything in one reset. Texts are read from the control on demand, but the counts given
// to views are the model's own and move only between a begin call and its end call.
ListModel::ListModel(ListControl *list, QObject *parent) : QAbstractTableModel(parent), list(list)
{
    list->observer = ListObserver{this, &ListModel::changed};
    // A control filled before the model existed sent it no reports, so the first set_live(true)
    // has to fetch that content.
    stale = list_item_count(list) > 0 || list_column_count(list) > 0;
}

ListModel::~ListModel()
{
    // The list is null after detach(), which has already cleared the observer.
    if (list) list->observer = ListObserver{nullptr, nullptr};
}

static Qt::Alignment column_alignment(const ListColumn *column)
{
    Qt::Alignment across = Qt::AlignLeft;
    if (column && column->fmt == LVCFMT_RIGHT) across = Qt::AlignRight;
    if (column && column->fmt == LVCFMT_CENTER) across = Qt::AlignHCenter;
    return across | Qt::AlignVCenter;
}

// A cell's bytes over the control's own text, not copied; the NUL follows in place.
static QByteArray cell_bytes(const ListControl *list, int row, int column)
{
    const char *cell = list_cell(list, row, column);
    // The bytes hold only until the control's cells change or their vector grows, so whoever keeps
    // them longer needs a deep copy.
    return QByteArray::fromRawData(cell, static_cast<qsizetype>(qstrlen(cell)));
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid()) return 0;
    // The count views were last told, which may lag behind the control's; a row must not appear
    // here before its beginInsertRows.
    return shown_rows;
}

int ListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : shown_columns;
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (!list || !index.isValid() || index.row() >= rowCount() || index.column() >= shown_columns)
        return QVariant();
    if (role == Qt::DisplayRole) return unicode_text(list_cell(list, index.row(), index.column()));
    if (role == LIST_CELL_BYTES_ROLE) return cell_bytes(list, index.row(), index.column());
    if (role == LIST_ITEM_PARAM_ROLE) return static_cast<qint64>(list_item_param(list, index.row()));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column_alignment(list_column(list, index.column())));
    return QVariant();
}

// A row at a time through data() costs some 100 ns a cell in the calls alone.
QByteArrayList ListModel::column_bytes(int column) const
{
    // Makes no checks of its own: headerData() has already ruled out a null list and a column out
    // of range.
    QByteArrayList cells;
    cells.reserve(shown_rows);
    for (int row = 0; row < shown_rows; row++) cells.append(cell_bytes(list, row, column));
    return cells;
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
    if (!list || section < 0 || section >= shown_columns) return QVariant();
    const ListColumn *column = list_column(list, section);
    if (role == Qt::DisplayRole) return unicode_text(column->title);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(column_alignment(column));
    if (role == HEADER_FORMAT_ROLE) return column->header_format;
    // The role that gives one cell in data() gives the whole column here, in row order.
    if (role == LIST_CELL_BYTES_ROLE) return QVariant::fromValue(column_bytes(section));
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
    // Showing a view again when nothing changed causes no reset, so its selection survives.
    if (!live || !stale || !list) return;
    beginResetModel();
    shown_rows = list_item_count(list);
    shown_columns = list_column_count(list);
    // Cleared before endResetModel(), so that a change made by a slot answering the reset is
    // passed on.
    stale = false;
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
    endResetModel();
}

void ListModel::changed(void *context, const ListChange *change)
{
    static_cast<ListModel *>(context)->apply(change);
}

void ListModel::apply(const ListChange *change)
{
    bool announcement = change->kind == LIST_COLUMN_INSERTING || change->kind == LIST_ITEM_INSERTING ||
                        change->kind == LIST_ORDER_CHANGING;
    // Decided once per pair: if the view is hidden or shown between announcement and report, Qt
    // still gets both the begin and the end call, or neither.
    if (announcement) pair_live = live && !stale;
    bool passed_on = announcement || change->kind == LIST_COLUMN_INSERTED ||
                             change->kind == LIST_ITEM_INSERTED || change->kind == LIST_ORDER_CHANGED
                         ? pair_live
                         : live && !stale;
    if (!passed_on) {
        // One flag is enough however many changes pile up, since the reset rereads both counts.
        stale = true;
        return;
    }
    switch (change->kind) {
    case LIST_COLUMN_INSERTING:
        beginInsertColumns(QModelIndex(), change->column, change->column);
        break;
    case LIST_COLUMN_INSERTED:
        shown_columns++;
        endInsertColumns();
        break;
    case LIST_COLUMN_CHANGED:
        emit headerDataChanged(Qt::Horizontal, change->column, change->column);
        break;
    case LIST_ITEM_INSERTING:
        // With 10 rows and an insert at 3, this announces rows 3 to 3 while rowCount() still says
        // 10; the report then makes it 11.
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
        // With new_positions {2, 0, 1}, an index held on row 0 moves to row 2 and keeps its
        // column.
        for (const QModelIndex &old : from)
            to.append(index(change->new_positions[old.row()], old.column()));
        // Has to come before layoutChanged, on which views look up their held indexes again.
        changePersistentIndexList(from, to);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        break;
    }
    }
}
