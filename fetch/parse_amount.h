// Reading a figure of the settlement table, with its kanji multipliers.
#ifndef ZELM_PARSE_AMOUNT_H
#define ZELM_PARSE_AMOUNT_H

// Kept characters of one figure: at most 67 and the NUL.
const int AMOUNT_TEXT_SIZE = 68;

// The value of a Shift_JIS figure such as 1,234百万円 or ▲56: digits, signs and
// the point are kept, commas skipped, 百 千 万 multiply, a leading ▲ △ or −
// makes it negative. Anything unusable gives 0, never negative zero.
double parse_amount(const char *text);

#endif
