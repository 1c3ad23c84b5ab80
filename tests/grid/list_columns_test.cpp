// Each column of the company list is of the kind and in the band its title says.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/edition.h"
#include "grid/list_columns.h"
#include "grid/measures.h"
#include "platform/window/sjis_text.h"

namespace {

struct TitleKind {
    const char *title;  // UTF-8, as the list shows it
    ColumnKind kind;
};

// What a reader of the titles takes each column for, both editions' titles together.
const TitleKind TITLE_KINDS[] = {
    {"code", COLUMN_CODE},
    {"名称", COLUMN_NAME},
    {"決算年月日", COLUMN_YEAR_MONTH},
    {"決算発表日", COLUMN_DATE},
    {"（決算発表日）", COLUMN_DATE},
    {"決算月数", COLUMN_COUNT},
    {"売上高", COLUMN_AMOUNT},
    {"営業利益", COLUMN_AMOUNT},
    {"経常利益", COLUMN_AMOUNT},
    {"当期利益", COLUMN_AMOUNT},
    {"1株当り当期利益", COLUMN_PER_SHARE},
    {"調整1株当り利益", COLUMN_PER_SHARE},
    {"1株当り配当", COLUMN_PER_SHARE},
    {"配当区分", COLUMN_NOTE},
    {"1株当り株主資本", COLUMN_PER_SHARE},
    {"発行済み株式総数", COLUMN_COUNT},
    {"総資産", COLUMN_AMOUNT},
    {"株主資本", COLUMN_AMOUNT},
    {"資本金", COLUMN_AMOUNT},
    {"有利子負債", COLUMN_AMOUNT},
    {"繰越損益", COLUMN_AMOUNT},
    {"株主資本比率", COLUMN_RATIO},
    {"含み損益", COLUMN_AMOUNT},
    {"総資産利益率", COLUMN_RATIO},
    {"自己資本利益率", COLUMN_RATIO},
    {"総資産経常利益率", COLUMN_RATIO},
};

// The band a column's period belongs to, told by which run of titles it is in.
struct BandCase {
    int column;
    int band;
    const char *name;  // UTF-8
};

std::string utf8(const char *sjis)
{
    char out[UTF8_TEXT_SIZE];
    sjis_to_utf8(sjis, out, sizeof out);
    return out;
}

TEST(ListColumns, EachColumnIsOfTheKindItsTitleSays)
{
    for (int column = 0; column < LIST_COLUMN_COUNT; column++) {
        std::string title = utf8(column_title(column));
        const TitleKind *found = nullptr;
        for (const TitleKind &entry : TITLE_KINDS)
            if (title == entry.title) found = &entry;
        ASSERT_NE(found, nullptr) << "no kind known for the title " << title;
        EXPECT_EQ(company_column(column).kind, found->kind) << column << " " << title;
    }
}

TEST(ListColumns, PeriodColumnsLieInTheBandsOfTheirRunNewestFirst)
{
    const int L = BLOCK_ROW_COUNT;
    const BandCase cases[] = {
        {0, NO_BAND, ""},
        {1, NO_BAND, ""},
        {2, 0, "最新期"},
        {2 + L - 1, 0, "最新期"},
        {2 + L, 1, "前期"},
        {2 + 2 * L - 1, 1, "前期"},
        {2 + 2 * L, 2, "前々期"},
        {LIST_COLUMN_COUNT - 1, 2, "前々期"},
    };
    for (const BandCase &c : cases) {
        EXPECT_EQ(company_column(c.column).band, c.band) << c.column;
        EXPECT_EQ(std::string(band_name(company_column(c.column).band)), c.name) << c.column;
    }
    // The title of every column of a band is its column in the first band.
    for (int column = 2 + L; column < LIST_COLUMN_COUNT; column++)
        EXPECT_STREQ(column_title(column), column_title(2 + (column - 2) % L)) << column;
    EXPECT_EQ(band_first_column(0), 2);
    EXPECT_EQ(band_first_column(2), 2 + 2 * L);
    EXPECT_EQ(fixed_column_count(), 2);  // code and 名称
}

TEST(ListColumns, TextsAreCutAndFiguresMarkedAndOnlyNameAndNoteFilterAsText)
{
    for (int column = 0; column < LIST_COLUMN_COUNT; column++) {
        std::string title = utf8(column_title(column));
        ColumnKind kind = company_column(column).kind;
        bool text = title == "code" || title == "名称" || title == "配当区分";
        EXPECT_EQ(shown_as_text(kind), text) << title;
        EXPECT_EQ(filtered_as_text(kind), text && title != "code") << title;
    }
}

// With the measures shown, each band is its figures and then its measures;
// without, the list's own columns in their own order.
TEST(ListColumns, MeasuresStandInsideEachBandAfterItsFigures)
{
    const int L = BLOCK_ROW_COUNT, M = MEASURE_COUNT;
    ASSERT_EQ(laid_out_column_count(false), LIST_COLUMN_COUNT);
    for (int p = 0; p < LIST_COLUMN_COUNT; p++) EXPECT_EQ(laid_out_column(p, false), p);
    EXPECT_EQ(laid_out_column(LIST_COLUMN_COUNT, false), -1);
    EXPECT_EQ(column_position(measure_column(0, 0), false), -1);

    ASSERT_EQ(laid_out_column_count(true), ALL_COLUMN_COUNT);
    auto titled = [](int column) {
        std::string title;
        append_column_title_with_period(&title, column);
        return title;
    };
    struct Placed {
        int position;
        const char *title;  // UTF-8, with its period
    };
    const Placed placed[] = {
        {0, "code"},
        {1, "名称"},
        {2, "最新期 決算年月日"},
        {2 + L - 1, "最新期 総資産経常利益率"},
        {2 + L, "最新期 営業利益率"},
        {2 + L + 3, "最新期 増収率"},
        {2 + L + M - 1, "最新期 有利子負債比率"},
        {2 + L + M, "前期 決算年月日"},
        {2 + 2 * L + M + 3, "前期 増収率"},
        {2 + 3 * (L + M) - 1, "前々期 有利子負債比率"},
    };
    for (const Placed &c : placed) EXPECT_EQ(titled(laid_out_column(c.position, true)), c.title) << c.position;
    EXPECT_EQ(laid_out_column(ALL_COLUMN_COUNT, true), -1);
    EXPECT_EQ(laid_out_column(-1, true), -1);

    // Every column once, bands in order, each position found back.
    std::vector<int> seen(ALL_COLUMN_COUNT, 0);
    int last_band = NO_BAND;
    for (int p = 0; p < ALL_COLUMN_COUNT; p++) {
        int column = laid_out_column(p, true);
        ASSERT_GE(column, 0) << p;
        seen[static_cast<size_t>(column)]++;
        EXPECT_EQ(column_position(column, true), p) << column;
        EXPECT_GE(company_column(column).band, last_band) << p;
        last_band = company_column(column).band;
    }
    for (int column = 0; column < ALL_COLUMN_COUNT; column++) EXPECT_EQ(seen[static_cast<size_t>(column)], 1) << column;
}

TEST(ListColumns, AMeasureColumnIsAPeriodColumnOfItsOwnKind)
{
    for (int band = 0; band < MAX_PERIODS; band++)
        for (int m = 0; m < MEASURE_COUNT; m++) {
            int column = measure_column(band, m);
            CompanyColumn at = company_column(column);
            EXPECT_EQ(at.kind, COLUMN_MEASURE) << column;
            EXPECT_EQ(at.band, band) << column;
            EXPECT_EQ(at.measure, m) << column;
            EXPECT_EQ(at.field, FIELD_NONE) << column;
            EXPECT_STREQ(column_title(column), edition_measures[m].title) << column;
            // Ctrl+Enter and 全期 find the same measure in every period.
            for (int other = 0; other < MAX_PERIODS; other++) EXPECT_EQ(band_column(column, other), measure_column(other, m));
            EXPECT_EQ(band_column(column, MAX_PERIODS), -1);
        }
    EXPECT_FALSE(shown_as_text(COLUMN_MEASURE));
    EXPECT_FALSE(filtered_as_text(COLUMN_MEASURE));
    EXPECT_EQ(company_column(LIST_COLUMN_COUNT - 1).measure, -1);
    EXPECT_EQ(band_column(LIST_COLUMN_COUNT - 1, 0), 2 + BLOCK_ROW_COUNT - 1);  // a figure stays among the figures
    EXPECT_EQ(measure_column(0, MEASURE_COUNT), -1);
    EXPECT_EQ(company_column(ALL_COLUMN_COUNT).kind, COLUMN_CODE);
    EXPECT_EQ(company_column(ALL_COLUMN_COUNT).band, NO_BAND);
    EXPECT_STREQ(column_title(ALL_COLUMN_COUNT), "");
}

}  // namespace
