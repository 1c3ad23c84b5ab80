// Fuzz target: any text as a date written with 年, 月 and 日.
#include <ctime>

#include "fetch/parse_kanji_date.h"
#include "tests/fuzz/fuzz_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    char *text = fuzz_text(data, size);
    struct tm date;
    memset(&date, 0x5a, sizeof date);
    parse_kanji_date(text, &date);
    free(text);
    // Noon of some day; the members no producer sets keep the caller's bytes.
    if (date.tm_hour != 12 || date.tm_min != 0 || date.tm_sec != 0) abort();
    if (date.tm_wday != 0x5a5a5a5a || date.tm_yday != 0x5a5a5a5a || date.tm_isdst != 0x5a5a5a5a)
        abort();
    return 0;
}
