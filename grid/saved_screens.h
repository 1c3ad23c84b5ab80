// Screens kept under a name in a plain text file, one a line, the last saved first.
//
// The file is $XDG_CONFIG_HOME/zelm/screens-EDITION.txt (~/.config/zelm/
// screens-independent.txt, screens-consolidated.txt): one per edition, since
// a screen names the edition's columns. UTF-8, one screen a line, its five
// fields parted by tabs, the last two or three may be left off:
//
//   name  TAB  screen line  TAB  sort  TAB  measures  TAB  hidden columns
//   増収2期	最新期 増収率 >0 · 前期 増収率 >0	前期 売上高 降順	指標あり	全期 決算発表日 · 名称
//
// - screen line: as the status line names the conditions (screen_line.h);
// - sort: a column named as the line names it, then 昇順 or 降順; empty: none;
// - measures: 指標あり (shown) or 指標なし; empty: not shown; a screen with
//   a condition on a measure shows them whatever this says;
// - hidden columns: columns named so, parted by " · ", 全期 for a title
//   hidden in every period; empty: none.
// Lines starting with # and blank lines are notes. A line that is wrong in
// any field is no screen: it is skipped, said, and kept in the file as it is.
#ifndef ZELM_GRID_SAVED_SCREENS_H
#define ZELM_GRID_SAVED_SCREENS_H

#include <vector>

#include <QString>
#include <QStringView>

struct SavedScreen {
    QString name;
    // Each column's condition (as typed, or in its plain form), "" for none;
    // up to ALL_COLUMN_COUNT, numbered as the column table does.
    std::vector<QString> conditions;
    int sort_column = -1;  // the column last sorted by, -1 for none
    bool sort_descending = false;
    bool measures_shown = false;
    std::vector<int> hidden_columns;  // in any order; written in column order
};

// The edition's file of kept screens.
QString saved_screens_path();

// The screen as its line in the file, without the line end.
QString saved_screen_text(const SavedScreen &screen);

// Reads one line of the file; false with message when any field is wrong
// (screen is then left as it was).
bool read_saved_screen(QStringView line, SavedScreen *screen, QString *message);

// The screens of the file at path in its order, the last saved first. Each
// line that is no screen is skipped and said in problems ("3行目: …"). A file
// that is not there holds no screen and is no problem; one that cannot be
// read returns false with its reason in problems.
bool load_saved_screens(const QString &path, std::vector<SavedScreen> *screens, std::vector<QString> *problems);

// Puts screen first in the file at path (its folder made if need be),
// replacing the line of the same name; every other line stays as it was,
// those it cannot read too. The file is written beside itself and renamed
// over the old one, so a failure leaves the old file whole. False, with
// error saying why, when the name is empty or the file cannot be written.
bool save_screen(const QString &path, const SavedScreen &screen, QString *error);

#endif
