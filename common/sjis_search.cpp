// Finding a byte text in Shift_JIS text, only where a character begins.
#include <cstring>

#include "common/sjis_char.h"
#include "common/sjis_search.h"

const char *sjis_find(const char *text, const char *pattern)
{
    size_t length = strlen(pattern);
    for (const char *at = text;; at += sjis_char_length(at)) {
        if (strncmp(at, pattern, length) == 0) return at;
        if (*at == '\0') return nullptr;
    }
}
