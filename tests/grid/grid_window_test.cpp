// The viewer as it runs: WinMain on Qt's offscreen platform, in a folder of real files.
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/block_writer.h"
#include "common/company_table.h"
#include "common/edition.h"
#include "grid/main_window.h"
#include "grid/status_line.h"
#include "grid/win_main.h"
#include "platform/window/list_view_api.h"
#include "tests/grid/list_text.h"
#include "platform/window/qt_window.h"
#include "platform/window/window_object.h"
#include "tests/common/test_files.h"

namespace {

// A watchdog: a viewer that never closes fails the test instead of hanging it.
const int GIVE_UP_MS = 30000;
const int GAVE_UP = 99;

// Each test runs WinMain once in a process of its own (ctest starts one per
// test): the viewer's table and directions are the process's own.
bool viewer_ran;

struct ViewerRun : ::testing::Test {
    ScratchDir dir;
    std::string here;

    void SetUp() override
    {
        if (viewer_ran) GTEST_SKIP() << "WinMain runs once per process; run one test at a time";
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        here = buffer;
        ASSERT_EQ(chdir(dir.path.c_str()), 0);
    }
    void TearDown() override
    {
        if (!here.empty()) {
            EXPECT_EQ(chdir(here.c_str()), 0);
        }
    }

    // Starts the viewer, runs checks on its window once the loop runs, then
    // closes the window the way a user does. Returns WinMain's result.
    int run_viewer(const std::function<void(HWND)> &checks)
    {
        viewer_ran = true;
        static int argc = 1;
        static char name[] = "grid_window_test";
        static char *argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
        QTimer::singleShot(0, [&checks]() {
            HWND window = list_view ? list_view->parent : nullptr;
            checks(window);
            if (QWidget *widget = window_widget(window)) widget->close();
        });
        QTimer::singleShot(GIVE_UP_MS, []() { PostQuitMessage(GAVE_UP); });
        char command_line[] = "";
        return WinMain(GetModuleHandleA(nullptr), nullptr, command_line, SW_SHOWNORMAL);
    }
};

void write_block_file(const char *path)
{
    FILE *file = fopen(path, "w");
    ASSERT_NE(file, nullptr);
    struct Company {
        int code;
        const char *name;
        double sales;
    };
    const Company companies[] = {
        {9984, "\x89\xCB\x8B\xF3\x92\xCA\x90\x4D", 500},  // 架空通信
        {1301, "\x8C\xA9\x96\x7B\x90\x85\x8E\x59", 100},  // 見本水産
        {1332, "ABC", 300},
    };
    for (const Company &c : companies) {
        CompanyBlock block = {};
        block[0].period_end.tm_year = 107;
        block[0].period_end.tm_mon = 2;
        block[0].sales = c.sales;
        fprintf(file, "%i,%s,%i\n", c.code, c.name, 1);
        write_company_block(file, block, 1);
    }
    fclose(file);
}

std::string codes() { return list_codes(list_view); }

// The header sections clicked here lie within the window's default width.
// The columns the list shows (the measures come hidden beside them).
int shown_columns(QTableView *view)
{
    int shown = 0;
    for (int column = 0; column < view->horizontalHeader()->count(); column++)
        shown += !view->horizontalHeader()->isSectionHidden(column);
    return shown;
}

void click_header(QTableView *view, int column)
{
    QHeaderView *header = view->horizontalHeader();
    QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                  header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

TEST_F(ViewerRun, ShowsTheBlockFileSortsOnHeaderClicksAndEndsWithZero)
{
    write_block_file(dir.file(BLOCK_FILE_NAME).c_str());
    int result = run_viewer([](HWND window) {
        ASSERT_NE(window, nullptr);
        EXPECT_STREQ(window->class_name, "vosky");
        EXPECT_STREQ(window->text, WINDOW_TITLE);
        EXPECT_EQ(window->parent, nullptr);
        QWidget *widget = window_widget(window);
        EXPECT_EQ(widget->windowTitle(), QString::fromUtf8("上場企業決算情報"));
        EXPECT_EQ(list_view->id, 102);
        EXPECT_STREQ(list_view->class_name, "SysListView32");

        QTableView *view = qobject_cast<QTableView *>(window_widget(list_view));
        ASSERT_NE(view, nullptr);
        QAbstractItemModelTester tester(view->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        // Complete before the first paint: every row, every column.
        EXPECT_EQ(view->model()->rowCount(), 3);
        EXPECT_EQ(shown_columns(view), LIST_COLUMN_COUNT);
        EXPECT_EQ(view->model()->index(1, 1).data().toString(), QString::fromUtf8("見本水産"));
        EXPECT_EQ(codes(), "9984 1301 1332");

        click_header(view, 0);
        EXPECT_EQ(codes(), "1301 1332 9984");
        EXPECT_EQ(view->model()->index(0, 0).data().toString(), QStringLiteral("1301"));
        click_header(view, 0);
        EXPECT_EQ(codes(), "9984 1332 1301");
        click_header(view, 2 + 3);  // 売上高
        EXPECT_EQ(codes(), "1301 1332 9984");
        click_header(view, 1);
        EXPECT_EQ(codes(), "1332 9984 1301");  // by first bytes: 0x41, 0x89, 0x8C
        EXPECT_EQ(view->model()->index(0, 1).data().toString(), QStringLiteral("ABC"));

        // The list keeps covering the client area, with no notice above it, down
        // to the status line, which says how many companies were loaded.
        EXPECT_EQ(widget->findChild<QLabel *>(QStringLiteral("load_notice")), nullptr);
        widget->resize(640, 360);
        QCoreApplication::processEvents();
        StatusLine *line = widget->findChild<StatusLine *>(QStringLiteral("status line"));
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(line->text(), QString::fromUtf8("3 社"));
        EXPECT_EQ(view->geometry(), QRect(0, 0, 640, 360 - line->height()));
        EXPECT_EQ(list_view->width, 640);
        EXPECT_EQ(list_view->height, 360 - line->height());
    });
    EXPECT_EQ(result, 0);
}

TEST_F(ViewerRun, WithoutABlockFileShowsTheTitlesAndNoRows)
{
    int result = run_viewer([](HWND window) {
        ASSERT_NE(window, nullptr);
        QTableView *view = qobject_cast<QTableView *>(window_widget(list_view));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_widget(window)));
        EXPECT_EQ(list_item_count(list_view->list), 0);
        EXPECT_EQ(view->model()->rowCount(), 0);
        ASSERT_EQ(shown_columns(view), LIST_COLUMN_COUNT);
        EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("code"));
        EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("名称"));
        EXPECT_EQ(view->model()->headerData(LIST_COLUMN_COUNT - 1, Qt::Horizontal).toString(),
                  QString::fromUtf8("総資産経常利益率"));
        EXPECT_EQ(view->horizontalHeader()->sectionSize(LIST_COLUMN_COUNT - 1), 64);
        // The list stays empty, and the status line says why.
        StatusLine *line = window_widget(window)->findChild<StatusLine *>(QStringLiteral("status line"));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), QString::fromUtf8("このフォルダに ") + QString::fromUtf8(BLOCK_FILE_NAME) +
                                    QString::fromUtf8(" がありません"));
    });
    EXPECT_EQ(result, 0);
}

// A file of more companies than the table holds: the first MAX_COMPANIES are
// listed and a line across the top of the window says how many were left
// out, with the list below it.
TEST_F(ViewerRun, AFileOfTooManyCompaniesSaysHowManyWereLeftOut)
{
    std::string file;
    for (int k = 0; k < MAX_COMPANIES + 12; k++) file += std::to_string(1300 + k) + ",N,0\n";
    write_file(dir.file(BLOCK_FILE_NAME), file);
    int result = run_viewer([](HWND window) {
        ASSERT_NE(window, nullptr);
        QWidget *widget = window_widget(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        QTableView *view = qobject_cast<QTableView *>(window_widget(list_view));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->model()->rowCount(), MAX_COMPANIES);
        QLabel *notice = widget->findChild<QLabel *>(QStringLiteral("load_notice"));
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->isVisible());
        EXPECT_EQ(notice->text(), QString::fromUtf8("先頭の8700社だけを読み込みました。"
                                                    "上限を超える残りの12社は読み込んでいません。"));
        widget->resize(640, 360);
        QCoreApplication::processEvents();
        EXPECT_EQ(notice->geometry(), QRect(0, 0, 640, notice->sizeHint().height()));
        EXPECT_GT(notice->height(), 0);
        int line = widget->findChild<StatusLine *>(QStringLiteral("status line"))->height();
        EXPECT_EQ(view->geometry(), QRect(0, notice->height(), 640, 360 - notice->height() - line));
    });
    EXPECT_EQ(result, 0);
}

}  // namespace
