// Turning the bytes that would split a block file cell or reach a terminal into spaces.
#include "common/blank_separators.h"
#include "common/sjis_char.h"

void blank_separators(char *text)
{
    for (char *at = text; *at;) {
        size_t length = sjis_char_length(at);
        unsigned char byte = static_cast<unsigned char>(*at);
        if (length == 1 && (byte == ',' || byte < 0x20 || byte == 0x7F)) *at = ' ';
        at += length;
    }
}
