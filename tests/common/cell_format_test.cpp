// The numeric cells of format_cell against the C library's snprintf, byte for byte.
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "common/cell_format.h"

namespace {

const CellFormat FIXED_FORMATS[] = {CELL_FIXED0, CELL_FIXED1, CELL_FIXED2};

int decimals_of(CellFormat format) { return format == CELL_FIXED0 ? 0 : format == CELL_FIXED1 ? 1 : 2; }

// The cell of one double in one of the fixed formats, into a buffer of size.
std::string fixed_cell(double value, CellFormat format, size_t size = FORMATTED_CELL_SIZE, size_t *length = nullptr)
{
    SettlementRecord record = {};
    record.sales = value;
    const BlockRow row = {"", FIELD_SALES, format};
    char text[FORMATTED_CELL_SIZE + 1];
    size_t written = format_cell(text, size, &record, &row);
    if (length) *length = written;
    return std::string(text, size == 0 ? 0 : strlen(text));
}

// Empty when the cell and printf agree, else a message naming the value by its bits.
std::string compare_fixed(double value, CellFormat format)
{
    int decimals = decimals_of(format);
    char expected[400];
    snprintf(expected, sizeof expected, "%.*f", decimals, value);
    size_t length = 0;
    std::string ours = fixed_cell(value, format, FORMATTED_CELL_SIZE, &length);
    if (ours == expected && length == ours.size()) return "";
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    char message[900];
    snprintf(message, sizeof message, "%%.%if of %a (bits %016llx): printf \"%s\", ours \"%s\" (%zu)",
             decimals, value, static_cast<unsigned long long>(bits), expected, ours.c_str(), length);
    return message;
}

double from_bits(uint64_t bits)
{
    double value;
    memcpy(&value, &bits, sizeof value);
    return value;
}

// Values where a scaled-and-rounded shortcut goes wrong: exact ties, values a
// hair off a tie, the edges of 64-bit ranges, and what printf spells itself.
const double HARD_CASES[] = {
    0.0, -0.0, 0.5, -0.5, 1.5, 2.5, -2.5, 0.125, 0.375, -0.125, 2.675, 1.005, 0.005, 0.015,
    0.025, 0.045, 9.995, 99.995, -9.995, 0.05, 0.15, 0.25, 0.35, 0.45, -0.05, 0.95, 1e15 + 0.5,
    1e15 + 1.5, 4503599627370495.5, 4503599627370496.5, 9007199254740991.0, 9007199254740993.0,
    1e16, 1e17, 1e18, 9.2233720368547758e18, 9.2233720368547748e16, 9.2233720368547758e17,
    1.8446744073709552e19, 1e20, 1e22, 1e23, 1e300, DBL_MAX, -DBL_MAX, DBL_MIN, -DBL_MIN,
    DBL_TRUE_MIN, -DBL_TRUE_MIN, 4.9e-322, 2.2250738585072009e-308, -1e-300, 1e-300, 0.49999999999999994,
    -0.49999999999999994, 0.50000000000000011, 0.004999999999999999, 0.0050000000000000001,
    0.045000000000000005, 0.044999999999999998, 123456789.125, 123456789.375, -987654321.5,
    2147483647.5, -2147483648.5, 1234567890123.455, 12.35, 45.3, 41.27, 1235.0, -1234.0,
    NAN, -NAN, INFINITY, -INFINITY,
};

TEST(FormatFixed, HardCasesMatchPrintf)
{
    for (double value : HARD_CASES)
        for (CellFormat format : FIXED_FORMATS) {
            EXPECT_EQ(compare_fixed(value, format), "");
            // Both neighbours of every hard case are hard too.
            EXPECT_EQ(compare_fixed(nextafter(value, INFINITY), format), "");
            EXPECT_EQ(compare_fixed(nextafter(value, -INFINITY), format), "");
        }
}

TEST(FormatFixed, PrintfOwnSpellings)
{
    struct Case {
        double value;
        CellFormat format;
        const char *text;
    };
    const Case cases[] = {
        {-0.0, CELL_FIXED0, "-0"},      {-0.4, CELL_FIXED0, "-0"},      {-0.001, CELL_FIXED2, "-0.00"},
        {0.125, CELL_FIXED2, "0.12"},   {0.375, CELL_FIXED2, "0.38"},   {2.5, CELL_FIXED0, "2"},
        {3.5, CELL_FIXED0, "4"},        {2.675, CELL_FIXED2, "2.67"},   {1e15 + 0.5, CELL_FIXED0, "1000000000000000"},
        {NAN, CELL_FIXED1, "nan"},      {-NAN, CELL_FIXED0, "-nan"},    {-INFINITY, CELL_FIXED2, "-inf"},
        {41.27, CELL_FIXED1, "41.3"},   {-1234.0, CELL_FIXED0, "-1234"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fixed_cell(c.value, c.format), c.text) << c.value << " as format " << c.format;
}

// Fixed-seed doubles of every kind: raw bit patterns (NaNs, huge, subnormal),
// amounts spread over 10^-8 to 10^20, money-like values and near-ties.
TEST(FormatFixed, PseudoRandomDoublesMatchPrintf)
{
    std::mt19937_64 random(20070511);
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    std::uniform_int_distribution<int> magnitude(-8, 20);
    std::uniform_int_distribution<int64_t> cents(-100000000000LL, 100000000000LL);
    std::uniform_int_distribution<int> ulps(-4, 4);
    const int ROUNDS = 100000;
    int faults = 0;
    for (int i = 0; i < ROUNDS && faults < 10; i++) {
        double values[4];
        values[0] = i % 8 == 0 ? from_bits(random()) : unit(random);
        values[1] = unit(random) * pow(10.0, magnitude(random)) * (random() & 1 ? -1 : 1);
        values[2] = static_cast<double>(cents(random)) / 100.0;
        // k + 1/2 of the last shown digit, moved by a few ulp.
        double tie = (static_cast<double>(cents(random)) + 0.5) / 1000.0;
        int moves = ulps(random);
        for (int m = 0; m < (moves < 0 ? -moves : moves); m++)
            tie = nextafter(tie, moves < 0 ? -INFINITY : INFINITY);
        values[3] = tie;
        for (double value : values)
            for (CellFormat format : FIXED_FORMATS) {
                std::string fault = compare_fixed(value, format);
                if (!fault.empty()) {
                    ADD_FAILURE() << fault;
                    faults++;
                }
            }
    }
    EXPECT_EQ(faults, 0);
}

// A short buffer (the list's 64-byte cell, say) keeps what snprintf would
// keep, and the result is the length kept; size 0 writes nothing.
TEST(FormatFixed, ShortBufferCutLikeSnprintf)
{
    const double values[] = {-1234567.891, 1e300, NAN, -0.0};
    for (double value : values)
        for (size_t size = 0; size <= 12; size++) {
            char ours[16], theirs[16];
            memset(ours, 'x', sizeof ours);
            memset(theirs, 'x', sizeof theirs);
            SettlementRecord record = {};
            record.sales = value;
            const BlockRow row = {"", FIELD_SALES, CELL_FIXED2};
            size_t our_length = format_cell(ours, size, &record, &row);
            snprintf(theirs, size, "%.2f", value);
            EXPECT_EQ(our_length, size == 0 ? 0 : strlen(theirs)) << value << " into " << size;
            EXPECT_EQ(0, memcmp(ours, theirs, sizeof ours)) << value << " into " << size;
        }
    char whole[400];
    snprintf(whole, sizeof whole, "%.0f", 1e300);
    EXPECT_EQ(fixed_cell(1e300, CELL_FIXED0, 64), std::string(whole, 63));
}

TEST(FormatInt, MatchesPrintf)
{
    const int values[] = {0, 1, -1, 9, 10, 99, 100, -100, 12, 1900, 2007, 123456789,
                          INT_MAX, INT_MIN, INT_MIN + 1};
    const BlockRow row = {"", FIELD_MONTHS, CELL_INT};
    for (int value : values) {
        SettlementRecord record = {};
        record.months = value;
        char ours[16], theirs[16];
        size_t our_length = format_cell(ours, sizeof ours, &record, &row);
        snprintf(theirs, sizeof theirs, "%i", value);
        EXPECT_STREQ(ours, theirs);
        EXPECT_EQ(our_length, strlen(theirs));
    }
    SettlementRecord record = {};
    record.months = -12345;
    char cut[4];
    EXPECT_EQ(format_cell(cut, sizeof cut, &record, &row), 3u);
    EXPECT_STREQ(cut, "-12");
}

}  // namespace
