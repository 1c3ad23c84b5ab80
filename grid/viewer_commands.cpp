// The viewer's commands, listed once for the context menus and the F1 panel.
#include <QAction>
#include <QMenu>
#include <QWidget>

#include "grid/viewer_commands.h"

// Both ways of adding a command build its QAction here, attach it to the widgets where its keys
// work, and append it to one list. Lookup and the context menus then walk that list in the order
// of adding. The list holds plain pointers, so each owner must outlive any use of it.
static QAction *make_action(QObject *owner, const QString &text, const QList<QKeySequence> &keys,
                            std::function<void()> run)
{
    QAction *action = new QAction(text, owner);
    action->setShortcuts(keys);
    QObject::connect(action, &QAction::triggered, owner, [run]() { run(); });
    return action;
}

QAction *ViewerCommands::add(QObject *owner, CommandGroup group, int menus, const QString &text,
                             const QList<QKeySequence> &keys, std::function<void()> run)
{
    QAction *action = make_action(owner, text, keys, std::move(run));
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    commands.push_back({action, group, menus, QString()});
    return action;
}

QAction *ViewerCommands::add_in(const std::vector<QWidget *> &widgets, const QString &where, QObject *owner,
                                CommandGroup group, int menus, const QString &text, const QList<QKeySequence> &keys,
                                std::function<void()> run)
{
    QAction *action = make_action(owner, text, keys, std::move(run));
    // The keys fire only while one of these widgets itself has the focus; focus in a child does
    // not count.
    action->setShortcutContext(Qt::WidgetShortcut);
    for (QWidget *widget : widgets) widget->addAction(action);
    commands.push_back({action, group, menus, where});
    return action;
}

QAction *ViewerCommands::find(const QString &text) const
{
    // The match is exact, case and any & mnemonic included.
    for (const ViewerCommand &command : commands)
        if (command.action->text() == text) return command.action;
    return nullptr;
}

QMenu *ViewerCommands::menu(int which, int on_column, QWidget *parent)
{
    column = on_column;
    QMenu *menu = new QMenu(parent);
    // The menu deletes itself once closed, so callers must not keep it; its actions belong to
    // their owners and survive.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    int group = -1;
    for (const ViewerCommand &command : commands) {
        if (!(command.menus & which) || !command.action->isVisible()) continue;
        // Only shown commands update group, so groups 0, 0, 2 give one separator, before the
        // third, and a hidden group leaves none.
        if (group >= 0 && command.group != group) menu->addSeparator();
        group = command.group;
        menu->addAction(command.action);
    }
    return menu;
}

QString ViewerCommands::keys_text(const QAction *action)
{
    QStringList keys;
    for (const QKeySequence &key : action->shortcuts()) keys << key.toString(QKeySequence::NativeText);
    // An action without keys gives an empty string.
    return keys.join(QStringLiteral(" / "));
}
