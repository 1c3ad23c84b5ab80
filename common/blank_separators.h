// Turning the bytes that would split a block file cell or reach a terminal into spaces.
#ifndef ZELM_BLANK_SEPARATORS_H
#define ZELM_BLANK_SEPARATORS_H

// Replaces every comma, control byte (0x00-0x1F) and DEL in text with a
// space, a character at a time: the second byte of a two-byte character is
// never taken for one of them.
void blank_separators(char *text);

#endif
