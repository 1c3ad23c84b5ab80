// run_fetch over the scripted stand-in: the code range, the output, the resets.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/fetch/case_name.h"
#include "tests/fetch/fixture_page.h"
#include "tests/support/scripted_internet.h"

#include "common/company_table.h"
#include "fetch/fetch_walk.h"

namespace {

const char YEAR[] = "\x94\x4E", MONTH[] = "\x8C\x8E", DAY[] = "\x93\xFA";
const char NAME_A[] = "\x8C\xA9\x96\x7B\x8F\xA4\x8E\x96";  // 見本商事
const char NAME_B[] = "\x89\xCB\x8B\xF3\x8D\x48\x8B\xC6";  // 架空工業
const char NAME_C[] = "\x8C\xA9\x96\x7B\x93\x53\x93\xB9";  // 見本鉄道
// The trailing line feed matters to the comparisons: perror adds ": " and the error description
// after the text it is given, so the description lands on a line of its own.
const char URL_OPEN_ERROR[] =
    "\x55\x52\x4C\x83\x49\x81\x5B\x83\x76\x83\x93\x83\x47\x83\x89\x81\x5B\x0A";
const char OPEN_ERROR[] = "\x83\x49\x81\x5B\x83\x76\x83\x93\x83\x47\x83\x89\x81\x5B\x0A";

// Period p of a page: dates, months, then row * 10 + p for rows 4 to rows.
std::vector<std::string> period_values(int p, int rows)
{
    // Values are text as a page shows them. For p = 1 and rows = 30 they run "2006", "3", "31"
    // with their date characters, then the May date, "12", "41", "51" up to "301", so a figure
    // read back tells both its row and its period.
    std::vector<std::string> values = {
        std::to_string(2007 - p) + YEAR + "3" + MONTH + "31" + DAY,
        std::to_string(2007 - p) + YEAR + "5" + MONTH + "11" + DAY, "12"};
    for (int r = 4; r <= rows; r++) values.push_back(std::to_string(r * 10 + p));
    // Only cuts when rows is below 3, as the three fixed values are put in regardless.
    values.resize(rows);
    return values;
}

// A null name leaves the name line out altogether; table_end false gives a table that is never
// closed, though filler lines still follow it.
std::string page_of(const char *name, int periods, int rows, bool table_end = true)
{
    FixtureTable table = {periods, {}, {}, table_end};
    for (int p = 0; p < periods; p++) table.values.push_back(period_values(p, rows));
    std::string page = table_lines(table);
    return "<HTML>\n" + (name ? name_line(name) : std::string()) + page + filler_lines(4);
}

struct Portal {
    std::map<int, std::string> pages;
    std::map<int, DWORD> statuses;  // of pages that answer other than 200
    std::vector<int> unreachable;
};

bool serve(void *context, const char *url, ScriptedPage *page)
{
    const Portal *portal = static_cast<const Portal *>(context);
    size_t length = strlen(url);
    int code = length > 9 ? atoi(url + length - 9) : 0;
    for (int missing : portal->unreachable)
        if (missing == code) return false;
    auto found = portal->pages.find(code);
    if (found == portal->pages.end()) {
        static const char NOT_FOUND[] = "<HTML><BODY>Not Found</BODY></HTML>\n";
        *page = scripted_page(NOT_FOUND, sizeof NOT_FOUND - 1);
    } else {
        *page = scripted_page(found->second.data(), found->second.size());
    }
    auto status = portal->statuses.find(code);
    if (status != portal->statuses.end()) page->status = status->second;
    return true;
}

struct WalkRun {
    int status;
    std::string out, err;
};

// The whole walk into a scratch stream, with what it wrote on stderr.
WalkRun run_walk()
{
    // Status -1 stays when no scratch stream can be made, so a failed setup is not taken for a
    // walk that returned 0.
    WalkRun run = {-1, "", ""};
    FILE *out = tmpfile();
    if (!out) return run;
    testing::internal::CaptureStderr();
    run.status = run_fetch(out);
    run.err = testing::internal::GetCapturedStderr();
    // The walk leaves the position at the end of what it wrote; without going back, the loop below
    // would read nothing.
    rewind(out);
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, out)) > 0) run.out.append(chunk, n);
    fclose(out);
    return run;
}

// Lines of text that do not come from perror's error description.
std::vector<std::string> message_lines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // For a last line without a line feed, end is npos and the count is far too large, which
        // substr clips to the rest of the text.
        std::string line = text.substr(at, end - at);
        if (line.rfind(": ", 0) != 0) lines.push_back(line);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

class FetchWalk : public testing::Test {
protected:
    // Zeroed memory makes company_count 0, so TearDown frees no blocks in tests that never load a
    // table.
    CompanyTable *table = static_cast<CompanyTable *>(calloc(1, sizeof(CompanyTable)));
    void SetUp() override { scripted_internet_reset(); }
    void TearDown() override
    {
        for (int k = 0; k < table->company_count; k++) clear_company_block(table->blocks[k]);
        free(table);
    }
};

TEST_F(FetchWalk, WritesEveryCompanyWithPeriodsAndResetsBetweenCodes)
{
    Portal portal;
    portal.pages[1300] = page_of(NAME_A, 2, 30);
    portal.pages[1301] = page_of(NAME_B, 1, 3, false);  // stops after the months
    portal.pages[1302] = page_of(nullptr, 1, 30);       // no name line
    portal.pages[5000] = page_of(NAME_A, 1, 30);        // months of 0: nothing to write
    portal.pages[5000].replace(portal.pages[5000].find("\n12<BR>") + 1, 2, "0");
    portal.pages[9999] = page_of(NAME_C, 1, 30);
    portal.pages[1299] = page_of(NAME_A, 1, 30);        // outside the range
    portal.pages[6000] = page_of(NAME_B, 3, 30);        // a whole page, but an error status
    portal.statuses[6000] = 503;
    portal.unreachable = {7000};
    scripted_internet_set_server(serve, &portal);

    WalkRun run = run_walk();
    EXPECT_EQ(run.status, 0);

    std::vector<std::string> headers;
    for (const std::string &line : message_lines(run.out))
        if (isdigit(static_cast<unsigned char>(line[0])) && isdigit(static_cast<unsigned char>(line[1])))
            headers.push_back(line);
    std::vector<std::string> expected = {std::string("1300,") + NAME_A + ",2",
                                         std::string("1301,") + NAME_B + ",1", "1302,,1",
                                         std::string("9999,") + NAME_C + ",1"};
    EXPECT_EQ(headers, expected);
    std::vector<std::string> progress = expected;
    progress.insert(progress.begin() + 3, std::string(URL_OPEN_ERROR, sizeof URL_OPEN_ERROR - 2));
    EXPECT_EQ(message_lines(run.err), progress) << "progress lines and one message for 7000";

    // Read back: 1301 shows none of 1300's later rows, 1302 no name of its own.
    FILE *again = fmemopen(&run.out[0], run.out.size(), "r");
    ASSERT_EQ(load_company_stream(again, table), 4);
    fclose(again);
    EXPECT_EQ(table->field_counts[0], 2);
    EXPECT_EQ(table->blocks[0][1].sales, 41);
    EXPECT_EQ(table->blocks[1][0].months, 12);
    EXPECT_EQ(table->blocks[1][0].sales, 0) << "not the previous company's figure";
    EXPECT_EQ(table->blocks[1][0].ordinary_roa, 0);
    EXPECT_STREQ(table->names[2], "");
    EXPECT_EQ(table->blocks[2][0].sales, 40);

    const ScriptedCounts *counts = scripted_internet_counts();
    EXPECT_EQ(counts->url_requests, 8700) << "1300 to 9999, one request each";
    EXPECT_NE(strstr(counts->first_url, "/1300.html"), nullptr) << counts->first_url;
    EXPECT_NE(strstr(counts->last_url, "/9999.html"), nullptr) << counts->last_url;
    EXPECT_EQ(counts->url_opens, counts->url_closes);
    EXPECT_EQ(counts->internet_opens, 1);
    EXPECT_EQ(counts->internet_closes, 1);
    EXPECT_STREQ(counts->agent, "zelm_fetch");
    EXPECT_EQ(counts->access_type, INTERNET_OPEN_TYPE_PRECONFIG);
}

TEST_F(FetchWalk, NoInternetHandleEndsWithMinusTwoAndNoOutput)
{
    scripted_internet_fail_open(true);
    WalkRun run = run_walk();
    EXPECT_EQ(run.status, -2);
    EXPECT_EQ(run.out, "");
    // Only the start is compared, as the description perror appends depends on errno.
    EXPECT_EQ(run.err.rfind(std::string(OPEN_ERROR) + ": ", 0), 0u) << run.err;
    EXPECT_EQ(scripted_internet_counts()->url_requests, 0);
}

// A stream that keeps every write it is given apart, and fails them with
// error from write number fail_at on, as a full disk or a closed pipe would.
struct WriteLog {
    std::vector<std::string> writes;
    // Counted from 0: 1 lets the first write through and fails the second, and SIZE_MAX fails
    // none.
    size_t fail_at;
    int error;
};

ssize_t log_write(void *cookie, const char *data, size_t size)
{
    WriteLog *log = static_cast<WriteLog *>(cookie);
    // The number of writes kept is also the index of this one. Failed writes are not kept, so once
    // one fails, later ones fail as well.
    if (log->writes.size() >= log->fail_at) {
        // The walk's outcome hangs on this value: EPIPE is to give status 0 and silence, ENOSPC
        // and EIO status 1 and a message.
        errno = log->error;
        return -1;
    }
    log->writes.emplace_back(data, size);
    return static_cast<ssize_t>(size);
}

struct OutputCase {
    const char *what;
    size_t fail_at;  // the write that fails first
    int error;
    int status;
    size_t blocks;         // blocks that reach the stream
    const char *message;   // on stderr after their progress lines
    // A walk that ends at the block of 4000 has asked for 4000 - 1300 + 1 = 2701 codes. A failure
    // at 9999 still comes after all 8700.
    int requests;          // codes asked before the walk ends
};

// Lets GoogleTest show the description in its reports instead of the struct's raw bytes.
void PrintTo(const OutputCase &c, std::ostream *os) { *os << c.what; }

// The second company is at 4000, the third at 9999.
const OutputCase OUTPUT_CASES[] = {
    {"every block in one write", SIZE_MAX, 0, 0, 3, "", 8700},
    {"full disk at the second block", 1, ENOSPC, 1, 1,
     "zelm_fetch: standard output: No space left on device\n", 4000 - 1300 + 1},
    {"full disk at the first block", 0, ENOSPC, 1, 0,
     "zelm_fetch: standard output: No space left on device\n", 1},
    {"other write error", 2, EIO, 1, 2, "zelm_fetch: standard output: Input/output error\n", 8700},
    {"reader gone at the second block", 1, EPIPE, 0, 1, "", 4000 - 1300 + 1},
};

class FetchOutput : public FetchWalk, public testing::WithParamInterface<OutputCase> {};

// Each block goes out whole in one write, its progress line only after it;
// a failed write ends the walk, with a message unless the reader has left.
TEST_P(FetchOutput, EachBlockIsOneWriteAndAFailedOneEndsTheWalk)
{
    const OutputCase &c = GetParam();
    Portal portal;
    portal.pages[1300] = page_of(NAME_A, 3, 30);
    portal.pages[4000] = page_of(NAME_B, 1, 30);
    portal.pages[9999] = page_of(NAME_C, 2, 30);
    scripted_internet_set_server(serve, &portal);
    // An undisturbed walk supplies the expected text, so the test needs no copy of the block
    // format.
    WalkRun whole = run_walk();
    ASSERT_EQ(whole.status, 0);
    // Clears the first walk's counts, which would otherwise add to the requests and closes checked
    // at the end; the server has to be set again afterwards.
    scripted_internet_reset();
    scripted_internet_set_server(serve, &portal);

    WriteLog log = {{}, c.fail_at, c.error};
    cookie_io_functions_t io = {nullptr, log_write, nullptr, nullptr};
    FILE *out = fopencookie(&log, "w", io);
    ASSERT_NE(out, nullptr);
    // With buffering, stdio could join or split blocks and hold a failure back until fclose, so
    // log_write would no longer see the writes as the walk makes them.
    setvbuf(out, nullptr, _IONBF, 0);  // as zelm_fetch's stdout
    testing::internal::CaptureStderr();
    int status = run_fetch(out);
    std::string err = testing::internal::GetCapturedStderr();
    fclose(out);

    EXPECT_EQ(status, c.status);
    std::vector<std::string> blocks;  // the whole walk's output cut at its header lines
    for (const std::string &line : message_lines(whole.out)) {
        if (isdigit(static_cast<unsigned char>(line[0])) && isdigit(static_cast<unsigned char>(line[1])))
            blocks.emplace_back();
        // Relies on the output starting with a header line, since back() needs a block to exist.
        // The line feed that message_lines removed is put back so the bytes match.
        blocks.back() += line + "\n";
    }
    ASSERT_EQ(blocks.size(), 3u);
    // Only the blocks written before the failure are expected, and the progress text below is
    // built from these alone.
    blocks.resize(c.blocks);
    EXPECT_EQ(log.writes, blocks) << "one write per block, each whole";
    std::string progress;
    // A progress line equals the block's header line, line feed included.
    for (const std::string &block : blocks) progress += block.substr(0, block.find('\n') + 1);
    EXPECT_EQ(err, progress + c.message);
    EXPECT_EQ(scripted_internet_counts()->url_requests, c.requests);
    EXPECT_EQ(scripted_internet_counts()->internet_closes, 1);
}

// CaseName turns "reader gone at the second block" into reader_gone_at_the_second_block, as test
// names can't hold spaces; descriptions must stay distinct after that change.
INSTANTIATE_TEST_SUITE_P(Cases, FetchOutput, testing::ValuesIn(OUTPUT_CASES), CaseName());

}  // namespace
