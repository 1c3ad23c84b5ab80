// Fuzz target: any text through the EUC-JP to Shift_JIS conversion.
#include "common/sjis_char.h"
#include "common/sjis_valid.h"
#include "fetch/euc_to_sjis.h"
#include "tests/fuzz/fuzz_text.h"

static bool is_euc_byte(unsigned char byte) { return byte >= 0xA1 && byte <= 0xFE; }

// Bytes of input the character at text takes and of output it gives: ASCII
// one and one, a half-width katakana two and one, a JIS X 0212 character
// three and two, other bytes two and two; 0 for a character cut by the NUL.
static size_t step(const unsigned char *text, size_t *written)
{
    *written = 0;
    if (text[0] < 0x80) return *written = 1, 1;
    if (!text[1]) return 0;
    if (text[0] == 0x8E && text[1] >= 0xA1 && text[1] <= 0xDF) return *written = 1, 2;
    if (text[0] == 0x8F && is_euc_byte(text[1])) {
        if (is_euc_byte(text[2])) return *written = 2, 3;
        if (!text[2]) return 0;
    }
    return *written = 2, 2;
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
    // Markup converts to itself and nothing is written past what the input
    // gives; a NUL inside the output would cut the text short for every
    // later comparison.
    size_t from = 0, to = 0, written = 0;
    for (size_t taken; in[from] && (taken = step(in + from, &written)) > 0; from += taken, to += written)
        if (in[from] < 0x80 && out[to] != text[from]) abort();
    size_t expected = to;
    if (memchr(out, '\0', length + 1) != out + expected) abort();
    if (!is_whole_text(reinterpret_cast<const unsigned char *>(out), expected)) abort();
    free(text);
    free(out);
    return 0;
}
