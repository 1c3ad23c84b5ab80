// A table model over the list-view control's data; texts become Unicode only here.
#ifndef ZELM_LIST_MODEL_H
#define ZELM_LIST_MODEL_H

#include <QAbstractTableModel>
#include <QByteArrayList>

#include "platform/window/list_control.h"

// While its view is hidden the model stays still and the control's changes
// pile up; the first show catches up in one reset. So filling thousands of
// rows costs no signal per cell and no repaint. Row r is the control's item
// at position r.
class ListModel : public QAbstractTableModel {
public:
    // Beyond Qt's roles: the HDF_ flags of a title.
    enum Role { HEADER_FORMAT_ROLE = Qt::UserRole + 1 };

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

private:
    QByteArrayList column_bytes(int column) const;
    static void changed(void *context, const ListChange *change);
    void apply(const ListChange *change);

    ListControl *list;
    bool live = false;
    bool stale = false;       // the control changed while the model stood still
    bool pair_live = false;   // whether the announcement of a change was passed on
    int shown_rows = 0;
    int shown_columns = 0;
};

#endif
