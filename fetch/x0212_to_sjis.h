// The JIS X 0212 characters that code page 932 holds too, by their EUC-JP bytes.
#ifndef ZELM_X0212_TO_SJIS_H
#define ZELM_X0212_TO_SJIS_H

// Writes the two Shift_JIS bytes of the EUC-JP character 8F row cell into out
// and returns true, or returns false when code page 932 has no such character.
bool x0212_to_sjis(unsigned char row, unsigned char cell, char *out);

#endif
