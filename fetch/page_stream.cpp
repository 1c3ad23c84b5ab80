// One profile page being downloaded and read line by line.
#include <cstdlib>

#include "fetch/page_stream.h"

bool make_page_stream(PageStream *stream, HINTERNET internet)
{
    stream->internet = internet;
    stream->url_handle = nullptr;
    stream->buffer = static_cast<char *>(malloc(PAGE_BUFFER_SIZE));
    stream->position = 0;
    stream->fill = 0;
    stream->ended = false;
    stream->failed = false;
    return stream->buffer != nullptr;
}

bool open_page_stream(PageStream *stream, const char *url)
{
    stream->url_handle = InternetOpenUrlA(stream->internet, url, nullptr, 0, 0, 0);
    return stream->url_handle != nullptr;
}

DWORD page_status(const PageStream *stream)
{
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!HttpQueryInfoA(stream->url_handle, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER,
                        &status, &size, nullptr))
        return 0;
    return status;
}

// Reads the next piece of the body into the buffer. False at the end of the
// body or on a failed read, which is remembered so the page is not taken whole.
static bool refill(PageStream *stream)
{
    stream->position = 0;
    stream->fill = 0;
    if (stream->ended) return false;
    BOOL ok = InternetReadFile(stream->url_handle, stream->buffer, PAGE_READ_SIZE,
                               &stream->fill);
    if (!ok) {
        stream->fill = 0;
        stream->failed = true;
    }
    if (stream->fill == 0) stream->ended = true;
    return stream->fill != 0;
}

char *read_page_line(PageStream *stream, char *line)
{
    const int LAST = PAGE_LINE_SIZE - 1;
    int count = 0;
    for (;;) {
        if (stream->position == stream->fill && !refill(stream)) {
            // What a broken download left is not a line worth parsing; a
            // clean end still delivers a final line without a line end.
            if (stream->failed || count == 0) return nullptr;
            line[count] = '\0';
            return line;
        }
        const char *buffer = stream->buffer;
        DWORD position = stream->position;
        const DWORD fill = stream->fill;
        while (position < fill) {
            if (count == LAST) {
                stream->position = position;
                line[LAST] = '\0';
                return line;
            }
            char byte = buffer[position++];
            if (byte == '\n' || byte == '\r') {
                stream->position = position;
                line[count] = '\0';
                return line;
            }
            // A NUL would end the line's text early and cost the table a
            // row; a browser reads it as a character, not as a line's end.
            line[count++] = byte ? byte : ' ';
        }
        stream->position = position;
    }
}

void close_page_stream(PageStream *stream)
{
    if (stream->url_handle) InternetCloseHandle(stream->url_handle);
    stream->url_handle = nullptr;
    free(stream->buffer);
    stream->buffer = nullptr;
}
