// Heap copy of a text, for dividend notes.
#include <cstdlib>
#include <cstring>

#include "common/dup_string.h"

char *dup_string(const char *text)
{
    size_t size = strlen(text) + 1;
    char *copy = static_cast<char *>(malloc(size));
    if (copy) memcpy(copy, text, size);
    return copy;
}
