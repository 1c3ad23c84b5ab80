// How a cell of the company list is drawn: figures that do not fit in their
// compact form, dates whole, texts cut with "…", each period band in its
// tint, and the whole text on hover when what is drawn is not it.
#ifndef ZELM_GRID_CELL_DELEGATE_H
#define ZELM_GRID_CELL_DELEGATE_H

#include <QCache>
#include <QFont>
#include <QHash>
#include <QStyledItemDelegate>

#include "grid/cell_text.h"
#include "grid/column_form.h"
#include "grid/figure_widths.h"
#include "grid/list_columns.h"

// What a cell draws: its text for the cell's width and the font to draw it in.
struct DrawnCell {
    QString text;
    QFont font;
};

// What a cell's drawn text depends on, the list's font aside.
struct CellTextKey {
    QString text;
    QSize size;
    int kind;
    int alignment;
    int elide;
    int direction;
    bool millions;
    int form;  // the column's form (column_form.h): 0 as they are, else the unit and decimals
    bool operator==(const CellTextKey &other) const
    {
        return text == other.text && size == other.size && kind == other.kind && alignment == other.alignment &&
               elide == other.elide && direction == other.direction && millions == other.millions &&
               form == other.form;
    }
};

inline size_t qHash(const CellTextKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.size.width(), key.size.height(), key.kind, key.alignment, key.elide,
                      key.direction, key.millions, key.form);
}

class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

    // What a cell of the kind holding text draws in width pixels of widget,
    // whose font is font: a figure whole, else in its compact form (7004億),
    // else cut with "…"; an amount in millions of yen (1,148,811) while the
    // millions are on; a date whole, in the font condensed as far as its
    // column needs; a text as it is (the style cuts it with "…"). The cell
    // itself keeps its text.
    // Given the cell's index, an amount or a count is drawn in its column's
    // one form (column_form.h) where some figure of the column needs it.
    DrawnCell drawn_cell(const QString &text, ColumnKind kind, int width, const QFont &font, const QWidget *widget,
                         const QModelIndex &index = QModelIndex()) const;
    // What the cell at index draws at its column's width in view.
    DrawnCell drawn(const QModelIndex &index, const QAbstractItemView *view) const;
    // The room a text has in a cell of the given width.
    static int text_room(int width, const QWidget *widget);

    // Amounts in millions of yen instead of yen as the cells hold them.
    void set_millions(bool on) { millions = on; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    QFont date_font(ColumnKind kind, int room, const QFont &font) const;
    const FigureWidths &widths_of(const QFont &font) const;
    // The form of index's column at room pixels in font, found once per width from every row of the list.
    ColumnForm form_of(const QModelIndex &index, ColumnKind kind, int room, const QFont &font) const;
    void fit(QStyleOptionViewItem *cell, ColumnKind kind) const;
    const CellText *laid_out(const QStyleOptionViewItem &cell, ColumnKind kind) const;

    bool millions = false;
    // The date fonts found so far, by kind, room and font: a paint draws
    // hundreds of date cells at a few widths.
    mutable QHash<QString, QFont> date_fonts;
    mutable QHash<QString, FigureWidths> figure_widths;  // by font
    // The forms found so far, by column, room and mode, for the rows of
    // forms_of (forms_rows of them) in forms_font: a paint asks for every cell.
    mutable QHash<qint64, ColumnForm> column_forms;
    // What each column's rows hold, by column and mode: a column drawn at
    // another width reads no row again.
    mutable QHash<qint64, ColumnFigures> column_figures_read;
    mutable const QAbstractItemModel *forms_of = nullptr;
    mutable int forms_rows = -1;
    mutable QFont forms_font;
    // The texts laid out so far, in the list's font: a move or a scroll draws
    // most cells again, and many figures recur from company to company.
    mutable QCache<CellTextKey, CellText> texts{CELL_TEXTS_KEPT};
    mutable QFont texts_font;
    static const int CELL_TEXTS_KEPT = 8192;
};

#endif
