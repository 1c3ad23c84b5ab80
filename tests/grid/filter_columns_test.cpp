// Which columns of the company list the filter row reads as text.
#include <cstring>

#include <gtest/gtest.h>

#include "common/edition.h"
#include "grid/filter_columns.h"

namespace {

TEST(FilterColumns, NameAndDividendNotesAreTextEverythingElseANumber)
{
    int texts = 0;
    for (int column = 0; column < LIST_COLUMN_COUNT; column++) {
        bool text = list_column_filter_type(column) == FILTER_COLUMN_TEXT;
        texts += text;
        // 名称, or a 配当区分 title in one of the period runs.
        bool expected = column == 1 ||
                        (column >= 2 && strcmp(period_column_labels[(column - 2) % BLOCK_ROW_COUNT],
                                               "\x94\x7A\x93\x96\x8B\xE6\x95\xAA") == 0);
        EXPECT_EQ(text, expected) << "column " << column;
    }
#if defined(ZELM_EDITION_INDEPENDENT)
    EXPECT_EQ(texts, 1 + MAX_PERIODS);
#else
    EXPECT_EQ(texts, 1);
#endif
    EXPECT_EQ(list_column_filter_type(-1), FILTER_COLUMN_NUMBER);
    EXPECT_EQ(list_column_filter_type(LIST_COLUMN_COUNT), FILTER_COLUMN_NUMBER);
}

}  // namespace
