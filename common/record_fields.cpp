// Field access by name, so the edition tables can drive readers and writers.
#include <cstdlib>
#include <cstring>

#include "common/settlement.h"

// Turns a RecordField into the address of the matching double inside the caller's record, so
// table-driven code can read or write that member through one pointer. Clearing a block also frees
// the notes its records own.
double *record_double(SettlementRecord *record, RecordField field)
{
    switch (field) {
    case FIELD_SALES: return &record->sales;
    case FIELD_OPERATING_PROFIT: return &record->operating_profit;
    case FIELD_ORDINARY_PROFIT: return &record->ordinary_profit;
    case FIELD_NET_PROFIT: return &record->net_profit;
    case FIELD_EPS: return &record->eps;
    case FIELD_DILUTED_EPS: return &record->diluted_eps;
    case FIELD_DIVIDEND: return &record->dividend;
    case FIELD_BPS: return &record->bps;
    case FIELD_SHARES_ISSUED: return &record->shares_issued;
    case FIELD_TOTAL_ASSETS: return &record->total_assets;
    case FIELD_EQUITY: return &record->equity;
    case FIELD_CAPITAL: return &record->capital;
    case FIELD_DEBT: return &record->debt;
    case FIELD_RETAINED: return &record->retained;
    case FIELD_EQUITY_RATIO: return &record->equity_ratio;
    case FIELD_UNREALIZED: return &record->unrealized;
    case FIELD_ROA: return &record->roa;
    case FIELD_ROE: return &record->roe;
    case FIELD_ORDINARY_ROA: return &record->ordinary_roa;
    // A double field missing from the cases above also ends here, without a compiler warning.
    default: return nullptr;
    }
}

const double *record_double(const SettlementRecord *record, RecordField field)
{
    // The cast selects the non-const overload, which only takes an address; without it this
    // function would call itself forever.
    return record_double(const_cast<SettlementRecord *>(record), field);
}

void clear_company_block(CompanyBlock block)
{
    for (int p = 0; p < MAX_PERIODS; p++) {
        // Freed before the memset wipes the pointer. A null note is fine, so a zeroed block can be
        // cleared again.
        free(block[p].dividend_note);
        memset(&block[p], 0, sizeof block[p]);
    }
}
