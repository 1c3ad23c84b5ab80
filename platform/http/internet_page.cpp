// URL handles: opened once the headers are in, asked their status, read, closed keeping the connection.
#include "platform/http/internet_handles.h"

#include <cstdio>
#include <cstring>

// Marks the page failed when libcurl itself cannot go on.
static void fail_page(InternetPage *page)
{
    stop_transfer(page);
    if (page->transfer.result == CURLE_OK)
        page->transfer.result = CURLE_RECV_ERROR;
}

// Gives the page's easy handle back for the next open, or frees it.
static void park_page(InternetPage *page)
{
    InternetSession *session = page->session;
    if (session && !session->spare) {
        session->spare = page;
        return;
    }
    destroy_page(page);
}

static void link_open(InternetPage *page)
{
    page->next_open = page->session->open;
    page->session->open = page;
}

static void unlink_open(InternetPage *page)
{
    if (!page->session)
        return;
    for (InternetPage **link = &page->session->open; *link; link = &(*link)->next_open) {
        if (*link == page) {
            *link = page->next_open;
            break;
        }
    }
    page->next_open = nullptr;
}

// Resumes a paused transfer; libcurl hands over the chunk it held at once.
static int resume(InternetPage *page)
{
    if (!page->transfer.paused)
        return 0;
    page->transfer.paused = false;
    return curl_easy_pause(page->easy, CURLPAUSE_CONT) == CURLE_OK ? 0 : -1;
}

// Drives the transfer until the final response's headers are in or it ends.
static void wait_for_headers(InternetPage *page)
{
    InternetSession *session = page->session;
    while (!page->transfer.headers_done && !page->transfer.finished) {
        if (step_transfers(session) < 0) {
            fail_page(page);
            return;
        }
        if (page->transfer.headers_done || page->transfer.finished)
            return;
        if (wait_transfers(session) < 0) {
            fail_page(page);
            return;
        }
    }
}

HINTERNET InternetOpenUrlA(HINTERNET internet, const char *url, const char *headers,
                           DWORD headers_length, DWORD flags, DWORD_PTR context)
{
    (void)headers, (void)headers_length, (void)flags, (void)context;
    InternetSession *session = as_session(internet);
    if (!session || !url)
        return nullptr;
    InternetPage *page = session->spare;
    session->spare = nullptr;
    if (!page)
        page = make_page(session);
    if (!page)
        return nullptr;
    // A request that never went out because the kept connection was unfit is
    // asked once more, on a new connection.
    bool fresh = false;
    do {
        if (start_transfer(page, url, fresh) < 0) {
            stop_transfer(page);
            park_page(page);
            return nullptr;
        }
        wait_for_headers(page);
        fresh = !fresh && page->transfer.stale_reuse;
    } while (fresh);
    // libcurl ends a reply cut inside its headers without an error; that is
    // no response all the same.
    const PageTransfer *transfer = &page->transfer;
    bool answered =
        transfer->headers_done || (transfer->result == CURLE_OK && transfer->head.complete);
    // A body in an encoding that was not asked for cannot be read.
    if (!answered || transfer->head.coding == CODING_UNKNOWN) {
        stop_transfer(page);
        park_page(page);
        return nullptr;
    }
    link_open(page);
    return &page->header;
}

BOOL HttpQueryInfoA(HINTERNET request, DWORD info_level, void *buffer, DWORD *buffer_length,
                    DWORD *index)
{
    (void)index;
    const InternetPage *page = as_page(request);
    if (!page || !buffer || !buffer_length)
        return FALSE;
    long status = page->transfer.head.status;
    if (info_level == (HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER)) {
        if (*buffer_length < sizeof(DWORD))
            return FALSE;
        DWORD number = DWORD(status);
        memcpy(buffer, &number, sizeof number);
        *buffer_length = sizeof number;
        return TRUE;
    }
    if (info_level != HTTP_QUERY_STATUS_CODE)
        return FALSE;
    char text[24];
    int length = snprintf(text, sizeof text, "%ld", status);
    if (DWORD(length) + 1 > *buffer_length) {
        *buffer_length = DWORD(length) + 1;
        return FALSE;
    }
    memcpy(buffer, text, size_t(length) + 1);
    *buffer_length = DWORD(length);
    return TRUE;
}

// Brings more body into the empty staging buffer, waiting only when nothing came.
static int refill(InternetPage *page)
{
    StagingBuffer *staging = &page->staging;
    staging->start = 0;
    staging->end = 0;
    if (resume(page) < 0)
        return -1;
    if (staging->end > 0)
        return 0;
    if (step_transfers(page->session) < 0)
        return -1;
    if (staging->end > 0 || page->transfer.finished)
        return 0;
    return wait_transfers(page->session);
}

// Copies what the reader asked for, and the size limit leaves room for, of
// the bytes from[*start, end), which are not empty; -1 when a read that asks
// for bytes finds the limit reached.
static long hand_over(unsigned char *out, size_t size, size_t room, const unsigned char *from,
                      size_t *start, size_t end)
{
    size_t count = end - *start;
    if (count > size)
        count = size;
    if (count > room)
        count = room;
    if (count == 0)
        return size == 0 ? 0 : -1;  // -1: more body than any page worth having
    memcpy(out, from + *start, count);
    *start += count;
    return long(count);
}

// Hands staged bytes over as they are; -1 when the page cannot be had.
static long copy_body(InternetPage *page, unsigned char *out, size_t size, size_t room)
{
    StagingBuffer *staging = &page->staging;
    while (staging->start == staging->end) {
        if (page->transfer.finished)
            return page->transfer.result == CURLE_OK ? 0 : -1;
        if (size == 0)
            return 0;
        if (refill(page) < 0)
            fail_page(page);
    }
    return hand_over(out, size, room, staging->bytes, &staging->start, staging->end);
}

// Inflates staged bytes a buffer at a time (zlib is much faster on 16 KB
// than on the reader's 511 bytes) and hands them over; -1 when the page
// cannot be had.
static long inflate_body(InternetPage *page, unsigned char *out, size_t size, size_t room)
{
    const PageTransfer *transfer = &page->transfer;
    BodyDecoder *decoder = &page->decoder;
    if (size == 0)
        return transfer->finished && transfer->result != CURLE_OK ? -1 : 0;
    while (decoder->start == decoder->end) {
        decoder->start = 0;
        decoder->end = 0;
        if (decoder->decoded_all)
            return 0;
        if (page->staging.start == page->staging.end) {
            if (transfer->finished) {
                // An empty body is no compressed data at all; a gzip body
                // ends after any whole member; anything else that ends
                // before its compressed end is cut.
                bool whole = transfer->result == CURLE_OK &&
                             (!decoder->inflating || decoder->member_ended);
                return whole ? 0 : -1;
            }
            if (refill(page) < 0)
                fail_page(page);
            continue;
        }
        long written = decode_body(page);
        if (written < 0)
            return -1;
        decoder->end = size_t(written);
    }
    return hand_over(out, size, room, decoder->decoded, &decoder->start, decoder->end);
}

BOOL InternetReadFile(HINTERNET file, void *buffer, DWORD to_read, DWORD *read)
{
    if (read)
        *read = 0;
    InternetPage *page = as_page(file);
    if (!page || !read || (!buffer && to_read > 0))
        return FALSE;
    unsigned char *out = static_cast<unsigned char *>(buffer);
    size_t room = PAGE_SIZE_LIMIT - page->transfer.delivered;
    long count = page->transfer.head.coding == CODING_NONE ? copy_body(page, out, to_read, room)
                                                           : inflate_body(page, out, to_read, room);
    if (count < 0) {
        fail_page(page);
        return FALSE;
    }
    page->transfer.delivered += size_t(count);
    *read = DWORD(count);
    return TRUE;
}

// Reads out and discards what is left of the body so that the connection can
// serve the next page; a long remainder costs the connection instead.
static void finish_early(InternetPage *page)
{
    curl_off_t length = -1;
    curl_off_t received = 0;
    curl_easy_getinfo(page->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    curl_easy_getinfo(page->easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
    if (length >= 0 && length - received > DRAIN_LIMIT) {
        stop_transfer(page);
        return;
    }
    PageTransfer *transfer = &page->transfer;
    StagingBuffer *staging = &page->staging;
    transfer->draining = true;
    // The staged rest counts too, by its decoded size.
    transfer->drained =
        drained_size(page, staging->bytes + staging->start, staging->end - staging->start);
    staging->start = 0;
    staging->end = 0;
    if (transfer->drained < 0 || transfer->drained > DRAIN_LIMIT) {
        stop_transfer(page);
        return;
    }
    if (resume(page) == 0) {
        while (page->active && step_transfers(page->session) == 0 && page->active) {
            if (wait_transfers(page->session) < 0)
                break;
        }
    }
    stop_transfer(page);
}

void close_page(InternetPage *page)
{
    unlink_open(page);
    if (page->active)
        finish_early(page);
    park_page(page);
}
