// Converting EUC-JP page text to the Shift_JIS the system works in.
#ifndef ZELM_EUC_TO_SJIS_H
#define ZELM_EUC_TO_SJIS_H

// Writes the Shift_JIS form of source into out, which holds at least
// strlen(source) + 1 bytes (the output is never longer than the source): a
// two-byte character stays two bytes, a half-width katakana (8E xx) becomes
// its one byte, a JIS X 0212 character (8F xx yy) becomes its code page 932
// form where there is one and the geta mark where there is none (nearly
// always), ASCII is copied, and a character cut by the
// terminator is dropped. Any other sequence that has no Shift_JIS form (a
// lead byte before an ASCII byte, a cell code page 932 leaves empty) becomes
// the geta mark too, so every byte written is part of a whole character.
void euc_to_sjis(const char *source, char *out);

#endif
