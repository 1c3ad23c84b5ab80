// Which bytes and byte pairs code page 932 reads as characters.
#ifndef ZELM_SJIS_VALID_H
#define ZELM_SJIS_VALID_H

// A byte that is a character by itself: ASCII and half-width katakana.
bool is_sjis_single(unsigned char byte);

// A lead and trail byte that together are a character of code page 932.
bool is_sjis_double(unsigned char lead, unsigned char trail);

#endif
