// What the picture panel draws: groups of bars on one scale, with their texts.
// Plain data with no meaning of its own; the program fills it, the panel draws it.
#ifndef ZELM_PICTURE_RECORD_H
#define ZELM_PICTURE_RECORD_H

// Fixed room: three groups of four bars, three notes and two changes under each.
const int PICTURE_MAX_GROUPS = 3;
const int PICTURE_BARS = 4;
const int PICTURE_MAX_NOTES = 3;
const int PICTURE_MAX_CHANGES = 2;
const int PICTURE_TEXT_SIZE = 64;  // a cell text and its NUL

// Texts are Shift_JIS bytes, NUL-terminated, like every text of the window layer.
struct PictureBar {
    bool present;      // false: no figure, nothing drawn
    double value;      // the figure the label shows
    double height;     // value on the shared scale: -1..1, below 0 under the axis
    char label[PICTURE_TEXT_SIZE];
};

// A titled text under a group, such as a ratio.
struct PictureNote {
    char name[PICTURE_TEXT_SIZE];
    char text[PICTURE_TEXT_SIZE];
};

// A change against the group to the left, in percent.
struct PictureChange {
    bool present;  // false: no earlier figure to compare with
    bool marked;   // the two groups are not alike (the key says how)
    double percent;
    char name[PICTURE_TEXT_SIZE];
    char text[PICTURE_TEXT_SIZE];  // percent as drawn, e.g. "+12.5%"
};

struct PictureGroup {
    char label[PICTURE_TEXT_SIZE];
    PictureBar bars[PICTURE_BARS];
    PictureNote notes[PICTURE_MAX_NOTES];
    int note_count;
    PictureChange changes[PICTURE_MAX_CHANGES];
    int change_count;
};

struct PictureRecord {
    char title[2 * PICTURE_TEXT_SIZE];
    char bar_names[PICTURE_BARS][PICTURE_TEXT_SIZE];  // the key, one per bar colour
    char below_name[PICTURE_TEXT_SIZE];                // the key's name for bars below the axis
    char mark_note[PICTURE_TEXT_SIZE];                 // what a marked change means
    PictureGroup groups[PICTURE_MAX_GROUPS];           // left to right
    int group_count;
    double top;     // highest bar height, 0 when none is above the axis
    double bottom;  // lowest bar height, 0 when none is below it
};

#endif
