// Reading a date written with 年, 月 and 日, era names included.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "common/int_text.h"
#include "common/sjis_char.h"
#include "fetch/parse_kanji_date.h"

struct Era {
    const char *name;  // four Shift_JIS bytes
    int base;          // the year before its first year
};

static const Era ERAS[] = {
    {"\x8F\xBA\x98\x61", 1925},  // 昭和
    {"\x95\xBD\x90\xAC", 1988},  // 平成
    {"\x97\xDF\x98\x61", 2018},  // 令和
};

// Keeps a part within what the block writer can add 1900 or 1 to.
static int clamp_part(long long value, long long low, long long high)
{
    if (value < low) return static_cast<int>(low);
    if (value > high) return static_cast<int>(high);
    return static_cast<int>(value);
}

static int era_base(const unsigned char *at)
{
    for (const Era &era : ERAS)
        if (memcmp(at, era.name, 4) == 0) return era.base;
    return -1;
}

void parse_kanji_date(const char *text, struct tm *date)
{
    const unsigned char *at = reinterpret_cast<const unsigned char *>(text);
    char gathered[DATE_TEXT_SIZE];
    int length = 0;
    long long year = 1900, month = 1, day = 1;
    int base = 0;
    while (*at) {
        unsigned char byte = at[0];
        int era = -1;
        if ((byte >= '0' && byte <= '9') || byte == '+' || byte == '-' || byte == '.') {
            if (length < DATE_TEXT_SIZE - 1) gathered[length++] = static_cast<char>(byte);
            at++;
            continue;
        }
        if (byte == 0x94 && at[1] == 0x4E) {  // 年
            gathered[length] = '\0';
            year = static_cast<long long>(base) + read_int(gathered);
            base = 0;
            length = 0;
            at += 2;
        } else if (byte == 0x8C && at[1] == 0x8E) {  // 月
            gathered[length] = '\0';
            month = read_int(gathered);
            length = 0;
            at += 2;
        } else if (byte == 0x93 && at[1] == 0xFA) {  // 日
            gathered[length] = '\0';
            day = read_int(gathered);
            length = 0;
            at += 2;
        } else if (byte == 0x8C && at[1] == 0xB3) {  // 元, the first year of an era
            if (length < DATE_TEXT_SIZE - 1) gathered[length++] = '1';
            at += 2;
        } else if (at[1] && at[2] && (era = era_base(at)) >= 0) {
            base = era;
            at += 4;
        } else {
            // Commas and every other character, whole: the markers and eras are
            // looked for only where a character begins, never across two.
            at += sjis_char_length(reinterpret_cast<const char *>(at));
        }
    }
    date->tm_sec = 0;
    date->tm_min = 0;
    date->tm_hour = 12;
    date->tm_mday = clamp_part(day, INT_MIN, INT_MAX);
    date->tm_mon = clamp_part(month - 1, INT_MIN, INT_MAX - 1);
    date->tm_year = clamp_part(year - 1900, INT_MIN, INT_MAX - 1900);
}
