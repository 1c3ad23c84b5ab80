// Shift_JIS stepping, cutting and searching over tables of texts that trip a
// byte-by-byte reading: trail bytes that look like ASCII or like lead bytes,
// half-width katakana, a lead byte at the very end.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/common/cp932_check.h"
#include "tests/fetch/case_name.h"

#include "common/blank_separators.h"
#include "common/sjis_char.h"
#include "common/sjis_cut.h"
#include "common/sjis_search.h"
#include "common/sjis_valid.h"

namespace {

// An exact-size heap copy, so AddressSanitizer sees a read past the NUL.
std::vector<char> exact_copy(const std::string &text)
{
    // The + 1 takes in the NUL that c_str() guarantees, so even an empty text gives one readable
    // byte.
    return std::vector<char>(text.c_str(), text.c_str() + text.size() + 1);
}

struct StepCase {
    const char *what;
    std::string text;
    // Joined together, the pieces of a row give its text again: stepping drops no byte, not even
    // one that is no valid character.
    std::vector<std::string> chars;
};

// A literal is split where the next letter would extend a hex escape: "\xDF" "a" written as one
// would be the single escape \xDFa, too large for a char.
const StepCase STEP_CASES[] = {
    {"empty", "", {}},
    {"ascii", "ab", {"a", "b"}},
    {"kanji with an ascii-looking trail", "\x89\x69" "i", {"\x89\x69", "i"}},
    {"trail bytes in the lead range", "\x81\x81\x81\x81", {"\x81\x81", "\x81\x81"}},
    {"half-width katakana stand alone", "\xB1\xA1\xDF" "a", {"\xB1", "\xA1", "\xDF", "a"}},
    {"lead ranges end at 0x9F and 0xFC",
     "\x9F\x40\xA0\xE0\x40\xFC\x4B\xFD", {"\x9F\x40", "\xA0", "\xE0\x40", "\xFC\x4B", "\xFD"}},
    {"0x80 is no lead", "\x80\x40", {"\x80", "\x40"}},
    {"lead byte at the end", "a\x88", {"a", "\x88"}},
    {"lead byte before a comma stands alone", "\x88,", {"\x88", ","}},
    {"lead byte before a control byte stands alone", "\x88\x09", {"\x88", "\x09"}},
    {"0x7F and 0xFD end no character", "\x88\x7F\x88\xFD", {"\x88", "\x7F", "\x88", "\xFD"}},
    {"trail range ends 0x40 and 0xFC", "\x88\x40\x88\xFC", {"\x88\x40", "\x88\xFC"}},
};

// GoogleTest finds this overload by the argument's type and names a failing row with it instead of
// dumping the struct's bytes.
void PrintTo(const StepCase &c, std::ostream *os) { *os << c.what; }

class SjisStep : public testing::TestWithParam<StepCase> {};

TEST_P(SjisStep, SplitsIntoCharacters)
{
    const StepCase &c = GetParam();
    std::vector<char> text = exact_copy(c.text);
    std::vector<std::string> chars;
    // The loop relies on no step passing the NUL. For "a\x88" the last step must be 1: a length of
    // 2 would carry the pointer over the NUL and out of the buffer.
    for (const char *at = text.data(); *at;) {
        size_t length = sjis_char_length(at);
        // A length of 0 would repeat the same position forever, so this has to leave the test,
        // which an EXPECT would not do.
        ASSERT_GT(length, 0u);
        chars.emplace_back(at, length);
        at += length;
    }
    EXPECT_EQ(chars, c.chars);
    EXPECT_EQ(sjis_char_length(text.data() + c.text.size()), 0u) << "the NUL is no character";
}

INSTANTIATE_TEST_SUITE_P(Table, SjisStep, testing::ValuesIn(STEP_CASES), CaseName());

struct CutCase {
    const char *what;
    std::string text;
    size_t size;  // the destination's size, NUL included
    std::string cut;
};

// A size of 4 leaves 3 bytes for text: the first two-byte character fits, the second would end at
// byte 4, so 2 bytes are kept.
const CutCase CUT_CASES[] = {
    {"fits whole", "\x82\xA0\x82\xA2", 5, "\x82\xA0\x82\xA2"},
    {"ascii cut anywhere", "abc", 3, "ab"},
    {"no half character at the limit", "\x82\xA0\x82\xA2", 4, "\x82\xA0"},
    {"no lone lead before the limit", "ab\x82\xA0", 4, "ab"},
    {"trail bytes in the lead range", "\x81\x81\x81\x81\x81\x81", 4, "\x81\x81"},
    {"ascii-looking trail is not a cut point", "\x89\x69\x89\x69", 4, "\x89\x69"},
    {"half-width katakana cut anywhere", "\xB1\xB2\xB3", 3, "\xB1\xB2"},
    {"katakana then kanji", "\xB1\x89\x69", 3, "\xB1"},
    {"room for the NUL only", "\x89\x69", 1, ""},
    {"one byte of room for a kanji", "\x89\x69", 2, ""},
};

void PrintTo(const CutCase &c, std::ostream *os) { *os << c.what; }

class SjisCut : public testing::TestWithParam<CutCase> {};

TEST_P(SjisCut, EndsOnACharacterBoundary)
{
    const CutCase &c = GetParam();
    std::vector<char> text = exact_copy(c.text);
    // The check of out[c.size] below needs every size in the table to stay under 16; the largest
    // is 5.
    char out[16];
    // The filler is not zero, so a stray NUL written just past the destination shows up as a
    // change.
    memset(out, 'Z', sizeof out);
    copy_sjis_cut(out, c.size, text.data());
    EXPECT_EQ(std::string(out), c.cut);
    EXPECT_EQ(out[c.size], 'Z') << "nothing written past the destination";
    // The limit here counts text bytes without the NUL, hence the - 1. A row of size 0 would wrap
    // to the largest size_t, so that size has its own test below.
    EXPECT_EQ(sjis_cut_length(text.data(), c.text.size(), c.size - 1), c.cut.size());
}

INSTANTIATE_TEST_SUITE_P(Table, SjisCut, testing::ValuesIn(CUT_CASES), CaseName());

TEST(SjisCutEmpty, ZeroSizeWritesNothing)
{
    char out = 'Z';
    // With size 0 there is no room even for the NUL, so the single byte must keep its value.
    copy_sjis_cut(&out, 0, "abc");
    EXPECT_EQ(out, 'Z');
}

// The second bytes are ASCII i and j. A character ending in 0x81 followed by one of these letters
// therefore holds the same two bytes as a parenthesis, straddling two characters.
const char OPEN[] = "\x81\x69";   // （
const char CLOSE[] = "\x81\x6A";  // ）

struct FindCase {
    const char *what;
    std::string text;
    std::string pattern;
    int at;  // offset of the match, -1 for none
};

// Offsets count bytes, not characters. In the row with a false match first, a plain byte search
// would stop at 1; stepping over the kanji (2 bytes) and the i (1 byte) gives 3.
const FindCase FIND_CASES[] = {
    {"ascii markup", "<TD>x</TD>", "</TD>", 5},
    {"at the start", "\x81\x69" "x", OPEN, 0},
    {"after ascii", "abc\x81\x69", OPEN, 3},
    {"kanji trail 0x81 then i is no parenthesis", "\x89\x81" "iCorp", OPEN, -1},
    {"kanji trail 0x81 then j is no parenthesis", "\x89\x81" "j", CLOSE, -1},
    {"the real one after a false one", "\x89\x81" "i\x81\x69", OPEN, 3},
    {"trail in the lead range before the pattern", "\x81\x81\x81\x69", OPEN, 2},
    {"half-width katakana before the pattern", "\xB1\x81\x69", OPEN, 1},
    {"lead byte at the end", "ab\x81", OPEN, -1},
    {"pattern longer than the rest", "a\x81", "\x81\x69\x81\x6A", -1},
    {"empty text", "", OPEN, -1},
    {"empty pattern", "abc", "", 0},
};

void PrintTo(const FindCase &c, std::ostream *os) { *os << c.what; }

class SjisFind : public testing::TestWithParam<FindCase> {};

TEST_P(SjisFind, MatchesOnlyWhereACharacterBegins)
{
    const FindCase &c = GetParam();
    std::vector<char> text = exact_copy(c.text);
    const char *found = sjis_find(text.data(), c.pattern.c_str());
    EXPECT_EQ(found ? static_cast<int>(found - text.data()) : -1, c.at);
}

INSTANTIATE_TEST_SUITE_P(Table, SjisFind, testing::ValuesIn(FIND_CASES), CaseName());

// The table of characters must be code page 932 as iconv reads it, cell for cell.
TEST(SjisValid, AgreesWithIconvOnEveryByteAndPair)
{
    // Byte 0 is left out because it ends a text. EXPECT lets the loop go on, so each byte that
    // disagrees is reported.
    for (int byte = 1; byte < 256; byte++) {
        std::string text(1, static_cast<char>(byte));
        EXPECT_EQ(is_sjis_single(static_cast<unsigned char>(byte)), cp932_whole(text))
            << hex_bytes(text);
    }
    int pairs = 0;
    for (int lead = 0x80; lead < 256; lead++) {
        for (int trail = 1; trail < 256; trail++) {
            std::string text = {static_cast<char>(lead), static_cast<char>(trail)};
            // A pair such as 0xB1 0xB2 is valid text too, but as two half-width katakana. The lead
            // test keeps it from counting as one double-byte character.
            bool whole = is_sjis_lead(static_cast<unsigned char>(lead)) && cp932_whole(text);
            // This stops at the first disagreement, as the loops cover 128 * 255 = 32,640 pairs
            // and a wrong table could fail for thousands.
            ASSERT_EQ(is_sjis_double(static_cast<unsigned char>(lead),
                                     static_cast<unsigned char>(trail)),
                      whole)
                << hex_bytes(text);
            pairs += whole;
        }
    }
    // If both sides rejected every pair, all the comparisons above would still pass; the count
    // rules that out.
    EXPECT_GT(pairs, 7000) << "JIS X 0208 alone has 6,879 characters";
}

struct BlankCase {
    const char *what;
    std::string text;
    std::string blanked;
};

// Each separator becomes exactly one space, so a text keeps its length: six control bytes give six
// spaces. A comma or control byte cannot be a trail byte, so it is blanked even after a lead byte,
// which itself stays.
const BlankCase BLANK_CASES[] = {
    {"commas", "a,b,", "a b "},
    {"control bytes and DEL", "\x01\t\n\r\x1F\x7F" "x", "      x"},
    {"kanji kept whole", "\x8C\xA9\x81\x40\x89\x81" "i", "\x8C\xA9\x81\x40\x89\x81" "i"},
    {"half-width katakana kept", "\xB1,\xDF", "\xB1 \xDF"},
    {"comma after a lead byte", "\x88,x", "\x88 x"},
    {"control byte after a lead byte", "\x88\x1B[2J", "\x88 [2J"},
};

void PrintTo(const BlankCase &c, std::ostream *os) { *os << c.what; }

class BlankSeparators : public testing::TestWithParam<BlankCase> {};

TEST_P(BlankSeparators, LeavesNoSeparatorAndEveryCharacter)
{
    const BlankCase &c = GetParam();
    std::vector<char> text = exact_copy(c.text);
    // The text is changed in place, which is why it needs the writable copy and not the table's
    // const string.
    blank_separators(text.data());
    EXPECT_EQ(std::string(text.data()), c.blanked);
}

INSTANTIATE_TEST_SUITE_P(Table, BlankSeparators, testing::ValuesIn(BLANK_CASES), CaseName());

}  // namespace
