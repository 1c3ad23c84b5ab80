// The unit words of yen amounts, one table for reading a typed figure and for
// drawing a compact one: 万 億 兆 京 by powers of ten thousand, and the small
// 十 百 千 a typed figure may carry before them (or alone), then 円.
#ifndef ZELM_GRID_UNIT_WORDS_H
#define ZELM_GRID_UNIT_WORDS_H

struct UnitWord {
    char16_t word;
    int exponent;  // the power of ten it stands for
};

// Largest last: an amount too large for 京 still counts in 京.
constexpr UnitWord LARGE_UNITS[] = {{u'\u4E07', 4}, {u'\u5104', 8}, {u'\u5146', 12}, {u'\u4EAC', 16}};
constexpr int LARGE_UNIT_COUNT = sizeof LARGE_UNITS / sizeof LARGE_UNITS[0];
constexpr UnitWord SMALL_UNITS[] = {{u'\u5341', 1}, {u'\u767E', 2}, {u'\u5343', 3}};
constexpr int SMALL_UNIT_COUNT = sizeof SMALL_UNITS / sizeof SMALL_UNITS[0];
constexpr char16_t YEN_WORD = u'\u5186';

static_assert(LARGE_UNITS[0].exponent == 4, "the compact form counts in powers of ten thousand from 万");

#endif
