// The window layer on Qt's offscreen platform: messages of a window's life, the
// message loop, and the list-view control drawn as a table view.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/window/list_view_api.h"
#include "platform/window/qt_window.h"
#include "platform/window/window_api.h"
#include "platform/window/window_object.h"

namespace {

// Runs real windows on Qt and checks what reaches the window procedure and what the widgets show.
// The WindowLayer fixture makes a window whose procedure, recording_proc, appends each message to
// the global seen before the default handling; tests clear seen, act through Qt or a message, and
// look at what was added. Lists are made as children of that window, so their notices arrive in
// the same record. The window must be gone and its quit message taken before the next test, which
// TearDown sees to.
const char TITLE[] = "\x8F\xE3\x8F\xEA\x8A\xE9\x8B\xC6\x8C\x88\x8E\x5A\x8F\xEE\x95\xF1";  // 上場企業決算情報
const int LIST_ID = 7;

// The notice fields are copied out during the call, because the structure lParam points to belongs
// to the sender. Messages other than WM_NOTIFY keep 0, -1 and null there.
struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int notify_code;
    int notify_column;
    HWND notify_from;
};
std::vector<Seen> seen;
std::string created_title;

LRESULT recording_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Seen entry = {message, wParam, lParam, 0, -1, nullptr};
    if (message == WM_CREATE) created_title = reinterpret_cast<const CREATESTRUCTA *>(lParam)->lpszName;
    if (message == WM_NOTIFY) {
        const NMLISTVIEW *notice = reinterpret_cast<const NMLISTVIEW *>(lParam);
        entry.notify_code = static_cast<int>(notice->hdr.code);
        entry.notify_column = notice->iSubItem;
        entry.notify_from = notice->hdr.hwndFrom;
    }
    // Recorded before the default handling, which can send further messages: WM_CLOSE leads to
    // WM_DESTROY from inside DefWindowProcA, and the record must show them in that order.
    seen.push_back(entry);
    // Ends the message loop with exit code 0, the value the closing test looks for in wParam.
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}

struct WindowLayer : ::testing::Test {
    HWND window = nullptr;
    void SetUp() override
    {
        // Static, because the class outlives a single test while the fixture is made anew for each
        // one.
        static bool registered = false;
        if (!registered) {
            WNDCLASSA window_class = {};
            window_class.lpfnWndProc = recording_proc;
            window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
            window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            window_class.lpszClassName = "recorder";
            registered = RegisterClassA(&window_class) != 0;
        }
        ASSERT_TRUE(registered);
        // Cleared before the window is made, so that its WM_CREATE is the first entry.
        seen.clear();
        window = CreateWindowExA(0, "recorder", TITLE, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
    }
    // A test that closes the window itself must also take the quit message, as the closing test
    // does; nothing is run here then.
    void TearDown() override
    {
        // Destroying posts the quit; the loop runs on to it so no test leaves one behind.
        if (!IsWindow(window)) return;
        DestroyWindow(window);
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0)) DispatchMessageA(&message);
    }
    bool saw(UINT message) const
    {
        for (const Seen &entry : seen)
            if (entry.message == message) return true;
        return false;
    }
};

TEST_F(WindowLayer, AWindowIsCreatedSizedAndClosedThroughItsProcedure)
{
    QWidget *widget = window_widget(window);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(created_title, TITLE);
    // Checked before the entries are indexed, as a shorter record would be read past its end.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, WM_CREATE);
    EXPECT_EQ(seen[1].message, WM_SIZE);
    EXPECT_EQ(widget->windowTitle(), QString::fromUtf8("上場企業決算情報"));
    EXPECT_STREQ(window->class_name, "recorder");
    // The window keeps the title's bytes as they were given, while the Qt widget has them
    // converted to Unicode.
    EXPECT_STREQ(window->text, TITLE);
    EXPECT_EQ(window->parent, nullptr);
    // The window exists but stays hidden until ShowWindow sets the style bit checked further down.
    EXPECT_FALSE(window->style & WS_VISIBLE);

    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    EXPECT_TRUE(window->style & WS_VISIBLE);

    seen.clear();
    widget->resize(400, 300);
    QCoreApplication::processEvents();
    ASSERT_TRUE(saw(WM_SIZE));
    // The size is packed into lParam with the width in the low word and the height in the high
    // one. Using the last entry means that nothing may follow WM_SIZE here.
    EXPECT_EQ(LOWORD(seen.back().lParam), 400);
    EXPECT_EQ(HIWORD(seen.back().lParam), 300);
    EXPECT_EQ(window->width, 400);
    EXPECT_EQ(window->height, 300);

    // Closing asks the procedure; the default answer destroys the window.
    seen.clear();
    widget->close();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, WM_CLOSE);
    EXPECT_EQ(seen[1].message, WM_DESTROY);
    EXPECT_FALSE(IsWindow(window));
    MSG message;
    // GetMessageA gives 0 for the quit message and still fills in message, so the code and the
    // exit value can be read after it.
    EXPECT_FALSE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 0u);
}

TEST_F(WindowLayer, TheLoopWaitsOnQtEventsUntilTheQuit)
{
    // Only a Qt event can end the wait: the loop must run them while it waits.
    bool fired = false;
    // The exit code 7 differs from the 0 of WM_DESTROY, so the check below can tell which quit
    // ended the loop.
    QTimer::singleShot(50, [&fired]() {
        fired = true;
        PostQuitMessage(7);
    });
    MSG message;
    int dispatched = 0;
    while (GetMessageA(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
        dispatched++;
    }
    EXPECT_TRUE(fired);
    // The timer ran inside GetMessageA and not as a window message, and the quit ends the loop
    // without being dispatched.
    EXPECT_EQ(dispatched, 0);
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 7u);
}

// Pairs the Shift-JIS bytes given to the control with the UTF-8 text the view must show for them.
struct ListCase {
    const char *bytes;
    const char *shown;
};

const ListCase LIST_TEXTS[] = {
    {"1301", "1301"},
    {"\x8C\xA9\x96\x7B\x90\x85\x8E\x59", "見本水産"},
    {"\xB1\xB2\xB3", "ｱｲｳ"},
    {"ok\x81", "ok\xEF\xBF\xBD"},  // a lead byte with no second byte
};

// For a child window the menu argument carries the control's id, which comes back as wParam of its
// notices. The list starts with no size, so tests that show it call MoveWindow.
HWND make_list(HWND parent)
{
    return CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(LIST_ID)), nullptr, nullptr);
}

void add_column(HWND list, int index, int fmt, const char *title)
{
    LVCOLUMNA column = {LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM, fmt, 64, const_cast<char *>(title),
                        0, index};
    SendMessageA(list, LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column));
}

// Inserting fills the first column only, so the second text takes a message of its own. The lParam
// is the index the row was added at, which names the item after a sort has moved it.
void add_row(HWND list, int index, const char *first, const char *second)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = index;
    item.pszText = const_cast<char *>(first);
    item.lParam = index;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    // The mask drops LVIF_PARAM, so this message is about the text alone.
    item.mask = LVIF_TEXT;
    item.iSubItem = 1;
    item.pszText = const_cast<char *>(second);
    SendMessageA(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

int descending_params(LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }

TEST_F(WindowLayer, TheListViewDrawsTheControlsTextsInUnicode)
{
    HWND list = make_list(window);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parent, window);
    EXPECT_EQ(list->id, LIST_ID);
    EXPECT_STREQ(list->class_name, "SysListView32");
    QTableView *view = qobject_cast<QTableView *>(window_widget(list));
    ASSERT_NE(view, nullptr);
    QAbstractItemModel *model = view->model();
    // Watches the model for the rest of the test and aborts on a broken rule, so the insert and
    // the sort below are checked for correct signals too.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    // Filled while hidden, as the viewer does; drawn from the first show on.
    add_column(list, 0, LVCFMT_LEFT, "code");
    add_column(list, 1, LVCFMT_RIGHT, "\x96\xBC\x8F\xCC");
    // The second column takes the texts from the other end: row 0 gets the first and fourth, row 1
    // the second and third, row 2 the third and second. That puts all four on show with three
    // rows.
    for (int i = 0; i < 3; i++) add_row(list, i, LIST_TEXTS[i].bytes, LIST_TEXTS[3 - i].bytes);
    ShowWindow(window, SW_SHOW);
    MoveWindow(list, 0, 0, 300, 200, TRUE);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_widget(window)));

    ASSERT_EQ(model->rowCount(), 3);
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("名称"));
    EXPECT_EQ(view->horizontalHeader()->sectionSize(0), 64);
    EXPECT_EQ(view->horizontalHeader()->sectionSize(1), 64);
    // The alignment can carry a vertical part too, so only the horizontal bits are compared.
    EXPECT_EQ(model->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    EXPECT_EQ(model->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(model->index(i, 0).data().toString(), QString::fromUtf8(LIST_TEXTS[i].shown)) << i;
        EXPECT_EQ(model->index(i, 1).data().toString(), QString::fromUtf8(LIST_TEXTS[3 - i].shown)) << i;
    }
    EXPECT_EQ(view->geometry(), QRect(0, 0, 300, 200));

    // Changes while shown reach the view one by one; the current row follows its item.
    add_row(list, 3, LIST_TEXTS[3].bytes, "x");
    EXPECT_EQ(model->rowCount(), 4);
    // Row 0 holds the item with lParam 0. The descending sort gives 3 2 1 0, so the current index
    // must move to row 3 and still show that item's second text.
    view->setCurrentIndex(model->index(0, 1));
    SendMessageA(list, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(descending_params));
    EXPECT_EQ(model->index(0, 0).data().toString(), QString::fromUtf8(LIST_TEXTS[3].shown));
    EXPECT_EQ(view->currentIndex().row(), 3);
    EXPECT_EQ(view->currentIndex().data().toString(), QString::fromUtf8(LIST_TEXTS[3].shown));

    // A whole column in one call, in the list's order, each cell's bytes as its own role gives them.
    QByteArrayList column = model->headerData(1, Qt::Horizontal, LIST_CELL_BYTES_ROLE).value<QByteArrayList>();
    ASSERT_EQ(column.size(), 4);
    // The row added last, with "x" in its second cell, is now first.
    EXPECT_EQ(column[0], QByteArray("x"));
    for (int row = 0; row < 4; row++)
        EXPECT_EQ(column[row], model->index(row, 1).data(LIST_CELL_BYTES_ROLE).toByteArray()) << row;

    // A column dragged wider reads back at its new width.
    view->horizontalHeader()->resizeSection(1, 100);
    // Read from the control's own column, so the drag has to pass from the Qt header back into the
    // control's data.
    EXPECT_EQ(list_column(list->list, 1)->width, 100);
}

// Counts the paints of every scroll bar.
struct ScrollBarPaints : QObject {
    std::map<QObject *, int> paints;
    // Returning false lets each event go on to its widget; the filter only counts.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<QScrollBar *>(object)) paints[object]++;
        return false;
    }
};

TEST_F(WindowLayer, UpdateWindowPaintsTheSettledWindowOnce)
{
    HWND list = make_list(window);
    // Twelve columns of 64 make 768 pixels in a list 300 wide, and 300 rows do not fit in a height
    // of 200, so both scroll bars are needed.
    for (int c = 0; c < 12; c++) add_column(list, c, LVCFMT_RIGHT, "t");
    for (int i = 0; i < 300; i++) add_row(list, i, "1301", "x");
    MoveWindow(list, 0, 0, 300, 200, TRUE);
    ScrollBarPaints counter;
    // Installed on the application before the window is shown, so that it sees the very first
    // paint of every bar.
    qApp->installEventFilter(&counter);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_widget(window)));
    // Gives a late second paint the time to happen, so that it would be counted.
    QTest::qWait(200);
    qApp->removeEventFilter(&counter);

    // Both bars show; had the list laid out after the first paint, they would be drawn twice.
    QTableView *view = qobject_cast<QTableView *>(window_widget(list));
    ASSERT_NE(view, nullptr);
    for (QScrollBar *bar : {view->horizontalScrollBar(), view->verticalScrollBar()}) {
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(counter.paints[bar], 1) << (bar->orientation() == Qt::Vertical ? "vertical" : "horizontal");
    }
}

TEST_F(WindowLayer, AHeaderClickReachesTheParentAsColumnClick)
{
    HWND list = make_list(window);
    for (int c = 0; c < 3; c++) add_column(list, c, LVCFMT_LEFT, "t");
    ShowWindow(window, SW_SHOW);
    MoveWindow(list, 0, 0, 300, 200, TRUE);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_widget(window)));
    QHeaderView *header = qobject_cast<QTableView *>(window_widget(list))->horizontalHeader();
    seen.clear();
    // The middle of column 2: with three columns of 64 that is 128 + 32 = 160 across, well away
    // from the edges, where a press would start a resize.
    QPoint centre(header->sectionViewportPosition(2) + header->sectionSize(2) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_TRUE(saw(WM_NOTIFY));
    const Seen &notice = seen.back();
    EXPECT_EQ(notice.message, WM_NOTIFY);
    // The parent tells its controls apart by this id.
    EXPECT_EQ(notice.wParam, static_cast<WPARAM>(LIST_ID));
    EXPECT_EQ(notice.notify_code, -108);
    EXPECT_EQ(notice.notify_column, 2);
    EXPECT_EQ(notice.notify_from, list);
}

// Code on Qt may lay a proxy over the list's model and its own titles widget:
// the control's notices and positions go on through them.
TEST_F(WindowLayer, ThroughTheSeamAProxyAndAnotherHeaderKeepTheControlsWays)
{
    HWND list = make_list(window);
    add_column(list, 0, LVCFMT_LEFT, "code");
    add_column(list, 1, LVCFMT_LEFT, "t");
    // Only the first three texts are used, so position % 3 gives back the text of an item; items 0
    // and 3 share one.
    for (int i = 0; i < 4; i++) add_row(list, i, LIST_TEXTS[i % 3].bytes, "x");
    ShowWindow(window, SW_SHOW);
    MoveWindow(list, 0, 0, 300, 200, TRUE);
    QTableView *view = list_table_view(list);
    ASSERT_NE(view, nullptr);
    // The parent is not a list, so it has no table view to give.
    EXPECT_EQ(list_table_view(window), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_widget(window)));

    // Every other item shown, in reverse: positions still name the control's items.
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(view->model());
    proxy.setFilterKeyColumn(1);
    // Each row has "x" in column 1, so all four pass, and it is the descending sort that makes
    // proxy rows differ from the control's positions.
    proxy.setFilterFixedString(QStringLiteral("x"));
    proxy.sort(0, Qt::DescendingOrder);
    view->setModel(&proxy);
    QHeaderView *header = new QHeaderView(Qt::Horizontal, view);
    // A QHeaderView made by hand does not take clicks by default; without this the click below
    // would send no notice.
    header->setSectionsClickable(true);
    list_set_header(list, header);
    EXPECT_EQ(view->horizontalHeader(), header);
    // The new header must take over the width the control has for the column.
    EXPECT_EQ(header->sectionSize(1), 64);
    for (int row = 0; row < proxy.rowCount(); row++) {
        // Goes from a proxy row back to the control's own position, which then has to lead to the
        // text shown in that row.
        int position = list_position(list, proxy.index(row, 0));
        ASSERT_GE(position, 0);
        EXPECT_EQ(proxy.index(row, 0).data().toString(), QString::fromUtf8(LIST_TEXTS[position % 3].shown));
    }
    // An invalid index belongs to no item.
    EXPECT_EQ(list_position(list, QModelIndex()), -1);

    seen.clear();
    QPoint centre(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_TRUE(saw(WM_NOTIFY));
    EXPECT_EQ(seen.back().notify_code, -108);
    EXPECT_EQ(seen.back().notify_column, 1);
    header->resizeSection(1, 90);
    // Resizing the replacement header must reach the control's column just as resizing the first
    // header does.
    EXPECT_EQ(list_column(list->list, 1)->width, 90);

    // A new current row is told with the item's lParam, found through the proxy.
    seen.clear();
    view->setCurrentIndex(proxy.index(0, 0));
    ASSERT_TRUE(saw(WM_NOTIFY));
    // The notice about the new current row is expected to be the last message sent.
    const Seen &changed = seen.back();
    EXPECT_EQ(changed.notify_code, static_cast<int>(LVN_ITEMCHANGED));
    // The proxy is a local and goes at the end of this test, while the view lives until TearDown,
    // so the view lets go of it first.
    view->setModel(nullptr);
}

}  // namespace
