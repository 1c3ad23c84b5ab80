// One line of a block file, read whatever its length, keeping only what a row can use.
#include <cstring>

#include "common/block_line.h"
#include "common/sjis_cut.h"

void begin_block_line(BlockLine *line)
{
    line->fields[0][0] = '\0';
    line->count = 1;
    line->header = false;
    line->blank = false;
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
}

static void next_field(BlockLine *line)
{
    end_field(line);
    if (line->count <= MAX_FIELDS) line->count++;
    if (line->count <= MAX_FIELDS) line->fields[line->count - 1][0] = '\0';
    line->length = 0;
    line->field_ended = false;
}

void add_to_block_line(BlockLine *line, const char *bytes, size_t count)
{
    const char *end = bytes + count;
    for (const char *at = bytes; at < end; at++) {
        if (line->raw_length < 2) line->first[line->raw_length++] = *at;
        // Past the last field a line can use, nothing more of it counts.
        if (line->count > MAX_FIELDS) return;
        if (line->length == FIELD_SIZE || line->field_ended) {
            // The rest of this field is dropped: only its comma counts.
            const char *comma = static_cast<const char *>(memchr(at, ',', static_cast<size_t>(end - at)));
            if (!comma) return;
            at = comma;
        }
        char byte = *at;
        if (byte == ',') {
            next_field(line);
        } else if (byte == '\r') {
            line->field_ended = true;  // a CR LF's CR, or a stray one: its field's text ends
        } else if (line->length == FIELD_SIZE - 1) {
            line->length = FIELD_SIZE;  // one byte past what is kept: the field was cut
        } else {
            line->fields[line->count - 1][line->length++] = byte ? byte : ' ';
        }
    }
}

void end_block_line(BlockLine *line)
{
    end_field(line);
    line->blank = line->raw_length == 0 || (line->raw_length == 1 && line->first[0] == '\r');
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
