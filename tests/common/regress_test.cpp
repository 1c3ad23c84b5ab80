// Faults the fuzzers found in the common code, each from its crashing input.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "tests/common/block_text.h"

namespace {

// fuzz_loader: a date part of INT_MIN overflowed when the loader took 1900
// (year) or 1 (month) off it. It now stops at INT_MIN, and writing the
// record back adds the offsets without overflowing either.
TEST(LoaderRegress, DatePartsAtIntMinDoNotOverflow)
{
    TablePtr t = load_text("13,x,1\nA,-2147483648/-2147483648/1\nB,-2147483000/1/2\n");
    ASSERT_EQ(t->company_count, 1);
    const SettlementRecord &r = t->blocks[0][0];
    EXPECT_EQ(r.period_end.tm_year, INT_MIN);
    EXPECT_EQ(r.period_end.tm_mon, INT_MIN);
    EXPECT_EQ(r.announced.tm_year, INT_MIN);
    EXPECT_EQ(r.announced.tm_mon, 0);
    std::vector<std::string> lines = split_lines(block_text(t->blocks[0], 1));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(block_rows[0].label) + ",-2147481748/-2147483647");
}

}  // namespace
