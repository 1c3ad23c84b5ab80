// A scripted stand-in for the HTTP layer: pages from memory, with the size of
// every read and the point where a transfer fails set by the caller.
#include <cstdlib>
#include <cstring>

#include "tests/support/scripted_internet.h"

// Answers the HTTP calls from memory, with no network. Opening a URL copies the current page, as
// the server callback may have changed it, into a heap handle; reads then deliver its bytes until
// the end or the failure offset, and closing frees it. The script and the counts are file-wide
// statics: a new script reaches only URLs opened after it, and the counts add up until
// scripted_internet_reset.
enum HandleKind { INTERNET_HANDLE, URL_HANDLE };

struct InternetHandle {
    HandleKind kind;
    ScriptedPage page;
    size_t offset;   // next body byte to deliver
    int read_index;  // next entry of page.read_sizes
    bool ended;
};

// All zero until a reset or a set page, which puts fail_at at 0 and so fails the first read; call
// scripted_internet_reset before the first use.
static ScriptedPage one_page;
static ScriptedServe server;
static void *server_context;
static bool open_fails;
static ScriptedCounts counts;

ScriptedPage scripted_page(const char *body, size_t length)
{
    ScriptedPage page = {body, length, nullptr, 0, -1, false, 200};
    return page;
}

void scripted_internet_reset()
{
    one_page = scripted_page("", 0);
    server = nullptr;
    server_context = nullptr;
    open_fails = false;
    memset(&counts, 0, sizeof counts);
}

void scripted_internet_set_page(const ScriptedPage *page)
{
    one_page = *page;
    server = nullptr;
}

void scripted_internet_set_server(ScriptedServe serve, void *context)
{
    server = serve;
    server_context = context;
}

void scripted_internet_fail_open(bool fail) { open_fails = fail; }

const ScriptedCounts *scripted_internet_counts() { return &counts; }

static void copy_text(char *out, size_t size, const char *text)
{
    strncpy(out, text ? text : "", size - 1);
    out[size - 1] = '\0';
}

static InternetHandle *new_handle(HandleKind kind)
{
    // calloc leaves offset, read_index and ended at zero, which is where a fresh page starts.
    InternetHandle *handle = static_cast<InternetHandle *>(calloc(1, sizeof(InternetHandle)));
    if (handle) handle->kind = kind;
    return handle;
}

HINTERNET InternetOpenA(const char *agent, DWORD access_type, const char *, const char *, DWORD)
{
    copy_text(counts.agent, sizeof counts.agent, agent);
    counts.access_type = access_type;
    if (open_fails) return nullptr;
    InternetHandle *handle = new_handle(INTERNET_HANDLE);
    if (handle) counts.internet_opens++;
    return handle;
}

HINTERNET InternetOpenUrlA(HINTERNET internet, const char *url, const char *, DWORD, DWORD,
                           DWORD_PTR)
{
    // Counted before the handle is checked, so refused requests show in url_requests but not in
    // url_opens.
    if (counts.url_requests == 0) copy_text(counts.first_url, sizeof counts.first_url, url);
    copy_text(counts.last_url, sizeof counts.last_url, url);
    counts.url_requests++;
    if (!internet || internet->kind != INTERNET_HANDLE) return nullptr;
    // The callback gets a copy already filled from one_page, so it need only set the fields it
    // wants to differ.
    ScriptedPage page = one_page;
    if (server && !server(server_context, url, &page)) return nullptr;
    if (page.open_fails) return nullptr;
    InternetHandle *handle = new_handle(URL_HANDLE);
    if (!handle) return nullptr;
    handle->page = page;
    counts.url_opens++;
    return handle;
}

BOOL HttpQueryInfoA(HINTERNET request, DWORD info_level, void *buffer, DWORD *buffer_length,
                    DWORD *)
{
    if (!request || request->kind != URL_HANDLE || !buffer || !buffer_length) return 0;
    if (info_level != (HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER)) return 0;
    if (*buffer_length < sizeof(DWORD) || request->page.status == 0) return 0;
    memcpy(buffer, &request->page.status, sizeof(DWORD));
    *buffer_length = sizeof(DWORD);
    return 1;
}

BOOL InternetReadFile(HINTERNET file, void *buffer, DWORD to_read, DWORD *read)
{
    *read = 0;
    counts.reads++;
    if (to_read > counts.largest_read) counts.largest_read = to_read;
    if (!file || file->kind != URL_HANDLE) return 0;
    const ScriptedPage *page = &file->page;
    if (file->ended) counts.reads_after_end++;
    // Bytes before fail_at are delivered first. With length 10, fail_at 5 and reads of 4, the
    // reads give 4 bytes, then 1, then fail. A fail_at equal to length fails where the page would
    // have ended; one beyond it is never reached.
    if (page->fail_at >= 0 && file->offset >= static_cast<size_t>(page->fail_at)) {
        file->ended = true;
        counts.failed_reads++;
        return 0;
    }
    size_t size = to_read;
    if (page->read_sizes && file->read_index < page->read_size_count) {
        size_t scripted = page->read_sizes[file->read_index++];
        if (scripted < size) size = scripted;
    }
    size_t end = page->length;
    if (page->fail_at >= 0 && static_cast<size_t>(page->fail_at) < end) end = page->fail_at;
    size_t left = end > file->offset ? end - file->offset : 0;
    if (size > left) size = left;
    memcpy(buffer, page->body + file->offset, size);
    file->offset += size;
    *read = static_cast<DWORD>(size);
    // A successful read of zero bytes is how the end is told.
    if (size == 0) file->ended = true;
    return 1;
}

BOOL InternetCloseHandle(HINTERNET handle)
{
    if (!handle) return 0;
    if (handle->kind == URL_HANDLE)
        counts.url_closes++;
    else
        counts.internet_closes++;
    free(handle);
    return 1;
}
