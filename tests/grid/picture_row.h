// A row of the list's cell texts, period by period, for the tests of the company picture.
#ifndef ZELM_TEST_PICTURE_ROW_H
#define ZELM_TEST_PICTURE_ROW_H

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/edition.h"
#include "grid/company_picture.h"

// One period's cells as the list shows them; null end: the run is empty.
struct PicturePeriod {
    const char *end, *months, *sales, *operating, *ordinary, *net;
};

struct PictureRow {
    std::vector<std::string> texts = std::vector<std::string>(LIST_COLUMN_COUNT);
    std::vector<const char *> cells;

    void set(int period, RecordField field, const char *text)
    {
        int k = period_cell_of(field);
        ASSERT_GE(k, 0);
        texts[2 + period * BLOCK_ROW_COUNT + k] = text;
    }
    // The period's figures, and ratios under them as wide as roe makes them.
    void put(int period, const PicturePeriod &p, const char *roe = "8.00")
    {
        if (!p.end) return;
        set(period, FIELD_PERIOD_END, p.end);
        set(period, FIELD_ANNOUNCED, "2007/5/11");
        set(period, FIELD_MONTHS, p.months);
        set(period, FIELD_SALES, p.sales);
        set(period, FIELD_OPERATING_PROFIT, p.operating);
        set(period, FIELD_ORDINARY_PROFIT, p.ordinary);
        set(period, FIELD_NET_PROFIT, p.net);
        set(period, FIELD_EQUITY_RATIO, "40.0");
        set(period, FIELD_ROE, roe);
        set(period, FIELD_ROA, "3.00");
    }
    int lay_out(PictureRecord *picture)
    {
        cells.clear();
        for (const std::string &t : texts) cells.push_back(t.c_str());
        return lay_out_company_picture(cells.data(), static_cast<int>(cells.size()), picture);
    }
};

#endif
