// What the status line says of a screen: each condition with its period and
// title, one condition in every period once, the count, and a pause.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/edition.h"
#include "grid/list_columns.h"
#include "grid/screen_status.h"

namespace {

// A condition's column by its period row and band (NO_BAND: code, 名称 by field FIELD_NONE order).
struct Field {
    RecordField field;  // FIELD_NONE: the column given in band (0 code, 1 名称)
    int band;
    const char *condition;
};

int column_of(const Field &f)
{
    if (f.field == FIELD_NONE) return f.band;
    for (int k = 0; k < BLOCK_ROW_COUNT; k++)
        if (block_rows[k].field == f.field) return band_first_column(f.band) + k;
    return -1;
}

struct StatusCase {
    const char *what;
    std::vector<Field> fields;
    int shown, all;
    bool paused;
    const char *line;       // UTF-8
    int first_click_band;   // the band of the field the first condition's click goes to (-1: code or name)
};

TEST(ScreenStatus, NamesEachConditionWithItsPeriodAndTitleAndTheCount)
{
    const RecordField NET = FIELD_NET_PROFIT, RATIO = FIELD_EQUITY_RATIO, SALES = FIELD_SALES;
    const StatusCase cases[] = {
        {"no condition: how many were loaded", {}, 5000, 5000, false, "5000 社", -1},
        {"one", {{RATIO, 0, ">=50"}}, 184, 5000, false, "最新期 株主資本比率 >=50 · 184 / 5000", 0},
        {"the same in every period is told once",
         {{RATIO, 0, ">=50"}, {NET, 0, ">=0|="}, {NET, 1, ">=0|="}, {NET, 2, ">=0|="}},
         184, 5000, false, "全期 当期利益 >=0|= · 最新期 株主資本比率 >=50 · 184 / 5000", 0},
        {"two periods of three are each told", {{NET, 1, ">=0"}, {NET, 0, ">=0"}}, 10, 20, false,
         "最新期 当期利益 >=0 · 前期 当期利益 >=0 · 10 / 20", 0},
        {"every period, not all alike", {{NET, 0, ">=0"}, {NET, 1, ">=0"}, {NET, 2, ">0"}}, 1, 3, false,
         "最新期 当期利益 >=0 · 前期 当期利益 >=0 · 前々期 当期利益 >0 · 1 / 3", 0},
        {"an earlier period alone", {{SALES, 2, "<0|>100"}}, 0, 3, false, "前々期 売上高 <0|>100 · 0 / 3", 2},
        {"code and name have no period", {{FIELD_NONE, 0, ">1320"}, {FIELD_NONE, 1, "トヨタ"}}, 2, 3, false,
         "code >1320 · 名称 トヨタ · 2 / 3", -1},
        {"paused", {{SALES, 0, ">=1000億"}}, 5000, 5000, true,
         "条件を一時停止中: 全社を表示 (Ctrl+Shift+L で再開) · 最新期 売上高 >=1000億 · 5000 / 5000", 0},
        {"paused with no condition", {}, 5000, 5000, true, "5000 社", -1},
    };
    for (const StatusCase &c : cases) {
        std::vector<QString> conditions(LIST_COLUMN_COUNT);
        for (const Field &f : c.fields) {
            int column = column_of(f);
            ASSERT_GE(column, 0) << c.what;
            conditions[static_cast<size_t>(column)] = QString::fromUtf8(f.condition);
        }
        std::vector<StatusPart> parts =
            screen_status_parts(conditions.data(), LIST_COLUMN_COUNT, c.shown, c.all, c.paused);
        EXPECT_EQ(screen_status_text(parts).toStdString(), c.line) << c.what;
        if (c.fields.empty()) continue;
        // The count is no link; a condition's part goes to a field holding it.
        EXPECT_EQ(parts.back().column, -1) << c.what;
        const StatusPart &first = parts[c.paused ? 1 : 0];
        ASSERT_GE(first.column, 0) << c.what;
        EXPECT_FALSE(conditions[static_cast<size_t>(first.column)].isEmpty()) << c.what;
        EXPECT_EQ(company_column(first.column).band, c.first_click_band < 0 ? NO_BAND : c.first_click_band)
            << c.what;
    }
}

TEST(ScreenStatus, AHiddenCompanyIsNamed)
{
    EXPECT_EQ(hidden_company_text(QStringLiteral("1332"), QString::fromUtf8("見本水産")).toStdString(),
              "1332 見本水産 は条件で隠れています");
}

}  // namespace
