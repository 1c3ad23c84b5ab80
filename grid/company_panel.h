// The picture of the current company along the bottom of the main window:
// Enter on a row shows it, it follows the current row, Enter or Escape hides it.
#ifndef ZELM_GRID_COMPANY_PANEL_H
#define ZELM_GRID_COMPANY_PANEL_H

#include <QObject>

#include "grid/picture_panel.h"

class QTableView;
class ViewerCommands;

class CompanyPanel : public QObject {
public:
    // The picture of list's current row, a hidden widget of parent until shown.
    CompanyPanel(QTableView *list, QWidget *parent, ViewerCommands *commands);

    PicturePanel *picture() const { return panel; }
    bool shown() const { return panel->isVisible(); }
    void set_shown(bool show);

private:
    void draw_current();
    QTableView *list;
    PicturePanel *panel;
};

// The picture of the main window's list, or null before the list has features.
CompanyPanel *company_panel();

#endif
