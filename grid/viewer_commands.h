// The viewer's commands: every one a QAction with its keys, made and owned by
// the class that performs it, listed here once so that the context menus and
// the F1 panel are built from the same actions and cannot drift from the keys.
#ifndef ZELM_GRID_VIEWER_COMMANDS_H
#define ZELM_GRID_VIEWER_COMMANDS_H

#include <functional>
#include <vector>

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QObject;
class QWidget;

// The headings of the F1 panel, in its order.
enum CommandGroup { GROUP_LIST, GROUP_SCREEN, GROUP_FIND, GROUP_VIEW, GROUP_HELP, COMMAND_GROUP_COUNT };

// The context menus a command appears in.
enum CommandMenus { IN_NO_MENU = 0, IN_ROW_MENU = 1, IN_TITLE_MENU = 2 };

struct ViewerCommand {
    QAction *action;
    CommandGroup group;
    int menus;      // CommandMenus
    QString where;  // for the F1 panel: where its keys work, "" for anywhere in the window
};

class ViewerCommands {
public:
    // Commands of window: their keys hold wherever the focus is inside it.
    explicit ViewerCommands(QWidget *window) : window(window) {}

    // A command performed by run and owned by owner (the action's parent).
    // A window-wide command's keys hold anywhere in the window; one whose key
    // means something else elsewhere (Enter) holds only in the widgets given,
    // which where names for the F1 panel.
    QAction *add(QObject *owner, CommandGroup group, int menus, const QString &text, const QList<QKeySequence> &keys,
                 std::function<void()> run);
    QAction *add_in(const std::vector<QWidget *> &widgets, const QString &where, QObject *owner, CommandGroup group,
                    int menus, const QString &text, const QList<QKeySequence> &keys, std::function<void()> run);

    const std::vector<ViewerCommand> &all() const { return commands; }
    // The first command whose text is text; null for none.
    QAction *find(const QString &text) const;

    // A context menu of the commands shown in it (CommandMenus), opened on
    // column (-1: none), which the commands read as menu_column() while they run.
    QMenu *menu(int which, int column, QWidget *parent);
    int menu_column() const { return column; }

    // A command's keys as a person reads them: "Ctrl+Shift+L", several joined by " / ".
    static QString keys_text(const QAction *action);

private:
    QWidget *window;
    std::vector<ViewerCommand> commands;
    int column = -1;
};

#endif
