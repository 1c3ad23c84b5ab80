// The sort arrow the viewer puts on the clicked title through the list's header.
#include <string>

#include "tests/grid/grid_fixture.h"

namespace {

using SortArrow = GridFixture;

// Each title's arrow: '^' up, 'v' down, '.' none; and whether every title kept its alignment.
std::string arrows(bool *aligned)
{
    std::string all;
    *aligned = true;
    // Only columns the list really has are walked, so a list with too few or too many columns
    // gives a string of another length than expected() and fails the comparison.
    for (int c = 0; c < list_column_count(list_view->list); c++) {
        int format = list_column(list_view->list, c)->header_format;
        bool up = format & HDF_SORTUP, down = format & HDF_SORTDOWN;
        // A title with both direction bits set gives '!', which expected() is not asked for here,
        // so a contradictory format can't pass as either arrow.
        all += up && down ? '!' : up ? '^' : down ? 'v' : '.';
        // HDF_LEFT is zero and can't be tested as a bit. The masked right and center bits are
        // compared as a whole instead, which also catches a centered title.
        int alignment = c < 2 ? HDF_LEFT : HDF_RIGHT;
        if ((format & (HDF_RIGHT | HDF_CENTER)) != alignment || !(format & HDF_STRING)) *aligned = false;
    }
    return all;
}

std::string expected(int column, char arrow)
{
    // A negative column leaves the row all dots, which stands for an unsorted list.
    std::string all(LIST_COLUMN_COUNT, '.');
    if (column >= 0) all[column] = arrow;
    return all;
}

TEST_F(SortArrow, OnlyTheSortedTitleShowsItsDirection)
{
    SettlementRecord r[2] = {period(2007, 3, 300), period(2007, 3, 100)};
    add_company(1001, "b", 1, &r[0]);
    add_company(1002, "a", 1, &r[1]);
    open();
    bool aligned = false;
    EXPECT_EQ(arrows(&aligned), expected(-1, '.'));

    struct Step {
        int column;
        char arrow;
    };
    const int last = LIST_COLUMN_COUNT - 1;
    // The steps build on one another in one window. A second click on 5 turns the arrow down; the
    // click on 1 must clear it, and coming back to 5 starts upward again. The last column and 0
    // try both ends.
    const Step steps[] = {{5, '^'}, {5, 'v'}, {1, '^'}, {5, '^'}, {last, '^'}, {last, 'v'}, {0, '^'}};
    for (const Step &step : steps) {
        click(step.column);
        EXPECT_EQ(arrows(&aligned), expected(step.column, step.arrow)) << "after a click on " << step.column;
        EXPECT_TRUE(aligned) << "after a click on " << step.column;
    }
}

TEST_F(SortArrow, TheHeaderAnswersForItsColumnsOnly)
{
    open();
    HWND header = reinterpret_cast<HWND>(SendMessageA(list_view, LVM_GETHEADER, 0, 0));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->parent, list_view);
    HDITEMA item = {};
    item.mask = HDI_FORMAT;
    EXPECT_TRUE(SendMessageA(header, HDM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item)));
    // The whole format is compared, so a leftover arrow bit would fail here too.
    EXPECT_EQ(item.fmt, HDF_STRING | HDF_LEFT);
    // Columns count from zero, so LIST_COLUMN_COUNT is the first index past the end. The -1 below
    // becomes the largest WPARAM, and the last call has a good index but no item to fill.
    EXPECT_FALSE(SendMessageA(header, HDM_GETITEMA, LIST_COLUMN_COUNT, reinterpret_cast<LPARAM>(&item)));
    EXPECT_FALSE(SendMessageA(header, HDM_SETITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item)));
    EXPECT_FALSE(SendMessageA(header, HDM_GETITEMA, 0, 0));
}

}  // namespace
