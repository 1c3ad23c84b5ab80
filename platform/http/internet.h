// The HTTP operations the fetcher uses, under the names its code calls.
#ifndef ZELM_INTERNET_H
#define ZELM_INTERNET_H

#include "platform/base_types.h"

#include <cstdint>

typedef uintptr_t DWORD_PTR;
typedef struct InternetHandle *HINTERNET;

// Use the system's proxy settings (the http_proxy and no_proxy variables).
const DWORD INTERNET_OPEN_TYPE_PRECONFIG = 0;

// An Internet handle: one per run, carrying the agent name and the connections.
// Only INTERNET_OPEN_TYPE_PRECONFIG is provided; any other access type gives null.
// proxy, proxy_bypass and flags are not used.
HINTERNET InternetOpenA(const char *agent, DWORD access_type, const char *proxy,
                        const char *proxy_bypass, DWORD flags);

// Opens url on internet once its response headers have arrived; null when no
// response can be had, or none whose body can be read as it is framed and
// coded. Any HTTP status gives a handle whose body reads.
// headers, headers_length, flags and context are not used.
HINTERNET InternetOpenUrlA(HINTERNET internet, const char *url, const char *headers,
                           DWORD headers_length, DWORD flags, DWORD_PTR context);

// HttpQueryInfoA's level: the status code of the final response.
const DWORD HTTP_QUERY_STATUS_CODE = 19;
// HttpQueryInfoA's modifier: the answer as a DWORD instead of text.
const DWORD HTTP_QUERY_FLAG_NUMBER = 0x20000000;

// Asks the opened URL's final response. Only HTTP_QUERY_STATUS_CODE is
// provided: with HTTP_QUERY_FLAG_NUMBER as a DWORD (*buffer_length at least
// 4, set to 4), else as decimal text, *buffer_length set to its length
// without the NUL; when the text does not fit, FALSE with *buffer_length the
// bytes needed, NUL included. Any other level gives FALSE. index is not used.
BOOL HttpQueryInfoA(HINTERNET request, DWORD info_level, void *buffer, DWORD *buffer_length,
                    DWORD *index);

// Reads at most to_read bytes of the body. TRUE with *read 0 is the clean end;
// FALSE (with *read 0) is a failed transfer.
BOOL InternetReadFile(HINTERNET file, void *buffer, DWORD to_read, DWORD *read);

// Closes a URL or an Internet handle; a null handle is ignored (FALSE).
// A URL handle closed before the end of its body keeps its connection for the
// next page when at most 1 MB of body is left.
BOOL InternetCloseHandle(HINTERNET handle);

#endif
