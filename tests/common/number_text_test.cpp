// The number readings against the C library's: read_real against atof bit for bit, read_int against
// strtol, on the texts where a faster reading can go wrong.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/int_text.h"
#include "common/real_text.h"

namespace {

// Empty when read_real gives atof's double (NaNs alike in sign and payload), else why not.
std::string differs(const std::string &text)
{
    double expected = atof(text.c_str());
    double ours = read_real(text.c_str());
    double sized = read_real(text.c_str(), text.size());
    if (memcmp(&ours, &expected, sizeof ours) == 0 && memcmp(&sized, &expected, sizeof sized) == 0)
        return "";
    char message[200];
    snprintf(message, sizeof message, "atof %a, read_real %a, with its length %a", expected, ours, sized);
    return "'" + text + "': " + message;
}

// Everything from_chars refuses, reads otherwise or leaves unread, and the
// figures the block file holds.
const char *AWKWARD_TEXTS[] = {
    "", " ", "-", "+", ".", "-.", "+.", "e5", ".e5", "-e5",
    "0", "-0", "-0.00", "0.0", "00", "007", "12.", ".5", "-.5", "5.", "1e5", "1E5", "1e+5", "1e-5",
    "1e", "1e+", "1e-", "1.5e", "-1e5x", "12abc", "2007/3", "2007/5/11", "1,000",
    " 5", "\t5", "\n5", "\v5", "\f5", "\r5", "  -3.25", "+5", "+.5", "+-5", "-+5", "--5", "- 5",
    "0x1A", "0X1a", "-0x10", "0x1p3", "0x.8", "0x", "-0x", "00x5", "0x1e5", " 0x10",
    "inf", "-inf", "INF", "infinity", "-Infinity", "infin", "nan", "-nan", "NaN", "nan(123)",
    "nan(", "nanx", ".inf", "-.nan",
    "1e308", "1.7976931348623157e308", "1.7976931348623159e308", "1e309", "-1e400", "1e99999999999999999999",
    "2.2250738585072014e-308", "2.2250738585072011e-308", "4.9e-324", "2.4703282292062327e-324",
    "2.4703282292062328e-324", "1e-400", "-1e-400", "0e99999999999", "0.000000000000000000000000001e27",
    "9007199254740993", "9007199254740992.5", "123456789012345678901234567890",
    "0.1", "0.30", "41.3", "-1717879", "2.675", "1.005", "7004.3", "123456000000", "-218000000000",
    "999999999999999", "9999999999999999", "123456789012.345", "45.26", "12.3456",
    "1234567890.12345", "0.00000000000001", "0.000000000000001", "-0.0", "000000000000000001", "1.2.3", "12.5x",
    "-999999999999999", "0.123456789012345", "99999999999999.9",
    "\x95\x81\x92\xCA", "\x81\x7C" "5", "\xEF\xBC\x95",
    // Eight digits read at once, and the bytes just outside '0' to '9' ('/' and ':') in such a run.
    "12345678", "-12345678", "00000000", "99999999", "1234567.8", "12345678.9", "-12345678.25",
    "123456789012345", "-1234567890123456", "12345678901234.56", "1234567a", "12345678a", "/2345678",
    "1234567/", ":2345678", "1234567:", "1234 678", "12345678e3", "+12345678",
    // The digits after the first eight, read at once as the last eight bytes.
    "123456789", "-123456789012", "000000000000001", "1234567890123.5", "123456789x", "12345678901234e",
    "12345678/", "12345678:0",
};

TEST(RealText, ReadsAwkwardTextsAsAtof)
{
    for (const char *text : AWKWARD_TEXTS) EXPECT_EQ(differs(text), "");
    std::string long_digits = "0." + std::string(800, '0') + "1e800";
    EXPECT_EQ(differs(long_digits), "");
    EXPECT_EQ(differs(std::string(400, '9')), "");
    EXPECT_EQ(differs("1" + std::string(400, '0') + "e-400"), "");
}

// A text of a given length stops there, as the NUL after it stops atof.
TEST(RealText, ALengthEndsTheTextAtItsNul)
{
    const char text[] = "12.5\0" "99";
    EXPECT_EQ(read_real(text, 4), 12.5);
    EXPECT_EQ(read_real(text, 7), 12.5);  // a NUL inside the length ends the number too
    const char eight[] = "1234\0" "678";
    EXPECT_EQ(read_real(eight, 8), 1234.0);
}

// Every double the writer can print, in each of its formats and in others, reads back as atof reads it.
TEST(RealText, ReadsPrintedDoublesAsAtof)
{
    std::mt19937_64 random(20070511);
    const char *formats[] = {"%.0f", "%.1f", "%.2f", "%.17g", "%.3e", "%a", "%g"};
    int failures = 0;
    for (int i = 0; i < 200000 && failures < 10; i++) {
        uint64_t bits = random();
        double value;
        memcpy(&value, &bits, sizeof value);
        // Half of them of the block file's sizes, the others anywhere in the range.
        if (i % 2) value = std::ldexp(static_cast<double>(bits >> 11), static_cast<int>(bits % 90) - 80);
        char text[400];
        snprintf(text, sizeof text, formats[i % 7], value);
        std::string why = differs(text);
        if (!why.empty()) {
            ADD_FAILURE() << why;
            failures++;
        }
    }
}

// Random texts of the bytes a number is made of, in any order.
TEST(RealText, ReadsNumberLikeNoiseAsAtof)
{
    const char alphabet[] = "0123456789012345678901234567890123456789..--++eeEExXpPinfatyINFATY \t\n\r()";
    std::mt19937 random(1301);
    int failures = 0;
    for (int i = 0; i < 200000 && failures < 10; i++) {
        std::string text;
        int length = static_cast<int>(random() % 24);
        for (int k = 0; k < length; k++) text += alphabet[random() % (sizeof alphabet - 1)];
        std::string why = differs(text);
        if (!why.empty()) {
            ADD_FAILURE() << why;
            failures++;
        }
    }
}

// atoi's reading without its wrap: strtol, stopped at the int limits.
TEST(IntText, ReadsAsStrtolWithinTheIntRange)
{
    const char *texts[] = {"", "-", "+", " ", "0", "00", "007", "5", "12/", "2007", "31\r", "5x", "123456789",
                           "999999999", "1234567890", "2147483647", "2147483648", "-2147483648", "-2147483649",
                           "99999999999999999999", "-5", " 5", "\t-3", "+5", "\n12", "0x1A", "1e5", "\x82\x4F"};
    for (const char *text : texts) {
        long expected = strtol(text, nullptr, 10);
        if (expected > INT_MAX) expected = INT_MAX;
        if (expected < INT_MIN) expected = INT_MIN;
        EXPECT_EQ(read_int(text), expected) << "'" << text << "'";
    }
}

}  // namespace
