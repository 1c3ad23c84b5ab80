// The filter row under the company list's titles: one field per column,
// following the columns' widths and sideways scrolling.
#ifndef ZELM_GRID_FILTER_STRIP_H
#define ZELM_GRID_FILTER_STRIP_H

#include <functional>
#include <vector>

#include <QWidget>

class QAction;
class QHeaderView;
class QLineEdit;
class ViewerCommands;

// What the fields ask of their owner.
struct FilterStripKeys {
    std::function<void(int, const QString &)> changed;  // column's text now, as typed
    std::function<void()> done;                          // Enter or Escape
    std::function<void(int)> entered;                    // Tab or Shift+Tab took the focus to column's field
    std::function<void(int)> every_period;               // Ctrl+Enter in column's field
};

class FilterStrip : public QWidget {
public:
    // The fields' own commands (Enter, Ctrl+Enter) go into commands.
    FilterStrip(QWidget *parent, FilterStripKeys keys, ViewerCommands *commands);

    // One field per column; the first fixed_count stay put while the others scroll.
    void set_columns(int count, int fixed_count);
    // Places the fields under their titles; the fixed columns take fixed_width at the left.
    void place(const QHeaderView *header, int fixed_width);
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

protected:
    // Tab and Shift+Tab go from field to field, as in a spreadsheet's filter
    // row, past fields of no width, and round from the last to the first.
    bool focusNextPrevChild(bool next) override;

private:
    int column_of(const QObject *field) const;
    FilterStripKeys keys;
    std::vector<QAction *> field_actions;  // added to every field
    std::vector<QLineEdit *> fields;
    int fixed = 0;
    QWidget *scrolled;  // clips the fields that scroll at the fixed columns' edge
};

#endif
