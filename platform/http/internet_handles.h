// The records behind HINTERNET: a session (Internet handle) and a page (URL handle).
#ifndef ZELM_INTERNET_HANDLES_H
#define ZELM_INTERNET_HANDLES_H

#include "platform/http/internet.h"

#include <curl/curl.h>
#include <zlib.h>

#include <cstddef>

#ifndef ZELM_CONNECT_TIMEOUT_S
#define ZELM_CONNECT_TIMEOUT_S 30
#endif
#ifndef ZELM_STALL_TIMEOUT_S
#define ZELM_STALL_TIMEOUT_S 60
#endif
#ifndef ZELM_PAGE_TIME_LIMIT_S
#define ZELM_PAGE_TIME_LIMIT_S 120
#endif
#ifndef ZELM_PAGE_SIZE_LIMIT_MB
#define ZELM_PAGE_SIZE_LIMIT_MB 64
#endif

// A page past either limit is one that cannot be had: it never ends otherwise.
const long PAGE_TIME_LIMIT_S = ZELM_PAGE_TIME_LIMIT_S;
const size_t PAGE_SIZE_LIMIT = size_t(ZELM_PAGE_SIZE_LIMIT_MB) * 1024 * 1024;

// Largest chunk libcurl hands to a write callback; an empty staging buffer must
// take any chunk whole, or a paused transfer could never move again.
const size_t STAGING_SIZE = CURL_MAX_WRITE_SIZE;
static_assert(STAGING_SIZE >= CURL_MAX_WRITE_SIZE, "staging must hold one write chunk");

// Decoded bytes made at a time from a compressed body.
const size_t DECODED_SIZE = 16384;

// Body left unread at close that is still worth draining to keep the
// connection; past it a fresh connection costs less than the download.
const curl_off_t DRAIN_LIMIT = 1024 * 1024;

// Redirects followed for one page; libcurl's own default is unlimited.
const long MAX_REDIRECTS = 5;

// Longest sleep between looks at a transfer; libcurl's own timers cut it short.
const int POLL_MS = 1000;

// Sockets of one session tracked at a time; the connection cache keeps fewer.
const int MAX_SOCKETS = 16;

// How the body of the delivered response is encoded; only what is asked for
// can be decoded.
enum BodyCoding { CODING_NONE, CODING_GZIP, CODING_DEFLATE, CODING_UNKNOWN };

enum HandleKind { HANDLE_SESSION = 0x5e55, HANDLE_PAGE = 0x9a9e };

// First member of both records, so HINTERNET can say which one it points at.
struct InternetHandle {
    HandleKind kind;
};

struct InternetPage;

// One connection's socket, and the request that last went out on it.
struct TrackedSocket {
    curl_socket_t item;
    InternetPage *asker;     // the page whose transfer sent it, while that runs
    long long segments;      // data segments received before it went out; -1 unknown
};

struct InternetSession {
    InternetHandle header;
    CURLM *multi;           // owns the connection cache shared by all pages
    char *agent;            // copy of the agent name, set on every easy handle
    InternetPage *spare;    // a closed page kept for the next open
    InternetPage *open;     // pages handed out and not yet closed
    TrackedSocket sockets[MAX_SOCKETS];  // the open sockets of its connections
    int socket_count;
};

// A field value kept while continuation lines may still join it; the values
// that decide how a body is read are far shorter.
const size_t FIELD_SIZE = 256;

// The fields of a response head that say how its body is read.
enum FieldKind { FIELD_OTHER, FIELD_LENGTH, FIELD_TRANSFER, FIELD_CONTENT_CODING, FIELD_LOCATION };

// What the header block of the current response says; made anew at each
// status line, so an interim or a redirect response leaves nothing behind.
struct ReplyHead {
    bool complete;         // its header block has ended
    bool refused;          // its framing cannot be relied on: the reply is not read
    long status;           // its status code, once complete
    BodyCoding coding;     // how its body is coded: content and transfer codings in one
    bool location_seen;    // it carries a Location field
    bool location_folded;  // ... continued on a line libcurl does not follow
    bool transfer_named;   // a Transfer-Encoding field names a coding
    bool chunked;          // chunked came, and must be the last transfer coding
    bool length_given;     // a Content-Length came
    bool length_unsure;    // ... malformed, or two that differ
    curl_off_t length;
    bool framing_folded;   // a Content-Length or Transfer-Encoding went on a second line
    // The field being read, its continuation lines joined with a space.
    FieldKind field;
    bool field_folded;
    bool field_cut;        // its value did not fit
    size_t field_length;
    char value[FIELD_SIZE];
};

// Everything one request and its reply change, reset whole before the next.
struct PageTransfer {
    bool headers_done;   // the final response's headers have arrived
    bool finished;       // the transfer has ended (result says how)
    bool paused;         // libcurl holds a chunk that did not fit
    bool draining;       // closed early: the rest of the body is discarded
    bool stale_reuse;    // the kept connection held bytes nobody asked for
    int requests;        // requests this transfer sent (redirects, a repeat)
    bool answered;       // a response head came after the last request
    bool reply_began;    // its connection closed after a byte of reply came
    bool asked_again;    // the last request is already a repeat on a new connection
    CURLcode result;
    curl_off_t drained;
    size_t delivered;    // body bytes handed to the reader so far (decoded)
    ReplyHead head;      // of the current response
};

// Inflates a compressed body out of the staging buffer as the reads ask.
struct BodyDecoder {
    bool inflating;      // inflater is set up for this body
    bool decoded_all;    // the compressed body has come to its end
    bool member_ended;   // a gzip member is done: more bytes must be the next one
    size_t start;        // next decoded byte to deliver
    size_t end;          // one past the last decoded byte
    bool inflater_made;  // inflater holds zlib's state, kept for the next body
    z_stream inflater;
    unsigned char decoded[DECODED_SIZE];
};

// The body as it came off the connection, waiting for the reads.
struct StagingBuffer {
    size_t start;        // next staged byte to deliver
    size_t end;          // one past the last staged byte
    unsigned char bytes[STAGING_SIZE];
};

struct InternetPage {
    InternetHandle header;
    InternetSession *session;  // null once the session has been closed
    InternetPage *next_open;
    CURL *easy;
    curl_slist *request_headers;  // owned: the encodings asked for
    bool active;                  // easy handle is in the multi handle
    PageTransfer transfer;
    BodyDecoder decoder;
    StagingBuffer staging;
};

InternetSession *as_session(HINTERNET handle);
InternetPage *as_page(HINTERNET handle);

InternetPage *make_page(InternetSession *session);
void destroy_page(InternetPage *page);
int start_transfer(InternetPage *page, const char *url, bool fresh);
int step_transfers(InternetSession *session);
int wait_transfers(InternetSession *session);
void stop_transfer(InternetPage *page);
bool watch_connections(InternetPage *page);
void forget_requests(InternetPage *page);
void trace_chunked_reply(InternetPage *page, bool chunked);
void take_head_line(ReplyHead *head, const char *line, size_t length);
void end_head(ReplyHead *head, long status);
long decode_body(InternetPage *page);
long drained_size(InternetPage *page, const unsigned char *data, size_t length);
void reset_decoder(BodyDecoder *decoder);
void end_decoding(BodyDecoder *decoder);
void close_page(InternetPage *page);
void close_session(InternetSession *session);

#endif
