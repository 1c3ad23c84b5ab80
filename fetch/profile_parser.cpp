// Taking a company's name and settlement periods out of its profile page.
//
// The page is read once, line by line, through a four-state machine that
// moves only forward: the name lines before the table, the header row that
// counts the periods, the first label cell, then the value rows. A value's
// field is picked by its position in the table (the edition's block rows are
// in the page's row order), never by the label printed beside it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/blank_separators.h"
#include "common/company_table.h"
#include "common/dup_string.h"
#include "common/edition.h"
#include "common/number_cast.h"
#include "common/sjis_cut.h"
#include "common/sjis_search.h"
#include "fetch/euc_to_sjis.h"
#include "fetch/page_stream.h"
#include "fetch/parse_amount.h"
#include "fetch/parse_kanji_date.h"
#include "fetch/profile_parser.h"
#include "fetch/profile_url.h"

static const char NAME_MARKER[] = "<FONT size=";
static const char TABLE_MARKER[] =
    "<TABLE WIDTH=\"100%\" BORDER=\"0\" CELLSPACING=\"1\" CELLPADDING=\"2\">";
static const char HEADER_CELL_MARKER[] = "<TD BGCOLOR=\"#ffffff\" WIDTH=\"20%\" ALIGN=\"CENTER\">";
static const char CELL_END_MARKER[] = "</TD>";
static const char LABEL_CELL_MARKER[] = "<TD BGCOLOR=\"#ffffff\" NOWRAP VALIGN=\"TOP\">";
static const char VALUE_CELL_MARKER[] =
    "<TD BGCOLOR=\"#ffffff\" NOWRAP ALIGN=\"RIGHT\" VALIGN=\"TOP\">";
// The value cell tag without its '>': further attributes still start a cell.
static const char VALUE_CELL_PREFIX[] = "<TD BGCOLOR=\"#ffffff\" NOWRAP ALIGN=\"RIGHT\" VALIGN=\"TOP\"";
static const char TABLE_END_MARKER[] = "</TABLE>";
static_assert(sizeof NAME_MARKER - 1 == 11 && sizeof TABLE_MARKER - 1 == 63 &&
              sizeof HEADER_CELL_MARKER - 1 == 49 && sizeof CELL_END_MARKER - 1 == 5 &&
              sizeof LABEL_CELL_MARKER - 1 == 42 && sizeof VALUE_CELL_MARKER - 1 == 56 &&
              sizeof VALUE_CELL_PREFIX - 1 == 55 && sizeof TABLE_END_MARKER - 1 == 8,
              "the markers are the page's exact tag texts");

static const char URL_OPEN_ERROR[] =
    "\x55\x52\x4C\x83\x49\x81\x5B\x83\x76\x83\x93\x83\x47\x83\x89\x81\x5B\x0A";  // URLオープンエラー\n
static const char OPEN_PAREN[] = "\x81\x69";                            // （
static const char CLOSE_PAREN[] = "\x81\x6A";                           // ）
static const char PAR_VALUE_LABEL[] = "\x8A\x94\x8E\xAE\x8A\x7A\x96\xCA";  // 株式額面

// The name text of a name line begins here, whatever the bytes before it are.
const size_t NAME_OFFSET = 20;
// Longest item and label texts taken before conversion, with room for the NUL.
const size_t ITEM_SIZE = 68;
const size_t LABEL_SIZE = 36;

enum ParseState { SEEK_TABLE, HEADER_ROW, FIRST_LABEL_CELL, VALUE_ROWS };

struct PageParse {
    ParseState state;
    int period_count;   // accepted header cells, at most MAX_PERIODS
    int row_base;       // row number of the current group's first item
    int item_index;     // index of the next item in the current cell
    int period_column;  // 1-based value cell of the group; 0 in a label cell
};

// Ends line at its first '<' or at size - 1 bytes, whichever comes first.
static void cut_before_tag(char *line, const char *tag, size_t size)
{
    size_t length = static_cast<size_t>(tag - line);
    line[length < size - 1 ? length : size - 1] = '\0';
}

// The name is what precedes "（" from byte 20 on; "）" must follow it.
static bool take_name(const char *line, char *name)
{
    char text[PAGE_LINE_SIZE];
    size_t length = strlen(line);
    if (length > NAME_OFFSET)
        euc_to_sjis(line + NAME_OFFSET, text);
    else
        text[0] = '\0';
    // On character boundaries: a kanji ending in 0x81 before 'i' holds the bytes of "（".
    const char *open = sjis_find(text, OPEN_PAREN);
    if (!open) return false;
    size_t name_length = static_cast<size_t>(open - text);
    text[name_length] = '\0';
    copy_sjis_cut(name, NAME_SIZE, text);
    blank_separators(name);
    return sjis_find(text + name_length + 2, CLOSE_PAREN) != nullptr;
}

// A header cell must end on its own line, after the 49 bytes of its marker.
static bool header_cell_ends(const char *line)
{
    size_t length = strlen(line);
    size_t from = length < sizeof HEADER_CELL_MARKER - 1 ? length : sizeof HEADER_CELL_MARKER - 1;
    return strstr(line + from, CELL_END_MARKER) != nullptr;
}

// Pages whose first label is the par value carry a table of another layout.
static bool is_par_value_label(char *line, const char *tag)
{
    char label[LABEL_SIZE];
    cut_before_tag(line, tag, LABEL_SIZE);
    euc_to_sjis(line, label);
    return strcmp(label, PAR_VALUE_LABEL) == 0;
}

static void store_note(SettlementRecord *record, char *text)
{
    // The record owns its note: a replaced one is freed, not lost.
    free(record->dividend_note);
    record->dividend_note = nullptr;
    if (text[0] == '\x81' && text[1] == '\x40') return;  // a full-width space: no note
    blank_separators(text);
    record->dividend_note = dup_string(text);
}

// Stores one value item by its row number. False when it is a months item of
// 0, which ends the page.
static bool store_item(const PageParse *parse, char *line, const char *tag, CompanyBlock block)
{
    int row = parse->row_base + parse->item_index;
    if (parse->period_column < 1 || parse->period_column > MAX_PERIODS) return true;
    if (row < 1 || row > BLOCK_ROW_COUNT) return true;
    SettlementRecord *record = &block[parse->period_column - 1];
    char item[ITEM_SIZE];
    cut_before_tag(line, tag, ITEM_SIZE);
    euc_to_sjis(line, item);
    RecordField field = block_rows[row - 1].field;
    switch (field) {
    case FIELD_PERIOD_END: parse_kanji_date(item, &record->period_end); return true;
    case FIELD_ANNOUNCED: parse_kanji_date(item, &record->announced); return true;
    case FIELD_MONTHS:
        record->months = double_to_int(parse_amount(item));
        return record->months != 0;
    case FIELD_DIVIDEND_NOTE: store_note(record, item); return true;
    default: {
        double *value = record_double(record, field);
        if (value) *value = parse_amount(item);
        return true;
    }
    }
}

// Runs one line through the machine. Returns true and sets *result when the
// line ends the page.
static bool take_line(PageParse *parse, char *line, CompanyBlock block, char *name, int *result)
{
    const char *tag = strchr(line, '<');
    if (!tag) return false;  // no marker and no item without a tag
    switch (parse->state) {
    case SEEK_TABLE:
        if (strstr(line, NAME_MARKER)) {
            if (!take_name(line, name)) return *result = PAGE_UNUSABLE, true;
        } else if (strstr(line, TABLE_MARKER)) {
            parse->state = HEADER_ROW;
        }
        return false;
    case HEADER_ROW:
        if (strstr(line, HEADER_CELL_MARKER)) {
            if (!header_cell_ends(line)) return *result = PAGE_UNUSABLE, true;
            if (parse->period_count < MAX_PERIODS) parse->period_count++;
        } else if (strstr(line, LABEL_CELL_MARKER)) {
            parse->row_base += 1;
            parse->item_index = 0;
            parse->state = FIRST_LABEL_CELL;
        }
        return false;
    case FIRST_LABEL_CELL:
        if (strstr(line, VALUE_CELL_MARKER)) {
            parse->period_column = 1;
            parse->item_index = 0;
            parse->state = VALUE_ROWS;
        } else if (is_par_value_label(line, tag)) {
            return *result = PAGE_UNUSABLE, true;
        }
        return false;
    case VALUE_ROWS:
        if (strstr(line, VALUE_CELL_PREFIX)) {
            if (parse->period_column <= MAX_PERIODS) parse->period_column++;
            parse->item_index = 0;
        } else if (strstr(line, LABEL_CELL_MARKER)) {
            parse->row_base += parse->item_index;
            parse->period_column = 0;
            parse->item_index = 0;
        } else if (strstr(line, TABLE_END_MARKER)) {
            return *result = parse->period_count, true;
        } else if (tag != line) {
            if (!store_item(parse, line, tag, block)) return *result = 0, true;
            parse->item_index++;
        }
        return false;
    }
    return false;
}

// Reports a page that cannot be had and ends its stream.
static int open_error(PageStream *stream)
{
    perror(URL_OPEN_ERROR);
    close_page_stream(stream);
    return PAGE_OPEN_ERROR;
}

int parse_profile_page(int code, HINTERNET internet, CompanyBlock block, char *name)
{
    char url[PROFILE_URL_SIZE];
    format_profile_url(url, code);
    PageStream stream;
    if (!make_page_stream(&stream, internet) || !open_page_stream(&stream, url))
        return open_error(&stream);
    // An error page is no profile, however whole the profile it holds.
    DWORD status = page_status(&stream);
    if (status == 0) return open_error(&stream);
    if (status < 200 || status > 299) {
        close_page_stream(&stream);
        return PAGE_UNUSABLE;
    }
    PageParse parse = {SEEK_TABLE, 0, 0, 0, 1};
    char line[PAGE_LINE_SIZE];
    int result = 0;
    bool done = false;
    while (!done && read_page_line(&stream, line))
        done = take_line(&parse, line, block, name, &result);
    if (!done) result = parse.period_count;
    // A page that broke off is not taken as a shorter page.
    if (!done && stream.failed) return open_error(&stream);
    close_page_stream(&stream);
    return result;
}
