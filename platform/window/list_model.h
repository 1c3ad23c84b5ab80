// A table model over the list-view control's data; texts become Unicode only here.
#ifndef ZELM_LIST_MODEL_H
#define ZELM_LIST_MODEL_H

#include <memory>
#include <vector>

#include <QAbstractTableModel>

#include "platform/window/filter_row.h"
#include "platform/window/list_bands.h"
#include "platform/window/list_control.h"

// While its view is hidden the model stays still and the control's changes
// pile up; the first show catches up in one reset. So filling thousands of
// rows costs no signal per cell and no repaint.
// The filter row's conditions hide rows, never remove them: the control keeps
// every item in its order, the model's rows are the items that meet them.
class ListModel : public QAbstractTableModel {
public:
    // Beyond Qt's roles: the HDF_ flags of a title, and the band of a cell or title (-1 for none).
    enum Role { HEADER_FORMAT_ROLE = Qt::UserRole + 1, BAND_ROLE };

    ListModel(ListControl *list, QObject *parent);
    ~ListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The view was shown (true) or hidden (false).
    void set_live(bool live);
    // The control is about to go away: the model turns empty.
    void detach();
    ListControl *control() const { return list; }
    const ListBands &bands() const { return column_bands; }
    int fixed_columns() const { return fixed; }
    // Counts every change of a text, so what is derived from the texts knows when to redo it.
    unsigned text_generation() const { return generation; }

    // The control's position of a row of the model (they differ while a filter is on).
    int position_of(int row) const { return filtered ? shown[static_cast<size_t>(row)] : row; }
    // Puts a field's text (UTF-8) into column's condition and shows the rows that meet them all.
    FilterKind set_filter(int column, const QByteArray &field);
    // Empties every field: every row shows again, in the control's order.
    void clear_filter();
    bool filter_on() const { return filtered; }
    int all_rows() const { return shown_rows; }

private:
    static void changed(void *context, const ListChange *change);
    void apply(const ListChange *change);
    void group_columns();
    void apply_filtered(const ListChange *change);
    void refilter();
    void pick_shown();
    void pick_again(const int *new_positions);

    ListControl *list;
    bool live = false;
    bool stale = false;       // the control changed while the model stood still
    bool pair_live = false;   // whether the announcement of a change was passed on
    int shown_rows = 0;
    int shown_columns = 0;
    ListBands column_bands = {0, 0, 0};
    int fixed = 0;
    unsigned generation = 0;
    std::unique_ptr<FilterRow> filter;
    bool filtered = false;     // rows are shown[], not every position
    std::vector<int> shown;    // row -> the control's position
};

#endif
