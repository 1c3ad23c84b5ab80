// The list-view control's data driven through its messages, with no display.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/window/list_control.h"

namespace {

// Drives a list control through its messages and checks texts, positions and lParams, with no
// window made. Each test gets a new control from ListFixture, whose helpers pack the message
// structures. SortFixture adds sorting: fill points the global sorted_list at the control, sort
// records every position and sends the message, and the compare functions look items up in the
// control while it is being sorted. That order matters, since the compares read those globals.
struct ListFixture : ::testing::Test {
    ListControl *list = list_control_create();
    ~ListFixture() override { list_control_destroy(list); }

    LRESULT send(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return list_control_message(list, message, wParam, lParam);
    }
    void add_column(const char *title)
    {
        // The index passed is the present column count, so the new column goes last.
        LVCOLUMNA column = {LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM, LVCFMT_LEFT, 64,
                            const_cast<char *>(title), 0, list_column_count(list)};
        send(LVM_INSERTCOLUMNA, list_column_count(list), reinterpret_cast<LPARAM>(&column));
    }
    // The default position is far past the end, and the tests count on the control appending the
    // item then. The result is the position the item got.
    int add_item(const char *text, LPARAM param, int at = 1 << 30)
    {
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = at;
        item.pszText = const_cast<char *>(text);
        item.lParam = param;
        return static_cast<int>(send(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    }
    void set_text(int item_index, int column, const char *text)
    {
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = item_index;
        item.iSubItem = column;
        item.pszText = const_cast<char *>(text);
        send(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    std::string text(int item_index, int column, int room = LIST_TEXT_SIZE)
    {
        // Filled with 'X' so that an empty result can only come from a terminator the control
        // wrote.
        std::vector<char> buffer(room + 1, 'X');
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = buffer.data();
        item.cchTextMax = room;
        send(LVM_GETITEMTEXTA, item_index, reinterpret_cast<LPARAM>(&item));
        return buffer.data();
    }
    // The search begins after start, so -1 takes in the first item and passing the last hit finds
    // the next one.
    int find(LPARAM param, int start = -1)
    {
        LVFINDINFOA info = {LVFI_PARAM, nullptr, param};
        return static_cast<int>(send(LVM_FINDITEMA, static_cast<WPARAM>(start),
                                     reinterpret_cast<LPARAM>(&info)));
    }
    std::string column0()
    {
        std::string all;
        for (int i = 0; i < list_item_count(list); i++) all += text(i, 0) + " ";
        return all;
    }
};

// Texts are cut to 63 bytes without leaving half of a two-byte character.
struct CutCase {
    const char *name;
    std::string input;
    std::string kept;
};

// The bytes are Shift-JIS. After 62 letters a two-byte character would need bytes 63 and 64, so it
// is dropped whole and 62 bytes stay; after 61 letters it fits exactly. Half-width kana take one
// byte each, so the first of them still fits as byte 63.
const CutCase CUT_CASES[] = {
    {"short", "1234", "1234"},
    {"exactly 63", std::string(63, 'a'), std::string(63, 'a')},
    {"ascii 64", std::string(64, 'a'), std::string(63, 'a')},
    {"kanji over the edge", std::string(62, 'a') + "\x94\x84\x94\x84", std::string(62, 'a')},
    {"kanji ending at 63", std::string(61, 'a') + "\x94\x84\x94\x84", std::string(61, 'a') + "\x94\x84"},
    {"half-width kana is one byte", std::string(62, 'a') + "\xB1\xB2", std::string(62, 'a') + "\xB1"},
};

TEST_F(ListFixture, CellAndTitleTextsAreCutOnCharacterBoundaries)
{
    for (const CutCase &c : CUT_CASES) {
        add_column(c.input.c_str());
        add_item(c.input.c_str(), 0);
        // Each case adds one column and one item, so the same number names the newest row and the
        // newest column.
        int last = list_item_count(list) - 1;
        set_text(last, 0, c.input.c_str());
        EXPECT_EQ(text(last, 0), c.kept) << c.name;
        EXPECT_EQ(std::string(list_column(list, last)->title), c.kept) << c.name;
    }
}

TEST_F(ListFixture, ReadingIntoASmallBufferCutsAndTerminates)
{
    add_column("code");
    add_item("\x94\x84\x8F\xE3\x8D\x82", 7);  // three kanji
    // Room for 5 leaves 4 bytes beside the terminator, which is two whole kanji; room for 1 holds
    // the terminator alone.
    EXPECT_EQ(text(0, 0, 5), "\x94\x84\x8F\xE3");
    EXPECT_EQ(text(0, 0, 1), "");
    // A row or column that is not there still leaves an empty, terminated text.
    EXPECT_EQ(text(1, 0), "");
    EXPECT_EQ(text(0, 3), "");
    EXPECT_EQ(text(-1, 0), "");
}

TEST_F(ListFixture, ColumnsAddedAfterItemsKeepEveryText)
{
    add_column("a");
    for (int i = 0; i < 20; i++) add_item(std::to_string(i).c_str(), i);
    // The items are there already, so each new column has to give all 20 of them a cell without
    // disturbing the earlier ones.
    for (int c = 1; c < 9; c++) {
        add_column("later");
        for (int i = 0; i < 20; i++) set_text(i, c, (std::to_string(i) + "/" + std::to_string(c)).c_str());
    }
    // A column put in front moves the others one place right, texts and all.
    LVCOLUMNA front = {LVCF_TEXT, 0, 0, const_cast<char *>("front"), 0, 0};
    EXPECT_EQ(send(LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&front)), 0);
    for (int i = 0; i < 20; i++) {
        // Items that were there before the column have no text in it.
        EXPECT_EQ(text(i, 0), "");
        EXPECT_EQ(text(i, 1), std::to_string(i));
        for (int c = 1; c < 9; c++) EXPECT_EQ(text(i, c + 1), std::to_string(i) + "/" + std::to_string(c));
    }
    EXPECT_STREQ(list_column(list, 1)->title, "a");
}

TEST_F(ListFixture, ColumnsReadBackAsInserted)
{
    LVCOLUMNA right = {LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM, LVCFMT_RIGHT, 64,
                       const_cast<char *>("\x94\x84\x8F\xE3\x8D\x82"), 0, 0};
    // Position 5 in a control without columns becomes 0, the first free place, and the result says
    // so.
    EXPECT_EQ(send(LVM_INSERTCOLUMNA, 5, reinterpret_cast<LPARAM>(&right)), 0);
    const ListColumn *back = list_column(list, 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->fmt, LVCFMT_RIGHT);
    EXPECT_EQ(back->width, 64);
    EXPECT_EQ(back->sub_item, 0);
    EXPECT_STREQ(back->title, "\x94\x84\x8F\xE3\x8D\x82");
    EXPECT_EQ(list_column(list, 1), nullptr);
    EXPECT_EQ(list_column(list, -1), nullptr);
}

TEST_F(ListFixture, AnItemReadsBackItsParamAndCellAndNothingPastTheEnd)
{
    add_column("code");
    add_column("name");
    add_item("1301", 41);
    add_item("1332", 7);
    // The lParam of -5 is a marker: a read that fails must leave it as it was. Cell {1, 1} was
    // never written but does exist, so it reads as empty with TRUE, and the lParam belongs to the
    // item whichever column is asked for.
    const struct {
        int item, column;
        LRESULT result;
        LPARAM param;
        const char *text;
    } cases[] = {
        {0, 0, TRUE, 41, "1301"}, {1, 0, TRUE, 7, "1332"}, {1, 1, TRUE, 7, ""},
        {2, 0, FALSE, -5, ""},    {-1, 0, FALSE, -5, ""},  {0, 2, FALSE, -5, ""},
    };
    for (const auto &c : cases) {
        char text[64] = "";
        LVITEMA item = {};
        item.mask = LVIF_PARAM | LVIF_TEXT;
        item.iItem = c.item;
        item.iSubItem = c.column;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        item.lParam = -5;
        EXPECT_EQ(send(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)), c.result) << c.item << " " << c.column;
        EXPECT_EQ(item.lParam, c.param) << c.item << " " << c.column;
        EXPECT_STREQ(text, c.text) << c.item << " " << c.column;
    }
}

TEST_F(ListFixture, FindsItemsByParamWhereverTheyMoved)
{
    add_column("c");
    for (int i = 0; i < 100; i++) add_item(std::to_string(i).c_str(), 1000 + i);
    EXPECT_EQ(find(1042), 42);
    EXPECT_EQ(find(5), -1);
    // An item put in front shifts every other one.
    EXPECT_EQ(add_item("first", 7, 0), 0);
    EXPECT_EQ(find(7), 0);
    EXPECT_EQ(find(1042), 43);
    // A repeated lParam: the search from a start finds the next one after it.
    add_item("again", 1042);
    EXPECT_EQ(find(1042), 43);
    EXPECT_EQ(find(1042, 43), 101);
    EXPECT_EQ(find(1042, 101), -1);
    // These flags do not ask for a search by lParam, and the answer is -1 although an item with
    // this text is in the list.
    LVFINDINFOA by_text = {0x2, "again", 0};
    EXPECT_EQ(send(LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&by_text)), -1);
}

// The text a cell of the shadow copy below holds: lengths from empty to past
// the limit, ASCII and two-byte characters, so some are cut.
std::string made_text(int item, int column, int round)
{
    // Item 0, column 0, round 1 gives length 5: a two-byte character at size 0, a letter at 2 and
    // a two-byte character at 3. A two-byte character added at the last place makes the text one
    // byte longer than length.
    int length = (item * 7 + column * 13 + round * 5) % 72;
    std::string text;
    while (static_cast<int>(text.size()) < length)
        text += (item + column + static_cast<int>(text.size())) % 3 ? std::string(1, static_cast<char>('a' + column % 26))
                                                                     : std::string("\x94\x84");
    return text;
}

// What the control must give back for a text: cut to 63 bytes on a character boundary.
std::string kept_text(const std::string &text)
{
    if (text.size() <= 63) return text;
    size_t at = 0;
    while (at < 63) {
        // Only 0x94 counts as a lead byte, which is enough for the texts of made_text; a text with
        // other two-byte characters would need more here. With 62 bytes kept, another pair would
        // reach 64, so the walk stops at 62.
        size_t width = static_cast<unsigned char>(text[at]) == 0x94 ? 2 : 1;
        if (at + width > 63) break;
        at += width;
    }
    return text.substr(0, at);
}

// Many items of many texts, against a shadow copy keyed by lParam: every
// text reads back after items are put in front and in the middle, columns
// are added to the items there are, cells are written over with longer,
// shorter and empty texts, and the list is sorted.
TEST_F(ListFixture, EveryTextReadsBackThroughInsertsRewritesAndSorts)
{
    // The last two columns are added once all items are in, so they start out empty in the control
    // as well as in the shadow rows, which have COLUMNS places from the start.
    const int FIRST_COLUMNS = 69, COLUMNS = 71, ITEMS = 3000;
    for (int c = 0; c < FIRST_COLUMNS; c++) add_column("c");
    std::vector<std::vector<std::string>> shadow;
    auto insert = [&](int at) {
        // The lParam is the item's row in shadow, so it still finds the expected texts after the
        // item has moved.
        int param = static_cast<int>(shadow.size());
        shadow.emplace_back(COLUMNS);
        int position = add_item(made_text(param, 0, 0).c_str(), param, at);
        shadow[param][0] = kept_text(made_text(param, 0, 0));
        for (int c = 1; c < FIRST_COLUMNS; c++) {
            set_text(position, c, made_text(param, c, 0).c_str());
            shadow[param][c] = kept_text(made_text(param, c, 0));
        }
    };
    // Of every ten items one goes to the front, one to the middle of those present (item 15 to
    // position 7) and eight to the end.
    for (int i = 0; i < ITEMS; i++) insert(i % 10 == 0 ? 0 : i % 10 == 5 ? i / 2 : 1 << 30);
    for (int c = FIRST_COLUMNS; c < COLUMNS; c++) add_column("late");
    for (int round = 1; round <= 3; round++)
        for (int position = round; position < ITEMS; position += 7) {
            LPARAM param = list_item_param(list, position);
            // Spreads the rewrites over the columns, late ones included: position 141 in round 1
            // writes column 70.
            int column = (position * round) % COLUMNS;
            std::string text = round == 3 ? "" : made_text(static_cast<int>(param), column, round);
            set_text(position, column, text.c_str());
            shadow[param][column] = kept_text(text);
        }
    // Comparing modulo 97 leaves about thirty items tied on each value.
    EXPECT_EQ(list_sort(list, [](LPARAM a, LPARAM b, LPARAM) { return a % 97 < b % 97 ? -1 : a % 97 > b % 97; }, 0),
              TRUE);
    int wrong = 0;
    // Stops after the item that brings the mismatches to ten, to keep the output of a broken
    // control readable.
    for (int position = 0; position < list_item_count(list) && wrong < 10; position++) {
        LPARAM param = list_item_param(list, position);
        for (int c = 0; c < COLUMNS; c++)
            if (text(position, c) != shadow[param][c] || std::string(list_cell(list, position, c)) != shadow[param][c]) {
                ADD_FAILURE() << "item " << param << " column " << c << ": '" << text(position, c) << "'";
                wrong++;
            }
    }
}

// Texts written over and over do not make the control's texts grow without
// end, and each cell still reads back its last text; so do texts beyond the
// first block of them.
TEST_F(ListFixture, TextsWrittenOverAndOverStayBounded)
{
    add_column("a");
    add_column("b");
    const int ITEMS = 40000;  // some 2.5 MB of texts: more than one block
    std::string long_text(63, 'x');
    for (int i = 0; i < ITEMS; i++) {
        add_item(std::to_string(i).c_str(), i);
        set_text(i, 1, (long_text + std::to_string(i)).c_str());
    }
    // Taken after the fill, so that the check below measures the growth from rewriting alone.
    size_t filled = list->cells.text_end;
    for (int round = 0; round < 600; round++)  // 38 MB of texts written over
        for (int i = 0; i < 1000; i++) set_text(i, 1, (std::to_string(round) + long_text).c_str());
    // Replaced texts may take up the slack and one block beyond the mark, but no more, however
    // many rounds are run.
    EXPECT_LT(list->cells.text_end, filled + LIST_TEXTS_SLACK + LIST_BLOCK_SIZE);
    for (int i = 0; i < ITEMS; i++) {
        ASSERT_EQ(text(i, 0), std::to_string(i));
        // The first 1000 items hold the text of round 599, cut to "599" and 60 x's. In the others
        // the number fell beyond the 63-byte limit, so only the x's are left.
        ASSERT_EQ(text(i, 1), i < 1000 ? kept_text("599" + long_text) : long_text) << i;
    }
}

// The compare functions below see the control through this, as a window's would.
ListControl *sorted_list;
int misplaced;  // compares that found an item somewhere other than before the sort
std::vector<int> position_before;  // lParam -> position when the sort began

// Looks the item up in the control during the sort and counts it as misplaced if it is not where
// it was before. The lParam indexes position_before, so lParams must run from 0 to the item count
// less one, as fill gives them.
double value_of(LPARAM param)
{
    LVFINDINFOA info = {LVFI_PARAM, nullptr, param};
    int at = list_find_item(sorted_list, -1, &info);
    if (at != position_before[param]) misplaced++;
    char buffer[LIST_TEXT_SIZE];
    list_item_text(sorted_list, at, 0, buffer, sizeof buffer);
    return atof(buffer);
}

int compare_values(LPARAM a, LPARAM b, LPARAM direction)
{
    // The sign of the difference is returned, not the difference: 0.5 turned into an int would be
    // 0 and read as equal.
    double d = value_of(a) - value_of(b);
    int r = d < 0 ? -1 : d > 0 ? 1 : 0;
    // Any direction but 1 sorts descending. Equal values give 0 both ways, which lets the stable
    // order show.
    return direction == 1 ? r : -r;
}

struct SortFixture : ListFixture {
    void fill(const std::vector<const char *> &texts)
    {
        add_column("v");
        for (size_t i = 0; i < texts.size(); i++) add_item(texts[i], static_cast<LPARAM>(i));
        sorted_list = list;
        misplaced = 0;
    }
    void sort(PFNLVCOMPARE compare, LPARAM value)
    {
        // Recorded just before the message, since a second sort starts from the order the first
        // one left.
        position_before.assign(list_item_count(list), -1);
        for (int i = 0; i < list_item_count(list); i++) position_before[list_item_param(list, i)] = i;
        // The value travels in wParam and comes back as the compare's third argument.
        EXPECT_EQ(send(LVM_SORTITEMS, static_cast<WPARAM>(value), reinterpret_cast<LPARAM>(compare)),
                  TRUE);
    }
    std::string params()
    {
        std::string all;
        for (int i = 0; i < list_item_count(list); i++) all += std::to_string(list_item_param(list, i)) + " ";
        return all;
    }
};

TEST_F(SortFixture, CompareSeesEveryItemWhereItWasBeforeTheSort)
{
    std::vector<const char *> texts;
    // Thirty copies of ten values, with 7 twice among them, give 300 items and many ties.
    const char *values[] = {"5", "-3", "12", "0", "7", "7", "-40", "2", "9", "1"};
    for (int round = 0; round < 30; round++)
        for (const char *v : values) texts.push_back(v);
    fill(texts);
    sort(compare_values, 1);
    EXPECT_EQ(misplaced, 0);
    for (int i = 1; i < list_item_count(list); i++)
        EXPECT_LE(atof(text(i - 1, 0).c_str()), atof(text(i, 0).c_str())) << i;
    // Descending from there, with the index rebuilt for the new order.
    sort(compare_values, 2);
    EXPECT_EQ(misplaced, 0);
    EXPECT_EQ(text(0, 0), "12");
    EXPECT_EQ(text(list_item_count(list) - 1, 0), "-40");
}

TEST_F(SortFixture, EqualItemsKeepTheirOrder)
{
    fill({"2", "1", "2", "1", "2", "0"});
    sort(compare_values, 1);
    EXPECT_EQ(params(), "5 1 3 0 2 4 ");
    sort(compare_values, 2);
    // Ties keep the order they had in the ascending result, so 0 2 4 and 1 3 stay as they were and
    // the list is not simply turned round.
    EXPECT_EQ(params(), "0 2 4 1 3 5 ");
}

int always_less(LPARAM, LPARAM, LPARAM) { return -1; }
int always_more(LPARAM, LPARAM, LPARAM) { return 1; }
int rock_paper_scissors(LPARAM a, LPARAM b, LPARAM)
{
    // Adding 3 brings a negative remainder into 0 to 2. The order then runs in a circle: 1 goes
    // before 0, 2 before 1 and 0 before 2, so no sorted order exists.
    long d = static_cast<long>((a - b) % 3 + 3) % 3;
    return d == 0 ? 0 : d == 1 ? -1 : 1;
}
int nan_aware(LPARAM a, LPARAM b, LPARAM)
{
    double x = value_of(a), y = value_of(b);
    // This breaks the order too: 1 and 3 each equal the NaN, yet 1 is less than 3.
    double d = x - y;  // a NaN on either side compares equal to everything
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

// The same pair can get another answer each time: a plain stable_sort read
// outside the list with this one.
int random_answer(LPARAM, LPARAM, LPARAM)
{
    // The fixed seed makes each run of the program give the same series of answers.
    static unsigned state = 12345;
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % 3) - 1;
}

struct BadCompare {
    const char *name;
    PFNLVCOMPARE compare;
};

const BadCompare BAD_COMPARES[] = {
    {"always less", always_less},
    {"always more", always_more},
    {"rock paper scissors", rock_paper_scissors},
    {"nan texts", nan_aware},
    {"random answers", random_answer},
};

TEST_F(SortFixture, InconsistentComparesStayInBoundsAndKeepEveryItem)
{
    std::vector<const char *> texts;
    const char *values[] = {"nan", "3", "-nan", "1", "2", "nan", "0", "-1"};
    for (int round = 0; round < 125; round++)
        for (const char *v : values) texts.push_back(v);
    fill(texts);
    for (const BadCompare &c : BAD_COMPARES) {
        // Each sort starts from whatever order the previous compare left. No order is checked, as
        // these compares define none.
        sort(c.compare, 0);
        // All 1000 lParams must be found, and each position exactly once, which proves that the
        // sort neither lost nor doubled an item.
        std::vector<int> seen(texts.size(), 0);
        for (size_t p = 0; p < texts.size(); p++) {
            int at = find(static_cast<LPARAM>(p));
            ASSERT_GE(at, 0) << c.name;
            seen[at]++;
        }
        for (size_t at = 0; at < texts.size(); at++) EXPECT_EQ(seen[at], 1) << c.name << " " << at;
    }
}

int insert_while_sorting(LPARAM a, LPARAM b, LPARAM)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.pszText = const_cast<char *>("intruder");
    // Both calls must be refused while the sort is running, since the items it is ordering would
    // change under it.
    EXPECT_EQ(list_insert_item(sorted_list, &item), -1);
    EXPECT_EQ(list_sort(sorted_list, always_less, 0), FALSE);
    return static_cast<int>(b - a);
}

TEST_F(SortFixture, RowsCannotBeAddedOrResortedFromInsideACompare)
{
    fill({"a", "b", "c", "d"});
    sort(insert_while_sorting, 0);
    // The descending order shows that the sort went on to its end after the refusals.
    EXPECT_EQ(params(), "3 2 1 0 ");
    EXPECT_EQ(list_item_count(list), 4);
}

}  // namespace
