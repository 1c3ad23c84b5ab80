// Kept connections: a reply only off a clean one; an unanswered request once more on a new one.
#include "platform/http/internet_handles.h"

#include <linux/tcp.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

// The session opens and closes its connections' sockets itself, so that it
// can find the one a request is about to be sent on.
static curl_socket_t open_socket(void *user, curlsocktype, curl_sockaddr *address)
{
    InternetSession *session = static_cast<InternetSession *>(user);
    curl_socket_t item = socket(address->family, address->socktype, address->protocol);
    if (item != CURL_SOCKET_BAD && session->socket_count < MAX_SOCKETS)
        session->sockets[session->socket_count++] = {item, nullptr, -1};
    return item;
}

// Data segments the socket has received so far (the kernel's count: a bare
// FIN or reset is none), or -1 when it cannot say.
static long long segments_in(curl_socket_t item)
{
    tcp_info info;
    socklen_t size = sizeof info;
    memset(&info, 0, sizeof info);
    if (getsockopt(item, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 ||
        size < offsetof(tcp_info, tcpi_data_segs_in) + sizeof info.tcpi_data_segs_in)
        return -1;
    return info.tcpi_data_segs_in;
}

// True when bytes came in on the socket after its last request went out.
static bool reply_came(const TrackedSocket *tracked)
{
    return tracked->segments < 0 || segments_in(tracked->item) != tracked->segments;
}

static int close_socket(void *user, curl_socket_t item)
{
    InternetSession *session = static_cast<InternetSession *>(user);
    for (int i = 0; i < session->socket_count; i++) {
        TrackedSocket *tracked = &session->sockets[i];
        if (tracked->item != item)
            continue;
        if (tracked->asker && reply_came(tracked))
            tracked->asker->transfer.reply_began = true;
        *tracked = session->sockets[--session->socket_count];
        break;
    }
    return close(item);
}

static int local_port(curl_socket_t item)
{
    sockaddr_storage address;
    socklen_t size = sizeof address;
    if (getsockname(item, reinterpret_cast<sockaddr *>(&address), &size) != 0)
        return -1;
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<sockaddr_in *>(&address)->sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6 *>(&address)->sin6_port);
    return -1;
}

// True when the socket has anything to read, or has been closed by the peer.
static bool socket_readable(curl_socket_t item)
{
    pollfd look = {item, POLLIN, 0};
    return poll(&look, 1, 0) > 0;
}

// A request sent before that got no response head: libcurl makes it once
// more on a new connection because the kept one died (RFC 9112 9.3.1). That
// is allowed once, and only while no byte of a reply has come; after one, a
// second ask would be a retry.
static bool repeat_allowed(InternetPage *page)
{
    PageTransfer *transfer = &page->transfer;
    if (transfer->requests == 0 || transfer->answered) {
        transfer->asked_again = false;
        return true;
    }
    InternetSession *session = page->session;
    for (int i = 0; session && i < session->socket_count; i++) {
        const TrackedSocket *tracked = &session->sockets[i];
        if (tracked->asker == page && reply_came(tracked))
            transfer->reply_began = true;  // the old connection is still open
    }
    if (transfer->reply_began || transfer->asked_again)
        return false;
    transfer->asked_again = true;
    return true;
}

// Notes the request about to go out on tracked, so that its connection's end
// can tell whether a reply had begun.
static void mark_request(InternetPage *page, TrackedSocket *tracked)
{
    forget_requests(page);
    tracked->asker = page;
    tracked->segments = segments_in(tracked->item);
    page->transfer.requests++;
    page->transfer.answered = false;
    page->transfer.reply_began = false;
}

void forget_requests(InternetPage *page)
{
    InternetSession *session = page->session;
    for (int i = 0; session && i < session->socket_count; i++) {
        if (session->sockets[i].asker == page)
            session->sockets[i].asker = nullptr;
    }
}

// Runs once the connection is chosen, before the request goes out. A kept
// connection that is readable now holds the rest of an earlier reply (or its
// server has hung up): a reply read from it would belong to another request.
// The local port names the connection's socket among the session's.
static int check_connection(void *user, char *, char *, int, int port)
{
    InternetPage *page = static_cast<InternetPage *>(user);
    InternetSession *session = page->session;
    if (!repeat_allowed(page))
        return CURL_PREREQFUNC_ABORT;
    for (int i = 0; session && i < session->socket_count; i++) {
        TrackedSocket *tracked = &session->sockets[i];
        if (local_port(tracked->item) != port)
            continue;
        if (socket_readable(tracked->item)) {
            page->transfer.stale_reuse = true;
            return CURL_PREREQFUNC_ABORT;  // libcurl closes a connection whose request it gave up
        }
        mark_request(page, tracked);
        return CURL_PREREQFUNC_OK;
    }
    // A socket not tracked: nothing tells whether a reply began, so it is
    // taken as begun and the request is never made again.
    page->transfer.requests++;
    page->transfer.answered = false;
    page->transfer.reply_began = true;
    return CURL_PREREQFUNC_OK;
}

// libcurl reads and drops whatever follows the last chunk of a chunked reply
// and keeps the connection; only its trace says so (libcurl 7.88 has no other
// word for it). Those bytes were not asked for, so the connection ends with
// this reply.
static int watch_trace(CURL *easy, curl_infotype type, char *text, size_t length, void *)
{
    static const char LEFTOVERS[] = "Leftovers after chunking";
    const size_t size = sizeof LEFTOVERS - 1;
    if (type == CURLINFO_TEXT && length >= size && memcmp(text, LEFTOVERS, size) == 0)
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    return 0;
}

bool watch_connections(InternetPage *page)
{
    CURL *easy = page->easy;
    bool ok = true;
    ok &= curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, open_socket) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, page->session) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, close_socket) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, page->session) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, check_connection) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_PREREQDATA, page) == CURLE_OK;
    ok &= curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, watch_trace) == CURLE_OK;
    return ok;
}

// The trace costs the walk a tenth of its own work (libcurl formats every
// message of it), so it runs only for a reply that has chunks: the others
// cannot have leftovers after them.
void trace_chunked_reply(InternetPage *page, bool chunked)
{
    curl_easy_setopt(page->easy, CURLOPT_VERBOSE, chunked ? 1L : 0L);
}
