// How a cell of the company list is drawn: figures that do not fit as a mark,
// texts cut with "…", each period band in its tint, and the whole text on hover when it is cut.
#ifndef ZELM_GRID_CELL_DELEGATE_H
#define ZELM_GRID_CELL_DELEGATE_H

#include <QStyledItemDelegate>

class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

    // The text as drawn in a cell of the given width: a figure too wide for
    // it becomes a row of '#', which no one reads as a number.
    static QString shown_text(const QString &text, bool figure, int width, const QFontMetrics &metrics,
                              const QWidget *widget);
    // The room a text has in a cell of the given width.
    static int text_room(int width, const QWidget *widget);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
};

#endif
