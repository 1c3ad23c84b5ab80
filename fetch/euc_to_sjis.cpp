// Converting EUC-JP page text to the Shift_JIS the system works in.
#include "common/sjis_char.h"
#include "common/sjis_valid.h"
#include "fetch/euc_to_sjis.h"
#include "fetch/x0212_to_sjis.h"

// 〓, what Japanese text has long put where a character cannot be shown.
const unsigned char GETA_FIRST = 0x81, GETA_SECOND = 0xAC;

// The EUC-JP bytes of a two-byte character, and the prefixes of half-width
// katakana (one Shift_JIS byte) and of JIS X 0212 (three bytes, mostly with
// no place in code page 932).
static bool is_euc_byte(unsigned char byte) { return byte >= 0xA1 && byte <= 0xFE; }
const unsigned char EUC_KANA_PREFIX = 0x8E, EUC_X0212_PREFIX = 0x8F;
static bool is_half_width_kana(unsigned char byte) { return byte >= 0xA1 && byte <= 0xDF; }

// True when first and second read as whole characters of code page 932.
static bool is_whole(unsigned char first, unsigned char second)
{
    if (is_sjis_lead(first)) return is_sjis_double(first, second);
    return is_sjis_single(first) && is_sjis_single(second);
}

// The Shift_JIS pair of an EUC-JP lead and trail by the JIS row arithmetic,
// or the geta mark where that gives no whole character.
static void convert_pair(unsigned char lead, unsigned char trail, char *out)
{
    int j1 = lead & 0x7F;
    int j2 = trail & 0x7F;
    // The JIS row pair: (j1 - 0x21) / 2 rounded toward minus infinity.
    int first = 0x81 + ((j1 - 0x21) >> 1);
    if (first > 0x9F) first += 0x40;
    int second = (j1 & 1) ? j2 + 0x1F : j2 + 0x7D;
    if (second >= 0x7F) second += 1;
    if (!is_euc_byte(lead) || !is_euc_byte(trail) ||
        !is_whole(static_cast<unsigned char>(first), static_cast<unsigned char>(second))) {
        first = GETA_FIRST;
        second = GETA_SECOND;
    }
    out[0] = static_cast<char>(first);
    out[1] = static_cast<char>(second);
}

// Converts the character at in (not the terminator) into out; returns the
// bytes taken from in, 0 for a character cut by the terminator, and sets
// *written.
static int convert_char(const unsigned char *in, char *out, int *written)
{
    *written = 0;
    if (in[0] < 0x80) {
        out[0] = static_cast<char>(in[0]);
        *written = 1;
        return 1;
    }
    if (in[1] == 0) return 0;
    if (in[0] == EUC_KANA_PREFIX && is_half_width_kana(in[1])) {
        out[0] = static_cast<char>(in[1]);
        *written = 1;
        return 2;
    }
    if (in[0] == EUC_X0212_PREFIX && is_euc_byte(in[1]) && is_euc_byte(in[2])) {
        if (!x0212_to_sjis(in[1], in[2], out)) {
            out[0] = static_cast<char>(GETA_FIRST);
            out[1] = static_cast<char>(GETA_SECOND);
        }
        *written = 2;
        return 3;
    }
    // A JIS X 0212 character cut by the terminator is dropped like a lone lead byte.
    if (in[0] == EUC_X0212_PREFIX && is_euc_byte(in[1]) && in[2] == 0) return 0;
    convert_pair(in[0], in[1], out);
    *written = 2;
    return 2;
}

void euc_to_sjis(const char *source, char *out)
{
    const unsigned char *in = reinterpret_cast<const unsigned char *>(source);
    while (*in) {
        int written = 0;
        int taken = convert_char(in, out, &written);
        if (taken == 0) break;
        in += taken;
        out += written;
    }
    *out = '\0';
}
