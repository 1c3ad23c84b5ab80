// The company list's columns and cells as the viewer lays them down in WM_CREATE.
#include <unistd.h>

#include "tests/common/test_files.h"
#include "tests/grid/grid_fixture.h"

namespace {

#if defined(ZELM_EDITION_CONSOLIDATED)
// Two leading columns and three runs of 19 cells: 2 + 3 * 19 = 59.
const int EDITION_COLUMNS = 59;
const char SECOND_TITLE[] = "\x81\x69\x8C\x88\x8E\x5A\x94\xAD\x95\x5C\x93\xFA\x81\x6A";  // （決算発表日）
#else
// Here a run has 23 cells: 2 + 3 * 23 = 71.
const int EDITION_COLUMNS = 71;
const char SECOND_TITLE[] = "\x8C\x88\x8E\x5A\x94\xAD\x95\x5C\x93\xFA";  // 決算発表日
#endif
// The expected titles are spelled out as Shift_JIS bytes, since the list's texts are compared byte
// by byte.
const char FIRST_TITLE[] = "\x8C\x88\x8E\x5A\x94\x4E\x8C\x8E\x93\xFA";  // 決算年月日
const char LAST_TITLE[] = "\x91\x8D\x8E\x91\x8E\x59\x8C\x6F\x8F\xED\x97\x98\x89\x76\x97\xA6";  // 総資産経常利益率

using CompanyList = GridFixture;

TEST_F(CompanyList, EmptyTableGivesEveryColumnTitleAndNoRows)
{
    open();
    EXPECT_EQ(columns(), EDITION_COLUMNS);
    EXPECT_EQ(rows(), 0);
    // The length of one period's run, 19 or 23 by edition. With 23, runs start at columns 2, 25
    // and 48 and end at 24, 47 and 70.
    const int run = (EDITION_COLUMNS - 2) / 3;
    for (int c = 0; c < EDITION_COLUMNS; c++) {
        const ListColumn *column = list_column(list_view->list, c);
        // A fatal check, because the title, width and format are read through this pointer next.
        ASSERT_NE(column, nullptr) << c;
        const char *title = column->title;
        EXPECT_EQ(column->width, 64) << c;
        EXPECT_EQ(column->fmt, c < 2 ? LVCFMT_LEFT : LVCFMT_RIGHT) << c;
        std::string expected;
        if (c == 0) expected = "code";
        else if (c == 1) expected = "\x96\xBC\x8F\xCC";  // 名称
        else if ((c - 2) % run == 0) expected = FIRST_TITLE;
        else if ((c - 2) % run == 1) expected = SECOND_TITLE;
        else if ((c - 2) % run == run - 1) expected = LAST_TITLE;
        // Columns in the middle of a run have no expected title here; only their width and
        // alignment are checked.
        if (!expected.empty()) {
            EXPECT_EQ(std::string(title), expected) << c;
        }
    }
}

struct CellCase {
    RecordField field;
    // Counts from 0 in the order of the company's records, so 0 is the first run of columns.
    int period;
    const char *shown;
};

// Two periods of one company: the figures of the examples and their texts.
const CellCase CELL_CASES[] = {
    {FIELD_PERIOD_END, 0, "2007/3"},
    {FIELD_ANNOUNCED, 0, "2007/5/11"},
    {FIELD_MONTHS, 0, "12"},
    {FIELD_SALES, 0, "1235"},
    {FIELD_NET_PROFIT, 0, "-2300"},
    {FIELD_EPS, 0, "12.35"},
    {FIELD_EQUITY_RATIO, 0, "45.3"},
    {FIELD_ROE, 0, "0.00"},
    {FIELD_DIVIDEND_NOTE, 0, ""},
    {FIELD_PERIOD_END, 1, "2006/12"},
    {FIELD_DIVIDEND_NOTE, 1, "\x8B\x4C\x94\x4F\x94\x7A\x93\x96"},  // 記念配当
};

TEST_F(CompanyList, CellsShowTheFiguresAsFormattedText)
{
    SettlementRecord records[2] = {period(2007, 3, 1234.6), period(2006, 12, 0)};
    // tm_mon counts from 0, so 4 is May and the cell reads 2007/5/11.
    records[0].announced.tm_mon = 4;
    records[0].announced.tm_mday = 11;
    // The figures are chosen to show rounding and precision: sales of 1234.6 show as 1235, this
    // loss has no decimals, 12.3456 shows as 12.35 and 45.26 as 45.3.
    records[0].net_profit = -2300;
    records[0].eps = 12.3456;
    records[0].equity_ratio = 45.26;
    records[1].dividend_note = dup_string("\x8B\x4C\x94\x4F\x94\x7A\x93\x96");
    add_company(1301, "\x8C\xA9\x96\x7B\x90\x85\x8E\x59", 2, records);  // 見本水産
    open();
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, 0), "1301");
    EXPECT_EQ(cell(0, 1), "\x8C\xA9\x96\x7B\x90\x85\x8E\x59");
    for (const CellCase &c : CELL_CASES) {
        int column = period_column(c.field, c.period);
        if (column < 0) continue;  // no note column in the consolidated edition
        EXPECT_EQ(cell(0, column), c.shown) << "field " << c.field << " period " << c.period;
    }
    // The company has two periods, so the third run stays empty.
    EXPECT_EQ(cell(0, period_column(FIELD_PERIOD_END, 2)), "");
}

TEST_F(CompanyList, OnlyTheCompanysPeriodsAreFilled)
{
    SettlementRecord three[3] = {period(2007, 3, 1), period(2006, 3, 2), period(2005, 3, 3)};
    const int counts[] = {0, 1, 3};
    // Every company is handed all three records and differs only in its count. A cell filled past
    // the count would therefore show a real date instead of an empty text.
    for (int k = 0; k < 3; k++) add_company(2000 + k, "name", counts[k], three);
    open();
    ASSERT_EQ(rows(), 3);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(cell(k, 0), std::to_string(2000 + k));
        EXPECT_EQ(cell(k, 1), "name");
        for (int p = 0; p < 3; p++) {
            bool filled = p < counts[k];
            // With no note and no sales the first and last cells of a run
            // still show text, zeros included.
            EXPECT_EQ(cell(k, period_column(FIELD_PERIOD_END, p)), filled ? std::to_string(2007 - p) + "/3" : "")
                << k << " " << p;
            // The last cell of run p: with 23 cells to a run, p = 0 gives column 24 and p = 2
            // gives column 70.
            EXPECT_EQ(cell(k, 2 + (p + 1) * BLOCK_ROW_COUNT - 1), filled ? "0.00" : "") << k << " " << p;
        }
    }
}

TEST_F(CompanyList, ItemIHoldsCompanyIAndParamI)
{
    // The codes are unsorted and 1301 appears twice, so neither sorting nor merging equal codes on
    // the way in would pass.
    const int CODES[] = {9984, 1301, 7203, 1301, 4502};
    for (int code : CODES) add_company(code, "x");
    open();
    ASSERT_EQ(rows(), 5);
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(cell(i, 0), std::to_string(CODES[i]));
        // The param is the company's index in the table, the one value that tells the two rows
        // with code 1301 apart.
        EXPECT_EQ(param(i), i);
    }
}

#if defined(ZELM_EDITION_INDEPENDENT)
TEST_F(CompanyList, LongNoteIsCutWithoutSplittingACharacter)
{
    // The note is 66 bytes long. A plain cut at 63 bytes would keep the lead byte 0x8B without its
    // second byte, so the cell must end after the 62 letters.
    std::string note = std::string(62, 'n') + "\x8B\x4C\x94\x4F";  // a kanji across byte 63
    SettlementRecord record = period(2007, 3, 0);
    record.dividend_note = dup_string(note.c_str());
    add_company(1301, "x", 1, &record);
    open();
    EXPECT_EQ(cell(0, period_column(FIELD_DIVIDEND_NOTE, 0)), std::string(62, 'n'));
}
#endif

TEST_F(CompanyList, WinMainGivesOneWhenTheWindowCannotBeMade)
{
    ScratchDir dir;
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    // WinMain runs with the scratch directory as its current one, so relative paths resolve there.
    // The old directory is restored at the end for the tests that follow.
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    // Every window slot taken: the main window has no room.
    WNDCLASSA filler = {};
    filler.lpfnWndProc = DefWindowProcA;
    filler.lpszClassName = "filler";
    RegisterClassA(&filler);
    std::vector<HWND> taken;
    // Creates windows until the window layer refuses one. This relies on the layer having a fixed
    // number of slots.
    while (HWND made = CreateWindowExA(0, "filler", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr))
        taken.push_back(made);
    ASSERT_FALSE(taken.empty());
    // A writable array, because WinMain takes its command line as a non-const pointer.
    char command_line[] = "";
    // The class is registered already, as a previous instance would have done.
    EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), GetModuleHandleA(nullptr), command_line, SW_SHOW), 1);
    // Gives the slots back, or later tests in this process could not open their windows.
    for (HWND made : taken) DestroyWindow(made);
    ASSERT_EQ(chdir(here), 0);
}

// A class that cannot be registered (here: registered already, by the
// fixture) opens no window: status 1 and a message, not the 0 of a closed window.
TEST_F(CompanyList, WinMainGivesOneAndSaysSoWhenTheClassCannotBeRegistered)
{
    ScratchDir dir;
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    char command_line[] = "";
    // Capturing must start before WinMain runs, since the message is written during the call.
    testing::internal::CaptureStderr();
    // A null previous instance makes WinMain register the class itself, which fails here. The test
    // above passes a non-null one to get past this step and reach the window creation.
    int status = WinMain(GetModuleHandleA(nullptr), nullptr, command_line, SW_SHOW);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    // The search starts at the colon, so the test does not depend on what comes before it in the
    // message.
    EXPECT_NE(said.find(": the window cannot be opened (its class cannot be registered)\n"), std::string::npos) << said;
    ASSERT_EQ(chdir(here), 0);
}

}  // namespace
