// Fuzz target: any text through the EUC-JP to Shift_JIS conversion.
#include "common/sjis_char.h"
#include "common/sjis_valid.h"
#include "fetch/euc_to_sjis.h"
#include "tests/fuzz/fuzz_text.h"

// Bytes the conversion consumes: ASCII one by one, other bytes in pairs, and
// a lone lead byte before the NUL is dropped.
static size_t converted_length(const unsigned char *text)
{
    size_t at = 0;
    while (text[at]) {
        if (text[at] < 0x80) at++;
        else if (text[at + 1]) at += 2;
        else break;
    }
    return at;
}

// Every byte written belongs to a whole character of code page 932, as
// `iconv -f CP932` needs (the table agrees with iconv: tests/common).
static bool is_whole_text(const unsigned char *text, size_t length)
{
    for (size_t at = 0; at < length;) {
        if (is_sjis_lead(text[at])) {
            if (at + 1 >= length || !is_sjis_double(text[at], text[at + 1])) return false;
            at += 2;
        } else {
            if (!is_sjis_single(text[at])) return false;
            at++;
        }
    }
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    char *text = fuzz_text(data, size);
    size_t length = strlen(text);
    char *out = static_cast<char *>(malloc(length + 1));
    if (!out) abort();
    euc_to_sjis(text, out);
    const unsigned char *in = reinterpret_cast<const unsigned char *>(text);
    size_t expected = converted_length(in);
    // The byte count is kept and markup converts to itself; a NUL inside the
    // output would cut the text short for every later comparison.
    if (memchr(out, '\0', length + 1) != out + expected) abort();
    for (size_t at = 0; at < expected;) {
        if (in[at] < 0x80) {
            if (out[at] != text[at]) abort();
            at++;
        } else {
            at += 2;
        }
    }
    if (!is_whole_text(reinterpret_cast<const unsigned char *>(out), expected)) abort();
    free(text);
    free(out);
    return 0;
}
