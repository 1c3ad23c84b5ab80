// The measure columns beside the list's: a proxy over the list's model that
// adds every period's measures (measures.h) after the list's own columns.
#ifndef ZELM_GRID_MEASURE_COLUMNS_H
#define ZELM_GRID_MEASURE_COLUMNS_H

#include <cstdint>
#include <vector>

#include <QAbstractProxyModel>
#include <QPersistentModelIndex>

// Its rows are the list's rows; its columns the list's (the same numbers),
// then from LIST_COLUMN_COUNT the measure columns numbered as the column
// table numbers them. A measure cell answers the display, bytes and lParam
// roles as a list cell does, so the filter, find, copy and export read it
// as any cell; it stands for its row's item (mapToSource gives the row's
// first cell), so the control's position of any cell is its row's. The texts
// are made for every company at once when a measure cell is first asked for,
// and kept per company (lParam) until the list's texts change: a sort only
// moves them, a keystroke computes nothing.
class MeasureColumns : public QAbstractProxyModel {
public:
    explicit MeasureColumns(QObject *parent);

    void setSourceModel(QAbstractItemModel *source) override;
    QModelIndex mapToSource(const QModelIndex &proxy) const override;
    QModelIndex mapFromSource(const QModelIndex &source) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The Shift_JIS text of measure column column (list_columns.h) for the
    // company of lParam company; "" for none. Valid until the list's texts change.
    const char *measure_bytes(qint64 company, int column) const;
    // Whether column is one of the measure columns this model adds.
    bool is_measure(int column) const;
    // The texts go, to be made again when next asked (the list's texts changed).
    void forget();

private:
    void compute() const;
    void reset_from_source();
    void source_layout_changing();
    void source_layout_changed();

    // Per company (lParam), MEASURE_COLUMN_COUNT offsets into texts; texts[0] is "".
    mutable std::vector<uint32_t> offsets;
    mutable std::vector<char> texts;
    mutable bool computed = false;
    QModelIndexList moving;
    std::vector<QPersistentModelIndex> moving_rows;
};

#endif
