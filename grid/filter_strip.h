// The filter row under the company list's titles: one field per column,
// following the columns' widths and sideways scrolling.
#ifndef ZELM_GRID_FILTER_STRIP_H
#define ZELM_GRID_FILTER_STRIP_H

#include <functional>
#include <vector>

#include <QWidget>

class QHeaderView;
class QKeyEvent;
class QLineEdit;

// What the fields' keys ask of their owner.
struct FilterStripKeys {
    std::function<void(int, const QString &)> changed;  // column's text now, as typed
    std::function<void()> done;                          // Enter or Escape
    std::function<void()> toggle;                        // Ctrl+Shift+L
    std::function<void(int)> entered;                    // Tab or Shift+Tab took the focus to column's field
    std::function<void(int)> every_period;               // Ctrl+Enter in column's field
    std::function<void()> clear_all;                     // Ctrl+Shift+Delete
};

class FilterStrip : public QWidget {
public:
    FilterStrip(QWidget *parent, FilterStripKeys keys);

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
    static bool toggle_key(const QKeyEvent *event);
    static bool clear_all_key(const QKeyEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int column_of(const QObject *field) const;
    FilterStripKeys keys;
    std::vector<QLineEdit *> fields;
    int fixed = 0;
    QWidget *scrolled;  // clips the fields that scroll at the fixed columns' edge
};

#endif
