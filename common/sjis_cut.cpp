// Cutting Shift_JIS text to a byte limit without splitting a two-byte character.
#include <cstring>

#include "common/sjis_cut.h"

size_t sjis_cut_length(const char *text, size_t length, size_t limit)
{
    if (length <= limit) return length;
    size_t at = 0;
    while (at < limit) {
        size_t width = is_sjis_lead(static_cast<unsigned char>(text[at])) ? 2 : 1;
        if (at + width > limit) break;
        at += width;
    }
    return at;
}

void copy_sjis_cut(char *out, size_t size, const char *text)
{
    if (size == 0) return;
    size_t length = sjis_cut_length(text, strlen(text), size - 1);
    memcpy(out, text, length);
    out[length] = '\0';
}
