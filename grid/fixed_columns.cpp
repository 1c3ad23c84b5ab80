// The fixed columns of the company list: a second view laid over its left edge.
#include <QHeaderView>
#include <QScrollBar>

#include "grid/cell_delegate.h"
#include "grid/fixed_columns.h"
#include "grid/list_columns.h"
#include "grid/list_header.h"

FixedColumns::FixedColumns(QTableView *list) : QTableView(list), list(list)
{
    setObjectName(QStringLiteral("fixed columns"));
    ListHeader *header = new ListHeader(this);
    setHorizontalHeader(header);
    setModel(list->model());
    setSelectionModel(list->selectionModel());
    setItemDelegate(new CellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(list->verticalHeader()->defaultSectionSize());
    // A click in a fixed cell gives the list the focus: the keys go on there.
    setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(list);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->viewport()->stackUnder(this);
    hide();

    QHeaderView *list_header = list->horizontalHeader();
    // A click on a fixed title is a click on the list's own title.
    connect(header, &QHeaderView::sectionClicked, list_header, &QHeaderView::sectionClicked);
    connect(list_header, &QHeaderView::sortIndicatorChanged, header, &QHeaderView::setSortIndicator);
    header->setSortIndicator(list_header->sortIndicatorSection(), list_header->sortIndicatorOrder());
    // Hiding the other columns resizes them to 0 here: only the fixed ones pass their width on.
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (column < fixed_column_count() && width != this->list->columnWidth(column))
            this->list->horizontalHeader()->resizeSection(column, width);
    });
    connect(list_header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (column < fixed_column_count() && columnWidth(column) != width) setColumnWidth(column, width);
    });
    connect(header, &QHeaderView::sectionHandleDoubleClicked, list, &QTableView::resizeColumnToContents);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, list->verticalScrollBar(), &QScrollBar::setValue);
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    // After the list's own scroll to the new current cell, which this connection follows.
    connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now) { keep_clear(now); });
}

int FixedColumns::fixed_width() const
{
    // Summed from the list's widths, not this view's, so it holds even before regroup has run. The
    // model may have fewer columns than the fixed count, hence the second bound.
    int width = 0;
    for (int column = 0; column < fixed_column_count() && column < model()->columnCount(); column++)
        width += list->columnWidth(column);
    return width;
}

void FixedColumns::regroup()
{
    int count = fixed_column_count();
    for (int column = 0; column < model()->columnCount(); column++) {
        setColumnHidden(column, column >= count);
        if (column < count) setColumnWidth(column, list->columnWidth(column));
    }
    // With no column left to scroll, the overlay would only cover the list with the same cells, so
    // it stays hidden.
    setVisible(count > 0 && model()->columnCount() > count);
    place();
}

void FixedColumns::place()
{
    // Coordinates are the list's own, so the frame is stepped over; the height takes in titles and
    // cells but not the horizontal scroll bar.
    int frame = list->frameWidth();
    setGeometry(frame, frame, fixed_width(), list->viewport()->height() + list->horizontalHeader()->height());
}

void FixedColumns::keep_clear(const QModelIndex &index)
{
    if (!index.isValid() || index.column() < fixed_column_count()) return;
    QScrollBar *sideways = list->horizontalScrollBar();
    int hidden = fixed_width() - list->visualRect(index).left();
    if (hidden > 0) sideways->setValue(sideways->value() - hidden);
}

QModelIndex FixedColumns::scroll_stand_in(const QModelIndex &index) const
{
    if (index.column() >= fixed_column_count()) return index;
    // The column just right of the overlay at the present scroll position; -1 when the columns end
    // before that, and then the index itself has to do.
    int clear = list->columnAt(fixed_width());
    return clear >= 0 ? index.siblingAtColumn(clear) : index;
}
