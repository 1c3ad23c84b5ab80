// Converting EUC-JP page text to the Shift_JIS the system works in.
#include "common/sjis_char.h"
#include "common/sjis_valid.h"
#include "fetch/euc_to_sjis.h"

// 〓, what Japanese text has long put where a character cannot be shown.
const unsigned char GETA_FIRST = 0x81, GETA_SECOND = 0xAC;

// The EUC-JP bytes of a two-byte character, and the prefixes of half-width
// katakana and of JIS X 0212, which go through the same arithmetic.
static bool is_euc_byte(unsigned char byte) { return byte >= 0xA1 && byte <= 0xFE; }
const unsigned char EUC_KANA_PREFIX = 0x8E, EUC_X0212_PREFIX = 0x8F;

static bool is_euc_pair(unsigned char lead, unsigned char trail)
{
    return (is_euc_byte(lead) || lead == EUC_KANA_PREFIX || lead == EUC_X0212_PREFIX) &&
           is_euc_byte(trail);
}

// True when first and second read as whole characters of code page 932.
static bool is_whole(unsigned char first, unsigned char second)
{
    if (is_sjis_lead(first)) return is_sjis_double(first, second);
    return is_sjis_single(first) && is_sjis_single(second);
}

void euc_to_sjis(const char *source, char *out)
{
    const unsigned char *in = reinterpret_cast<const unsigned char *>(source);
    while (*in) {
        int lead = *in;
        if (lead < 0x80) {
            *out++ = static_cast<char>(lead);
            in++;
            continue;
        }
        if (in[1] == 0) break;
        int j1 = lead & 0x7F;
        int j2 = in[1] & 0x7F;
        // The JIS row pair: (j1 - 0x21) / 2 rounded toward minus infinity.
        int first = 0x81 + ((j1 - 0x21) >> 1);
        if (first > 0x9F) first += 0x40;
        int second = (j1 & 1) ? j2 + 0x1F : j2 + 0x7D;
        if (second >= 0x7F) second += 1;
        if (!is_euc_pair(in[0], in[1]) ||
            !is_whole(static_cast<unsigned char>(first), static_cast<unsigned char>(second))) {
            first = GETA_FIRST;
            second = GETA_SECOND;
        }
        *out++ = static_cast<char>(first);
        *out++ = static_cast<char>(second);
        in += 2;
    }
    *out = '\0';
}
