// The filter row under the company list's titles: one field per column. The
// fields live in the titles (ListHeader), which place each under its title
// from their own section geometry, so they follow widths and scrolling.
#ifndef ZELM_GRID_FILTER_STRIP_H
#define ZELM_GRID_FILTER_STRIP_H

#include <functional>
#include <vector>

#include <QObject>

class ListHeader;
class QAction;
class QLineEdit;
class QString;
class ViewerCommands;

// What the fields ask of their owner.
struct FilterStripKeys {
    std::function<void(int, const QString &)> changed;  // column's text now, as typed
    std::function<void()> done;                          // Enter or Escape
    std::function<void(int)> entered;                    // Tab or Shift+Tab took the focus to column's field
    std::function<void(int)> every_period;               // Ctrl+Enter in column's field
};

class FilterStrip : public QObject {
public:
    // The fields' own commands (Enter, Ctrl+Enter) go into commands. The
    // fixed columns' titles hold the first fields, the list's titles the rest.
    FilterStrip(ListHeader *titles, ListHeader *fixed_titles, FilterStripKeys keys, ViewerCommands *commands);

    // One field per column; the first fixed_count in the fixed columns' titles.
    void set_columns(int count, int fixed_count);
    // The row shown under the titles, or not.
    void show();
    void hide();
    bool isVisible() const { return shown; }
    void clear_fields();
    // Puts text into column's field without telling of it.
    void set_text(int column, const QString &text);
    // The field's look: a text that is no condition shows red, hover says why.
    void mark(int column, const QString &fault);
    int strip_height() const;
    int field_count() const { return static_cast<int>(fields.size()); }
    QLineEdit *field(int column) const;
    // The column of the field that has the focus, -1 for none.
    int focused_column() const;
    // Tab and Shift+Tab from a field: the next or previous field a user can
    // see (a column of no width has none), round from the last to the first.
    bool focus_next_field(bool next);

private:
    int column_of(const QObject *field) const;
    void hand_to_titles();
    ListHeader *titles;
    ListHeader *fixed_titles;
    FilterStripKeys keys;
    std::vector<QLineEdit *> fields;
    std::vector<QAction *> field_actions;  // added to every field
    int fixed = 0;
    bool shown = false;
};

#endif
