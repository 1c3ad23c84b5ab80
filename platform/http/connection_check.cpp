// Keeps a reply from being read off a kept connection that still holds bytes of an earlier one.
#include "platform/http/internet_handles.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

// The session opens and closes its connections' sockets itself, so that it
// can find the one a request is about to be sent on.
static curl_socket_t open_socket(void *user, curlsocktype, curl_sockaddr *address)
{
    InternetSession *session = static_cast<InternetSession *>(user);
    curl_socket_t item = socket(address->family, address->socktype, address->protocol);
    if (item != CURL_SOCKET_BAD && session->socket_count < MAX_SOCKETS)
        session->sockets[session->socket_count++] = item;
    return item;
}

static int close_socket(void *user, curl_socket_t item)
{
    InternetSession *session = static_cast<InternetSession *>(user);
    for (int i = 0; i < session->socket_count; i++) {
        if (session->sockets[i] == item) {
            session->sockets[i] = session->sockets[--session->socket_count];
            break;
        }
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

// Runs once the connection is chosen, before the request goes out. A kept
// connection that is readable now holds the rest of an earlier reply (or its
// server has hung up): a reply read from it would belong to another request.
// The local port names the connection's socket among the session's.
static int check_connection(void *user, char *, char *, int, int port)
{
    InternetPage *page = static_cast<InternetPage *>(user);
    InternetSession *session = page->session;
    for (int i = 0; session && i < session->socket_count; i++) {
        curl_socket_t item = session->sockets[i];
        if (local_port(item) != port)
            continue;
        if (!socket_readable(item))
            return CURL_PREREQFUNC_OK;
        page->stale_reuse = true;
        return CURL_PREREQFUNC_ABORT;  // libcurl closes a connection whose request it gave up
    }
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
