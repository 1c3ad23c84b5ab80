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

#include "common/block_writer.h"
#include "common/company_table.h"
#include "fetch/profile_parser.h"
#include "platform/http/internet.h"

namespace {

// The largest read the page stream may ask for: its buffer is 512 bytes.
const DWORD MAX_READ = 511;

struct FakeTransfer {
    const uint8_t *body;
    size_t length;
    size_t position;
    bool fails_at_end;  // the body breaks off instead of ending cleanly
    uint32_t sizes;     // state of the read-size sequence
    int size_mode;
    int open_handles;   // URL handles given out and not yet closed
};

FakeTransfer transfer;
int session_token;  // the Internet handle is the address of this

DWORD next_read_size()
{
    switch (transfer.size_mode) {
    case 0: return MAX_READ;
    case 1: return 1;
    default:
        transfer.sizes ^= transfer.sizes << 13;
        transfer.sizes ^= transfer.sizes >> 17;
        transfer.sizes ^= transfer.sizes << 5;
        return 1 + transfer.sizes % (transfer.size_mode == 2 ? MAX_READ : 16);
    }
}

}  // namespace

HINTERNET InternetOpenA(const char *, DWORD, const char *, const char *, DWORD)
{
    return reinterpret_cast<HINTERNET>(&session_token);
}

HINTERNET InternetOpenUrlA(HINTERNET, const char *, const char *, DWORD, DWORD, DWORD_PTR)
{
    if (!transfer.body) return nullptr;
    transfer.open_handles++;
    return reinterpret_cast<HINTERNET>(&transfer);
}

BOOL InternetReadFile(HINTERNET file, void *buffer, DWORD to_read, DWORD *read)
{
    if (file != reinterpret_cast<HINTERNET>(&transfer) || transfer.open_handles != 1) abort();
    if (to_read > MAX_READ) abort();
    size_t left = transfer.length - transfer.position;
    DWORD size = next_read_size();
    if (size > to_read) size = to_read;
    if (size > left) size = static_cast<DWORD>(left);
    memcpy(buffer, transfer.body + transfer.position, size);
    transfer.position += size;
    *read = size;
    return size > 0 || !transfer.fails_at_end;
}

BOOL InternetCloseHandle(HINTERNET handle)
{
    if (handle == reinterpret_cast<HINTERNET>(&transfer)) {
        if (transfer.open_handles != 1) abort();  // closed twice
        transfer.open_handles--;
    }
    return 1;
}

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
    transfer.body = open_fails ? nullptr : data + 2;
    transfer.length = size - 2;
    transfer.position = 0;
    transfer.fails_at_end = (data[0] & 0x10) != 0;
    transfer.size_mode = size_mode;
    transfer.sizes = 0x9E3779B9u ^ data[1];
    transfer.open_handles = 0;
    outcome->name[0] = '\0';

    int result = parse_profile_page(1301, reinterpret_cast<HINTERNET>(&session_token), block,
                                    outcome->name);

    // Every way out closes the page once; results stay within what the
    // driver can print; the name stays inside its buffer.
    if (transfer.open_handles != 0) abort();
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
