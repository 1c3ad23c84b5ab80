// The measure columns beside the list's, as a proxy over the list's model.
#include <cstring>

#include "common/company_table.h"
#include "common/edition.h"
#include "grid/company_list.h"
#include "grid/list_columns.h"
#include "grid/measure_columns.h"
#include "grid/measures.h"
#include "platform/window/qt_text.h"
#include "platform/window/qt_window.h"

// Lays computed columns to the right of a flat source model without storing anything in it. Cells
// of the list's columns are passed through, while a measure cell takes the company's lParam from
// its row's first cell and looks up a text by it. The first such lookup fills offsets and texts
// for all companies, and forget drops both when the source resets or its data changes. A layout
// change keeps them, since they are keyed by company and not by row, and only moves the persistent
// indexes.
MeasureColumns::MeasureColumns(QObject *parent) : QAbstractProxyModel(parent) {}

void MeasureColumns::setSourceModel(QAbstractItemModel *source)
{
    beginResetModel();
    // Drops every connection from the old source to this proxy, so its later signals cannot reset
    // or clear what belongs to the new one.
    if (sourceModel()) disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    forget();
    if (source) {
        // As the filter sees it: the list comes in one reset; any other change of rows or columns starts afresh.
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this]() { beginResetModel(); });
        // The texts go before the reset ends, because views read the cells again as soon as it
        // does.
        connect(source, &QAbstractItemModel::modelReset, this, [this]() {
            forget();
            endResetModel();
        });
        connect(source, &QAbstractItemModel::rowsInserted, this, [this]() { reset_from_source(); });
        connect(source, &QAbstractItemModel::columnsInserted, this, [this]() { reset_from_source(); });
        connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, [this]() { source_layout_changing(); });
        connect(source, &QAbstractItemModel::layoutChanged, this, [this]() { source_layout_changed(); });
        // Passed on unchanged: the list's columns have the same numbers on both sides.
        connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
        connect(source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                    // A figure changed: every measure of its row may have.
                    forget();
                    emit dataChanged(index(from.row(), from.column()), index(to.row(), to.column()), roles);
                    // The measure cells have no source cell that could announce them, so they are
                    // announced here. A change in row 7 is sent once for its own columns and once
                    // for row 7 from LIST_COLUMN_COUNT to the last column.
                    if (columnCount() > LIST_COLUMN_COUNT)
                        emit dataChanged(index(from.row(), LIST_COLUMN_COUNT),
                                         index(to.row(), columnCount() - 1), roles);
                });
    }
    endResetModel();
}

void MeasureColumns::reset_from_source()
{
    beginResetModel();
    forget();
    endResetModel();
}

void MeasureColumns::forget()
{
    // Pointers given out by measure_bytes, and byte arrays made over them, are stale from here on.
    computed = false;
    offsets.clear();
    texts.clear();
}

// A sort moves the rows: each persistent index follows its item, in its own column.
void MeasureColumns::source_layout_changing()
{
    // Emitted before the persistent indexes are collected, since a view may create some in answer
    // to this signal and those have to be moved too.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    moving = persistentIndexList();
    moving_rows.clear();
    moving_rows.reserve(static_cast<size_t>(moving.size()));
    // The row's first source cell is what gets tracked, as a measure cell has none of its own. The
    // source moves these persistent indexes during its sort.
    for (const QModelIndex &at : moving) moving_rows.emplace_back(sourceModel()->index(at.row(), 0));
}

void MeasureColumns::source_layout_changed()
{
    QModelIndexList to;
    to.reserve(moving.size());
    for (qsizetype k = 0; k < moving.size(); k++) {
        const QPersistentModelIndex &row = moving_rows[static_cast<size_t>(k)];
        // If the item in row 2 moved to row 9, the proxy's index (2, c) becomes (9, c). An item
        // that is gone leaves an invalid index.
        to.append(row.isValid() ? createIndex(row.row(), moving[k].column()) : QModelIndex());
    }
    // Must come before layoutChanged, after which views use their persistent indexes again.
    changePersistentIndexList(moving, to);
    moving.clear();
    moving_rows.clear();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool MeasureColumns::is_measure(int column) const
{
    return column >= LIST_COLUMN_COUNT && column < columnCount();
}

QModelIndex MeasureColumns::mapToSource(const QModelIndex &proxy) const
{
    if (!proxy.isValid() || !sourceModel()) return QModelIndex();
    return sourceModel()->index(proxy.row(), is_measure(proxy.column()) ? 0 : proxy.column());
}

QModelIndex MeasureColumns::mapFromSource(const QModelIndex &source) const
{
    if (!source.isValid()) return QModelIndex();
    // The result is always one of the list's own columns, so a measure cell mapped to the source
    // and back becomes the first cell of its row.
    return createIndex(source.row(), source.column());
}

QModelIndex MeasureColumns::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return QModelIndex();
    return createIndex(row, column);
}

QModelIndex MeasureColumns::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int MeasureColumns::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->rowCount();
}

// The measures come with the list's whole set of columns, not before.
int MeasureColumns::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !sourceModel()) return 0;
    int list_columns = sourceModel()->columnCount();
    // While the source has any other number of columns, is_measure is false for every column and
    // no measure is computed.
    return list_columns == LIST_COLUMN_COUNT ? ALL_COLUMN_COUNT : list_columns;
}

bool MeasureColumns::hasChildren(const QModelIndex &parent) const
{
    return !parent.isValid() && rowCount() > 0 && columnCount() > 0;
}

Qt::ItemFlags MeasureColumns::flags(const QModelIndex &index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// A measure reads as a figure does: right-aligned like the period columns.
static QVariant figure_alignment()
{
    return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
}

QVariant MeasureColumns::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !sourceModel()) return QVariant();
    if (!is_measure(index.column())) return sourceModel()->data(mapToSource(index), role);
    QVariant company = sourceModel()->index(index.row(), 0).data(LIST_ITEM_PARAM_ROLE);
    if (role == LIST_ITEM_PARAM_ROLE) return company;
    if (role == Qt::TextAlignmentRole) return figure_alignment();
    if (role != Qt::DisplayRole && role != LIST_CELL_BYTES_ROLE) return QVariant();
    const char *bytes = measure_bytes(company.toLongLong(), index.column());
    if (role == Qt::DisplayRole) return unicode_text(bytes);
    // fromRawData does not copy: the array points into texts and may be read only until forget
    // runs.
    return QByteArray::fromRawData(bytes, static_cast<qsizetype>(qstrlen(bytes)));  // its NUL follows in place
}

QVariant MeasureColumns::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!sourceModel()) return QVariant();
    if (orientation != Qt::Horizontal || !is_measure(section)) return sourceModel()->headerData(section, orientation, role);
    if (role == Qt::DisplayRole) return unicode_text(column_title(section));
    if (role == Qt::TextAlignmentRole) return figure_alignment();
    if (role == LIST_CELL_BYTES_ROLE) {
        QByteArrayList cells;
        // The bytes role on a title answers with the whole column, one entry per row in the
        // current row order. The entries point into texts as the single cells do.
        for (int row = 0; row < rowCount(); row++) cells.append(index(row, section).data(LIST_CELL_BYTES_ROLE).toByteArray());
        return QVariant::fromValue(cells);
    }
    return QVariant();
}

const char *MeasureColumns::measure_bytes(qint64 company, int column) const
{
    if (!is_measure(column) || company < 0 || company >= MAX_COMPANIES) return "";
    if (!computed) compute();
    // Companies lie one after another, each with MEASURE_COLUMN_COUNT entries: the second measure
    // of company 3 is at 3 * MEASURE_COLUMN_COUNT + 1.
    size_t at = static_cast<size_t>(company) * MEASURE_COLUMN_COUNT + static_cast<size_t>(column - LIST_COLUMN_COUNT);
    return at < offsets.size() ? &texts[offsets[at]] : "";
}

// Every company's measures from the cells a measure reads, through the model;
// the rest of a row is left empty, which gives the same measures.
void MeasureColumns::compute() const
{
    // Set ahead of the early return, so a source without its full columns is not tried again until
    // forget.
    computed = true;
    offsets.assign(static_cast<size_t>(MAX_COMPANIES) * MEASURE_COLUMN_COUNT, 0);
    // Offset 0 is this lone NUL, so every entry not filled below reads as an empty text.
    texts.assign(1, '\0');
    QAbstractItemModel *source = sourceModel();
    if (!source || source->columnCount() != LIST_COLUMN_COUNT) return;
    std::vector<int> read;
    for (int column = FIRST_PERIOD_COLUMN; column < LIST_COLUMN_COUNT; column++)
        if (measure_reads_field(company_column(column).field)) read.push_back(column);
    // Eight bytes a cell is only an estimate; the insert below grows the vector when it is short.
    texts.reserve(static_cast<size_t>(source->rowCount()) * MEASURE_COLUMN_COUNT * 8);
    QByteArray kept[LIST_COLUMN_COUNT];
    const char *row[LIST_COLUMN_COUNT];
    char measured[MEASURE_COLUMN_COUNT][MEASURE_TEXT_SIZE];
    for (int r = 0; r < source->rowCount(); r++) {
        qint64 company = source->index(r, 0).data(LIST_ITEM_PARAM_ROLE).toLongLong();
        // An lParam outside the table would index beyond offsets, so such a row gets no measures.
        if (company < 0 || company >= MAX_COMPANIES) continue;
        for (int column = 0; column < LIST_COLUMN_COUNT; column++) row[column] = "";
        for (int column : read) {
            // kept owns the bytes that row points to, and must hold them until row_measure_texts
            // has read the row.
            kept[column] = source->index(r, column).data(LIST_CELL_BYTES_ROLE).toByteArray();
            row[column] = kept[column].constData();
        }
        row_measure_texts(row, measured);
        for (int k = 0; k < MEASURE_COLUMN_COUNT; k++) {
            if (!measured[k][0]) continue;
            // Offsets are stored, not pointers, because a growing vector moves its bytes. The size
            // is taken before the insert: with only the leading NUL present, "12.34" starts at 1
            // and the next text at 7.
            offsets[static_cast<size_t>(company) * MEASURE_COLUMN_COUNT + static_cast<size_t>(k)] =
                static_cast<uint32_t>(texts.size());
            texts.insert(texts.end(), measured[k], measured[k] + strlen(measured[k]) + 1);
        }
    }
}
