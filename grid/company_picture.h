// One company's periods laid out as a picture: groups of bars on one scale, with their texts.
#ifndef ZELM_GRID_COMPANY_PICTURE_H
#define ZELM_GRID_COMPANY_PICTURE_H

#include "common/settlement.h"
#include "platform/window/list_view_api.h"

// One group per period the company can have; four bars, three notes and two changes under each.
const int PICTURE_MAX_GROUPS = MAX_PERIODS;
const int PICTURE_BARS = 4;
const int PICTURE_MAX_NOTES = 3;
const int PICTURE_MAX_CHANGES = 2;

// Texts are Shift_JIS bytes, NUL-terminated, as the list's cells and titles
// are; the picture's own words (below_name, mark_note) are UTF-8.
struct PictureBar {
    bool present;      // false: no figure, nothing drawn
    double value;      // the figure the label shows
    double height;     // value on the shared scale: -1..1, below 0 under the axis
    char label[LIST_TEXT_SIZE];
};

// A titled text under a group, such as a ratio.
struct PictureNote {
    char name[LIST_TEXT_SIZE];
    char text[LIST_TEXT_SIZE];
};

// A change against the group to the left: in percent, or for a profit whose
// sign changed or stayed a loss, in words.
struct PictureChange {
    bool present;  // false: no earlier figure to compare with
    bool marked;   // the two periods differ in 決算月数 (the key says so)
    bool falls;    // drawn in the loss colour: a fall, 赤字転落 or 赤字継続
    double percent;                // when text is a percentage
    char name[LIST_TEXT_SIZE];
    char text[LIST_TEXT_SIZE];  // "+12.5%", or 黒字転換, 赤字転落, 赤字継続
};

struct PictureGroup {
    char label[LIST_TEXT_SIZE];
    PictureBar bars[PICTURE_BARS];
    PictureNote notes[PICTURE_MAX_NOTES];
    int note_count;
    PictureChange changes[PICTURE_MAX_CHANGES];
    int change_count;
};

struct PictureRecord {
    char title[2 * LIST_TEXT_SIZE];
    char bar_names[PICTURE_BARS][LIST_TEXT_SIZE];  // the key, one per bar colour
    char below_name[LIST_TEXT_SIZE];                // the key's name for bars below the axis
    char mark_note[LIST_TEXT_SIZE];                 // what a marked change means
    PictureGroup groups[PICTURE_MAX_GROUPS];           // left to right, oldest first
    int group_count;
    double top;     // highest bar height, 0 when none is above the axis
    double bottom;  // lowest bar height, 0 when none is below it
};

// The position of field's cell within a period run, or -1 when the edition has none.
int period_cell_of(RecordField field);

// Lays out the row's cells (cell_count of them, one per list column, texts as
// the list shows them) into picture: the periods the row has, oldest on the left.
// Returns the number of periods drawn, or -1 when the cells are not a whole row.
int lay_out_company_picture(const char *const *cells, int cell_count, PictureRecord *picture);

// The same for company of the company table, from the texts its row of the list shows;
// -1 for an index outside the table.
int lay_out_company(int company, PictureRecord *picture);

#endif
