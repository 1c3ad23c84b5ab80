// Converting EUC-JP page text to the Shift_JIS the system works in.
#include "fetch/euc_to_sjis.h"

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
        *out++ = static_cast<char>(first);
        *out++ = static_cast<char>(second);
        in += 2;
    }
    *out = '\0';
}
