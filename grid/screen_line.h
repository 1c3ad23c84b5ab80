// The screen as one line of text, the status line's own, and such a line read back whole or not at all.
//
// A line is the status line's conditions without its count:
//   最新期 増収率 >0 · 前期 増収率 >0 · 最新期 営業利益率 >10
// each part a column named with its period (全期: the same condition in every
// period; code and 名称 have none), then the condition as its field takes it.
// Read back, the parts may be parted by "·", "・" or "･" with or without
// blanks, full-width forms and letter case of titles read alike, and blanks
// between period, title and condition are optional (最新期売上高>0).
#ifndef ZELM_GRID_SCREEN_LINE_H
#define ZELM_GRID_SCREEN_LINE_H

#include <vector>

#include <QString>
#include <QStringView>

// A screen read from a line.
struct ScreenLine {
    // Each column's condition in its plain form (screen_condition's), ""
    // for none; ALL_COLUMN_COUNT of them, numbered as the column table does.
    std::vector<QString> conditions;
    bool names_measure = false;  // a condition is on a measure: the measures must show
};

// The line of a screen: fields holds each column's field as typed
// (column_count of them, at most ALL_COLUMN_COUNT, measure columns numbered
// as the column table does). A field that holds no condition, or one its
// column refuses, is left out, as the screen leaves it out. "" for none.
QString screen_line_text(const QString *fields, int column_count);

// Reads line into screen. Every part must name a column of this edition and
// hold a condition that column's field takes (screen_condition decides);
// otherwise nothing is read, screen is left as it was and message says which
// part is wrong and why. A blank line is a screen of no condition.
bool read_screen_line(QStringView line, ScreenLine *screen, QString *message);

// Whether a text pasted into a field is meant as a whole screen's line rather
// than the field's own condition: it starts with a column named as a part
// names it, and something follows.
bool looks_like_screen_line(QStringView text);

// A column named as a line names it: 最新期 売上高, 前期 増収率, code, 名称.
QString column_reference(int column);

// Reads text, which must be one column named so or, with 全期, a title in
// every period, into columns (in column order); false with message otherwise.
bool read_column_reference(QStringView text, std::vector<int> *columns, QString *message);

#endif
