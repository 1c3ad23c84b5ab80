// The settlement record: one fiscal period of one company, shared by every program.
#ifndef ZELM_SETTLEMENT_H
#define ZELM_SETTLEMENT_H

#include <ctime>

// A profile page shows at most three fiscal periods side by side.
const int MAX_PERIODS = 3;

struct SettlementRecord {
    struct tm period_end;
    struct tm announced;
    int months;
    double sales;
    double operating_profit;
    double ordinary_profit;
    double net_profit;
    double eps;
    double diluted_eps;
    double dividend;
    char *dividend_note;  // heap copy owned by the record; null when absent
    double bps;
    double shares_issued;
    double total_assets;
    double equity;
    double capital;
    double debt;
    double retained;
    double equity_ratio;
    double unrealized;
    double roa;
    double roe;
    double ordinary_roa;
};

// The periods of one company in page column order; the count travels beside it.
typedef SettlementRecord CompanyBlock[MAX_PERIODS];

// Members of SettlementRecord, in record order, as the edition tables name them.
enum RecordField {
    FIELD_NONE = -1,
    FIELD_PERIOD_END,
    FIELD_ANNOUNCED,
    FIELD_MONTHS,
    FIELD_SALES,
    FIELD_OPERATING_PROFIT,
    FIELD_ORDINARY_PROFIT,
    FIELD_NET_PROFIT,
    FIELD_EPS,
    FIELD_DILUTED_EPS,
    FIELD_DIVIDEND,
    FIELD_DIVIDEND_NOTE,
    FIELD_BPS,
    FIELD_SHARES_ISSUED,
    FIELD_TOTAL_ASSETS,
    FIELD_EQUITY,
    FIELD_CAPITAL,
    FIELD_DEBT,
    FIELD_RETAINED,
    FIELD_EQUITY_RATIO,
    FIELD_UNREALIZED,
    FIELD_ROA,
    FIELD_ROE,
    FIELD_ORDINARY_ROA,
    FIELD_COUNT
};

// How one period's value of a field is written as text.
enum CellFormat {
    CELL_YEAR_MONTH,      // "%i/%i"
    CELL_YEAR_MONTH_DAY,  // "%i/%i/%i"
    CELL_INT,             // "%i"
    CELL_FIXED0,          // "%.0f"
    CELL_FIXED1,          // "%.1f"
    CELL_FIXED2,          // "%.2f"
    CELL_TEXT             // "%s", empty when null
};

// One line of a company block: its label, the field it carries and the cell format.
struct BlockRow {
    const char *label;
    RecordField field;
    CellFormat format;
};

// The double member for a field, or null for the dates, the months and the note.
double *record_double(SettlementRecord *record, RecordField field);
const double *record_double(const SettlementRecord *record, RecordField field);

// Releases every note of the block and sets it all to zero.
void clear_company_block(CompanyBlock block);

#endif
