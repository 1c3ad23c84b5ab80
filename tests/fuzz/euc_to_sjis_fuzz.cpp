// Fuzz target: any text through the EUC-JP to Shift_JIS conversion.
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
    free(text);
    free(out);
    return 0;
}
