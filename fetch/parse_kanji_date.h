// Reading a date written with 年, 月 and 日, era names included.
#ifndef ZELM_PARSE_KANJI_DATE_H
#define ZELM_PARSE_KANJI_DATE_H

#include <ctime>

// Gathered characters of one date part: at most 63 and the NUL.
const int DATE_TEXT_SIZE = 64;

// Fills date from a Shift_JIS text such as 2007年3月31日 or 平成19年3月:
// year, month and day default to 1900, 1 and 1; the time is noon. The
// weekday, day-of-year and daylight-saving members are left as they were.
void parse_kanji_date(const char *text, struct tm *date);

#endif
