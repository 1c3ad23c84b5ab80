// Shift_JIS bytes to UTF-8 for drawing, through glibc's iconv (CP932).
#ifndef ZELM_SJIS_TEXT_H
#define ZELM_SJIS_TEXT_H

#include <cstddef>

// Room for the UTF-8 of a 255-byte text: at most three bytes per input byte.
const size_t UTF8_TEXT_SIZE = 3 * 255 + 1;

// Converts the NUL-terminated text into out (at most size - 1 bytes and a
// NUL); a byte that is no CP932 character becomes U+FFFD. Returns the length.
size_t sjis_to_utf8(const char *text, char *out, size_t size);

#endif
