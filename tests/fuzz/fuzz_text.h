// The fuzzer's bytes as a NUL-terminated text on a heap block of exact size.
#ifndef ZELM_FUZZ_TEXT_H
#define ZELM_FUZZ_TEXT_H

#include <cstdint>
#include <cstdlib>
#include <cstring>

// An exact-size copy lets AddressSanitizer see a read one byte past the NUL.
inline char *fuzz_text(const uint8_t *data, size_t size)
{
    char *text = static_cast<char *>(malloc(size + 1));
    if (!text) abort();
    memcpy(text, data, size);
    text[size] = '\0';
    return text;
}

#endif
