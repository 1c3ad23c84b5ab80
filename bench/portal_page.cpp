// Made-up profile pages in EUC-JP, laid out like the portal's: the settlement
// table of a sample company among ordinary markup.
//
// The page is written in Shift_JIS (the labels come from the edition's block
// rows) and converted to EUC-JP whole at the end, as the portal serves it.
#include <iconv.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "bench/portal_page.h"
#include "bench/sample_companies.h"
#include "common/company_table.h"
#include "common/edition.h"

static const char YEAR[] = "\x94\x4E";                     // 年
static const char MONTH[] = "\x8C\x8E";                    // 月
static const char DAY[] = "\x93\xFA";                      // 日
static const char MONTHS[] = "\x83\x96\x8C\x8E";           // ヶ月
static const char MILLION_YEN[] = "\x95\x53\x96\x9C\x89\x7E";  // 百万円
static const char THOUSAND_SHARES[] = "\x90\xE7\x8A\x94";  // 千株
static const char YEN[] = "\x89\x7E";                      // 円
static const char PERCENT[] = "\x81\x93";                  // ％
static const char LOSS_MARK[] = "\x81\xA3";                // ▲
static const char WIDE_SPACE[] = "\x81\x40";               // the full-width space: no note
static const char TERM[] = "\x8A\xFA";                     // 期
static const char ITEM_TITLE[] = "\x8D\x80\x96\xDA";       // 項目

// Words the filler markup is made of.
static const char *const FILLER_WORDS[] = {
    "\x8A\x94\x89\xBF",                  // 株価
    "\x89\xEF\x8E\xD0\x8A\x54\x97\x76",  // 会社概要
    "\x8C\x88\x8E\x5A\x8F\xEE\x95\xF1",  // 決算情報
    "\x83\x6A\x83\x85\x81\x5B\x83\x58",  // ニュース
    "\x96\xC1\x95\xBF",                  // 銘柄
    "\x8E\x73\x8F\xEA",                  // 市場
    "\x93\x8C\x8F\xD8\x88\xEA\x95\x94",  // 東証一部
    "\x82\xA8\x92\x6D\x82\xE7\x82\xB9",  // お知らせ
    "\x96\x7B\x8E\xD0\x8F\x8A\x8D\xDD\x92\x6E",  // 本社所在地
    "\x93\x8C\x8B\x9E\x93\x73\x90\xE7\x91\xE3\x93\x63\x8B\xE6",  // 東京都千代田区
    "\x8E\x96\x8B\xC6\x93\xE0\x97\x65",  // 事業内容
    "\x93\x64\x8E\x71\x95\x94\x95\x69\x82\xCC\x90\xBB\x91\xA2\x94\xCC\x94\x84",  // 電子部品の製造販売
};
const int FILLER_WORD_COUNT = sizeof FILLER_WORDS / sizeof FILLER_WORDS[0];

static void append_format(std::string *out, const char *format, ...)
    __attribute__((format(printf, 2, 3)));

static void append_format(std::string *out, const char *format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    int length = vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (length > 0) out->append(text, static_cast<size_t>(length) < sizeof text ? length : sizeof text - 1);
}

// A whole number with thousands separators, as the portal prints figures.
static void append_grouped(std::string *out, double magnitude)
{
    char digits[64];
    int length = snprintf(digits, sizeof digits, "%.0f", magnitude);
    for (int i = 0; i < length; i++) {
        if (i > 0 && (length - i) % 3 == 0) out->push_back(',');
        out->push_back(digits[i]);
    }
}

static void append_value_text(std::string *out, const SettlementRecord *record, const BlockRow *row)
{
    if (row->field == FIELD_PERIOD_END) {
        append_format(out, "%i%s%i%s", record->period_end.tm_year + 1900, YEAR,
                      record->period_end.tm_mon + 1, MONTH);
        return;
    }
    if (row->field == FIELD_ANNOUNCED) {
        append_format(out, "%i%s%i%s%i%s", record->announced.tm_year + 1900, YEAR,
                      record->announced.tm_mon + 1, MONTH, record->announced.tm_mday, DAY);
        return;
    }
    if (row->field == FIELD_MONTHS) {
        append_format(out, "%i%s", record->months, MONTHS);
        return;
    }
    if (row->field == FIELD_DIVIDEND_NOTE) {
        out->append(record->dividend_note ? record->dividend_note : WIDE_SPACE);
        return;
    }
    const double *value = record_double(record, row->field);
    double figure = value ? *value : 0;
    if (figure < 0) out->append(LOSS_MARK);
    figure = fabs(figure);
    if (row->format == CELL_FIXED0 && row->field == FIELD_SHARES_ISSUED) {
        append_grouped(out, figure / 1e3);
        out->append(THOUSAND_SHARES);
    } else if (row->format == CELL_FIXED0) {
        append_grouped(out, figure / 1e6);
        out->append(MILLION_YEN);
    } else if (row->format == CELL_FIXED1) {
        append_format(out, "%.1f%s", figure, PERCENT);
    } else {
        append_format(out, "%.2f%s", figure, YEN);
    }
}

// Ordinary markup of about bytes bytes: links, text, a long script line now
// and then, none of it a marker the parser looks for.
static void append_filler(std::string *out, size_t bytes, unsigned seed)
{
    size_t target = out->size() + bytes;
    unsigned state = seed;
    while (out->size() < target) {
        state = state * 1103515245u + 12345u;
        unsigned pick = (state >> 16) % 16;
        const char *word = FILLER_WORDS[(state >> 8) % FILLER_WORD_COUNT];
        if (pick < 9) {
            append_format(out, "<li class=\"nav\"><a href=\"/biz/news/%u.html\">%s</a></li>\n",
                          state % 100000, word);
        } else if (pick < 14) {
            append_format(out, "<p class=\"text\">%s%s%s %u</p>\n", word,
                          FILLER_WORDS[(pick + 3) % FILLER_WORD_COUNT], word, state % 997);
        } else {
            // Minified script: one line far over the 255 bytes of a page line.
            out->append("<script type=\"text/javascript\">var ad={");
            for (int i = 0; i < 24; i++) append_format(out, "s%i:\"%08x\",", i, state * (i + 7));
            out->append("};</script>\n");
        }
    }
}

static void append_table(std::string *out, const CompanyBlock block)
{
    out->append("<TABLE WIDTH=\"100%\" BORDER=\"0\" CELLSPACING=\"1\" CELLPADDING=\"2\">\n<TR>\n");
    append_format(out, "<TD BGCOLOR=\"#cccccc\" NOWRAP>%s</TD>\n", ITEM_TITLE);
    for (int p = 0; p < MAX_PERIODS; p++)
        append_format(out, "<TD BGCOLOR=\"#ffffff\" WIDTH=\"20%%\" ALIGN=\"CENTER\">%i%s%i%s%s</TD>\n",
                      block[p].period_end.tm_year + 1900, YEAR, block[p].period_end.tm_mon + 1,
                      MONTH, TERM);
    out->append("</TR>\n");
    // Row groups of the page: the dates and months, the results, the rest.
    const int GROUP_ENDS[] = {3, 9, BLOCK_ROW_COUNT};
    int first = 0;
    for (int end : GROUP_ENDS) {
        out->append("<TR>\n<TD BGCOLOR=\"#ffffff\" NOWRAP VALIGN=\"TOP\">\n");
        for (int r = first; r < end; r++) append_format(out, "%s<BR>\n", block_rows[r].label);
        out->append("</TD>\n");
        for (int p = 0; p < MAX_PERIODS; p++) {
            out->append("<TD BGCOLOR=\"#ffffff\" NOWRAP ALIGN=\"RIGHT\" VALIGN=\"TOP\">\n");
            for (int r = first; r < end; r++) {
                append_value_text(out, &block[p], &block_rows[r]);
                out->append("<BR>\n");
            }
            out->append("</TD>\n");
        }
        out->append("</TR>\n");
        first = end;
    }
    out->append("</TABLE>\n");
}

static bool sjis_to_euc(const std::string &text, std::string *out)
{
    iconv_t cd = iconv_open("EUC-JP", "CP932");
    if (cd == (iconv_t)-1) return false;
    out->assign(text.size() + 16, '\0');
    char *in = const_cast<char *>(text.data());
    size_t in_left = text.size();
    char *to = &(*out)[0];
    size_t out_left = out->size();
    size_t done = iconv(cd, &in, &in_left, &to, &out_left);
    iconv_close(cd);
    out->resize(out->size() - out_left);
    return done != (size_t)-1 && in_left == 0;
}

bool make_portal_page(int code, size_t page_bytes, std::string *page)
{
    char name[NAME_SIZE];
    CompanyBlock block;
    make_sample_company(code - 1300, &code, name, sizeof name, block);
    std::string text;
    text.reserve(page_bytes + 8192);
    append_format(&text, "<HTML>\n<HEAD>\n<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                         "charset=EUC-JP\">\n<TITLE>%s %i</TITLE>\n</HEAD>\n<BODY>\n", name, code);
    std::string table;
    append_table(&table, block);
    size_t head = 600 + 200;  // the lines around the table
    size_t rest = page_bytes > table.size() + head ? page_bytes - table.size() - head : 0;
    append_filler(&text, rest * 4 / 10, static_cast<unsigned>(code));
    // The name line: its text starts at byte 20, the code in brackets after it.
    append_format(&text, "<FONT size=\"+1\"><b> %s%s%i%s</b></FONT>\n", name, "\x81\x69", code,
                  "\x81\x6A");
    text.append("<DIV class=\"settlement\">\n");
    text.append(table);
    text.append("</DIV>\n");
    append_filler(&text, rest - rest * 4 / 10, static_cast<unsigned>(code) * 31u);
    text.append("</BODY>\n</HTML>\n");
    clear_company_block(block);
    return sjis_to_euc(text, page);
}

size_t table_end_offset(const std::string &page)
{
    size_t at = page.find("</TABLE>");
    return at == std::string::npos ? page.size() : at + strlen("</TABLE>");
}
