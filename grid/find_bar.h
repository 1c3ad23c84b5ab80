// The find field over the company list: a line to type a code or a part of a name, and its answer.
#ifndef ZELM_GRID_FIND_BAR_H
#define ZELM_GRID_FIND_BAR_H

#include <functional>

#include <QFrame>

class QLabel;
class QLineEdit;
class ViewerCommands;

class FindBar : public QFrame {
public:
    // find is called with the text on Enter and F3; it answers what to say, "" when it found a row.
    // Its commands (Ctrl+F, F3, Enter and Escape in the field) go into commands.
    FindBar(QWidget *parent, std::function<QString(const QString &)> find, ViewerCommands *commands);

    void open();           // shows the bar with its text selected, focus in the field
    void close_bar();      // hides it; the list takes the focus
    bool find_again();     // F3: the same text once more
    void show_answer(const QString &said);
    QLineEdit *field() const { return line; }
    QString answer() const;

private:
    void refit();
    void find_in_field();

    std::function<QString(const QString &)> find;
    QLineEdit *line;
    QLabel *status;
};

#endif
