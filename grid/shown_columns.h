// Which of the list's columns show, and in which order: the measures
// (Ctrl+Shift+I) inside each period's band, and the columns a user hid from
// the titles' menu or by dragging a title's edge to no width.
#ifndef ZELM_GRID_SHOWN_COLUMNS_H
#define ZELM_GRID_SHOWN_COLUMNS_H

#include <functional>
#include <vector>

#include <QObject>
#include <QString>

class QHeaderView;
class QTableView;
class ViewerCommands;

// The view's columns are numbered as the column table numbers them (the
// list's, then the measures); the titles stand them in the order of
// laid_out_column, so a band's measures follow its own figures. A column
// that does not show is a hidden section; the code and 名称, which name a
// row, always show.
class ShownColumns : public QObject {
public:
    // Over list's titles; the commands go into commands.
    ShownColumns(QTableView *list, ViewerCommands *commands);

    bool measures_shown() const { return measures; }
    void set_measures_shown(bool shown);
    // A column the user hid (a measure too, whether the measures show or not).
    bool user_hidden(int column) const;
    void hide_column(int column);
    // Shows column again (a measure: the measures with it).
    void show_column(int column);
    void show_every_column();
    // Hides every column but code, 名称 and those given.
    void show_only(const std::vector<int> &columns);
    // The columns the user hid, in column order; set_hidden_columns replaces them.
    std::vector<int> hidden_columns() const;
    void set_hidden_columns(const std::vector<int> &columns);

    // Whether column shows now.
    bool shown(int column) const;
    // The columns that show, in the order they stand.
    std::vector<int> shown_in_order() const;

    // The columns that hold a condition, for "show only those".
    std::function<std::vector<int>()> condition_columns;
    // Told after the columns shown changed; told why a column was not hidden.
    std::function<void()> changed;
    std::function<void(const QString &)> tell;

private:
    void lay_out();
    void apply();
    void resized(int column, int old_width, int width);
    QHeaderView *header() const;

    QTableView *list;
    bool measures = false;
    std::vector<bool> hidden;     // per column: hidden by the user
    std::vector<int> last_width;  // per column: its width before it was hidden
    bool applying = false;        // our own hiding resizes sections to 0
};

#endif
