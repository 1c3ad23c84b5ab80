// parse_profile_page on portal-sized pages through the scripted HTTP layer.
#include <cstring>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/portal_page.h"
#include "common/company_table.h"
#include "fetch/page_stream.h"
#include "fetch/profile_parser.h"
#include "tests/support/scripted_internet.h"

namespace {

// Different companies, so names and figures vary from page to page.
const int PAGE_COUNT = 16;
// Times parse_profile_page on made-up portal pages, and the line reader alone on the same pages as
// a baseline. main fills the pages once before the benchmarks start; each pass then points the
// scripted server at the next page, going round the array. The server is handed pointers to these
// strings, so they must not change while a benchmark runs.
std::string pages[PAGE_COUNT];
size_t parsed_bytes[PAGE_COUNT];  // what the parser reads: up to the table end

bool make_pages(size_t page_bytes)
{
    for (int i = 0; i < PAGE_COUNT; i++) {
        // The codes go up in steps of 97, from 1300 to 2755.
        if (!make_portal_page(1300 + i * 97, page_bytes, &pages[i])) return false;
        // Reads come in PAGE_READ_SIZE pieces; the one holding the table end is read whole.
        size_t end = table_end_offset(pages[i]);
        // Rounds up to whole reads: if a read were 4096 bytes, an end at 10000 would take 3
        // pieces, 12288 bytes. The next line caps that at the page size, as the last read may be
        // short.
        size_t pieces = (end + PAGE_READ_SIZE - 1) / PAGE_READ_SIZE;
        parsed_bytes[i] = std::min(pages[i].size(), pieces * PAGE_READ_SIZE);
    }
    return true;
}

bool serve_page(void *context, const char *url, ScriptedPage *page)
{
    // context is the pages entry given to scripted_internet_set_server; that page is the answer
    // whatever address is asked for.
    const std::string *body = static_cast<const std::string *>(context);
    (void)url;
    *page = scripted_page(body->data(), body->size());
    return true;
}

void parse_pages(benchmark::State &state)
{
    scripted_internet_reset();
    HINTERNET internet = InternetOpenA("zelm_fetch", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    static CompanyBlock block;
    char name[NAME_SIZE];
    long bytes = 0;
    int page = 0;
    for (auto _ : state) {
        scripted_internet_set_server(serve_page, &pages[page]);
        // This code matches the page's own only for page 0, but serve_page ignores the address, so
        // the intended page is still served.
        int result = parse_profile_page(1300 + page, internet, block, name);
        if (result != MAX_PERIODS) {
            state.SkipWithError("a sample page did not parse to three periods");
            break;
        }
        benchmark::DoNotOptimize(block);
        // Counts what the parser reads, not the whole page; the markup after the table would
        // inflate the rate.
        bytes += static_cast<long>(parsed_bytes[page]);
        page = (page + 1) % PAGE_COUNT;
    }
    clear_company_block(block);
    InternetCloseHandle(internet);
    state.SetBytesProcessed(bytes);
}

// The line reader alone over whole pages: the floor under the parser.
void read_lines(benchmark::State &state)
{
    scripted_internet_reset();
    HINTERNET internet = InternetOpenA("zelm_fetch", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    long bytes = 0;
    int page = 0;
    for (auto _ : state) {
        scripted_internet_set_server(serve_page, &pages[page]);
        PageStream stream;
        char line[PAGE_LINE_SIZE];
        int lines = 0;
        // The stream is opened only if it was made, while the close below runs either way.
        if (make_page_stream(&stream, internet) && open_page_stream(&stream, "http://x/")) {
            while (read_page_line(&stream, line)) lines++;
        }
        close_page_stream(&stream);
        benchmark::DoNotOptimize(lines);
        // The whole page counts here, because this loop reads on past the table to the end.
        bytes += static_cast<long>(pages[page].size());
        page = (page + 1) % PAGE_COUNT;
    }
    InternetCloseHandle(internet);
    state.SetBytesProcessed(bytes);
}

void BM_parse_profile_page(benchmark::State &state) { parse_pages(state); }
void BM_read_page_lines(benchmark::State &state) { read_lines(state); }
BENCHMARK(BM_parse_profile_page)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_read_page_lines)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    // This fails when iconv cannot turn the CP932 text into EUC-JP, and then no benchmark is run.
    if (!make_pages(PORTAL_PAGE_BYTES)) {
        fprintf(stderr, "parse_bench: cannot make the sample pages (iconv EUC-JP?)\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
