// Stepping through Shift_JIS text one character at a time.
#include "common/sjis_char.h"

size_t sjis_char_length(const char *text)
{
    if (text[0] == '\0') return 0;
    if (is_sjis_lead(static_cast<unsigned char>(text[0])) &&
        is_sjis_trail(static_cast<unsigned char>(text[1])))
        return 2;
    return 1;
}
