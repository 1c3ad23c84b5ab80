// One profile page being downloaded and read line by line.
#ifndef ZELM_PAGE_STREAM_H
#define ZELM_PAGE_STREAM_H

#include "platform/http/internet.h"

// The stream's buffer; reads leave its last byte alone.
const DWORD PAGE_BUFFER_SIZE = 512;
const DWORD PAGE_READ_SIZE = PAGE_BUFFER_SIZE - 1;
// A caller's line buffer: at most 255 bytes of a line and the NUL.
const int PAGE_LINE_SIZE = 256;

struct PageStream {
    HINTERNET internet;    // lent by the driver; never closed here
    HINTERNET url_handle;  // owned; null until the page is open
    char *buffer;          // PAGE_BUFFER_SIZE bytes on the heap, owned
    DWORD position;        // next byte of buffer not yet consumed
    DWORD fill;            // valid bytes in buffer, the read call's count
    bool ended;            // the body is over (cleanly or not): no more reads
    bool failed;           // the transfer broke off before the end of the body
};

// Sets up a stream on internet with its buffer. False when the buffer cannot
// be had; close_page_stream is owed in either case.
bool make_page_stream(PageStream *stream, HINTERNET internet);

// Opens url into the stream. False when no response can be had.
bool open_page_stream(PageStream *stream, const char *url);

// The status code of the opened page's final response; 0 when the HTTP layer
// cannot say.
DWORD page_status(const PageStream *stream);

// The next line of the page in line (PAGE_LINE_SIZE bytes), without its CR or
// LF, each NUL byte read as a space, and cut into pieces of at most 255
// bytes; null once the page has ended
// or a read has failed (then the stream's failed is set).
char *read_page_line(PageStream *stream, char *line);

// Closes the URL handle and frees the buffer; once per stream, on every way out.
void close_page_stream(PageStream *stream);

#endif
