// One line of a block file, read whatever its length, keeping only what a row can use.
#include <cstdint>
#include <cstring>

#include "common/block_line.h"
#include "common/sjis_cut.h"

void begin_block_line(BlockLine *line)
{
    line->fields[0][0] = '\0';
    line->count = 1;
    line->header = false;
    line->blank = true;
    line->length = 0;
    line->raw_length = 0;
    line->field_ended = false;
}

// Terminates the current field; one that ran past FIELD_SIZE - 1 bytes loses
// its last byte too when that is the first half of a character.
static void end_field(BlockLine *line)
{
    if (line->count > MAX_FIELDS) return;
    char *field = line->fields[line->count - 1];
    size_t length = line->length;
    if (length == FIELD_SIZE) length = sjis_cut_length(field, FIELD_SIZE, FIELD_SIZE - 1);
    field[length] = '\0';
    line->lengths[line->count - 1] = length;
}

static void next_field(BlockLine *line)
{
    end_field(line);
    if (line->count <= MAX_FIELDS) line->count++;
    if (line->count <= MAX_FIELDS) line->fields[line->count - 1][0] = '\0';
    line->length = 0;
    line->field_ended = false;
}

// The bytes of word equal to byte get their high bit set. A borrow can mark a
// byte above a true one, never below, so the lowest mark is always exact.
static uint64_t bytes_equal(uint64_t word, unsigned char byte)
{
    const uint64_t ONES = 0x0101010101010101ULL, HIGHS = 0x8080808080808080ULL;
    uint64_t diff = word ^ (ONES * byte);
    return (diff - ONES) & ~diff & HIGHS;
}

// Copies the bytes from at up to stop into field at *length until the first
// comma, CR or NUL; returns where it stopped. Eight bytes at a time where a
// word's first byte is its lowest: the loader's busiest loop.
static const char *take_ordinary(char *field, size_t *length, const char *at, const char *stop)
{
    size_t kept = *length;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    while (stop - at >= 8) {
        uint64_t word;
        memcpy(&word, at, 8);
        memcpy(field + kept, at, 8);  // stop leaves the field room for all eight
        uint64_t special = bytes_equal(word, ',') | bytes_equal(word, '\r') | bytes_equal(word, '\0');
        if (special) {
            size_t ordinary = static_cast<size_t>(__builtin_ctzll(special)) / 8;
            *length = kept + ordinary;
            return at + ordinary;
        }
        kept += 8;
        at += 8;
    }
#endif
    for (; at < stop && *at != ',' && *at != '\r' && *at != '\0'; at++) field[kept++] = *at;
    *length = kept;
    return at;
}

// What a crash (NUL bytes), a Windows tool (Ctrl+Z at the end) or an editor
// (spaces, tabs) leaves without meaning anything; a CR is a line end's.
static bool only_filler(const char *bytes, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        char byte = bytes[i];
        if (byte != '\0' && byte != ' ' && byte != '\t' && byte != '\x1A' && byte != '\r') return false;
    }
    return true;
}

void add_to_block_line(BlockLine *line, const char *bytes, size_t count)
{
    // Looked at once per byte only while nothing but filler has come.
    if (line->blank) line->blank = only_filler(bytes, count);
    for (size_t k = 0; line->raw_length < 2 && k < count; k++) line->first[line->raw_length++] = bytes[k];
    const char *at = bytes, *end = bytes + count;
    while (at < end) {
        // Past the last field a line can use, nothing more of it counts.
        if (line->count > MAX_FIELDS) return;
        if (line->length == FIELD_SIZE || line->field_ended) {
            // The rest of this field is dropped: only its comma counts.
            at = static_cast<const char *>(memchr(at, ',', static_cast<size_t>(end - at)));
            if (!at) return;
            next_field(line);
            at++;
            continue;
        }
        // The bytes of the field up to the next one that means something, or as many as it keeps.
        char *field = line->fields[line->count - 1];
        size_t length = line->length;
        size_t room = FIELD_SIZE - 1 - length;
        const char *stop = static_cast<size_t>(end - at) > room ? at + room : end;
        at = take_ordinary(field, &length, at, stop);
        line->length = length;
        if (at == end) return;
        char byte = *at++;
        if (byte == ',')
            next_field(line);
        else if (byte == '\r')
            line->field_ended = true;  // a CR LF's CR, or a stray one: its field's text ends
        else if (length == FIELD_SIZE - 1)
            line->length = FIELD_SIZE;  // one byte past what is kept: the field was cut
        else
            field[line->length++] = ' ';  // a NUL reads as a space
    }
}

void end_block_line(BlockLine *line)
{
    end_field(line);
    line->header = line->raw_length == 2 && line->first[0] >= '0' && line->first[0] <= '9' &&
                   line->first[1] >= '0' && line->first[1] <= '9';
}

void split_block_line(const char *text, BlockLine *line)
{
    size_t length = strlen(text);
    if (length > 0 && text[length - 1] == '\n') length--;
    begin_block_line(line);
    add_to_block_line(line, text, length);
    end_block_line(line);
}

void begin_block_lines(BlockLineReader *reader, FILE *stream)
{
    reader->stream = stream;
    reader->position = 0;
    reader->fill = 0;
}

bool read_block_line(BlockLineReader *reader, BlockLine *line)
{
    begin_block_line(line);
    bool any = false;
    for (;;) {
        if (reader->position == reader->fill) {
            reader->position = 0;
            reader->fill = fread(reader->buffer, 1, sizeof reader->buffer, reader->stream);
            if (reader->fill == 0) break;
        }
        any = true;
        const char *from = reader->buffer + reader->position;
        size_t left = reader->fill - reader->position;
        const char *line_end = static_cast<const char *>(memchr(from, '\n', left));
        size_t taken = line_end ? static_cast<size_t>(line_end - from) : left;
        add_to_block_line(line, from, taken);
        reader->position += taken;
        if (line_end) {
            reader->position++;
            break;
        }
    }
    end_block_line(line);
    return any;
}
