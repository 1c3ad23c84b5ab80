// euc_to_sjis, parse_amount and parse_kanji_date over tables of page texts.
#include <iconv.h>

#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "tests/fetch/case_name.h"

#include "fetch/euc_to_sjis.h"
#include "fetch/parse_amount.h"
#include "fetch/parse_kanji_date.h"

namespace {

// Runs the three text conversions over tables of literal byte strings and compares exact results.
// Each row type pairs an input with its expected output and feeds a parameterized fixture, so
// every row runs as its own test and a new case needs only a new row. The EUC-JP conversion is
// also swept over whole byte ranges with iconv as the reference. Plain tests cover what a table
// row can't: built-up texts, the sign of zero and the edges of the int range. Each test sets up
// its own buffers, so the order of running doesn't matter.
struct ConvertCase {
    const char *what;
    const char *euc;
    const char *sjis;
};

// Literals are split, as in "\x8E" "ab", because a hex escape takes every hex digit after it:
// "\x8Eab" would be one oversized escape instead of three bytes. Keep the split wherever a digit
// or a letter from a to f follows an escape.
const ConvertCase CONVERT_CASES[] = {
    {"ideographic comma", "\xA1\xA2", "\x81\x41"},
    {"kessan", "\xB7\xE8\xBB\xBB", "\x8C\x88\x8E\x5A"},
    {"markup unchanged", "<TD BGCOLOR=\"#ffffff\" NOWRAP>12,345</TD>",
     "<TD BGCOLOR=\"#ffffff\" NOWRAP>12,345</TD>"},
    {"half-width katakana is one byte", "\x8E\xB1", "\xB1"},
    {"half-width katakana soft", "\x8E\xBF\x8E\xCC\x8E\xC4", "\xBF\xCC\xC4"},
    {"half-width katakana at both ends of the range", "\x8E\xA1\x8E\xDF", "\xA1\xDF"},
    {"katakana prefix before no katakana", "\x8E\xE0" "a", "\x81\xAC" "a"},
    {"katakana prefix before ASCII", "\x8E" "ab", "\x81\xAC" "b"},
    {"katakana prefix before the end", "a\x8E", "a"},
    {"JIS X 0212 character is one geta mark", "\x8F\xB0\xA1\xB7\xE8", "\x81\xAC\x8C\x88"},
    {"JIS X 0212 character code page 932 holds", "\x8F\xB0\xA9", "\xFA\x68"},
    {"JIS X 0212 prefix before ASCII", "\x8F" "ab", "\x81\xAC" "b"},
    {"JIS X 0212 character cut before ASCII", "\x8F\xB0" "ab", "\x81\xAC" "ab"},
    {"JIS X 0212 character cut by the end", "a\x8F\xB0", "a"},
    {"mixed", "a\xB7\xE8" "b", "a\x8C\x88" "b"},
    {"lone lead byte before the end is dropped", "ab\xB7", "ab"},
    {"empty", "", ""},
    // A sequence with no Shift_JIS form is the geta mark, never a lone lead byte.
    {"lone lead byte before a space", "\xB7 x", "\x81\xAC" "x"},
    {"lone lead byte before a control byte", "a\xB7\x1B", "a\x81\xAC"},
    {"no EUC-JP lead byte", "\x80\xA1\xA0\xA1\xFF\xFE", "\x81\xAC\x81\xAC\x81\xAC"},
    {"cell code page 932 leaves empty", "\xA9\xA1", "\x81\xAC"},
    {"NEC row 13 kept", "\xAD\xA1", "\x87\x40"},
};

// gtest finds this overload by argument type and prints the row's label in its messages; without
// it the struct would be dumped as raw bytes.
void PrintTo(const ConvertCase &c, std::ostream *os) { *os << c.what; }

class EucToSjis : public testing::TestWithParam<ConvertCase> {};

TEST_P(EucToSjis, ConvertsByteForByte)
{
    const ConvertCase &c = GetParam();
    char out[64];
    // With no zero byte left in the buffer, a conversion that forgot its terminator would show up
    // as trailing Z's. euc_to_sjis is given no buffer size, so every row's output must fit in 64
    // bytes with its NUL.
    memset(out, 'Z', sizeof out);
    euc_to_sjis(c.euc, out);
    EXPECT_STREQ(out, c.sjis) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, EucToSjis, testing::ValuesIn(CONVERT_CASES), CaseName());

// Sequences of each kind the pages can hold, checked against glibc's iconv
// from EUC-JP to CP932: where it has a mapping the conversion gives the same
// bytes; where it has none a half-width katakana or JIS X 0212 sequence is
// the geta mark (two-byte cells it lacks are KeepsEveryCharacterCodePage932Has's).
struct IconvKind {
    const char *what;
    int prefix;  // 0 for two-byte pairs
    int first_low, first_high, second_low, second_high;  // second_high 0: no third byte
    // Lower bound on the sequences iconv maps, so the test can't pass merely because iconv
    // rejected nearly everything.
    int least_mapped;
};

// The katakana row runs from 0x80 to 0xFF to cover the bytes on both sides of the valid range as
// well; its floor of 63 is that whole range, 0xA1 to 0xDF. The other two rows each try 94 x 94 =
// 8836 combinations.
const IconvKind ICONV_KINDS[] = {
    {"JIS X 0208 pairs", 0, 0xA1, 0xFE, 0xA1, 0xFE, 6800},
    {"half-width katakana", 0x8E, 0x80, 0xFF, 0, 0, 63},
    {"JIS X 0212", 0x8F, 0xA1, 0xFE, 0xA1, 0xFE, 200},
};

void PrintTo(const IconvKind &c, std::ostream *os) { *os << c.what; }

class EucToSjisIconv : public testing::TestWithParam<IconvKind> {};

TEST_P(EucToSjisIconv, AgreesWhereIconvMaps)
{
    const IconvKind &c = GetParam();
    iconv_t cd = iconv_open("CP932", "EUC-JP");
    ASSERT_NE(cd, (iconv_t)-1);
    int mapped = 0;
    for (int first = c.first_low; first <= c.first_high; first++) {
        // With second_high 0 the bound falls back to second_low, so the body runs exactly once and
        // the second byte is left out of the sequence.
        for (int second = c.second_low; second <= (c.second_high ? c.second_high : c.second_low); second++) {
            std::string euc;
            if (c.prefix) euc += static_cast<char>(c.prefix);
            euc += static_cast<char>(first);
            if (c.second_high) euc += static_cast<char>(second);
            char expected[8];
            char *in = &euc[0], *to = expected;
            size_t in_left = euc.size(), out_left = sizeof expected;
            // A call with null buffers puts the descriptor back in its initial state, so a
            // sequence rejected earlier can't influence this one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            bool maps = iconv(cd, &in, &in_left, &to, &out_left) != (size_t)-1 && in_left == 0;
            char got[8];
            euc_to_sjis(euc.c_str(), got);
            // iconv writes no terminator, so the length comes from the space used up: one katakana
            // leaves 7 of 8 bytes, giving a length of 1.
            std::string want = maps ? std::string(expected, sizeof expected - out_left) : "\x81\xAC";
            if (!maps && !c.prefix) continue;
            ASSERT_EQ(std::string(got), want) << std::hex << c.prefix << " " << first << " " << second;
            mapped += maps;
        }
    }
    iconv_close(cd);
    EXPECT_GE(mapped, c.least_mapped);
}

INSTANTIATE_TEST_SUITE_P(Table, EucToSjisIconv, testing::ValuesIn(ICONV_KINDS), CaseName());

struct AmountCase {
    const char *what;
    const char *text;
    double value;
};

// Digits are gathered across units and every unit then multiplies the total: 1, ten thousand, 2,
// thousand reads as 12 x 10000 x 1000 = 120000000. Likewise 56 with hundred and ten thousand is 56
// x 100 x 10000 = 56000000, negated by the triangle in front.
const AmountCase AMOUNT_CASES[] = {
    {"thousands separator", "1,234", 1234},
    {"ascii minus", "-1,234", -1234},
    {"black triangle is negative", "\x81\xA3" "1,234", -1234},
    {"white triangle is negative", "\x81\xA2" "1,234", -1234},
    {"full-width minus is negative", "\x81\x7C" "1,234", -1234},
    {"mark after the first kept character is passed over", "1\x81\xA3" "2", 12},
    {"second mark is passed over", "\x81\xA3\x81\xA3" "5", -5},
    {"mark before a unit", "\x81\xA3" "56\x95\x53\x96\x9C\x89\x7E", -56000000},
    {"percent", "12.5%", 12.5},
    {"million yen", "1,234\x95\x53\x96\x9C\x89\x7E", 1234000000.0},
    {"thousand shares", "12\x90\xE7\x8A\x94", 12000},
    {"every multiplier multiplies", "1\x96\x9C" "2\x90\xE7", 120000000},
    {"unit alone", "\x95\x53\x96\x9C\x89\x7E", 0},
    {"empty", "", 0},
    {"second sign ends the number", "1-2", 1},
    {"lone minus", "-", 0},
    {"full-width digits are passed over", "\x82\x54", 0},
    {"blanks", "   ", 0},
    {"plus sign", "+7", 7},
    // Units and marks count only where a character begins: 遠 (93 96) and 鉛
    // (89 94) end in bytes that, with what follows, read like 万 or 百.
    {"kanji then S is no hundred", "12\x89\x95S", 12},
    {"two kanji are no ten thousand", "12\x89\x96\x9C\x40", 12},
    {"two kanji are no thousand", "12\x89\x90\xE7\x40", 12},
    {"kanji ending in 0x81 then a katakana is no minus", "\x89\x81\xA3" "5", 5},
    {"unit after a kanji still counts", "12\x89\x95\x95\x53", 1200},
};

void PrintTo(const AmountCase &c, std::ostream *os) { *os << c.what; }

class ParseAmount : public testing::TestWithParam<AmountCase> {};

TEST_P(ParseAmount, ReadsTheFigure)
{
    const AmountCase &c = GetParam();
    // This comparison allows a few units of rounding and takes -0.0 as equal to 0.0, so the sign
    // of zero needs the separate test below.
    EXPECT_DOUBLE_EQ(parse_amount(c.text), c.value) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, ParseAmount, testing::ValuesIn(AMOUNT_CASES), CaseName());

// A zero with a minus in front must not print as "-0".
TEST(ParseAmountZero, IsNeverNegative)
{
    const char *zeros[] = {"-0", "\x81\xA3" "0", "\x81\x7C", "\x81\xA2" "0.00", "-\x95\x53"};
    for (const char *text : zeros) {
        double value = parse_amount(text);
        EXPECT_EQ(value, 0.0) << text;
        // -0.0 == 0.0 holds, so only the sign bit tells the two apart.
        EXPECT_FALSE(std::signbit(value)) << text;
    }
}

// Found by fuzzing: 78 units of ten thousand overflow the multiplier, and a
// text without digits then gave NaN, printed as "-nan".
TEST(ParseAmountRegress, MultipliersWithoutDigitsGiveZero)
{
    std::string units;
    // 78 units make 10 to the power 312, beyond the largest double at about 1.8e308, while 77
    // would still be finite at 1e308. Infinity times a zero figure is NaN, which fails any
    // equality check.
    for (int i = 0; i < 78; i++) units += "\x96\x9C";
    for (const std::string &text : {units, units + "0", "\x81\xA3" + units}) {
        double value = parse_amount(text.c_str());
        EXPECT_EQ(value, 0.0);
        EXPECT_FALSE(std::signbit(value));
    }
}

TEST(ParseAmountLong, KeepsAtMost67Characters)
{
    std::string text(200, '1');
    double value = parse_amount(text.c_str());
    // 67 ones are about 1.11e66. Keeping one character more or fewer would change the ratio
    // tenfold, so the tolerance only absorbs rounding and the shortened constant.
    EXPECT_NEAR(value / 1.1111111111e66, 1.0, 1e-9);
}

struct DateCase {
    const char *what;
    const char *text;
    int year, mon, mday;  // tm_year, tm_mon, tm_mday
};

// Years count from 1900 and months from 0, so 2007 and 3 become 107 and 2. An era adds its base:
// Heisei 19 is 1988 + 19 = 2007, Reiwa 5 is 2018 + 5 = 2023, Showa 64 is 1925 + 64 = 1989. A part
// with no marker keeps its default of year 0, month 0 or day 1, while a marker with no digits
// reads as 0, hence -1900.
const DateCase DATE_CASES[] = {
    {"full date", "2007\x94\x4E" "3\x8C\x8E" "31\x93\xFA", 107, 2, 31},
    {"no day gives day 1", "2007\x94\x4E" "3\x8C\x8E", 107, 2, 1},
    {"no markers", "2007/03/31", 0, 0, 1},
    {"empty", "", 0, 0, 1},
    {"heisei", "\x95\xBD\x90\xAC" "19\x94\x4E", 107, 0, 1},
    {"first year of heisei", "\x95\xBD\x90\xAC\x8C\xB3\x94\x4E", 89, 0, 1},
    {"reiwa with month", "\x97\xDF\x98\x61" "5\x94\x4E" "3\x8C\x8E", 123, 2, 1},
    {"showa", "\x8F\xBA\x98\x61" "64\x94\x4E" "1\x8C\x8E" "7\x93\xFA", 89, 0, 7},
    {"era applies to the next year only",
     "\x95\xBD\x90\xAC" "19\x94\x4E" "2008\x94\x4E", 108, 0, 1},
    {"era without a year marker", "\x95\xBD\x90\xAC" "19", 0, 0, 1},
    {"year marker alone", "\x94\x4E" "3\x8C\x8E", -1900, 2, 1},
    {"comma skipped", "2,007\x94\x4E", 107, 0, 1},
    {"last part wins", "2007\x94\x4E" "3\x8C\x8E" "4\x8C\x8E", 107, 3, 1},
    {"text after the last marker ignored", "2007\x94\x4E" "12", 107, 0, 1},
    // Parts past the int range stop at its ends instead of wrapping.
    {"year past the int range", "99999999999\x94\x4E", 2147483647 - 1900, 0, 1},
    {"month wrapping to 3", "2007\x94\x4E" "4294967299\x8C\x8E", 107, 2147483647 - 1, 1},
    {"day below the int range", "2007\x94\x4E" "3\x8C\x8E" "-99999999999\x93\xFA", 107, 2, -2147483647 - 1},
    // Markers and eras count only where a character begins.
    {"kanji then N is no year marker", "2007\x89\x94N", 0, 0, 1},
    {"two kanji are no month marker", "2007\x94\x4E" "3\x89\x8C\x8E\x40", 107, 0, 1},
    {"two kanji are no day marker", "2007\x94\x4E" "31\x89\x93\xFA\x40", 107, 0, 1},
    {"era across characters is no era", "\x89\x95\xBD\x90\xAC" "19\x94\x4E", -1881, 0, 1},
    {"marker after a kanji still counts", "\x89\x94" "2007\x94\x4E", 107, 0, 1},
};

void PrintTo(const DateCase &c, std::ostream *os) { *os << c.what; }

class ParseKanjiDate : public testing::TestWithParam<DateCase> {};

TEST_P(ParseKanjiDate, FillsTheBrokenDownTime)
{
    const DateCase &c = GetParam();
    struct tm date;
    // A recognizable fill shows both kinds of mistake: a field the parser should set but doesn't,
    // and one it should leave alone but overwrites. An untouched int reads 0x5A5A5A5A.
    memset(&date, 0x5A, sizeof date);
    parse_kanji_date(c.text, &date);
    EXPECT_EQ(date.tm_year, c.year) << c.what;
    EXPECT_EQ(date.tm_mon, c.mon) << c.what;
    EXPECT_EQ(date.tm_mday, c.mday) << c.what;
    EXPECT_EQ(date.tm_hour, 12);
    EXPECT_EQ(date.tm_min, 0);
    EXPECT_EQ(date.tm_sec, 0);
    EXPECT_EQ(date.tm_wday, 0x5A5A5A5A) << "the weekday is the caller's";
    EXPECT_EQ(date.tm_yday, 0x5A5A5A5A);
    EXPECT_EQ(date.tm_isdst, 0x5A5A5A5A);
}

INSTANTIATE_TEST_SUITE_P(Table, ParseKanjiDate, testing::ValuesIn(DATE_CASES), CaseName());

// Parts far out of range stay where the block writer can still print them.
TEST(ParseKanjiDateRange, HugeAndLongPartsStayPrintable)
{
    // The month is already the lowest int, so taking 1 off for tm_mon would overflow; the expected
    // result stays at that lowest value.
    std::string text = std::string(100, '9') + "\x94\x4E" "-2147483648\x8C\x8E";
    struct tm date = {};
    parse_kanji_date(text.c_str(), &date);
    EXPECT_EQ(date.tm_year, 2147483647 - 1900);
    EXPECT_EQ(date.tm_mon, -2147483647 - 1);
    // Adding the era's base to the largest int would overflow, so the sum must stop at the same
    // ceiling as a plain year before 1900 comes off.
    std::string era = "\x97\xDF\x98\x61" "2147483647\x94\x4E";
    parse_kanji_date(era.c_str(), &date);
    EXPECT_EQ(date.tm_year, 2147483647 - 1900);
}

}  // namespace
