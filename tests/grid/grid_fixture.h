// A viewer window over the headless window layer, with a company table built in the test.
#ifndef ZELM_GRID_FIXTURE_H
#define ZELM_GRID_FIXTURE_H

#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "common/company_table.h"
#include "common/dup_string.h"
#include "common/edition.h"
#include "grid/column_sort.h"
#include "grid/main_window.h"
#include "grid/win_main.h"
#include "platform/window/list_view_api.h"
#include "platform/window/window_object.h"
#include "tests/grid/list_text.h"

// The periods of one test company; a NaN in a value leaves it as it is.
inline SettlementRecord period(int year, int month, double sales)
{
    SettlementRecord record = {};
    record.period_end.tm_year = year - 1900;
    record.period_end.tm_mon = month - 1;
    record.period_end.tm_mday = 1;
    record.announced = record.period_end;
    record.months = 12;
    record.sales = sales;
    return record;
}

// The column of field in period run p, or -1 when the edition has no such column.
inline int period_column(RecordField field, int p)
{
    for (int k = 0; k < BLOCK_ROW_COUNT; k++)
        if (block_rows[k].field == field) return 2 + p * BLOCK_ROW_COUNT + k;
    return -1;
}

struct GridFixture : ::testing::Test {
    HWND window = nullptr;

    void SetUp() override
    {
        reset_table();
        memset(sort_directions, 0, sizeof sort_directions);
        static bool registered = false;
        if (!registered) {
            WNDCLASSA window_class = {};
            window_class.lpfnWndProc = main_window_proc;
            window_class.lpszClassName = WINDOW_CLASS_NAME;
            registered = RegisterClassA(&window_class) != 0;
        }
    }
    void TearDown() override
    {
        if (window) DestroyWindow(window);
        reset_table();
    }
    static void reset_table()
    {
        for (int k = 0; k < MAX_COMPANIES; k++) clear_company_block(company_table.blocks[k]);
        memset(&company_table, 0, sizeof company_table);
    }

    int add_company(int code, const char *name, int periods = 0, const SettlementRecord *records = nullptr)
    {
        int k = company_table.company_count++;
        company_table.codes[k] = code;
        strncpy(company_table.names[k], name, NAME_SIZE - 1);
        company_table.field_counts[k] = periods;
        for (int p = 0; p < periods; p++) company_table.blocks[k][p] = records[p];
        return k;
    }
    void open()
    {
        window = CreateWindowExA(0, WINDOW_CLASS_NAME, WINDOW_TITLE, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(list_view, nullptr);
    }

    // What the list shows: cell texts through its messages, the rest from the control's record.
    int rows() { return list_item_count(list_view->list); }
    int columns() { return list_column_count(list_view->list); }
    std::string cell(int item, int column) { return list_cell_text(list_view, item, column); }
    LPARAM param(int item) { return list_item_param(list_view->list, item); }
    std::string codes() { return list_codes(list_view); }
    // A header click as the control reports it to the main window.
    void click(int column)
    {
        NMLISTVIEW notice = {};
        notice.hdr.hwndFrom = list_view;
        notice.hdr.idFrom = COMPANY_LIST_ID;
        notice.hdr.code = LVN_COLUMNCLICK;
        notice.iItem = -1;
        notice.iSubItem = column;
        EXPECT_EQ(main_window_proc(window, WM_NOTIFY, COMPANY_LIST_ID, reinterpret_cast<LPARAM>(&notice)), 0);
    }
};

#endif
