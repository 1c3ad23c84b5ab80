// The F1 panel: every command with its keys, taken from the commands
// themselves, the mouse and typing that need no command, and what a filter
// field understands. Escape (or F1 again) closes it.
#ifndef ZELM_GRID_HELP_PANEL_H
#define ZELM_GRID_HELP_PANEL_H

#include <QTextBrowser>

class ViewerCommands;

class HelpPanel : public QTextBrowser {
public:
    HelpPanel(ViewerCommands *commands, QWidget *parent);

    // Shows the panel with the focus in it, or hides it and gives the focus back to back_to.
    void toggle(QWidget *back_to);
    // The panel's text as HTML, made afresh from the commands.
    QString help_html() const;

private:
    ViewerCommands *commands;
    QWidget *focus_back = nullptr;
};

#endif
