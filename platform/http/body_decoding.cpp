// Compressed bodies: libcurl hands over the raw bytes, inflated here as the reader asks for them.
#include "platform/http/internet_handles.h"

// HTTP's deflate is the zlib format, but some servers send the bare deflate
// data: a zlib header names the method 8 and is a multiple of 31.
static int window_bits(BodyCoding coding, const unsigned char *first, size_t staged)
{
    if (coding == CODING_GZIP)
        return 16 + MAX_WBITS;
    bool zlib_header = staged > 0 && (first[0] & 0x0f) == 8 && (first[0] >> 4) <= 7 &&
                       (staged < 2 || (first[0] * 256 + first[1]) % 31 == 0);
    return zlib_header ? MAX_WBITS : -MAX_WBITS;
}

// zlib's state is made once per page record and reset for every body.
static int start_inflater(BodyDecoder *decoder, BodyCoding coding, const unsigned char *first,
                          size_t size)
{
    int bits = window_bits(coding, first, size);
    z_stream *z = &decoder->inflater;
    int status;
    if (decoder->inflater_made) {
        status = inflateReset2(z, bits);
    } else {
        z->zalloc = Z_NULL;
        z->zfree = Z_NULL;
        z->opaque = Z_NULL;
        z->next_in = Z_NULL;
        z->avail_in = 0;
        status = inflateInit2(z, bits);
        decoder->inflater_made = status == Z_OK;
    }
    decoder->inflating = status == Z_OK;
    return status == Z_OK ? 0 : -1;
}

// Inflates from in into out; the bytes written, or -1 when the data is broken.
static long inflate_into(BodyDecoder *decoder, BodyCoding coding, const unsigned char *in,
                         size_t *in_size, unsigned char *out, size_t out_size)
{
    if (!decoder->inflating && start_inflater(decoder, coding, in, *in_size) < 0)
        return -1;
    z_stream *z = &decoder->inflater;
    // A gzip body may be a series of members (gzip -d reads them all); what
    // follows a member must be another one, or the body is broken.
    if (decoder->member_ended && *in_size > 0) {
        if (inflateReset(z) != Z_OK)
            return -1;
        decoder->member_ended = false;
    }
    z->next_in = const_cast<unsigned char *>(in);
    z->avail_in = uInt(*in_size);
    z->next_out = out;
    z->avail_out = uInt(out_size);
    int status = inflate(z, Z_NO_FLUSH);
    *in_size = z->avail_in;
    if (status == Z_STREAM_END && coding == CODING_GZIP)
        decoder->member_ended = true;
    else if (status == Z_STREAM_END)
        decoder->decoded_all = true;
    else if (status != Z_OK && status != Z_BUF_ERROR)
        return -1;
    return long(out_size - z->avail_out);
}

// Decodes staged bytes into the decoder's buffer: the count made (0 when the
// staged bytes held no output yet, or the body is at its end), -1 when it
// does not decode.
long decode_body(InternetPage *page)
{
    BodyDecoder *decoder = &page->decoder;
    StagingBuffer *staging = &page->staging;
    if (decoder->decoded_all)
        return 0;
    size_t left = staging->end - staging->start;
    long written = inflate_into(decoder, page->transfer.head.coding,
                                staging->bytes + staging->start, &left, decoder->decoded,
                                DECODED_SIZE);
    staging->start = staging->end - left;
    return written;
}

// What the discarded rest of a body counts against the drain limit: its
// decoded size, so that a small compressed rest of a huge page is not read out.
// The reader has closed the page, so its decoded bytes are done with and
// their buffer takes the discarded ones.
long drained_size(InternetPage *page, const unsigned char *data, size_t length)
{
    BodyDecoder *decoder = &page->decoder;
    BodyCoding coding = page->transfer.head.coding;
    if (coding == CODING_NONE || decoder->decoded_all)
        return long(length);
    long total = 0;
    size_t left = length;
    while (left > 0 && !decoder->decoded_all && page->transfer.drained + total <= DRAIN_LIMIT) {
        size_t before = left;
        long written = inflate_into(decoder, coding, data + (length - left), &left,
                                    decoder->decoded, DECODED_SIZE);
        if (written < 0)
            return -1;
        if (written == 0 && left == before)
            break;  // no progress: nothing more to be had from these bytes
        total += written;
    }
    return total;
}

// Ready for the next body; zlib's state stays made.
void reset_decoder(BodyDecoder *decoder)
{
    decoder->inflating = false;
    decoder->decoded_all = false;
    decoder->member_ended = false;
    decoder->start = 0;
    decoder->end = 0;
}

void end_decoding(BodyDecoder *decoder)
{
    if (decoder->inflater_made)
        inflateEnd(&decoder->inflater);
    decoder->inflater_made = false;
    decoder->inflating = false;
}
