// The real zelm_fetch against a loopback portal reached through http_proxy.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/common/test_files.h"
#include "tests/fetch/fixture_page.h"
#include "tests/support/child_process.h"
#include "tests/support/owned_fd.h"
#include "tests/support/refused_port.h"

#include "common/company_table.h"
#include "common/edition.h"
#include "fetch/profile_url.h"

namespace {

const char URL_OPEN_ERROR_LINE[] =
    "\x55\x52\x4C\x83\x49\x81\x5B\x83\x76\x83\x93\x83\x47\x83\x89\x81\x5B";  // URLオープンエラー

// One row of the fixture company: the page's item and the cell zelm_fetch writes.
struct RowCell {
    const char *item;
    const char *cell;
};

#define YEN_MILLION "\x95\x53\x96\x9C\x89\x7E"  // 百万円
const RowCell DATE_ROWS[] = {
    {"2007\x94\x4E" "3\x8C\x8E" "31\x93\xFA", "2007/3"},
    {"2007\x94\x4E" "5\x8C\x8E" "11\x93\xFA", "2007/5/11"},
    {"12\x83\x96\x8C\x8E", "12"},
    {"1,234" YEN_MILLION, "1234000000"},
    {"\x81\xA3" "56" YEN_MILLION, "-56000000"},
    {"-7" YEN_MILLION, "-7000000"},
    {"\x81\xA2" "8" YEN_MILLION, "-8000000"},
    {"12.34\x89\x7E", "12.34"},
    {"\x81\x7C", "0.00"},
};
#if defined(ZELM_EDITION_CONSOLIDATED)
const RowCell LATER_ROWS[] = {
    {"567.8\x89\x7E", "567.80"}, {"5,000" YEN_MILLION, "5000000000"},
    {"2,000" YEN_MILLION, "2000000000"}, {"300" YEN_MILLION, "300000000"},
    {"0" YEN_MILLION, "0"}, {"40.0%", "40.0"}, {"10" YEN_MILLION, "10000000"},
    {"1.50%", "1.50"}, {"3.25%", "3.25"}, {"2.00%", "2.00"},
};
#else
const RowCell LATER_ROWS[] = {
    {"15.00\x89\x7E", "15.00"},
    {"\x8B\x4C\x94\x4F\x94\x7A\x93\x96\x8A\xDC\x82\xDE", "\x8B\x4C\x94\x4F\x94\x7A\x93\x96\x8A\xDC\x82\xDE"},
    {"567.8\x89\x7E", "567.80"}, {"12,000\x90\xE7\x8A\x94", "12000000"},
    {"5,000" YEN_MILLION, "5000000000"}, {"2,000" YEN_MILLION, "2000000000"},
    {"300" YEN_MILLION, "300000000"}, {"0" YEN_MILLION, "0"},
    {"\x81\xA3" "1" YEN_MILLION, "-1000000"}, {"40.0%", "40.0"},
    {"10" YEN_MILLION, "10000000"}, {"1.50%", "1.50"}, {"3.25%", "3.25"}, {"2.00%", "2.00"},
};
#endif

std::vector<RowCell> fixture_rows()
{
    std::vector<RowCell> rows(std::begin(DATE_ROWS), std::end(DATE_ROWS));
    rows.insert(rows.end(), std::begin(LATER_ROWS), std::end(LATER_ROWS));
    return rows;
}

// Period p differs from the first in its year of the period end.
std::string period_item(int p, int r)
{
    if (r == 0 && p > 0) return std::to_string(2007 - p) + "\x94\x4E" "3\x8C\x8E" "31\x93\xFA";
    return fixture_rows()[r].item;
}

std::string period_cell(int p, int r)
{
    if (r == 0 && p > 0) return std::to_string(2007 - p) + "/3";
    return fixture_rows()[r].cell;
}

struct Company {
    int code;
    const char *name;
    int periods;
};

const Company COMPANIES[] = {
    {1300, "\x8C\xA9\x96\x7B\x8F\xA4\x8E\x96", 1},              // 見本商事
    {4000, "\x8C\xA9\x96\x7B\x95\xA8\x8E\x59", 1},              // 見本物産, served slowly
    {4321, "\x89\xCB\x8B\xF3\x8D\x48\x8B\xC6", 3},              // 架空工業
    {9999, "\x83\x54\x83\x93\x83\x76\x83\x8B\x93\x64\x8B\x40", 2},  // サンプル電機
};

// Real pages carry much markup around the table; lead and tail set how much.
std::string company_page(const Company &company, int lead = 40, int tail = 200)
{
    FixtureTable table = {company.periods, {}, {4, 5}};
    table.groups.push_back(BLOCK_ROW_COUNT - 9);
    for (int p = 0; p < company.periods; p++) {
        table.values.emplace_back();
        for (int r = 0; r < BLOCK_ROW_COUNT; r++) table.values[p].push_back(period_item(p, r));
    }
    return "<HTML><BODY>\n" + filler_lines(lead) +
           name_line(company.name, std::to_string(company.code)) + filler_lines(2) +
           table_lines(table) + filler_lines(tail) + "</BODY></HTML>\n";
}

std::string company_block(const Company &company)
{
    std::string out = std::to_string(company.code) + "," + company.name + "," +
                      std::to_string(company.periods) + "\n";
    for (int r = 0; r < BLOCK_ROW_COUNT; r++) {
        out += block_rows[r].label;
        for (int p = 0; p < company.periods; p++) out += "," + period_cell(p, r);
        out += "\n";
    }
    return out;
}

struct FetchRun {
    int status;
    std::string out, err;
};

// zelm_fetch through the portal at proxy_port, its output streams going
// where out and err say.
ChildSetup fetch_setup(int proxy_port, const ChildStream &out, const ChildStream &err)
{
    ChildSetup setup;
    setup.argv = {ZELM_FETCH_PATH};
    setup.env = environment_with({"http_proxy=http://127.0.0.1:" + std::to_string(proxy_port)});
    setup.out = out;
    setup.err = err;
    return setup;
}

ChildStream to_file(const std::string &path)
{
    ChildStream stream;
    stream.path = path;
    return stream;
}

ChildStream to_fd(int fd)
{
    ChildStream stream;
    stream.fd = fd;
    return stream;
}

FetchRun run_fetch_through(const ScratchDir &dir, int proxy_port)
{
    ChildProcess fetch;
    fetch.start(fetch_setup(proxy_port, to_file(dir.file("out")), to_file(dir.file("err"))));
    FetchRun run = {fetch.wait().code, "", ""};
    run.out = read_file(dir.file("out"));
    run.err = read_file(dir.file("err"));
    return run;
}

class FetchEndToEnd : public testing::Test {
protected:
    ScratchDir dir;
    ChildProcess server;  // stopped by its pid when the test ends
    int port = 0;

    void start_portal()
    {
        ChildSetup setup;
        setup.argv = {"python3", PAGE_SERVER, dir.file("site"), dir.file("requests")};
        setup.env = environment_with({});
        port = start_server(&server, setup);
        ASSERT_GT(port, 0);
    }

    void start_sample_portal()
    {
        ChildSetup setup;
        setup.argv = {"python3", SAMPLE_PORTAL};
        setup.env = environment_with({});
        port = start_server(&server, setup);
        ASSERT_GT(port, 0);
    }

    void write_page(int code, const std::string &suffix, const std::string &body)
    {
        std::string folder = dir.file("site") + PROFILE_PATH;
        (void)system(("mkdir -p '" + folder + "'").c_str());
        write_file(folder + std::to_string(code) + ".html" + suffix, body);
    }
};

TEST_F(FetchEndToEnd, WalksEveryCodeOverOneConnectionAndWritesTheBlockFile)
{
    Company broken = {2000, "\x89\xCB\x8B\xF3", 1};
    for (const Company &company : COMPANIES)
        write_page(company.code, company.code == 4000 ? ".slow" : "", company_page(company));
    // The server sends half of a broken page: that half must end inside the table.
    std::string broken_page = company_page(broken, 5, 0);
    ASSERT_GT(broken_page.size() / 2, broken_page.find(VALUE_CELL_LINE));
    ASSERT_LT(broken_page.size() / 2, broken_page.find(TABLE_END_LINE));
    write_page(2000, ".truncate", broken_page);
    write_page(3000, ".500", "<HTML><BODY>Internal Server Error</BODY></HTML>\n");
    write_page(6000, ".stall", broken_page);
    start_portal();

    FetchRun run = run_fetch_through(dir, port);
    EXPECT_EQ(run.status, 0);

    std::string expected_out;
    for (const Company &company : COMPANIES) expected_out += company_block(company);
    EXPECT_TRUE(run.out == expected_out) << "stdout:\n" << run.out << "\nexpected:\n" << expected_out;

    std::vector<std::string> err_lines;
    for (const std::string &line : lines_of(run.err))
        if (line.rfind(": ", 0) != 0) err_lines.push_back(line);
    std::vector<std::string> expected_err;
    for (const Company &company : COMPANIES) {
        if (company.code == 4000) expected_err.push_back(URL_OPEN_ERROR_LINE);  // 2000 broke off
        if (company.code == 9999) expected_err.push_back(URL_OPEN_ERROR_LINE);  // 6000 stalled
        expected_err.push_back(lines_of(company_block(company))[0]);
    }
    EXPECT_EQ(err_lines, expected_err);

    // Every code once, in order, as absolute URIs to the portal host.
    std::vector<std::string> requests = lines_of(read_file(dir.file("requests")));
    ASSERT_EQ(requests.size(), 8700u);
    std::set<std::string> connections;
    for (int code = 1300; code <= 9999; code++) {
        std::istringstream fields(requests[code - 1300]);
        std::string connection, target, agent;
        fields >> connection >> target >> agent;
        connections.insert(connection);
        std::string expected = std::string("http://") + PORTAL_HOST + PROFILE_PATH +
                               std::to_string(code) + ".html";
        ASSERT_EQ(target, expected);
        ASSERT_EQ(agent, "zelm_fetch");
    }
    // One connection, and a new one only after each of the two broken pages.
    EXPECT_LE(connections.size(), 3u);
}

bool is_header_line(const std::string &line)
{
    return line.size() >= 2 && isdigit(static_cast<unsigned char>(line[0])) &&
           isdigit(static_cast<unsigned char>(line[1]));
}

// What a terminal shows of its output: the lines that scrolled away, and
// every status line drawn (what stood on the row whenever the rest of the
// row was wiped), each with the count of lines above it at that moment.
struct TerminalScreen {
    std::vector<std::string> scrolled;
    std::vector<std::pair<std::string, size_t>> drawn;
    std::string row;
};

TerminalScreen screen_of(const std::string &output)
{
    TerminalScreen screen;
    size_t column = 0;
    for (size_t at = 0; at < output.size(); at++) {
        char byte = output[at];
        if (byte == '\r') {
            column = 0;
        } else if (byte == '\n') {
            screen.scrolled.push_back(screen.row);
            screen.row.clear();
            column = 0;
        } else if (output.compare(at, 3, "\033[K") == 0) {
            screen.row.resize(column);
            if (!screen.row.empty()) screen.drawn.emplace_back(screen.row, screen.scrolled.size());
            at += 2;
        } else {
            if (column < screen.row.size()) screen.row[column] = byte;
            else screen.row += byte;
            column++;
        }
    }
    return screen;
}

// A pseudo-terminal of 100 columns: the terminal's end and the side a program writes to.
bool open_terminal(OwnedFd *terminal, OwnedFd *side)
{
    terminal->reset(open("/dev/ptmx", O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (terminal->fd < 0 || grantpt(terminal->fd) != 0 || unlockpt(terminal->fd) != 0) return false;
    winsize size = {24, 100, 0, 0};
    if (ioctl(terminal->fd, TIOCSWINSZ, &size) != 0) return false;
    side->reset(open(ptsname(terminal->fd), O_RDWR | O_NOCTTY | O_CLOEXEC));
    return side->fd >= 0;
}

// With standard error on a terminal, the walk keeps a status line at the
// bottom whose figures follow the lines that scroll above it: the code
// reached, the companies written (their progress lines), the pages refused
// (their URLオープンエラー), the time, and an estimate until the end.
TEST_F(FetchEndToEnd, AWalkOnATerminalShowsWhereItIsOnItsLastLine)
{
    Company broken = {2000, "\x89\xCB\x8B\xF3", 1};
    for (const Company &company : COMPANIES)
        write_page(company.code, company.code == 4000 ? ".slow" : "", company_page(company));
    std::string broken_page = company_page(broken, 5, 0);
    write_page(2000, ".truncate", broken_page);
    write_page(6000, ".stall", broken_page);  // the walk takes the stall timeout: seconds
    start_portal();

    OwnedFd terminal, side;
    ASSERT_TRUE(open_terminal(&terminal, &side));
    ChildProcess fetch;
    ASSERT_TRUE(fetch.start(fetch_setup(port, to_file(dir.file("out")), to_fd(side.fd))));
    side.reset();
    std::string shown = read_to_end(terminal.fd);  // up to the end of the walk: its side closes
    EXPECT_EQ(fetch.wait().code, 0);

    std::string expected_out;
    for (const Company &company : COMPANIES) expected_out += company_block(company);
    EXPECT_TRUE(read_file(dir.file("out")) == expected_out) << "the block file is the same";

    TerminalScreen screen = screen_of(shown);
    EXPECT_EQ(screen.row, "") << "the last line is ended";
    ASSERT_FALSE(screen.scrolled.empty());
    std::string last = screen.scrolled.back();
    screen.scrolled.pop_back();
    std::vector<std::string> scrolled;  // what a file gets, but perror's descriptions
    for (const std::string &line : screen.scrolled)
        if (line.rfind(": ", 0) != 0) scrolled.push_back(line);
    std::vector<std::string> expected_err;
    for (const Company &company : COMPANIES) {
        if (company.code == 4000 || company.code == 9999) expected_err.push_back(URL_OPEN_ERROR_LINE);
        expected_err.push_back(lines_of(company_block(company))[0]);
    }
    EXPECT_EQ(scrolled, expected_err) << "progress lines and messages scroll above the line, whole";

    const std::regex STATUS(
        "([0-9]{4})/9999 codes  ([0-9]+) written  ([0-9]+) refused  ([0-9]+):[0-5][0-9]"
        "(  about [0-9]+ (s|min) left)?");
    ASSERT_GE(screen.drawn.size(), 3u);
    int code = 0, estimates = 0;
    for (const auto &drawn : screen.drawn) {
        SCOPED_TRACE(drawn.first);
        std::smatch figures;
        ASSERT_TRUE(std::regex_match(drawn.first, figures, STATUS));
        EXPECT_GE(std::stoi(figures[1]), code) << "the code only moves on";
        code = std::stoi(figures[1]);
        int written = 0, refused = 0;
        for (size_t k = 0; k < drawn.second; k++) {
            written += is_header_line(screen.scrolled[k]);
            refused += screen.scrolled[k] == URL_OPEN_ERROR_LINE;
        }
        EXPECT_EQ(std::stoi(figures[2]), written) << "as many as progress lines above it";
        EXPECT_EQ(std::stoi(figures[3]), refused) << "as many as messages above it";
        estimates += figures[5].matched;
    }
    EXPECT_GT(estimates, 0) << "an estimate once a second has passed";
    EXPECT_EQ(screen.drawn.front().first.rfind("1300/9999 codes  0 written  0 refused  0:0", 0), 0u);
    EXPECT_EQ(last, screen.drawn.back().first) << "the last figures stay on the screen";
    EXPECT_TRUE(std::regex_match(last, std::regex("9999/9999 codes  4 written  2 refused  0:[0-5][0-9]")))
        << last;
}

// Blocks printed on the same terminal would land on the status line: with
// standard output on a terminal too, there is none.
TEST_F(FetchEndToEnd, NoStatusLineWhenTheBlocksGoToATerminalToo)
{
    start_sample_portal();
    if (HasFatalFailure()) return;
    OwnedFd terminal, side;
    ASSERT_TRUE(open_terminal(&terminal, &side));
    ChildProcess fetch;
    ASSERT_TRUE(fetch.start(fetch_setup(port, to_fd(side.fd), to_fd(side.fd))));
    side.reset();
    std::string shown = read_to_end(terminal.fd);
    EXPECT_EQ(fetch.wait().code, 0);
    EXPECT_NE(shown.find("1301,"), std::string::npos) << "the blocks and progress lines are there";
    EXPECT_EQ(shown.find("\033"), std::string::npos);
    EXPECT_EQ(shown.find(" codes "), std::string::npos);
}

// The main job's portal must keep giving pages the fetcher can read whole.
TEST_F(FetchEndToEnd, SamplePortalGivesItsThirtyCompanies)
{
    start_sample_portal();
    if (HasFatalFailure()) return;

    FetchRun run = run_fetch_through(dir, port);
    EXPECT_EQ(run.status, 0);
    // Standard error in a file gets the progress lines and nothing else, not
    // a byte of a status line.
    std::string progress;
    for (const std::string &line : lines_of(run.out))
        if (is_header_line(line)) progress += line + "\n";
    EXPECT_TRUE(run.err == progress) << run.err.substr(0, 300);
    FILE *in = fmemopen(&run.out[0], run.out.size(), "r");
    ASSERT_NE(in, nullptr);
    CompanyTable *table = static_cast<CompanyTable *>(calloc(1, sizeof(CompanyTable)));
    EXPECT_EQ(load_company_stream(in, table), 30);
    fclose(in);
    const char *const PREFIXES[] = {"\x8C\xA9\x96\x7B", "\x89\xCB\x8B\xF3",
                                    "\x83\x54\x83\x93\x83\x76\x83\x8B"};  // 見本 架空 サンプル
    bool negative = false;
    for (int k = 0; k < table->company_count; k++) {
        SCOPED_TRACE(table->codes[k]);
        bool invented = false;
        for (const char *prefix : PREFIXES)
            invented = invented || strncmp(table->names[k], prefix, strlen(prefix)) == 0;
        EXPECT_TRUE(invented);
        EXPECT_GE(table->field_counts[k], 1);
        EXPECT_LE(table->field_counts[k], 3);
        for (int p = 0; p < table->field_counts[k]; p++) {
            const SettlementRecord &record = table->blocks[k][p];
            EXPECT_EQ(record.period_end.tm_year + 1900, 2007 - p) << "era dates read too";
            EXPECT_TRUE(record.months == 12 || record.months == 6);
            EXPECT_GT(record.sales, 1e9) << "millions of yen";
            EXPECT_GT(record.total_assets, record.equity);
            negative = negative || record.operating_profit < 0 || record.unrealized < 0;
        }
        clear_company_block(table->blocks[k]);
    }
    EXPECT_TRUE(negative) << "some figures are losses";
    free(table);
}

// A progress reader that goes away (zelm_fetch 2>&1 >list.csv | head -1)
// must not cost the block file: the walk runs on with its writes failing.
TEST_F(FetchEndToEnd, ClosedProgressPipeKeepsTheBlockFile)
{
    start_sample_portal();
    if (HasFatalFailure()) return;
    FetchRun whole = run_fetch_through(dir, port);
    ASSERT_FALSE(whole.out.empty());

    OwnedFd progress_read, progress;
    ASSERT_TRUE(open_pipe(&progress_read, &progress));
    progress_read.reset();  // nobody reads: the first progress line meets a broken pipe
    ChildProcess fetch;
    ASSERT_TRUE(fetch.start(fetch_setup(port, to_file(dir.file("piped")), to_fd(progress.fd))));
    progress.reset();
    ChildEnd end = fetch.wait();
    EXPECT_EQ(end.signal, 0) << "ended by signal " << end.signal;
    EXPECT_EQ(end.code, 0);
    EXPECT_TRUE(read_file(dir.file("piped")) == whole.out);
}

// Cuts a block file into its header lines; false unless it is nothing but
// whole blocks: each header line followed by every row of the edition, each
// with as many cells as the header's period count, and a line end at the end.
bool whole_blocks(const std::string &text, std::vector<std::string> *headers)
{
    if (!text.empty() && text.back() != '\n') return false;
    std::vector<std::string> lines = lines_of(text);
    for (size_t at = 0; at < lines.size();) {
        const std::string &header = lines[at++];
        if (!is_header_line(header)) return false;
        headers->push_back(header);
        long periods = std::count(header.begin(), header.end(), ',') == 2
                           ? atol(header.c_str() + header.rfind(',') + 1) : -1;
        for (int r = 0; r < BLOCK_ROW_COUNT; r++, at++) {
            if (at >= lines.size() || lines[at].rfind(block_rows[r].label, 0) != 0) return false;
            if (std::count(lines[at].begin(), lines[at].end(), ',') != periods) return false;
        }
    }
    return true;
}

// Ctrl+C after a few progress lines: the block file holds whole blocks only,
// and every one whose progress line was shown.
TEST_F(FetchEndToEnd, InterruptedWalkLeavesEveryReportedBlockWhole)
{
    start_sample_portal();
    if (HasFatalFailure()) return;
    OwnedFd progress_read, progress;
    ASSERT_TRUE(open_pipe(&progress_read, &progress));
    ChildProcess fetch;
    ASSERT_TRUE(fetch.start(fetch_setup(port, to_file(dir.file("out")), to_fd(progress.fd))));
    progress.reset();
    const size_t SHOWN = 3;
    std::vector<std::string> shown;
    FILE *err = fdopen(progress_read.fd, "r");
    ASSERT_NE(err, nullptr);
    progress_read.release();  // the stream closes it
    char line[512];
    while (shown.size() < SHOWN && fgets(line, sizeof line, err)) {
        std::string text(line, strcspn(line, "\n"));
        if (is_header_line(text)) shown.push_back(text);
    }
    kill(fetch.pid, SIGINT);
    ChildEnd end = fetch.wait();
    fclose(err);
    ASSERT_EQ(shown.size(), SHOWN);
    EXPECT_EQ(end.signal, SIGINT) << "exit status " << end.code;

    std::vector<std::string> headers;
    EXPECT_TRUE(whole_blocks(read_file(dir.file("out")), &headers)) << read_file(dir.file("out"));
    ASSERT_GE(headers.size(), SHOWN);
    headers.resize(SHOWN);
    EXPECT_EQ(headers, shown);
}

// A block file that cannot be written is no success (status 1 and the cause
// on stderr, no progress line); a reader that leaves (zelm_fetch | head) is
// no failure: status 0 and no message.
TEST_F(FetchEndToEnd, FailedWriteOfTheBlockFileEndsTheWalk)
{
    start_sample_portal();
    if (HasFatalFailure()) return;
    struct Case {
        const char *what;
        bool full_disk;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {"full disk", true, 1, "zelm_fetch: standard output: No space left on device\n"},
        {"reader gone", false, 0, ""},
    };
    for (const Case &c : cases) {
        OwnedFd out, unread;
        if (c.full_disk) {
            out.reset(open("/dev/full", O_WRONLY | O_CLOEXEC));
        } else {
            ASSERT_TRUE(open_pipe(&unread, &out));
            unread.reset();  // nobody reads: the first block meets a broken pipe
        }
        ASSERT_GE(out.fd, 0) << c.what;
        ChildProcess fetch;
        ASSERT_TRUE(fetch.start(fetch_setup(port, to_fd(out.fd), to_file(dir.file("err")))));
        out.reset();
        ChildEnd end = fetch.wait();
        EXPECT_EQ(end.signal, 0) << c.what << ": ended by signal " << end.signal;
        EXPECT_EQ(end.code, c.status) << c.what;
        EXPECT_EQ(read_file(dir.file("err")), c.err) << c.what;
    }
}

// A disk that fills part way through a block (a small tmpfs in a mount
// namespace of the walk's own): the walk stops with the cause and status 1,
// and the file is cut back to its last whole block, the one whose progress
// line was shown last.
TEST_F(FetchEndToEnd, AFullDiskLeavesTheBlocksShownWholeAndNoMore)
{
    std::vector<std::string> unshare = {"unshare", "--mount"};
    if (geteuid() != 0) unshare = {"unshare", "--user", "--map-root-user", "--mount"};
    std::string can = "";
    for (const std::string &word : unshare) can += word + " ";
    if (system((can + "true >/dev/null 2>&1").c_str()) != 0)
        GTEST_SKIP() << "no mount namespace can be made here";
    start_sample_portal();
    if (HasFatalFailure()) return;
    const int DISK_BYTES = 16384;  // a few pages: the sample portal's walk is about twice that
    std::string disk = dir.file("disk");
    ASSERT_EQ(mkdir(disk.c_str(), 0700), 0);
    ChildSetup setup = fetch_setup(port, to_file(dir.file("status")), to_file(dir.file("err")));
    setup.argv = unshare;
    for (const char *word : {"sh", "-c",
                             "mount -t tmpfs -o size=$3 zelm_full \"$0\" || exit 99; "
                             "\"$1\" >\"$0/list.csv\"; status=$?; cp \"$0/list.csv\" \"$2\"; echo $status"})
        setup.argv.push_back(word);
    for (const std::string &word : {disk, std::string(ZELM_FETCH_PATH), dir.file("out"), std::to_string(DISK_BYTES)})
        setup.argv.push_back(word);
    ChildProcess walk;
    ASSERT_TRUE(walk.start(setup));
    ChildEnd end = walk.wait();
    ASSERT_EQ(end.code, 0) << "the mount failed: " << read_file(dir.file("err"));
    EXPECT_EQ(read_file(dir.file("status")), "1\n");

    std::string out = read_file(dir.file("out"));
    std::vector<std::string> err = lines_of(read_file(dir.file("err")));
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.back(), "zelm_fetch: standard output: No space left on device");
    err.pop_back();
    std::vector<std::string> headers;
    EXPECT_TRUE(whole_blocks(out, &headers)) << out.substr(out.size() > 300 ? out.size() - 300 : 0);
    EXPECT_FALSE(headers.empty());
    EXPECT_EQ(headers, err) << "the blocks of the progress lines shown, and no other";
    EXPECT_LE(out.size(), static_cast<size_t>(DISK_BYTES));
}

TEST_F(FetchEndToEnd, ProxyAtAClosedPortGivesOneMessagePerCode)
{
    RefusedPort refused;  // held for the whole walk: no other server can take it
    ASSERT_GT(refused.port, 0);
    FetchRun run = run_fetch_through(dir, refused.port);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    int messages = 0;
    for (const std::string &line : lines_of(run.err)) {
        if (line.rfind(": ", 0) == 0) continue;
        EXPECT_EQ(line, URL_OPEN_ERROR_LINE);
        messages++;
    }
    EXPECT_EQ(messages, 8700);
}

// What a page can hold that two-byte arithmetic and C strings got wrong: a
// name with half-width katakana and JIS X 0212 characters (one that code page
// 932 has, one it has not), and NUL bytes on the table's item lines, which
// must neither lose the company nor move a figure to another row.
TEST_F(FetchEndToEnd, KatakanaJisX0212AndNulBytesKeepEveryCompanyAndRow)
{
    const std::string soft_euc = "\x8E\xBF\x8E\xCC\x8E\xC4";  // ｿﾌﾄ
    const std::string x0212_euc = "\x8F\xB0\xA1\x8F\xB0\xA9";  // 丂 (not in code page 932), 仼
    const std::string soft_sjis = "\xBF\xCC\xC4", x0212_sjis = "\x81\xAC\xFA\x68";
    const std::string mihon = "\x8C\xA9\x96\x7B", kogyo = "\x8D\x48\x8B\xC6";  // 見本, 工業
    std::string kana_name = mihon + soft_sjis + x0212_sjis + kogyo;
    Company kana = {1301, kana_name.c_str(), 2};
    std::string kana_page = company_page(kana);
    std::string plain_name_line = name_line(kana.name, "1301");
    std::string euc_name_line = "<FONT size=\"+1\"><B> " + to_euc(mihon) + soft_euc + x0212_euc + to_euc(kogyo) +
                                to_euc("\x81\x69") + "1301" + to_euc("\x81\x6A") + "</B></FONT>\n";
    kana_page.replace(kana_page.find("<FONT size="), plain_name_line.size(), euc_name_line);
    write_page(1301, "", kana_page);

    Company nul = {1302, "\x89\xCB\x8B\xF3\x8F\xA4\x8E\x96", 3};  // 架空商事
    std::string nul_page = company_page(nul);
    // Two item lines of the first period's first row group get NUL bytes:
    // first and inside the one, just before its tag the other.
    size_t at = nul_page.find(VALUE_CELL_LINE) + VALUE_CELL_LINE.size();
    at = nul_page.find('\n', at) + 1;
    nul_page.insert(at + 6, std::string("\0", 1));
    nul_page.insert(at, std::string("\0\0", 2));
    at = nul_page.find('\n', at) + 1;
    nul_page.insert(nul_page.find("<BR>", at), std::string("\0", 1));
    ASSERT_LT(nul_page.find('\n', at), nul_page.find(CELL_END_LINE, at));
    write_page(1302, "", nul_page);
    start_portal();

    FetchRun run = run_fetch_through(dir, port);
    EXPECT_EQ(run.status, 0);
    std::string expected = company_block(kana) + company_block(nul);
    EXPECT_TRUE(run.out == expected) << "stdout:\n" << run.out << "\nexpected:\n" << expected;
    EXPECT_EQ(run.err.find(URL_OPEN_ERROR_LINE), std::string::npos);
}

}  // namespace
