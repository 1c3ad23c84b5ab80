// The walk over every securities code, writing each company found as a block.
#include <cerrno>
#include <cstdlib>

#include "common/block_writer.h"
#include "common/company_table.h"
#include "common/output_check.h"
#include "fetch/fetch_walk.h"
#include "fetch/profile_parser.h"
#include "fetch/walk_status.h"
#include "fetch/whole_write.h"
#include "platform/http/internet.h"

static const char OPEN_ERROR[] =
    "\x83\x49\x81\x5B\x83\x76\x83\x93\x83\x47\x83\x89\x81\x5B\x0A";  // オープンエラー\n
static const char AGENT[] = "zelm_fetch";

// Made once, all zero, and reused for every code.
static CompanyBlock block;
static char name[NAME_SIZE];

// One company's header line and rows, gathered so they go out in one write;
// the buffer grows to the largest block and is reused.
struct Staging {
    FILE *stream;
    char *data;
    size_t size;
};

static OutputState write_company(FILE *out, Staging *staging, int code, int count, int *cause)
{
    rewind(staging->stream);
    fprintf(staging->stream, "%i,%s,%i\n", code, name, count);
    write_company_block(staging->stream, block, count);
    long length = fflush(staging->stream) == 0 ? ftell(staging->stream) : -1;
    if (length < 0) {
        *cause = ENOMEM;
        return OUTPUT_FAILED;
    }
    return write_whole(fileno(out), staging->data, static_cast<size_t>(length), cause);
}

// Fetches and writes every code; returns 0, or WRITE_ERROR_STATUS once out
// could not take a block.
static int walk_codes(HINTERNET internet, FILE *out, Staging *staging)
{
    WalkFigures figures = {FIRST_CODE, 0, 0};
    int status = 0;
    begin_walk_status(out);
    for (int code = FIRST_CODE; code <= LAST_CODE; code++) {
        figures.code = code;
        show_walk_status(figures);
        // A page that stops early or has no name must not show the last
        // company's figures or name.
        clear_company_block(block);
        name[0] = '\0';
        int count = parse_profile_page(code, internet, block, name);
        if (count == PAGE_OPEN_ERROR) figures.refused++;
        if (count <= 0) continue;
        int cause = 0;
        OutputState state = write_company(out, staging, code, count, &cause);
        // Nobody reads the block file any more (zelm_fetch | head): no
        // failure, but no reason to fetch on either.
        if (state != OUTPUT_GOOD) {
            status = output_status(AGENT, state, cause);
            break;
        }
        figures.written++;
        // Progress only for a block that is in the file.
        fprintf(stderr, "%i,%s,%i\n", code, name, count);
    }
    end_walk_status(figures);
    return status;
}

int run_fetch(FILE *out)
{
    HINTERNET internet = InternetOpenA(AGENT, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    if (!internet) {
        perror(OPEN_ERROR);
        return FETCH_OPEN_ERROR;
    }
    Staging staging = {nullptr, nullptr, 0};
    staging.stream = open_memstream(&staging.data, &staging.size);
    int status = 0;
    if (staging.stream) {
        status = walk_codes(internet, out, &staging);
        fclose(staging.stream);
    } else {
        status = output_status(AGENT, OUTPUT_FAILED, ENOMEM);
    }
    free(staging.data);
    clear_company_block(block);
    InternetCloseHandle(internet);
    return status;
}
