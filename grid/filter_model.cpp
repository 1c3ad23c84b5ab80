// The filter row's conditions over the company list, as a proxy over the list's model.
#include "common/edition.h"
#include "grid/filter_model.h"
#include "grid/folded_texts.h"
#include "grid/list_columns.h"
#include "grid/measures.h"
#include "platform/window/qt_window.h"

FilterModel::FilterModel(FoldedTexts *folded, QObject *parent)
    : QAbstractProxyModel(parent), folded(folded), conditions(ALL_COLUMN_COUNT)
{
    clear_conditions();
}

void FilterModel::setSourceModel(QAbstractItemModel *source)
{
    beginResetModel();
    if (sourceModel()) disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        // The list is filled while hidden and shown in one reset; rows and
        // columns never come one by one after that, so any such change starts afresh.
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this]() { beginResetModel(); });
        connect(source, &QAbstractItemModel::modelReset, this, [this]() {
            forget_readings();
            rebuild();
            endResetModel();
        });
        connect(source, &QAbstractItemModel::rowsInserted, this, [this]() { reset_from_source(); });
        connect(source, &QAbstractItemModel::columnsInserted, this, [this]() { reset_from_source(); });
        connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, [this]() { source_layout_changing(); });
        connect(source, &QAbstractItemModel::layoutChanged, this, [this]() { source_layout_changed(); });
        connect(source, &QAbstractItemModel::headerDataChanged, this,
                [this](Qt::Orientation orientation, int first, int last) {
                    if (orientation == Qt::Horizontal) emit headerDataChanged(orientation, first, last);
                });
        connect(source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                    forget_readings();
                    if (rowCount() > 0)
                        emit dataChanged(index(0, from.column()), index(rowCount() - 1, to.column()), roles);
                });
    }
    forget_readings();
    rebuild();
    endResetModel();
}

void FilterModel::reset_from_source()
{
    beginResetModel();
    forget_readings();
    rebuild();
    endResetModel();
}

// The rows that meet the conditions, in the list's order.
void FilterModel::rebuild()
{
    QAbstractItemModel *source = sourceModel();
    int all = source ? source->rowCount() : 0;
    columns = source ? source->columnCount() : 0;
    shown.clear();
    row_of.assign(static_cast<size_t>(all), -1);
    for (int row = 0; row < all; row++) {
        if (!is_paused && !meets(row)) continue;
        row_of[static_cast<size_t>(row)] = static_cast<int>(shown.size());
        shown.push_back(row);
    }
}

// One layout change for the whole new set of rows, however they interleave:
// removing and inserting each run of rows costs more than the rows' test.
void FilterModel::apply()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QModelIndexList from = persistentIndexList();
    std::vector<int> sources(static_cast<size_t>(from.size()), -1);
    for (qsizetype k = 0; k < from.size(); k++)
        if (from[k].isValid()) sources[static_cast<size_t>(k)] = shown[static_cast<size_t>(from[k].row())];
    rebuild();
    QModelIndexList to;
    to.reserve(from.size());
    for (qsizetype k = 0; k < from.size(); k++) {
        int source_row = sources[static_cast<size_t>(k)];
        int row = source_row >= 0 ? row_of[static_cast<size_t>(source_row)] : -1;
        to.append(row >= 0 ? createIndex(row, from[k].column()) : QModelIndex());
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// A sort of the list moves its rows: each of ours follows its item there.
void FilterModel::source_layout_changing()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    moving = persistentIndexList();
    moving_sources.clear();
    moving_sources.reserve(static_cast<size_t>(moving.size()));
    for (const QModelIndex &at : moving) moving_sources.emplace_back(mapToSource(at));
}

void FilterModel::source_layout_changed()
{
    forget_readings();  // they are kept by the list's row
    rebuild();
    QModelIndexList to;
    to.reserve(moving.size());
    for (const QPersistentModelIndex &source : moving_sources) to.append(mapFromSource(source));
    changePersistentIndexList(moving, to);
    moving.clear();
    moving_sources.clear();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QModelIndex FilterModel::mapToSource(const QModelIndex &proxy) const
{
    if (!proxy.isValid() || !sourceModel() || proxy.row() >= static_cast<int>(shown.size())) return QModelIndex();
    return sourceModel()->index(shown[static_cast<size_t>(proxy.row())], proxy.column());
}

QModelIndex FilterModel::mapFromSource(const QModelIndex &source) const
{
    if (!source.isValid() || source.row() >= static_cast<int>(row_of.size())) return QModelIndex();
    int row = row_of[static_cast<size_t>(source.row())];
    return row >= 0 ? createIndex(row, source.column()) : QModelIndex();
}

QModelIndex FilterModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columns) return QModelIndex();
    return createIndex(row, column);
}

QModelIndex FilterModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int FilterModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown.size());
}

int FilterModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns;
}

bool FilterModel::hasChildren(const QModelIndex &parent) const
{
    return !parent.isValid() && rowCount() > 0 && columnCount() > 0;
}

// Titles are the list's whatever rows are shown (none, say).
QVariant FilterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && sourceModel()) return sourceModel()->headerData(section, orientation, role);
    return QAbstractProxyModel::headerData(section, orientation, role);
}

// The first row shown whose code starts with digits, -1 for none.
int FilterModel::code_match(const QString &digits) const
{
    QByteArray wanted = digits.toLatin1();
    for (size_t row = 0; row < shown.size(); row++) {
        QByteArray code = sourceModel()->index(shown[row], 0).data(LIST_CELL_BYTES_ROLE).toByteArray();
        if (code.startsWith(wanted)) return static_cast<int>(row);
    }
    return -1;
}

// Digits typed in quick succession add up (7, 72, 720…) and go to the first
// row shown whose code starts with them. When only a hidden company's does,
// the row that was current when the digits began becomes current again and
// typed_hidden tells of the company.
QModelIndexList FilterModel::match(const QModelIndex &start, int role, const QVariant &value, int hits,
                                   Qt::MatchFlags flags) const
{
    QString typed = value.toString();
    bool digits = !typed.isEmpty() && role == Qt::DisplayRole;
    for (QChar c : typed) digits = digits && c >= u'0' && c <= u'9';
    if (!digits || !sourceModel()) return QAbstractProxyModel::match(start, role, value, hits, flags);
    int column = start.isValid() ? start.column() : 0;
    if (typed.size() == 1) {
        int current = current_row ? current_row() : -1;
        typed_from = current >= 0 ? shown[static_cast<size_t>(current)] : -1;
    }
    int row = code_match(typed);
    if (row >= 0) {
        if (typed_hidden) typed_hidden(-1, row);
        return {index(row, column)};
    }
    QByteArray wanted = typed.toLatin1();
    QAbstractItemModel *all = sourceModel();
    for (int source_row = 0; source_row < all->rowCount(); source_row++) {
        if (!all->index(source_row, 0).data(LIST_CELL_BYTES_ROLE).toByteArray().startsWith(wanted)) continue;
        int back = typed_from >= 0 ? row_of[static_cast<size_t>(typed_from)] : -1;
        if (typed_hidden) typed_hidden(source_row, back);
        return back >= 0 ? QModelIndexList{index(back, column)} : QModelIndexList{};
    }
    if (typed_hidden) typed_hidden(-1, -1);
    return {};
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

void FilterModel::forget_readings()
{
    readings.clear();
}

// The column's cells read whole, in one call: a cell at a time through the
// models cost more than reading it.
void FilterModel::read_column(int column) const
{
    const QAbstractItemModel *source = sourceModel();
    int rows = source->rowCount();
    QByteArrayList cells = source->headerData(column, Qt::Horizontal, LIST_CELL_BYTES_ROLE).value<QByteArrayList>();
    ScreenReading reading = column_reading(column);
    std::vector<ScreenCellReading> &read = readings[static_cast<size_t>(column)];
    read.resize(static_cast<size_t>(rows));
    for (int row = 0; row < rows; row++) {
        QByteArray bytes = cells.size() == rows ? cells[row]
                                                : source->index(row, column).data(LIST_CELL_BYTES_ROLE).toByteArray();
        read[static_cast<size_t>(row)] = screen_cell_reading(reading, bytes.constData());
    }
}

const ScreenCellReading &FilterModel::cell_reading(int source_row, int column) const
{
    static const ScreenCellReading NONE = {true, 0, 0, 0};
    if (!sourceModel() || column < 0 || column >= columns) return NONE;
    if (readings.size() != static_cast<size_t>(columns)) readings.assign(static_cast<size_t>(columns), {});
    const std::vector<ScreenCellReading> &read = readings[static_cast<size_t>(column)];
    if (read.empty()) read_column(column);
    // Asked for every row of every keystroke: the rows read bound it, not the models.
    return source_row >= 0 && static_cast<size_t>(source_row) < read.size() ? read[static_cast<size_t>(source_row)]
                                                                             : NONE;
}

// Figures are read from the cells' bytes, as the sort reads them; texts from
// their folded forms, kept per company.
bool FilterModel::meets_condition(int source_row, int column) const
{
    const ScreenCondition *condition = this->condition(column);
    if (!condition || condition->state != SCREEN_ON) return true;
    QString text = condition->reading == SCREEN_READ_TEXT ? folded->text(sourceModel()->index(source_row, column))
                                                          : QString();
    return screen_reading_matches(condition, cell_reading(source_row, column), text);
}

bool FilterModel::meets(int source_row) const
{
    for (int column : active)
        if (!meets_condition(source_row, column)) return false;
    return true;
}
