// Cutting Shift_JIS text to a byte limit without splitting a two-byte character.
#ifndef ZELM_SJIS_CUT_H
#define ZELM_SJIS_CUT_H

#include <cstddef>

#include "common/sjis_char.h"

// The longest prefix of text[0..length) of at most limit bytes that ends on a
// character boundary.
size_t sjis_cut_length(const char *text, size_t length, size_t limit);

// Copies at most size - 1 bytes of text, cut on a character boundary, and the NUL.
void copy_sjis_cut(char *out, size_t size, const char *text);

#endif
