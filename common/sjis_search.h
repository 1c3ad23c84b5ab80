// Finding a byte text in Shift_JIS text, only where a character begins.
#ifndef ZELM_SJIS_SEARCH_H
#define ZELM_SJIS_SEARCH_H

// The first place in text where pattern begins on a character boundary, or
// null. strstr would also match across two characters: a trail byte 0x81
// followed by 'i' reads as the bytes of "（".
const char *sjis_find(const char *text, const char *pattern);

#endif
