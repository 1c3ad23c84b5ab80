// The walk over every securities code, writing each company found as a block.
#include "common/block_writer.h"
#include "common/company_table.h"
#include "fetch/fetch_walk.h"
#include "fetch/profile_parser.h"
#include "platform/http/internet.h"

static const char OPEN_ERROR[] =
    "\x83\x49\x81\x5B\x83\x76\x83\x93\x83\x47\x83\x89\x81\x5B\x0A";  // オープンエラー\n
static const char AGENT[] = "zelm_fetch";

// Made once, all zero, and reused for every code.
static CompanyBlock block;
static char name[NAME_SIZE];

int run_fetch(FILE *out)
{
    HINTERNET internet = InternetOpenA(AGENT, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    if (!internet) {
        perror(OPEN_ERROR);
        return FETCH_OPEN_ERROR;
    }
    for (int code = FIRST_CODE; code <= LAST_CODE; code++) {
        // A page that stops early or has no name must not show the last
        // company's figures or name.
        clear_company_block(block);
        name[0] = '\0';
        int count = parse_profile_page(code, internet, block, name);
        if (count <= 0) continue;
        fprintf(out, "%i,%s,%i\n", code, name, count);
        fprintf(stderr, "%i,%s,%i\n", code, name, count);
        write_company_block(out, block, count);
    }
    clear_company_block(block);
    InternetCloseHandle(internet);
    return 0;
}
