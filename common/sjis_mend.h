// Making outside Shift_JIS text whole: every byte part of a character of code page 932.
#ifndef ZELM_SJIS_MEND_H
#define ZELM_SJIS_MEND_H

#include <cstddef>

// Copies text into out (size bytes, size > 0) with each character code page
// 932 cannot read (a lone lead byte, a lead byte before a byte that cannot
// end it, an empty cell, a byte that is no character) replaced by the geta
// mark 〓, and the NUL; stops at a character boundary where out is full.
void mend_sjis(char *out, size_t size, const char *text);

#endif
