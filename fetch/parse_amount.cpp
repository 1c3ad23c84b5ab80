// Reading a figure of the settlement table, with its kanji multipliers.
#include <cstdlib>

#include "common/sjis_char.h"
#include "fetch/parse_amount.h"

// The second byte of a Shift_JIS character starting with 0x81 that marks a
// negative figure: ▲, △ and the full-width minus.
static bool is_minus_mark(unsigned char second)
{
    return second == 0xA3 || second == 0xA2 || second == 0x7C;
}

double parse_amount(const char *text)
{
    const unsigned char *at = reinterpret_cast<const unsigned char *>(text);
    char kept[AMOUNT_TEXT_SIZE];
    int length = 0;
    double multiplier = 1.0;
    while (*at) {
        unsigned char byte = at[0];
        if ((byte >= '0' && byte <= '9') || byte == '+' || byte == '-' || byte == '.') {
            if (length < AMOUNT_TEXT_SIZE - 1) kept[length++] = static_cast<char>(byte);
            at++;
        } else if (byte == 0x95 && at[1] == 0x53) {  // 百
            multiplier *= 100;
            at += 2;
        } else if (byte == 0x96 && at[1] == 0x9C) {  // 万
            multiplier *= 10000;
            at += 2;
        } else if (byte == 0x90 && at[1] == 0xE7) {  // 千
            multiplier *= 1000;
            at += 2;
        } else if (byte == 0x81 && length == 0 && is_minus_mark(at[1])) {
            kept[length++] = '-';
            at += 2;
        } else {
            // Commas and every other character, whole: the units and marks are
            // looked for only where a character begins, never across two.
            at += sjis_char_length(reinterpret_cast<const char *>(at));
        }
    }
    kept[length] = '\0';
    // Zero first: enough multipliers overflow to infinity, and 0 * inf is NaN.
    double number = atof(kept);
    return number == 0 ? 0.0 : number * multiplier;
}
