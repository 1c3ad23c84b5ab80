// The filter row under the company list's titles: one field per column, following the
// columns' widths and sideways scrolling, and how many rows are shown.
#ifndef ZELM_GRID_FILTER_STRIP_H
#define ZELM_GRID_FILTER_STRIP_H

#include <functional>
#include <vector>

#include <QWidget>

class QHeaderView;
class QLabel;
class QLineEdit;

class FilterStrip : public QWidget {
public:
    // changed: a field's text now (as typed); done: Enter or Escape in a field;
    // toggle: Ctrl+Shift+L in a field; entered: Tab or Shift+Tab took the focus to column's field.
    FilterStrip(QWidget *parent, std::function<void(int, const QString &)> changed, std::function<void()> done,
                std::function<void()> toggle, std::function<void(int)> entered);

    // One field per column; the first fixed_count stay put while the others scroll.
    void set_columns(int count, int fixed_count);
    // Places the fields under their titles; the fixed columns take fixed_width at the left.
    void place(const QHeaderView *header, int fixed_width);
    void clear_fields();
    // The field's look: a text that is no condition shows as such.
    void mark(int column, bool invalid);
    void show_count(bool on, int shown, int all);
    int strip_height() const;
    int field_count() const { return static_cast<int>(fields.size()); }
    QLineEdit *field(int column) const;
    QString count_text() const;
    static bool toggle_key(const QKeyEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place_count();
    std::function<void(int, const QString &)> changed;
    std::function<void()> done;
    std::function<void()> toggle;
    std::function<void(int)> entered;
    std::vector<QLineEdit *> fields;
    int fixed = 0;
    QWidget *scrolled;  // clips the fields that scroll at the fixed columns' edge
    QLabel *count;
};

#endif
