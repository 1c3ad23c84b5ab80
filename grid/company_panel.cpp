// The picture of the current company along the bottom of the main window:
// Enter on a row shows it, it follows the current row, Enter or Escape hides it.
#include <QItemSelectionModel>
#include <QLayout>
#include <QKeySequence>
#include <QTableView>

#include "grid/company_panel.h"
#include "grid/list_features.h"
#include "grid/viewer_commands.h"
#include "platform/window/qt_window.h"

CompanyPanel *company_panel()
{
    ListFeatures *features = list_features();
    return features ? features->picture() : nullptr;
}

CompanyPanel::CompanyPanel(QTableView *list, QWidget *parent, ViewerCommands *commands)
    : QObject(list), list(list), panel(new PicturePanel(parent))
{
    panel->hide();
    panel->setFocusPolicy(Qt::ClickFocus);
    // Enter means something else in a field; the picture's holds in the list and the picture.
    commands->add_in({list, panel}, QStringLiteral("一覧で"), this, GROUP_VIEW, IN_ROW_MENU,
                     QStringLiteral("会社の図を表示/隠す"), {QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)},
                     [this]() { set_shown(!shown()); });
    // The selection model is the view's own; a sort keeps the current row on its company.
    connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this]() {
        if (shown()) draw_current();
    });
}

// Drawn from the company's figures in the table, as texts exactly as its row shows them.
void CompanyPanel::draw_current()
{
    QModelIndex current = list->currentIndex();
    if (!current.isValid()) current = list->model()->index(0, 0);
    if (!current.isValid()) return;
    static PictureRecord record;
    int company = static_cast<int>(current.data(LIST_ITEM_PARAM_ROLE).toLongLong());
    if (lay_out_company(company, &record) < 0) return;
    panel->set_picture(&record);
}

void CompanyPanel::set_shown(bool show)
{
    if (show) draw_current();
    // It takes what it needs, never more than half the window.
    QWidget *window = panel->parentWidget();
    if (show && window) panel->setMaximumHeight(window->height() / 2);
    panel->setVisible(show);
    if (window && window->layout()) window->layout()->activate();
}
