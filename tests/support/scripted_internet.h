// A scripted stand-in for the HTTP layer: pages from memory, with the size of
// every read and the point where a transfer fails set by the caller.
// Tests, benchmarks and fuzz targets link it in place of zelm_http.
#ifndef ZELM_SCRIPTED_INTERNET_H
#define ZELM_SCRIPTED_INTERNET_H

#include <cstddef>

#include "platform/http/internet.h"

// What one URL gets.
struct ScriptedPage {
    const char *body;         // the page bytes; must outlive the open page
    size_t length;
    const DWORD *read_sizes;  // the most each read delivers, in turn; null: as asked
    int read_size_count;      // reads after the last of read_sizes get what was asked
    long fail_at;             // body offset at which the transfer fails; -1: never
    bool open_fails;          // InternetOpenUrlA gives no handle
    DWORD status;             // the final response's status code; 0: it cannot be had
};

// Picks the page for url. False: no response, as when open_fails is set.
typedef bool (*ScriptedServe)(void *context, const char *url, ScriptedPage *page);

// What the code under test did.
struct ScriptedCounts {
    int internet_opens, internet_closes;
    int url_opens, url_closes;        // opens that gave a handle, and their closes
    int url_requests;                 // every InternetOpenUrlA call
    int reads, failed_reads;
    int reads_after_end;              // reads on a page that had already ended or failed
    DWORD largest_read;               // the most any read asked for
    char first_url[256], last_url[256];
    char agent[64];
    DWORD access_type;
};

// A 200 page with no read sizes and no failure.
ScriptedPage scripted_page(const char *body, size_t length);

// Back to the start: no pages (every URL opens to an empty page), counts zero,
// InternetOpenA succeeds.
void scripted_internet_reset();

// Every URL gets page (copied; its body is not).
void scripted_internet_set_page(const ScriptedPage *page);

// Every URL gets what serve picks.
void scripted_internet_set_server(ScriptedServe serve, void *context);

// InternetOpenA gives no handle while fail is set.
void scripted_internet_fail_open(bool fail);

const ScriptedCounts *scripted_internet_counts();

#endif
