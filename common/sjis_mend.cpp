// Making outside Shift_JIS text whole: every byte part of a character of code page 932.
#include "common/sjis_char.h"
#include "common/sjis_mend.h"
#include "common/sjis_valid.h"

// Steps through text by character, copying each valid one and writing this two-byte mark for
// others, so output can reach twice the input's length.
static const char GETA[] = "\x81\xAC";  // 〓

void mend_sjis(char *out, size_t size, const char *text)
{
    size_t at = 0;
    for (const char *in = text; *in;) {
        size_t length = sjis_char_length(in);
        unsigned char first = static_cast<unsigned char>(in[0]);
        bool whole = length == 2 ? is_sjis_double(first, static_cast<unsigned char>(in[1]))
                                 : is_sjis_single(first);
        const char *bytes = whole ? in : GETA;
        size_t width = whole ? length : 2;
        // With size 4 and two bytes written, a two-byte character would need 4 > 3, so copying
        // stops.
        if (at + width > size - 1) break;
        for (size_t k = 0; k < width; k++) out[at++] = bytes[k];
        in += length;
    }
    out[at] = '\0';
}
