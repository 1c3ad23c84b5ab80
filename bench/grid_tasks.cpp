// What the list's keys do, for the benchmarks.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

#include "bench/grid_setup.h"
#include "bench/grid_tasks.h"

#include "grid/company_panel.h"
#include "grid/fixed_columns.h"
#include "grid/main_window.h"
#include "platform/window/list_view_api.h"
#include "grid/filter_strip.h"
#include "grid/find_bar.h"
#include "grid/list_columns.h"
#include "grid/list_export.h"
#include "grid/list_features.h"
#include "grid/measure_columns.h"
#include "grid/shown_columns.h"
#include "platform/window/qt_window.h"

// Performs the list's key actions by calling the Qt objects behind them. Some functions find the
// table view from the HWND they are given, while others go through list_features() or
// company_panel() and take no account of the handle. A missing view, feature set or panel makes
// the call do nothing or return a neutral value such as 0, -1 or false. Drawing is separate from
// acting, so a caller that wants its cost measured asks for it afterwards.
void list_select_all(HWND list)
{
    if (QTableView *view = list_table_view(list)) view->selectAll();
}

long list_copy(HWND)
{
    ListFeatures *features = list_features();
    return features ? static_cast<long>(features->copy_selection()) : 0;
}

int list_find(HWND list, const char *utf8_text)
{
    ListFeatures *features = list_features();
    if (!features) return -1;
    features->open_find();
    features->find_bar()->field()->setText(QString::fromUtf8(utf8_text));
    // QLineEdit signals no change when it is given the text it already holds, so the explicit
    // find_again is what makes a repeated call search. The current row is read only after a match.
    return features->find_bar()->find_again() ? list_table_view(list)->currentIndex().row() : -1;
}

void list_fit_columns(HWND list)
{
    if (QTableView *view = list_table_view(list)) view->resizeColumnsToContents();
}

int list_filter(HWND list, int column, const char *utf8_text)
{
    ListFeatures *features = list_features();
    if (!features) return 0;
    // The call is a toggle, so it is made only while the strip is hidden; otherwise a second
    // keystroke would close the filter row.
    if (!features->filter_strip()->isVisible()) features->toggle_filter_row();
    if (QLineEdit *field = features->filter_strip()->field(column)) field->setText(QString::fromUtf8(utf8_text));
    return list_table_view(list)->model()->rowCount();
}

void list_show_measures(HWND, bool shown, bool forget)
{
    ListFeatures *features = list_features();
    if (!features) return;
    // Forgetting comes before showing, so that the measures shown next are computed anew.
    if (forget) features->measure_columns()->forget();
    features->shown_columns()->set_measures_shown(shown);
}

bool list_export(HWND, const char *path)
{
    ListFeatures *features = list_features();
    QString error;
    // The error text stays here; the caller learns only that the export failed.
    return features && features->list_export()->export_to(QString::fromUtf8(path), &error);
}

int list_measure_column(int band, int measure)
{
    return measure_column(band, measure);
}

void list_enter(HWND)
{
    // Each call flips the panel, so a second call puts it back as it was.
    if (CompanyPanel *panel = company_panel()) panel->set_shown(!panel->shown());
}

bool list_go_to_row(HWND list, int row)
{
    QTableView *view = list_table_view(list);
    // Rows are counted in the view's model as it stands: with 3 rows, 0 to 2 are accepted, and 3
    // returns false with the current row unchanged.
    if (!view || row < 0 || row >= view->model()->rowCount()) return false;
    view->setCurrentIndex(view->model()->index(row, 0));
    return true;
}

long list_selected_rows(HWND list)
{
    QTableView *view = list_table_view(list);
    // Qt's selectedRows leaves out a row with only some of its cells selected.
    return view ? static_cast<long>(view->selectionModel()->selectedRows().size()) : 0;
}

void list_scroll_sideways(HWND list, int x)
{
    if (QTableView *view = list_table_view(list)) view->horizontalScrollBar()->setValue(x);
}

void list_use_scroll_stand_in(HWND list, bool use)
{
    ListFeatures *features = list_features();
    if (!features) return;
    FixedColumns *fixed = static_cast<FixedColumns *>(features->fixed_view());
    // The lambda holds a bare pointer, so the fixed view must outlive the hook or the hook be
    // taken off first with nullptr.
    if (use)
        list_set_scroll_stand_in(list, [fixed](const QModelIndex &index) { return fixed->scroll_stand_in(index); });
    else
        list_set_scroll_stand_in(list, nullptr);
}

void list_go_to_cell(HWND list, int row, int column)
{
    QTableView *view = list_table_view(list);
    if (view && row < view->model()->rowCount()) view->setCurrentIndex(view->model()->index(row, column));
}

static void draw_now(QWidget *widget)
{
    if (!widget) return;
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    // Renders the widget and its children before returning, without waiting for a paint event, so
    // the drawing cost falls inside the caller's timing. The image is then dropped.
    widget->render(&image);
}

void window_draw_now(HWND window)
{
    draw_now(window_widget(window));
}

void window_paint_pending(HWND)
{
    // Handles every event pending in the thread, not just this window's paints, so other queued
    // work is timed too.
    QCoreApplication::processEvents();
}

void picture_draw_now()
{
    if (CompanyPanel *panel = company_panel()) draw_now(panel->picture());
}
