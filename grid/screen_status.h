// What the status line says of the screen: each condition with its period and
// title, the same condition in every period once as 全期, and how many
// companies are shown of all; while paused, that it is.
#ifndef ZELM_GRID_SCREEN_STATUS_H
#define ZELM_GRID_SCREEN_STATUS_H

#include <vector>

#include <QString>

// One piece of the line; a click on it goes to column's field (-1: none).
struct StatusPart {
    QString text;
    int column;
};

// The parts that name the conditions: conditions holds each column's condition
// as screen_condition_text gives it ("" for none), column_count of them
// (measure columns too, numbered as the column table numbers them); a title
// whose every period holds the same condition is one part, 全期.
std::vector<StatusPart> screen_condition_parts(const QString *conditions, int column_count);

// A part's column when it goes to no field: plain text, or the part that
// keeps the companies lacking a period (a click adds |= to the conditions).
const int PART_NO_LINK = -1;
const int PART_KEEP_LACKING = -2;

// What the line says besides the conditions.
struct ScreenCounts {
    int shown;
    int all;
    bool paused;
    int lacking = 0;             // companies hidden only for a period they lack (screen_gaps.h)
    bool no_block_file = false;  // no list was loaded: the folder holds no block file
};

// The condition parts, after the pause's when paused; then each field whose
// text is no condition (not_understood holds its text as typed, "" for the
// others; null: none), named as not applied; then how many companies lack a
// period a condition is on; the count "shown / all" last. With no condition
// kept, the count of companies loaded ("8700 社"), or that no block file is there.
std::vector<StatusPart> screen_status_parts(const QString *conditions, const QString *not_understood, int column_count,
                                            const ScreenCounts &counts);
std::vector<StatusPart> screen_status_parts(const QString *conditions, int column_count, int shown, int all,
                                            bool paused);

// The parts as one line, joined by " · ".
QString screen_status_text(const std::vector<StatusPart> &parts);

// The name of every period at once, as a part says it: 全期.
QString every_period_name();

// The status line's word for a company that the screen hides, for typed
// digits and find: "1332 見本水産 は条件で隠れています".
QString hidden_company_text(const QString &code, const QString &name);

#endif
