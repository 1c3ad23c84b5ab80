// Stepping through Shift_JIS text one character at a time.
#ifndef ZELM_SJIS_CHAR_H
#define ZELM_SJIS_CHAR_H

#include <cstddef>

// True for a byte that starts a two-byte Shift_JIS character. Half-width
// katakana (0xA1-0xDF) stand alone.
inline bool is_sjis_lead(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Bytes of the character at text: 0 at the NUL, 2 for a lead byte and the
// byte after it, 1 otherwise. A lead byte right before the NUL counts as one
// byte, so a step never passes the end.
size_t sjis_char_length(const char *text);

#endif
