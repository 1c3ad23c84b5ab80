// Screens kept and passed on: Ctrl+Shift+C copies the screen as its line, a
// line pasted into any filter field applies the whole screen, Ctrl+S saves
// the screen under a name typed, Ctrl+O lists the saved ones to apply one.
// A line or a saved screen that this edition cannot take is refused whole,
// with a message in the status line; nothing of it is applied.
#ifndef ZELM_GRID_SCREEN_KEEPER_H
#define ZELM_GRID_SCREEN_KEEPER_H

#include <vector>

#include <QObject>
#include <QString>

#include "grid/saved_screens.h"

class ListFeatures;
class ViewerCommands;

class ScreenKeeper : public QObject {
public:
    ScreenKeeper(ListFeatures *features, ViewerCommands *commands);

    // A field's text changed as typed or pasted. True when it was a whole
    // screen's line put in at once (a paste, an input method's commit) and
    // so was applied, or refused with the field as it was before.
    bool field_changed(int column, const QString &text);
    // The fields as they are now, for the next change to be compared with.
    void remember_fields();

    // The screen as its line ("" for none) and as a screen to save.
    QString screen_line() const;
    SavedScreen current(const QString &name) const;
    // Applies line or screen whole; false with message, nothing changed, when it cannot.
    bool apply_line(const QString &line, QString *message);
    bool apply_saved(const SavedScreen &screen);

    // The commands: copy the line, save under a name asked for, list the saved ones.
    void copy_line();
    void save_asked();
    void open_saved();
    // Where the screens are kept: saved_screens_path() unless a test says otherwise.
    QString path;

private:
    void tell(const QString &text);
    ListFeatures *features;
    std::vector<QString> fields;  // each field's text after the last change
};

#endif
