// Field access by name, so the edition tables can drive readers and writers.
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "common/settlement.h"

// Where each field that is a double lies in a record; 0 (where the period
// end lies) for the others. A table, not a switch: the loader asks for
// another field on every row, and the switch's jump kept being mispredicted.
static constexpr std::array<size_t, FIELD_COUNT> double_offsets()
{
    std::array<size_t, FIELD_COUNT> at{};
    at[FIELD_SALES] = offsetof(SettlementRecord, sales);
    at[FIELD_OPERATING_PROFIT] = offsetof(SettlementRecord, operating_profit);
    at[FIELD_ORDINARY_PROFIT] = offsetof(SettlementRecord, ordinary_profit);
    at[FIELD_NET_PROFIT] = offsetof(SettlementRecord, net_profit);
    at[FIELD_EPS] = offsetof(SettlementRecord, eps);
    at[FIELD_DILUTED_EPS] = offsetof(SettlementRecord, diluted_eps);
    at[FIELD_DIVIDEND] = offsetof(SettlementRecord, dividend);
    at[FIELD_BPS] = offsetof(SettlementRecord, bps);
    at[FIELD_SHARES_ISSUED] = offsetof(SettlementRecord, shares_issued);
    at[FIELD_TOTAL_ASSETS] = offsetof(SettlementRecord, total_assets);
    at[FIELD_EQUITY] = offsetof(SettlementRecord, equity);
    at[FIELD_CAPITAL] = offsetof(SettlementRecord, capital);
    at[FIELD_DEBT] = offsetof(SettlementRecord, debt);
    at[FIELD_RETAINED] = offsetof(SettlementRecord, retained);
    at[FIELD_EQUITY_RATIO] = offsetof(SettlementRecord, equity_ratio);
    at[FIELD_UNREALIZED] = offsetof(SettlementRecord, unrealized);
    at[FIELD_ROA] = offsetof(SettlementRecord, roa);
    at[FIELD_ROE] = offsetof(SettlementRecord, roe);
    at[FIELD_ORDINARY_ROA] = offsetof(SettlementRecord, ordinary_roa);
    return at;
}
static constexpr std::array<size_t, FIELD_COUNT> DOUBLE_AT = double_offsets();
static_assert(offsetof(SettlementRecord, period_end) == 0, "0 is no double's offset");

double *record_double(SettlementRecord *record, RecordField field)
{
    if (field < 0 || field >= FIELD_COUNT || DOUBLE_AT[field] == 0) return nullptr;
    return reinterpret_cast<double *>(reinterpret_cast<char *>(record) + DOUBLE_AT[field]);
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
