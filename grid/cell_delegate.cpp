// How a cell of the company list is drawn: figures that do not fit in their
// compact form, dates whole, texts cut with "…", each period band in its
// tint, and the whole text on hover when what is drawn is not it.
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "grid/cell_delegate.h"
#include "grid/compact_figure.h"
#include "grid/list_header.h"
#include "platform/window/qt_window.h"

// A date condensed further than this (percent of the font's width) is hard to
// read; below it the date is cut instead.
const int MOST_CONDENSED = 75;

int CellDelegate::text_room(int width, const QWidget *widget)
{
    // The item view style keeps this much free on each side of a cell's text.
    const QStyle *style = widget ? widget->style() : QApplication::style();
    int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return width - 2 * margin;
}

// The widest date of the kind in the font's widest digits: 8888/88/88.
static QString widest_date(ColumnKind kind, const QFontMetrics &metrics)
{
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; digit++)
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest)) widest = QChar(digit);
    QString date = QString(4, widest) + u'/' + QString(2, widest);
    return kind == COLUMN_DATE ? date + u'/' + QString(2, widest) : date;
}

// The font every date of the column is drawn in: the list's where the widest
// date fits, else the list's condensed just enough (Qt narrows any outline
// font, so no narrow font needs to be installed). One font for the column
// keeps its dates in line.
QFont CellDelegate::date_font(ColumnKind kind, int room, const QFont &font) const
{
    QString key = font.key() + u'|' + QString::number(kind) + u'|' + QString::number(room);
    auto found = date_fonts.constFind(key);
    if (found != date_fonts.constEnd()) return *found;
    QFontMetrics metrics(font);
    QString sample = widest_date(kind, metrics);
    int advance = metrics.horizontalAdvance(sample);
    QFont chosen = font;
    if (advance > room && advance > 0) {
        int stretch = 100 * room / advance;
        for (; stretch >= MOST_CONDENSED; stretch--) {
            chosen.setStretch(stretch);
            if (QFontMetrics(chosen).horizontalAdvance(sample) <= room) break;
        }
        if (stretch < MOST_CONDENSED) chosen.setStretch(MOST_CONDENSED);
    }
    date_fonts.insert(key, chosen);
    return chosen;
}

const FigureWidths &CellDelegate::widths_of(const QFont &font) const
{
    QString key = font.key();
    auto found = figure_widths.constFind(key);
    if (found == figure_widths.constEnd()) found = figure_widths.insert(key, FigureWidths(font));
    return *found;
}

// Amounts and counts: the figures whose whole text may not fit (ratios and per-share figures are short).
static bool in_column_form(ColumnKind kind)
{
    return kind == COLUMN_AMOUNT || kind == COLUMN_COUNT;
}

static int form_code(const ColumnForm &form)
{
    return form.in_unit ? 1 + form.unit * 3 + form.decimals : 0;
}

ColumnForm CellDelegate::form_of(const QModelIndex &index, ColumnKind kind, int room, const QFont &font) const
{
    if (!index.isValid() || !in_column_form(kind)) return ColumnForm();
    // Every row of the list, not only those a screen shows: the form stays as the screen changes.
    const QAbstractProxyModel *proxy = qobject_cast<const QAbstractProxyModel *>(index.model());
    const QAbstractItemModel *all = proxy && proxy->sourceModel() ? proxy->sourceModel() : index.model();
    if (all != forms_of || all->rowCount() != forms_rows || font != forms_font) {
        column_forms.clear();
        column_figures_read.clear();
        forms_of = all;
        forms_rows = all->rowCount();
        forms_font = font;
    }
    bool in_millions = millions && kind == COLUMN_AMOUNT;
    qint64 key = (static_cast<qint64>(index.column()) << 32) | (static_cast<qint64>(room & 0x7FFFFFFF) << 1) | in_millions;
    auto found = column_forms.constFind(key);
    if (found != column_forms.constEnd()) return *found;
    int column = index.column();
    qint64 figures_key = (static_cast<qint64>(column) << 1) | in_millions;
    auto figures = column_figures_read.constFind(figures_key);
    if (figures == column_figures_read.constEnd()) {
        ColumnCells cells = all->headerData(column, Qt::Horizontal, LIST_CELL_BYTES_ROLE).value<QByteArrayList>();
        figures = column_figures_read.insert(figures_key, column_figures(cells, widths_of(font), in_millions));
    }
    ColumnForm form = column_form(*figures, room, widths_of(font));
    column_forms.insert(key, form);
    return form;
}

DrawnCell CellDelegate::drawn_cell(const QString &text, ColumnKind kind, int width, const QFont &font,
                                   const QWidget *widget, const QModelIndex &index) const
{
    if (shown_as_text(kind) || text.isEmpty()) return DrawnCell{text, font};
    int room = text_room(width, widget);
    if (kind == COLUMN_YEAR_MONTH || kind == COLUMN_DATE) {
        QFont narrow = date_font(kind, room, font);
        return DrawnCell{fit_amount(text, room, widths_of(narrow)), narrow};  // no amount: whole or cut
    }
    const FigureWidths &widths = widths_of(font);
    ColumnForm form = form_of(index, kind, room, font);
    if (form.in_unit) {
        QString in_unit = figure_in_form(text, form);
        if (!in_unit.isEmpty() && widths.advance(in_unit) <= room) return DrawnCell{in_unit, font};
    }
    if (millions && kind == COLUMN_AMOUNT) return DrawnCell{fit_millions(text, room, widths), font};
    return DrawnCell{fit_amount(text, room, widths), font};
}

DrawnCell CellDelegate::drawn(const QModelIndex &index, const QAbstractItemView *view) const
{
    return drawn_cell(index.data().toString(), company_column(index.column()).kind,
                      view->visualRect(index).width(), view->font(), view, index);
}

// A figure or a date as drawn_cell fits it, in place of the cell's own text.
void CellDelegate::fit(QStyleOptionViewItem *cell, ColumnKind kind) const
{
    if (shown_as_text(kind)) return;
    DrawnCell drawn = drawn_cell(cell->text, kind, cell->rect.width(), cell->font, cell->widget, cell->index);
    // Fitted here already: the style's own measure, a fraction of a pixel
    // apart, must not cut it again.
    cell->textElideMode = Qt::ElideNone;
    cell->text = drawn.text;
    cell->font = drawn.font;
    cell->fontMetrics = QFontMetrics(drawn.font);
}

const CellText *CellDelegate::laid_out(const QStyleOptionViewItem &cell, ColumnKind kind) const
{
    if (cell.font != texts_font) {
        texts.clear();
        texts_font = cell.font;
    }
    int form = form_code(form_of(cell.index, kind, text_room(cell.rect.width(), cell.widget), cell.font));
    CellTextKey key{cell.text, cell.rect.size(), kind, static_cast<int>(cell.displayAlignment),
                    cell.textElideMode, cell.direction, millions, form};
    if (const CellText *found = texts.object(key)) return found;
    QStyleOptionViewItem shown = cell;
    fit(&shown, kind);
    CellText *text = lay_out_cell_text(shown);
    texts.insert(key, text);
    return text;
}

void CellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    CompanyColumn column = company_column(index.column());
    if (column.band != NO_BAND && !(cell.state & QStyle::State_Selected)) cell.backgroundBrush = band_cell_colour(column.band);
    if (plain_cell(cell)) {
        draw_plain_cell(painter, cell, *laid_out(cell, column.kind));
    } else {
        fit(&cell, column.kind);
        const QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    }

    // A band's first column starts with a line, so the runs stand apart even when selected.
    if (column.band != NO_BAND && index.column() == band_first_column(column.band)) {
        painter->setPen(band_title_colour(column.band));
        painter->drawLine(option.rect.topLeft(), option.rect.bottomLeft());
    }
    if (index.column() == fixed_column_count() - 1) {
        painter->setPen(fixed_edge_colour());
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    }
}

bool CellDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                             const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QString text = index.data().toString();
    DrawnCell shown = drawn_cell(text, company_column(index.column()).kind, option.rect.width(), option.font, view, index);
    bool cut = shown.text != text ||
               QFontMetrics(shown.font).horizontalAdvance(text) > text_room(option.rect.width(), view);
    if (cut)
        QToolTip::showText(event->globalPos(), text, view);
    else
        QToolTip::hideText();
    return true;
}
