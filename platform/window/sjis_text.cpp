// Shift_JIS bytes to UTF-8 for drawing, through glibc's iconv (CP932).
#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "platform/window/sjis_text.h"

static const char REPLACEMENT[] = "\xEF\xBF\xBD";  // U+FFFD

// One descriptor for the whole run: opening one costs more than a cell's conversion.
static iconv_t converter()
{
    static iconv_t cd = iconv_open("UTF-8", "CP932");
    return cd;
}

size_t sjis_to_utf8(const char *text, char *out, size_t size)
{
    if (size == 0) return 0;
    iconv_t cd = converter();
    bool usable = cd != reinterpret_cast<iconv_t>(-1);
    char *in = const_cast<char *>(text);
    size_t in_left = strlen(text);
    char *to = out;
    size_t out_left = size - 1;
    if (usable) iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (in_left > 0) {
        if (usable) {
            if (iconv(cd, &in, &in_left, &to, &out_left) != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) break;
        } else if (static_cast<unsigned char>(*in) < 0x80) {
            if (out_left == 0) break;
            *to++ = *in++;
            out_left--;
            in_left--;
            continue;
        }
        // An invalid or cut-off character: mark it and go on after its first byte.
        if (out_left < sizeof REPLACEMENT - 1) break;
        memcpy(to, REPLACEMENT, sizeof REPLACEMENT - 1);
        to += sizeof REPLACEMENT - 1;
        out_left -= sizeof REPLACEMENT - 1;
        in++;
        in_left--;
    }
    *to = '\0';
    return static_cast<size_t>(to - out);
}
