// Columns named as a test names them, and a screen of every condition form a field takes.
#ifndef ZELM_TESTS_GRID_SCREEN_FORMS_H
#define ZELM_TESTS_GRID_SCREEN_FORMS_H

#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "common/edition.h"
#include "grid/list_columns.h"
#include "grid/measures.h"
#include "platform/window/qt_text.h"

// The column of a period row in band, -1 when the edition has none.
inline int field_column(RecordField field, int band)
{
    for (int k = 0; k < BLOCK_ROW_COUNT; k++)
        if (block_rows[k].field == field) return band_first_column(band) + k;
    return -1;
}

// The measure column of that title (UTF-8) in band, -1 when the edition has none.
inline int measure_of(const char *title, int band)
{
    for (int m = 0; m < MEASURE_COUNT; m++)
        if (unicode_text(edition_measures[m].title) == QString::fromUtf8(title)) return measure_column(band, m);
    return -1;
}

// Each column's field as typed (ALL_COLUMN_COUNT of them): every form of
// condition of each reading, in every period, on figures and measures.
inline std::vector<QString> every_condition_form()
{
    const int L = BLOCK_ROW_COUNT;
    const int SALES = field_column(FIELD_SALES, 0), OP = field_column(FIELD_OPERATING_PROFIT, 0);
    const int ORD = field_column(FIELD_ORDINARY_PROFIT, 0), NET = field_column(FIELD_NET_PROFIT, 0);
    const int EPS = field_column(FIELD_EPS, 0), BPS = field_column(FIELD_BPS, 0);
    const int ASSETS = field_column(FIELD_TOTAL_ASSETS, 0), EQUITY = field_column(FIELD_EQUITY, 0);
    const int CAPITAL = field_column(FIELD_CAPITAL, 0), DEBT = field_column(FIELD_DEBT, 0);
    const int RATIO = field_column(FIELD_EQUITY_RATIO, 0), UNREALIZED = field_column(FIELD_UNREALIZED, 0);
    const int ROA = field_column(FIELD_ROA, 0), ROE = field_column(FIELD_ROE, 0);
    const int END = field_column(FIELD_PERIOD_END, 0), DAY = field_column(FIELD_ANNOUNCED, 0);
    const int MONTHS = field_column(FIELD_MONTHS, 0), DILUTED = field_column(FIELD_DILUTED_EPS, 0);
    struct Typed {
        int column;
        const char *field;
    };
    const std::vector<Typed> typed = {
        {0, ">1320"},
        {1, "トヨタ|ｿﾆｰ"},
        {END, "2007/3"},
        {DAY, "2007/5/11"},
        {MONTHS, "12"},
        {SALES, ">=1000億"},
        {OP, "＞１０"},
        {ORD, "<=0"},
        {NET, "<-100億"},
        {EPS, "10..20"},
        {DILUTED, "10〜20"},
        {BPS, "<>0"},
        {ASSETS, "<>5..10"},
        {EQUITY, "="},
        {CAPITAL, "<>"},
        {DEBT, "<0|>100"},
        {RATIO, ">=0|="},
        {UNREALIZED, "1,000"},
        {ROA, "<5千万"},
        {ROE, "=10"},
        {END + L, ">=2007/1"},
        {DAY + L, "2006/4..2007/3"},
        {DAY + 2 * L, "<2007/5"},
        {END + 2 * L, "2007年3月"},
        {SALES + L, "ー5"},
        {measure_of("営業利益率", 0), ">10%"},
        {measure_of("経常利益率", 1), "10 % .. 20 %"},
        {measure_of("当期増益率", 0), "=黒字転換"},
        {measure_of("当期増益率", 1), "<>赤字継続"},
        {measure_of("営業増益率", 0), ">0|=黒字転換|赤字転落"},
        {measure_of("有利子負債比率", 2), "<100"},
    };
    std::vector<Typed> each = typed;
#if !defined(ZELM_EDITION_CONSOLIDATED)
    each.push_back({field_column(FIELD_DIVIDEND_NOTE, 0), "<>無配"});
    each.push_back({field_column(FIELD_DIVIDEND_NOTE, 1), "=無配"});
    each.push_back({field_column(FIELD_DIVIDEND, 0), ">=50"});
    each.push_back({measure_of("配当性向", 0), "<=30%"});
#endif
    std::vector<QString> fields(static_cast<size_t>(ALL_COLUMN_COUNT));
    for (const Typed &t : each) {
        EXPECT_GE(t.column, 0) << t.field;
        if (t.column >= 0) fields[static_cast<size_t>(t.column)] = QString::fromUtf8(t.field);
    }
    return fields;
}

#endif
