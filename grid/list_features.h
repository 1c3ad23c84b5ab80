// The viewer's own features laid over the company list's table view, in plain
// Qt through the window layer's seam (platform/window/qt_window.h): the filter
// row and its conditions, find, copy, the fixed columns, the period bands,
// the drawing of cells and titles, the picture, the context menus and the F1
// panel, laid out with the list on the main window's widget. Each asks the
// column table (list_columns.h) what a column is, and reads the list through
// its model.
#ifndef ZELM_GRID_LIST_FEATURES_H
#define ZELM_GRID_LIST_FEATURES_H

#include <vector>

#include <QObject>
#include <QString>

#include "platform/window/window_types.h"

class CompanyPanel;
class FilterModel;
class FilterStrip;
class FixedColumns;
class FindBar;
class FoldedTexts;
class HelpPanel;
class ListExport;
class ListSearch;
class MeasureColumns;
class MeasureSorting;
class QHeaderView;
class QTableView;
class ScreenKeeper;
class ShownColumns;
class StatusLine;
class ViewerCommands;

class ListFeatures : public QObject {
public:
    explicit ListFeatures(HWND list);
    ~ListFeatures() override;

    QTableView *view() const { return table; }
    // The view over the fixed columns at the left, the find field, the filter row and its model.
    QTableView *fixed_view() const;
    FindBar *find_bar() const { return finder; }
    FilterStrip *filter_strip() const { return strip; }
    FilterModel *filter_model() const { return filter; }
    // The status line of the screen along the main window's bottom.
    StatusLine *status_line() const { return status; }
    CompanyPanel *picture() const { return panel; }
    HelpPanel *help() const { return help_panel; }
    ViewerCommands *commands() const { return command_list; }
    // The measure columns beside the list's, which columns show, and the sort by a measure.
    MeasureColumns *measure_columns() const { return measures; }
    ShownColumns *shown_columns() const { return shown; }
    MeasureSorting *measure_sorting() const { return sorting; }
    ListExport *list_export() const { return exporter; }
    ScreenKeeper *screen_keeper() const { return keeper; }

    // What the commands do: Ctrl+C (the length of the text put on the
    // clipboard), Enter and F3 in the find field (what the field says, "" when found), Ctrl+F.
    qsizetype copy_selection();
    QString find_next(const QString &query);
    void open_find();
    // Shows the filter row (focus in the current column's field) and applies
    // its conditions; or hides it, and every company shows while the
    // conditions wait for it to come back.
    void toggle_filter_row();
    // Ctrl+Shift+M: amounts in millions of yen, or again in yen as the cells hold them.
    void toggle_millions();
    bool millions_shown() const { return millions; }
    // Every field's text and condition replaced by fields' (one per column,
    // numbered as the column table does; missing ones empty), the filter row shown.
    void set_screen(const std::vector<QString> &fields);
    // Ctrl+Shift+Delete: every condition goes.
    void clear_screen();
    // Ctrl+Enter in column's field: its condition into the same title's field of every period.
    void condition_to_every_period(int column);
    // A click on a condition in the status line: the row shown, column's field in view with the focus
    // (a hidden column shown first).
    void go_to_field(int column);
    // The click on the status line's count of companies lacking a period:
    // each condition on a period's column that an empty cell does not meet gets "|=".
    void keep_lacking_periods();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void make_commands();
    void lay_out_window();
    void regroup_fixed_columns();
    void layout_overlays();
    void filter_changed(int column, const QString &text);
    void filter_done();
    void give_list_focus();
    void go_to_row(int row);
    void close_last();
    void show_field_column(int column);
    void mark_field(int column, int state);
    void screen_changed();
    void show_screen_status();
    void open_menu(QWidget *on, int which, int column, const QPoint &at);
    QString hidden_text(int source_row) const;

    HWND list;
    QTableView *table;
    ViewerCommands *command_list;
    FoldedTexts *folded;
    FilterModel *filter;
    MeasureColumns *measures;
    ShownColumns *shown = nullptr;
    MeasureSorting *sorting = nullptr;
    ListExport *exporter = nullptr;
    ScreenKeeper *keeper = nullptr;
    ListSearch *search;
    FixedColumns *fixed = nullptr;
    FindBar *finder = nullptr;
    FilterStrip *strip = nullptr;
    CompanyPanel *panel = nullptr;
    HelpPanel *help_panel = nullptr;
    bool millions = false;
    StatusLine *status = nullptr;
    int notice_survives_row = -1;  // the row the type-ahead moves back to, keeping its notice
};

// The features of the company list; null before it is made or after it went.
ListFeatures *list_features();

#endif
