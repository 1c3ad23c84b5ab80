// A response head read field by field: folded lines joined, its lengths and codings checked.
#include "platform/http/internet_handles.h"

#include <strings.h>

#include <cstring>

// Digits of the longest Content-Length taken: well past any page, and short
// of what a curl_off_t holds.
const size_t LENGTH_DIGITS = 18;

static bool blank(char c)
{
    return c == ' ' || c == '\t';
}

// The line without its line end.
static size_t line_text(const char *line, size_t length)
{
    while (length > 0 && (line[length - 1] == '\r' || line[length - 1] == '\n'))
        length--;
    return length;
}

static FieldKind kind_of(const char *line, size_t length)
{
    struct Name {
        const char *text;
        FieldKind kind;
    };
    static const Name NAMES[] = {{"content-length:", FIELD_LENGTH},
                                 {"transfer-encoding:", FIELD_TRANSFER},
                                 {"content-encoding:", FIELD_CONTENT_CODING},
                                 {"location:", FIELD_LOCATION}};
    for (const Name &name : NAMES) {
        size_t size = strlen(name.text);
        if (length >= size && strncasecmp(line, name.text, size) == 0)
            return name.kind;
    }
    return FIELD_OTHER;
}

static void keep_value(ReplyHead *head, const char *text, size_t length)
{
    size_t room = FIELD_SIZE - head->field_length;
    if (length > room) {
        head->field_cut = true;
        length = room;
    }
    memcpy(head->value + head->field_length, text, length);
    head->field_length += length;
}

// A coding of the body; one is decoded here, two at once are not.
static BodyCoding coding_named(const char *name, size_t length)
{
    struct Name {
        const char *text;
        BodyCoding coding;
    };
    static const Name NAMES[] = {{"gzip", CODING_GZIP}, {"x-gzip", CODING_GZIP},
                                 {"deflate", CODING_DEFLATE}, {"identity", CODING_NONE}};
    for (const Name &known : NAMES) {
        if (strlen(known.text) == length && strncasecmp(name, known.text, length) == 0)
            return known.coding;
    }
    return CODING_UNKNOWN;
}

static void add_coding(ReplyHead *head, BodyCoding coding)
{
    if (coding == CODING_NONE)
        return;
    head->coding = head->coding == CODING_NONE ? coding : CODING_UNKNOWN;
}

static void take_length(ReplyHead *head, const char *text, size_t length)
{
    bool digits = length > 0 && length <= LENGTH_DIGITS;
    curl_off_t value = 0;
    for (size_t i = 0; digits && i < length; i++) {
        digits = text[i] >= '0' && text[i] <= '9';
        value = value * 10 + (text[i] - '0');
    }
    if (!digits || (head->length_given && value != head->length))
        head->length_unsure = true;
    head->length_given = true;
    head->length = value;
}

// A transfer coding: chunked frames the body and must come last, once; the
// others code it.
static void take_transfer_coding(ReplyHead *head, const char *name, size_t length)
{
    head->transfer_named = true;
    if (head->chunked)
        head->refused = true;  // chunked was not the last coding
    if (length == 7 && strncasecmp(name, "chunked", 7) == 0)
        head->chunked = true;
    else
        add_coding(head, coding_named(name, length));
}

// Each element of the field's comma-separated value (empty ones count for
// nothing, RFC 9110 5.6.1).
static void take_elements(ReplyHead *head)
{
    const char *text = head->value;
    size_t at = 0;
    bool any = false;
    while (at <= head->field_length) {
        size_t end = at;
        while (end < head->field_length && text[end] != ',')
            end++;
        size_t first = at, last = end;
        while (first < last && blank(text[first]))
            first++;
        while (last > first && blank(text[last - 1]))
            last--;
        if (last > first) {
            any = true;
            if (head->field == FIELD_LENGTH)
                take_length(head, text + first, last - first);
            else if (head->field == FIELD_TRANSFER)
                take_transfer_coding(head, text + first, last - first);
            else
                add_coding(head, coding_named(text + first, last - first));
        }
        at = end + 1;
    }
    if (!any && head->field == FIELD_LENGTH)
        head->length_unsure = true;
}

// The field read so far is whole: what it says now counts.
static void end_field(ReplyHead *head)
{
    FieldKind kind = head->field;
    if (kind == FIELD_OTHER)
        return;
    if (kind == FIELD_LOCATION) {
        head->location_seen = true;
        head->location_folded |= head->field_folded;
    } else if (head->field_cut) {
        head->refused = true;
    } else {
        take_elements(head);
    }
    // libcurl frames the body by the first line of these fields alone.
    if (kind == FIELD_LENGTH || kind == FIELD_TRANSFER)
        head->framing_folded |= head->field_folded;
    head->field = FIELD_OTHER;
}

// One line of the header block (not its status line, not its empty end).
// A line that begins with a blank goes on with the field before it
// (obs-fold): it joins that field with a space (RFC 9112 5.2).
void take_head_line(ReplyHead *head, const char *line, size_t length)
{
    length = line_text(line, length);
    if (length > 0 && blank(line[0])) {
        if (head->field == FIELD_OTHER)
            return;
        size_t start = 0;
        while (start < length && blank(line[start]))
            start++;
        keep_value(head, " ", 1);
        keep_value(head, line + start, length - start);
        head->field_folded = true;
        return;
    }
    end_field(head);
    head->field = kind_of(line, length);
    head->field_folded = false;
    head->field_cut = false;
    head->field_length = 0;
    if (head->field != FIELD_OTHER) {
        const char *colon = static_cast<const char *>(memchr(line, ':', length));
        keep_value(head, colon + 1, length - size_t(colon + 1 - line));
    }
}

// The header block has ended. A body whose end the layer cannot be sure of
// is not read: its fields disagree, or libcurl would frame it otherwise.
void end_head(ReplyHead *head, long status)
{
    end_field(head);
    head->complete = true;
    head->status = status;
    // An interim reply, a 204 and a 304 have no body to frame.
    if (status < 200 || status == 204 || status == 304) {
        head->refused = false;
        return;
    }
    // chunked frames the body whatever Content-Length says (RFC 9112 6.3);
    // other transfer codings leave its end to the connection's close, which
    // libcurl would not wait for beside a Content-Length.
    if (!head->chunked && head->length_given && (head->length_unsure || head->transfer_named))
        head->refused = true;
    if (head->framing_folded)
        head->refused = true;
    // libcurl follows the first line of a Location alone.
    if (status >= 300 && status < 400 && head->location_folded)
        head->refused = true;
}
