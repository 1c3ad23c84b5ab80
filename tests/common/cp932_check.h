// Whether glibc's iconv reads a byte text as whole characters of code page 932.
#ifndef ZELM_TEST_CP932_CHECK_H
#define ZELM_TEST_CP932_CHECK_H

#include <iconv.h>

#include <cerrno>

#include <string>

// What `iconv -f CP932` would do with text: true when it converts every byte,
// ending on a character boundary.
inline bool cp932_whole(const std::string &text)
{
    static iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char *in = const_cast<char *>(text.data());
    size_t in_left = text.size();
    while (in_left > 0) {
        char out[256];
        char *to = out;
        size_t out_left = sizeof out;
        if (iconv(cd, &in, &in_left, &to, &out_left) == static_cast<size_t>(-1) && errno != E2BIG)
            return false;
    }
    char out[16];
    char *to = out;
    size_t out_left = sizeof out;
    return iconv(cd, nullptr, nullptr, &to, &out_left) != static_cast<size_t>(-1);
}

// text in hex, for a failure message.
inline std::string hex_bytes(const std::string &text)
{
    static const char DIGITS[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char byte : text) {
        if (!out.empty()) out += ' ';
        out += DIGITS[byte >> 4];
        out += DIGITS[byte & 15];
    }
    return out;
}

#endif
