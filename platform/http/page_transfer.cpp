// One page's libcurl transfer: the easy handle, its callbacks and the driving of the multi handle.
#include "platform/http/internet_handles.h"

#include <cstdlib>
#include <cstring>

// Body bytes go to the staging buffer; a chunk that does not fit pauses the
// transfer, so libcurl keeps it and stops reading the socket until it is wanted.
static size_t take_body(char *data, size_t size, size_t count, void *user)
{
    InternetPage *page = static_cast<InternetPage *>(user);
    PageTransfer *transfer = &page->transfer;
    StagingBuffer *staging = &page->staging;
    size_t length = size * count;
    // Only the delivered response has its body passed here, so its headers are
    // in, also when the header lines were misjudged as a redirect's.
    transfer->headers_done = true;
    transfer->answered = true;
    if (transfer->draining) {
        long counted = drained_size(page, reinterpret_cast<unsigned char *>(data), length);
        transfer->drained += counted;
        // 0 aborts: the connection goes
        return counted < 0 || transfer->drained > DRAIN_LIMIT ? 0 : length;
    }
    if (length > STAGING_SIZE - staging->end) {
        transfer->paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    memcpy(staging->bytes + staging->end, data, length);
    staging->end += length;
    return length;
}

static bool head_ended(const char *data, size_t length)
{
    return (length == 2 && data[0] == '\r' && data[1] == '\n') || (length == 1 && data[0] == '\n');
}

// Reads each response head and watches for the end of the one that will be
// delivered: not an interim 1xx, not a redirect that libcurl goes on to follow.
static size_t take_header(char *data, size_t size, size_t count, void *user)
{
    InternetPage *page = static_cast<InternetPage *>(user);
    PageTransfer *transfer = &page->transfer;
    ReplyHead *head = &transfer->head;
    size_t length = size * count;
    bool status_line = length >= 5 && memcmp(data, "HTTP/", 5) == 0;
    // libcurl passes a chunked reply's trailer fields here too. A trailer
    // cannot say how the body already read is coded (RFC 9110 6.5.1), so
    // after a header block only the status line of the next response counts.
    if (head->complete && !status_line)
        return length;
    if (status_line) {
        *head = ReplyHead();
        return length;
    }
    if (!head_ended(data, length)) {
        take_head_line(head, data, length);
        return length;
    }
    long status = 0;
    curl_easy_getinfo(page->easy, CURLINFO_RESPONSE_CODE, &status);
    end_head(head, status);
    transfer->answered = true;
    if (head->transfer_named)
        trace_chunked_reply(page, true);
    // 0 ends the transfer and its connection: no byte of that body is read.
    if (head->refused)
        return 0;
    bool redirect = status >= 300 && status < 400 && head->location_seen;
    if (status >= 200 && !redirect)
        transfer->headers_done = true;
    return length;
}

static bool set_options(InternetPage *page, const char *agent)
{
    // Only the encodings decoded here are asked for; libcurl's own decoding
    // would copy the rest of its output again on each pause.
    if (!page->request_headers)
        page->request_headers = curl_slist_append(nullptr, "Accept-Encoding: gzip, deflate");
    if (!page->request_headers)
        return false;
    CURL *easy = page->easy;
    bool ok = true;
    ok &= curl_easy_setopt(easy, CURLOPT_PRIVATE, page) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, take_body) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_WRITEDATA, page) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, take_header) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_HEADERDATA, page) == CURLE_OK;
    ok &= watch_connections(page);
    ok &= curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
#if LIBCURL_VERSION_NUM >= 0x075700
    // A name lookup past the connect timeout is left to finish in its thread
    // instead of being waited for: else one hanging lookup stalls the walk.
    ok &= curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L) == CURLE_OK;
#endif
    if (agent)
        ok &= curl_easy_setopt(easy, CURLOPT_USERAGENT, agent) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS) == CURLE_OK;
    // A redirect must not lead to file:// or any other scheme libcurl knows.
    ok &= curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_HTTPHEADER, page->request_headers) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, long(ZELM_CONNECT_TIMEOUT_S)) == CURLE_OK;
    // Less than one byte a second over the whole stall time: nothing arrives.
    ok &= curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(ZELM_STALL_TIMEOUT_S)) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_TIMEOUT, PAGE_TIME_LIMIT_S) == CURLE_OK;
    return ok;
}

InternetPage *make_page(InternetSession *session)
{
    InternetPage *page = static_cast<InternetPage *>(calloc(1, sizeof(InternetPage)));
    if (!page)
        return nullptr;
    page->header.kind = HANDLE_PAGE;
    page->session = session;
    page->easy = curl_easy_init();
    if (!page->easy || !set_options(page, session->agent)) {
        destroy_page(page);
        return nullptr;
    }
    return page;
}

void destroy_page(InternetPage *page)
{
    if (page->easy)
        curl_easy_cleanup(page->easy);
    curl_slist_free_all(page->request_headers);
    end_decoding(&page->decoder);
    page->header.kind = HandleKind(0);
    free(page);
}

// libcurl 7.88 counts the requests it made again over the easy handle's
// whole life and refuses a sixth: a walk that reused one handle lost every
// sixth page whose kept connection had died. A reset starts the count anew;
// it is needed only after a transfer that may have made one.
static int renew_handle(InternetPage *page)
{
    if (page->transfer.requests <= 1 && page->transfer.result == CURLE_OK)
        return 0;
    curl_easy_reset(page->easy);
    return set_options(page, page->session->agent) ? 0 : -1;
}

int start_transfer(InternetPage *page, const char *url, bool fresh)
{
    if (renew_handle(page) < 0)
        return -1;
    page->transfer = PageTransfer();
    reset_decoder(&page->decoder);
    page->staging.start = 0;
    page->staging.end = 0;
    if (curl_easy_setopt(page->easy, CURLOPT_URL, url) != CURLE_OK)
        return -1;
    if (curl_easy_setopt(page->easy, CURLOPT_FRESH_CONNECT, fresh ? 1L : 0L) != CURLE_OK ||
        curl_easy_setopt(page->easy, CURLOPT_FORBID_REUSE, 0L) != CURLE_OK)
        return -1;
    trace_chunked_reply(page, false);
    if (curl_multi_add_handle(page->session->multi, page->easy) != CURLM_OK)
        return -1;
    page->active = true;
    return 0;
}

// Takes a page out of the multi handle. A transfer still running loses its
// connection, which libcurl closes because the response was not read out.
void stop_transfer(InternetPage *page)
{
    forget_requests(page);
    if (page->active) {
        curl_multi_remove_handle(page->session->multi, page->easy);
        page->active = false;
    }
    if (!page->transfer.finished) {
        page->transfer.finished = true;
        page->transfer.result = CURLE_ABORTED_BY_CALLBACK;
    }
}

static void collect_finished(InternetSession *session)
{
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(session->multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        char *owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        InternetPage *page = reinterpret_cast<InternetPage *>(owner);
        page->transfer.finished = true;
        page->transfer.result = message->data.result;
        forget_requests(page);
        curl_multi_remove_handle(session->multi, page->easy);
        page->active = false;
    }
}

// Lets libcurl do whatever it can without waiting.
int step_transfers(InternetSession *session)
{
    int running = 0;
    if (curl_multi_perform(session->multi, &running) != CURLM_OK)
        return -1;
    collect_finished(session);
    return 0;
}

// Sleeps until a socket is ready or one of libcurl's timers is due.
int wait_transfers(InternetSession *session)
{
    if (curl_multi_poll(session->multi, nullptr, 0, POLL_MS, nullptr) != CURLM_OK)
        return -1;
    return 0;
}
