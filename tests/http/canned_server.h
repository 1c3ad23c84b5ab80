// The canned-reply server of the HTTP tests: started per test process, stopped by its pid.
#ifndef ZELM_TESTS_CANNED_SERVER_H
#define ZELM_TESTS_CANNED_SERVER_H

#include "platform/http/internet.h"
#include "tests/http/owned_handle.h"

#include <string>
#include <vector>

struct RequestRecord {
    int connection;                    // the server's number for the TCP connection
    std::string request_line;
    std::vector<std::string> headers;  // "Name: value" as sent
};

// The server of this test process; port 0 until it runs.
int canned_port();

// "http://127.0.0.1:PORT" followed by path.
std::string canned_url(const std::string &path);

// Every request the server has logged so far, in arrival order.
std::vector<RequestRecord> canned_requests();

// Value of the named header of a request, or "" when absent.
std::string header_value(const RequestRecord &request, const std::string &name);

// The bytes the server's pattern routes send: byte i is i % 251.
std::string pattern_bytes(size_t size);

// Reads a page to its end with reads of ask bytes. Returns the body; *ok is
// the last read's result and *largest the largest count a read delivered.
std::string read_body(HINTERNET page, DWORD ask, bool *ok, DWORD *largest);

// Opens an Internet handle as the fetcher does.
OwnedHandle open_internet();

// Opens url on internet as the fetcher does.
OwnedHandle open_url(HINTERNET internet, const std::string &url);

// Opens url, reads it to its end in reads of 511 bytes and closes it. Returns
// the body; *ok is true when the page opened and ended cleanly.
std::string read_page(HINTERNET internet, const std::string &url, bool *ok);

#endif
