/* The PNG writer of image targets: see png_writer.h.
 *
 * Cairo's own writer lets libpng try every filter on every row and deflates
 * at zlib's default level, which costs more than drawing a chart does.  The
 * pictures drawn here are mostly flat colour, runs of one pixel and rows
 * that repeat the row above, so one fixed filter and a fast deflate give
 * nearly the same size in a fraction of the time.  The file is put together
 * here over zlib: a PNG of one filter needs nothing of libpng, whose row
 * machinery cost as much again as the filtering itself.  The pixels written
 * are the ones Cairo's writer writes, converted the same way, so a decoder
 * sees no difference.
 */
#include "host/draw/png_writer.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace picta::du {

namespace {

/* How the pixels are laid out in the file, as Cairo's writer chooses it:
 * RGB for an image without alpha and for one whose every pixel is opaque,
 * RGBA otherwise. */
enum class Layout { Rgb, Rgba };

bool opaque(const unsigned char* data, int stride, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = data + size_t(y) * size_t(stride);
        for (int x = 0; x < width; ++x) {
            uint32_t p;
            std::memcpy(&p, row + 4 * size_t(x), 4);
            if ((p >> 24) != 0xFF)
                return false;
        }
    }
    return true;
}

/* One row of native-endian xRGB or premultiplied ARGB words as the file's
 * bytes.  A colour is taken back from its premultiplied form rounding to
 * nearest, and a transparent pixel is written as all zero, as Cairo does; an
 * opaque one is copied, which that rounding gives back unchanged. */
void convertRow(const unsigned char* from, int width, Layout layout, unsigned char* to)
{
    if (layout == Layout::Rgb) {
        for (int x = 0; x < width; ++x, from += 4, to += 3) {
            uint32_t p;
            std::memcpy(&p, from, 4);
            to[0] = uint8_t(p >> 16);
            to[1] = uint8_t(p >> 8);
            to[2] = uint8_t(p);
        }
        return;
    }
    for (int x = 0; x < width; ++x, from += 4, to += 4) {
        uint32_t p;
        std::memcpy(&p, from, 4);
        const uint32_t alpha = p >> 24;
        if (alpha == 0xFF) {
            to[0] = uint8_t(p >> 16);
            to[1] = uint8_t(p >> 8);
            to[2] = uint8_t(p);
            to[3] = 0xFF;
        } else if (alpha == 0) {
            to[0] = to[1] = to[2] = to[3] = 0;
        } else {
            to[0] = uint8_t((((p >> 16) & 0xFF) * 255 + alpha / 2) / alpha);
            to[1] = uint8_t((((p >> 8) & 0xFF) * 255 + alpha / 2) / alpha);
            to[2] = uint8_t(((p & 0xFF) * 255 + alpha / 2) / alpha);
            to[3] = uint8_t(alpha);
        }
    }
}

cairo_status_t toSink(void* closure, const unsigned char* data, unsigned int length)
{
    return (*static_cast<const ByteSink*>(closure))(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<unsigned char, FreeDeleter>;

Buffer allocate(size_t bytes, bool zeroed = false)
{
    return Buffer(static_cast<unsigned char*>(zeroed ? std::calloc(bytes, 1) : std::malloc(bytes)));
}

void putU32(unsigned char* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

/* Every row filtered against the row above (filter type 2: a chart repeats
 * most rows, and a flat area turns to zeros either way), deflated at zlib's
 * level 3: about five times faster than every filter at the default level,
 * for files about a third larger (docs/drawing-layer.md). */
enum : int { FILTER_UP = 2, DEFLATE_LEVEL = 3 };
/* The most compressed bytes one IDAT chunk carries. */
enum : size_t { IDAT_BYTES = size_t(1) << 16 };

/* The pieces of the file on their way to the sink: a chunk is put together
 * in one buffer (length, type, data, checksum) and handed on as one piece,
 * and nothing is handed on after the sink refused a piece. */
class ChunkWriter {
public:
    ChunkWriter(const ByteSink& sink, unsigned char* buffer) : sink_(sink), buffer_(buffer) {}

    /* Where the data of the next chunk go: IDAT_BYTES at most. */
    unsigned char* data() { return buffer_ + 8; }
    /* The chunk of the type whose data() holds size bytes. */
    bool finish(const char* type, size_t size)
    {
        putU32(buffer_, uint32_t(size));
        std::memcpy(buffer_ + 4, type, 4);
        putU32(buffer_ + 8 + size, uint32_t(crc32(crc32(0, nullptr, 0), buffer_ + 4, uInt(size + 4))));
        return send(buffer_, size + 12);
    }
    bool send(const unsigned char* bytes, size_t size)
    {
        if (!failed_ && !sink_(bytes, size))
            failed_ = true;
        return !failed_;
    }

private:
    const ByteSink& sink_;
    unsigned char* buffer_;
    bool failed_ = false;
};

/* The signature, the header and the background chunk (white, as Cairo's
 * writer gives it), as one piece. */
size_t fileHead(int width, int height, Layout layout, unsigned char* out)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::memcpy(out, signature, 8);
    size_t at = 8;
    auto chunk = [&](const char* type, const unsigned char* data, uint32_t size) {
        putU32(out + at, size);
        std::memcpy(out + at + 4, type, 4);
        std::memcpy(out + at + 8, data, size);
        putU32(out + at + 8 + size, uint32_t(crc32(crc32(0, nullptr, 0), out + at + 4, size + 4)));
        at += 12 + size;
    };
    unsigned char header[13];
    putU32(header, uint32_t(width));
    putU32(header + 4, uint32_t(height));
    header[8] = 8;                                /* bits a channel */
    header[9] = layout == Layout::Rgb ? 2 : 6;    /* colour type: RGB, RGBA */
    header[10] = header[11] = header[12] = 0;     /* deflate, adaptive filters, no interlace */
    chunk("IHDR", header, 13);
    static const unsigned char white[6] = {0, 0xFF, 0, 0xFF, 0, 0xFF};
    chunk("bKGD", white, 6);
    return at;
}

/* zlib's stream, ended however the encoding ends. */
struct Deflater {
    z_stream z{};
    bool open = false;
    ~Deflater()
    {
        if (open)
            deflateEnd(&z);
    }
};

bool encode(const unsigned char* data, int stride, int width, int height, Layout layout, const ByteSink& sink)
{
    const size_t rowBytes = size_t(width) * (layout == Layout::Rgb ? 3 : 4);
    Buffer line = allocate(rowBytes + 1), current = allocate(rowBytes), above = allocate(rowBytes, true);
    Buffer chunk = allocate(IDAT_BYTES + 12);
    if (!line || !current || !above || !chunk)
        return false;
    Deflater d;
    if (deflateInit2(&d.z, DEFLATE_LEVEL, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    d.open = true;
    ChunkWriter out(sink, chunk.get());
    unsigned char head[8 + 25 + 18];
    const size_t headSize = fileHead(width, height, layout, head);
    bool headSent = false;
    /* Hands on the IDAT chunk filled so far, the file's head before the first. */
    auto flushChunk = [&]() {
        const size_t size = IDAT_BYTES - d.z.avail_out;
        d.z.next_out = out.data();
        d.z.avail_out = uInt(IDAT_BYTES);
        if (!headSent && !out.send(head, headSize))
            return false;
        headSent = true;
        return out.finish("IDAT", size);
    };
    d.z.next_out = out.data();
    d.z.avail_out = uInt(IDAT_BYTES);
    unsigned char* row = current.get();
    unsigned char* prior = above.get();
    unsigned char* filtered = line.get();
    filtered[0] = FILTER_UP;
    for (int y = 0; y < height; ++y) {
        convertRow(data + size_t(y) * size_t(stride), width, layout, row);
        for (size_t i = 0; i < rowBytes; ++i)
            filtered[1 + i] = uint8_t(row[i] - prior[i]);
        std::swap(row, prior);
        d.z.next_in = filtered;
        d.z.avail_in = uInt(rowBytes + 1);
        /* zlib takes all of the row unless the chunk fills; a call that
         * moves nothing with room left would never end. */
        while (d.z.avail_in > 0) {
            const int r = deflate(&d.z, Z_NO_FLUSH);
            if (r == Z_STREAM_ERROR || (r == Z_BUF_ERROR && d.z.avail_out > 0))
                return false;
            if (d.z.avail_out == 0 && !flushChunk())
                return false;
        }
    }
    for (;;) {
        const int r = deflate(&d.z, Z_FINISH);
        if (r == Z_STREAM_END)
            break;
        if (r == Z_STREAM_ERROR || (r == Z_BUF_ERROR && d.z.avail_out > 0))
            return false;
        if (d.z.avail_out == 0 && !flushChunk())
            return false;
    }
    if (IDAT_BYTES - d.z.avail_out > 0 && !flushChunk())
        return false;
    return out.finish("IEND", 0);
}

} // namespace

bool writeImagePng(cairo_surface_t* image, const ByteSink& sink)
{
    if (!image || cairo_surface_status(image) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    cairo_surface_flush(image);
    const cairo_format_t format = cairo_image_surface_get_format(image);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) {
        /* The targets make neither; Cairo's writer knows the rest. */
        return cairo_surface_write_to_png_stream(image, toSink, const_cast<ByteSink*>(&sink)) == CAIRO_STATUS_SUCCESS;
    }
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    /* Cairo keeps images below 32768 pixels a side, so a row and its
     * filter byte always fit what one call of zlib takes. */
    if (!data || width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return false;
    const Layout layout =
        format == CAIRO_FORMAT_ARGB32 && !opaque(data, stride, width, height) ? Layout::Rgba : Layout::Rgb;
    return encode(data, stride, width, height, layout, sink);
}

} // namespace picta::du
