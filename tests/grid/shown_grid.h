// The viewer's window shown on Qt's offscreen platform, for tests of what its list does.
#ifndef ZELM_TESTS_GRID_SHOWN_GRID_H
#define ZELM_TESTS_GRID_SHOWN_GRID_H

#include <QTest>

#include <QTableView>

#include "grid/list_features.h"
#include "platform/window/qt_window.h"
#include "tests/grid/grid_fixture.h"

const int SALES = 2 + 3;  // 売上高 of the latest period
const int RUN = BLOCK_ROW_COUNT;

const char SUISAN[] = "\x8C\xA9\x96\x7B\x90\x85\x8E\x59";            // 見本水産
const char TSUSHIN[] = "\x89\xCB\x8B\xF3\x92\xCA\x90\x4D";           // 架空通信
const char KANA[] = "\xBB\xDD\xCC\xDF\xD9\x8F\xA4\x8E\x96";          // ｻﾝﾌﾟﾙ商事 (half-width kana)

struct ShownGrid : GridFixture {
    QTableView *view = nullptr;
    ListFeatures *features = nullptr;

    // Opens the window over the companies added so far, 900 x 500 and exposed.
    void show_window()
    {
        open();
        ShowWindow(window, SW_SHOW);
        QWidget *top = window_widget(window);
        top->resize(900, 500);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
        view = list_table_view(list_view);
        ASSERT_NE(view, nullptr);
        features = list_features();
        ASSERT_NE(features, nullptr);
        ASSERT_EQ(features->view(), view);
    }
};

#endif
