// The titles of the company list: cut with "…", a stripe per period band,
// the sort arrow, hover texts, and under them the filter row's fields of
// their columns, placed from the sections' own geometry.
#ifndef ZELM_GRID_LIST_HEADER_H
#define ZELM_GRID_LIST_HEADER_H

#include <functional>
#include <vector>

#include <QHeaderView>

class QLineEdit;

class ListHeader : public QHeaderView {
public:
    explicit ListHeader(QWidget *parent);

    // The hover text of a title: its whole text when it is cut, and the
    // name of its period band when it has one; empty for none.
    QString hover_text(int column) const;
    // The title as drawn in its section's width.
    QString shown_title(int column) const;
    // Titles of amounts say (百万円) while the cells show millions of yen.
    void set_millions(bool on);
    // Room under the titles for the filter row (0: none); the fields show in it.
    void set_strip_height(int height);
    // The fields of the filter row by column (null for a column whose field
    // is not here); they become this header's and follow their sections.
    void set_fields(const std::vector<QLineEdit *> &fields);
    // What Tab and Shift+Tab in a field do (true when the focus moved).
    void set_tab_to_field(std::function<bool(bool next)> tab) { tab_to_field = std::move(tab); }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int column) const override;
    QSize sizeHint() const override;
    QSize sectionSizeFromContents(int column) const override;
    bool viewportEvent(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place_fields();
    std::vector<QLineEdit *> fields;
    std::function<bool(bool)> tab_to_field;
    QRect title_rect(const QRect &section) const;
    QString title(int column) const;
    int strip = 0;
    bool millions = false;
};

// The tint of a band's cells and the stronger one of its titles.
QColor band_cell_colour(int band);
QColor band_title_colour(int band);
// The line that closes the fixed columns off from those that scroll.
QColor fixed_edge_colour();

#endif
