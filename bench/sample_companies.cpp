// Made-up companies of three periods for the benchmarks, the same on every run.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "bench/sample_companies.h"
#include "common/block_writer.h"
#include "common/dup_string.h"

// Two-byte CP932 characters a name is made of, and the words that end one.
static const char NAME_CHARS[] =
    "\x93\x8C\x90\xBC\x93\xEC\x96\x6B\x8E\x52\x90\xEC\x93\x63\x92\x86\x93\xFA\x96\x7B"
    "\x93\x64\x8B\x43\x90\xB8\x8B\x40\x89\xBB\x8A\x77\x8D\x48\x8B\xC6\x8C\x9A\x90\xDD"
    "\x8F\xA4\x8E\x96\x8B\xE2\x8D\x73";  // 東西南北山川田中日本電気精機化学工業建設商事銀行
static const char *const NAME_ENDS[] = {
    "",
    "\x83\x7A\x81\x5B\x83\x8B\x83\x66\x83\x42\x83\x93\x83\x4F\x83\x58",  // ホールディングス
    "\x8A\x94\x8E\xAE\x89\xEF\x8E\xD0",  // 株式会社
};
// The null entry gives a period without a note. make_record picks with a fixed % 3, so another
// entry here needs that number raised too.
static const char *const NOTES[] = {
    nullptr,
    "\x95\x81\x92\xCA",  // 普通
    "\x8B\x4C\x94\x4F\x94\x7A\x93\x96",  // 記念配当
};

// A small generator of our own, so every platform makes the same file.
static uint32_t next_random(uint32_t *state)
{
    *state = *state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after a few steps (the lowest just alternates), so
    // they are dropped before callers take a remainder. Results stay below 2^24.
    return *state >> 8;
}

// A figure of up to digits digits, negative one time in sign_odds.
static double random_amount(uint32_t *state, int digits, int sign_odds, double unit)
{
    double value = 0;
    // Leading digits may be 0, so 3 digits give 0 to 999: draws of 0, 4 and 2 make 42, which a
    // unit of 0.5 turns into 21.
    for (int d = 0; d < digits; d++) value = value * 10 + next_random(state) % 10;
    // A loss of nothing is no loss: never -0.
    if (sign_odds && next_random(state) % sign_odds == 0 && value != 0) value = -value;
    return value * unit;
}

// Each draw moves the shared state, so adding, dropping or moving one changes every later value of
// the company, its older periods included.
static void make_record(uint32_t *state, int year, SettlementRecord *record)
{
    // This overwrites the note pointer without freeing it, so the record must not own a note on
    // entry.
    memset(record, 0, sizeof *record);
    record->period_end.tm_year = year - 1900;
    // Months in a tm count from 0: the period ends in March and is announced in May of the same
    // year.
    record->period_end.tm_mon = 2;
    record->period_end.tm_mday = 1;
    record->announced.tm_year = year - 1900;
    record->announced.tm_mon = 4;
    record->announced.tm_mday = 1 + next_random(state) % 28;
    record->months = 12;
    // Amounts come off the page in millions of yen.
    record->sales = random_amount(state, 4 + next_random(state) % 4, 0, 1e6);
    record->operating_profit = random_amount(state, 3 + next_random(state) % 3, 6, 1e6);
    record->ordinary_profit = random_amount(state, 3 + next_random(state) % 3, 6, 1e6);
    record->net_profit = random_amount(state, 3 + next_random(state) % 3, 4, 1e6);
    record->eps = random_amount(state, 5, 4, 0.01);
    record->diluted_eps = random_amount(state, 5, 4, 0.01);
    record->dividend = random_amount(state, 3, 0, 0.5);
    const char *note = NOTES[next_random(state) % 3];
    record->dividend_note = note ? dup_string(note) : nullptr;
    record->bps = random_amount(state, 6, 0, 0.01);
    record->shares_issued = random_amount(state, 6 + next_random(state) % 4, 0, 1e3);
    record->total_assets = random_amount(state, 5 + next_random(state) % 4, 0, 1e6);
    record->equity = random_amount(state, 4 + next_random(state) % 4, 0, 1e6);
    record->capital = random_amount(state, 4, 0, 1e6);
    record->debt = random_amount(state, 4, 0, 1e6);
    record->retained = random_amount(state, 4, 5, 1e6);
    record->equity_ratio = random_amount(state, 3, 0, 0.1);
    record->unrealized = random_amount(state, 3, 3, 1e6);
    record->roa = random_amount(state, 3, 5, 0.01);
    record->roe = random_amount(state, 4, 5, 0.01);
    record->ordinary_roa = random_amount(state, 3, 5, 0.01);
}

void make_sample_company(int k, int *code, char *name, size_t name_size, CompanyBlock block)
{
    // The seed depends on k alone, so a company comes out the same whichever others were made
    // before it.
    uint32_t state = 2007u * 7919u + static_cast<uint32_t>(k);
    *code = 1300 + k;
    size_t at = 0;
    int chars = 2 + next_random(&state) % 5;
    const int CHAR_COUNT = (sizeof NAME_CHARS - 1) / 2;
    // Stops unless a whole two-byte character and the NUL still fit, so a short buffer never ends
    // in half a character.
    for (int c = 0; c < chars && at + 2 < name_size; c++) {
        const char *pick = &NAME_CHARS[2 * (next_random(&state) % CHAR_COUNT)];
        name[at++] = pick[0];
        name[at++] = pick[1];
    }
    const char *end = NAME_ENDS[next_random(&state) % 3];
    size_t end_length = strlen(end);
    // The ending goes in whole or not at all. The longest name is 6 characters and a 16-byte
    // ending: 28 bytes and the NUL.
    if (at + end_length < name_size) {
        memcpy(name + at, end, end_length);
        at += end_length;
    }
    name[at] = '\0';
    // Newest period first: block[0] is 2007, block[1] is 2006.
    for (int p = 0; p < MAX_PERIODS; p++) make_record(&state, 2007 - p, &block[p]);
}

void write_sample_block_file(FILE *out, int count)
{
    for (int k = 0; k < count; k++) {
        int code;
        char name[128];
        CompanyBlock block;
        make_sample_company(k, &code, name, sizeof name, block);
        // The block file loader knows a header by its two leading digits, which codes from 1300 up
        // supply. No second byte in CP932 is a comma, so the name stays one field.
        fprintf(out, "%i,%s,%i\n", code, name, MAX_PERIODS);
        write_company_block(out, block, MAX_PERIODS);
        clear_company_block(block);
    }
}
