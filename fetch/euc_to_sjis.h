// Converting EUC-JP page text to the Shift_JIS the system works in.
#ifndef ZELM_EUC_TO_SJIS_H
#define ZELM_EUC_TO_SJIS_H

// Writes the Shift_JIS form of source into out, which holds at least
// strlen(source) + 1 bytes: each two-byte sequence stays two bytes, ASCII is
// copied, and a lone lead byte before the terminator is dropped. A sequence
// that has no Shift_JIS form (a lead byte before an ASCII byte, a cell code
// page 932 leaves empty) becomes the geta mark, so every byte written is part
// of a whole character.
void euc_to_sjis(const char *source, char *out);

#endif
