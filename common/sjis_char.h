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

// True for a byte that can end a two-byte character.
inline bool is_sjis_trail(unsigned char byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// Bytes of the character at text: 0 at the NUL, 2 for a lead byte and a
// trail byte, 1 otherwise. A lead byte before a byte that cannot end it (the
// NUL, a comma, a control byte) stands alone, so a step never passes the end
// and never swallows an ASCII byte.
size_t sjis_char_length(const char *text);

#endif
