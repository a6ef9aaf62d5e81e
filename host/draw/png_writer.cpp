/* The PNG writer of image targets: see png_writer.h.
 *
 * Cairo's own writer lets libpng try every filter on every row and deflates
 * at zlib's default level, which costs more than drawing a chart does.  The
 * pictures drawn here are mostly flat colour, runs of one pixel and rows
 * that repeat the row above, so one fixed filter and a fast deflate give
 * nearly the same size in a fraction of the time.  The pixels written are
 * the ones Cairo's writer writes, converted the same way, so a decoder sees
 * no difference.
 */
#include "host/draw/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace picta::du {

namespace {

/* What the encoded bytes pass through on their way to the sink: pieces are
 * gathered so that the sink (a file, as a rule) sees few large writes, not
 * libpng's chunk headers, bodies and checksums one by one. */
struct Output {
    const ByteSink* sink = nullptr;
    unsigned char* buffer = nullptr;
    size_t used = 0;
    size_t capacity = 0;
    bool failed = false;
};

bool drain(Output* out)
{
    if (out->used == 0 || out->failed)
        return !out->failed;
    if (!(*out->sink)(out->buffer, out->used))
        out->failed = true;
    out->used = 0;
    return !out->failed;
}

void pngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp)
{
}

void pngWrite(png_structp png, png_bytep data, size_t length)
{
    Output* out = static_cast<Output*>(png_get_io_ptr(png));
    if (out->used + length > out->capacity && !drain(out))
        png_error(png, "write");
    if (length >= out->capacity) {
        if (!(*out->sink)(data, length)) {
            out->failed = true;
            png_error(png, "write");
        }
        return;
    }
    std::memcpy(out->buffer + out->used, data, length);
    out->used += length;
}

void pngFlush(png_structp)
{
}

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

/* Each row filtered against the row above (a chart repeats most rows, and
 * a flat area turns to zeros either way), deflated at zlib's level 3: about
 * five times faster than every filter at the default level, for files
 * about a third larger (docs/drawing-layer.md). */
enum { PNG_FILTER = PNG_FILTER_UP, DEFLATE_LEVEL = 3 };

/* The encoding proper.  Nothing with a destructor lives in this frame, and
 * what the error path reads is not changed after setjmp, so that libpng's
 * longjmp out of an error leaves nothing behind. */
bool encode(const unsigned char* data, int stride, int width, int height, Layout layout, unsigned char* row,
            Output* out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, pngWrite, pngFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 layout == Layout::Rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color_16 white{};
    white.red = white.green = white.blue = white.gray = 0xFF;
    png_set_bKGD(png, info, &white);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER);
    png_set_compression_level(png, DEFLATE_LEVEL);
    png_set_compression_buffer_size(png, 1u << 16);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        convertRow(data + size_t(y) * size_t(stride), width, layout, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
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
    if (!data || width <= 0 || height <= 0)
        return false;
    const Layout layout =
        format == CAIRO_FORMAT_ARGB32 && !opaque(data, stride, width, height) ? Layout::Rgba : Layout::Rgb;
    const size_t rowBytes = size_t(width) * (layout == Layout::Rgb ? 3 : 4);
    enum : size_t { GATHERED = size_t(1) << 16 };
    std::unique_ptr<unsigned char, FreeDeleter> row(static_cast<unsigned char*>(std::malloc(rowBytes)));
    std::unique_ptr<unsigned char, FreeDeleter> buffer(static_cast<unsigned char*>(std::malloc(GATHERED)));
    if (!row || !buffer)
        return false;
    Output out;
    out.sink = &sink;
    out.buffer = buffer.get();
    out.capacity = GATHERED;
    if (!encode(data, stride, width, height, layout, row.get(), &out))
        return false;
    return drain(&out);
}

} // namespace picta::du
