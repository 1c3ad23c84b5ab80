// Fuzz target: any bytes as a profile page, read through a scripted HTTP layer.
//
// Input: a flags byte, a read-size byte, then the page body. The flags say
// how the transfer ends (cleanly, or with a failed read) and whether the URL
// opens at all; the read-size byte picks how the body is cut into reads, so
// lines and markers fall across read boundaries in every way. Each page is
// parsed a second time in whole reads, and both parses must agree.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/support/scripted_internet.h"

#include "common/block_writer.h"
#include "common/company_table.h"
#include "fetch/profile_parser.h"

namespace {

// The largest read the page stream may ask for: its buffer is 512 bytes.
const DWORD MAX_READ = 511;

// How the body is cut into reads: by mode 0 as asked (up to MAX_READ), by 1
// one byte at a time, by 2 and 3 in pseudo-random sizes up to MAX_READ or 16,
// from a sequence the seed starts. Every read that gives bytes gives at least
// one, so a size for each body byte is enough.
std::vector<DWORD> read_sizes(size_t length, int mode, uint32_t seed)
{
    std::vector<DWORD> sizes(length + 1);
    for (DWORD &size : sizes) {
        switch (mode) {
        case 0: size = MAX_READ; break;
        case 1: size = 1; break;
        default:
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            size = 1 + seed % (mode == 2 ? MAX_READ : 16);
        }
    }
    return sizes;
}

}  // namespace

struct ParseOutcome {
    int result;
    char name[NAME_SIZE];
    char *block_text;  // the rows as the driver would write them; heap
    size_t block_size;
};

// One parse of the page with the given way of cutting it into reads.
static void parse_once(const uint8_t *data, size_t size, int size_mode, ParseOutcome *outcome)
{
    static CompanyBlock block;
    bool open_fails = (data[0] & 0x0F) == 0x0F;
    ScriptedPage page = scripted_page(reinterpret_cast<const char *>(data + 2), size - 2);
    std::vector<DWORD> sizes = read_sizes(page.length, size_mode, 0x9E3779B9u ^ data[1]);
    page.read_sizes = sizes.data();
    page.read_size_count = static_cast<int>(sizes.size());
    if (data[0] & 0x10) page.fail_at = static_cast<long>(page.length);  // breaks off at the end
    page.open_fails = open_fails;
    scripted_internet_reset();
    scripted_internet_set_page(&page);
    HINTERNET internet = InternetOpenA("zelm_fetch", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    if (!internet) abort();
    outcome->name[0] = '\0';

    int result = parse_profile_page(1301, internet, block, outcome->name);
    InternetCloseHandle(internet);

    // Every way out closes the page once (a second close or a read after it
    // is a use after free the sanitizer reports); reads stay within the
    // stream's buffer; results stay within what the driver can print; the
    // name stays inside its buffer.
    const ScriptedCounts *counts = scripted_internet_counts();
    if (counts->url_requests > 1 || counts->url_closes != counts->url_opens) abort();
    if (counts->largest_read > MAX_READ || counts->reads_after_end > 0) abort();
    if (result < PAGE_OPEN_ERROR || result == PAGE_OPEN_ERROR + 1 || result > MAX_PERIODS) abort();
    if (open_fails && result != PAGE_OPEN_ERROR) abort();
    if (memchr(outcome->name, '\0', NAME_SIZE) == nullptr) abort();
    outcome->result = result;
    FILE *text = open_memstream(&outcome->block_text, &outcome->block_size);
    if (!text) abort();
    write_company_block(text, block, result > 0 ? result : 0);
    fclose(text);
    clear_company_block(block);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2) return 0;
    static ParseOutcome cut, whole;
    parse_once(data, size, data[1] & 3, &cut);
    parse_once(data, size, 0, &whole);
    // Where the reads happen to end must not change anything the page gives.
    if (cut.result != whole.result || strcmp(cut.name, whole.name) != 0 ||
        cut.block_size != whole.block_size ||
        memcmp(cut.block_text, whole.block_text, cut.block_size) != 0)
        abort();
    free(cut.block_text);
    free(whole.block_text);
    return 0;
}
