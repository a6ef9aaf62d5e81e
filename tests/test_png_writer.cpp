// The PNG writer of image targets: its files decode to exactly the pixels of
// the files Cairo's own writer makes of the same surface, with the same
// colour type, and a write that fails fails the file.
#include <gtest/gtest.h>

#include <cairo.h>
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "picta/harness.h"
#include "picta/host/chunk_file.h"
#include "picta/host/draw_target.h"
#include "picta/source.h"
#include "scratch.h"

namespace {

using picta::du::ImageFormat;
using picta::du::Target;

// Holds what decode() learned about a file. The colour type is set as soon as the header is
// recognised, so it can be valid while ok is still false; the size and ok are set only after the
// pixels have been read.
struct Decoded {
    bool ok = false;
    int colourType = -1;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba; // straight colours, 4 bytes a pixel
};

// The file's pixels as libpng's reader gives them, with the colour type of
// its header.
Decoded decode(const std::string& png)
{
    Decoded d;
    // A PNG starts with an 8-byte signature, then a chunk length of 4 bytes and the chunk name at
    // offset 12. With 13 bytes of header data and a 4-byte checksum that makes 33 bytes, and
    // anything shorter, an empty string included, is turned away before it is indexed.
    if (png.size() < 33 || png.compare(12, 4, "IHDR") != 0)
        return d;
    // Header data starts at 16: width and height take 8 bytes and the bit depth one, which puts
    // the colour type at 25. It is read here because the conversion to RGBA below hides it.
    d.colourType = static_cast<uint8_t>(png[25]);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return d;
    // Must come after the begin call, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it. A 97 × 61 picture then takes 97 * 61 * 4 = 23668 bytes,
    // whether or not the file stores alpha.
    image.format = PNG_FORMAT_RGBA;
    d.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, d.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return d;
    }
    d.width = image.width;
    d.height = image.height;
    d.ok = true;
    return d;
}

cairo_status_t intoString(void* closure, const unsigned char* data, unsigned int length)
{
    // Appends, since Cairo may deliver one file over several calls.
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string cairoPng(cairo_surface_t* s)
{
    std::string png;
    EXPECT_EQ(cairo_surface_write_to_png_stream(s, intoString, &png), CAIRO_STATUS_SUCCESS);
    return png;
}

std::string ourPng(const Target& t)
{
    std::string png;
    // The sink's return value tells the writer whether to go on, so it has to return true after
    // taking a piece.
    EXPECT_TRUE(t.writePng([&png](const unsigned char* data, size_t size) {
        png.append(reinterpret_cast<const char*>(data), size);
        return true;
    }));
    return png;
}

// Both files of the target's surface decode to the same pixels.
void expectSamePixels(const Target& t, cairo_surface_t* s, int colourType)
{
    const std::string ours = ourPng(t), theirs = cairoPng(s);
    // Identical bytes would suggest both files came from the same encoder, and comparing their
    // pixels would then prove nothing. A failing ASSERT leaves only this helper; the calling test
    // carries on.
    ASSERT_NE(ours, theirs) << "the files are meant to be encoded differently";
    const Decoded a = decode(ours), b = decode(theirs);
    ASSERT_TRUE(a.ok);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(a.colourType, colourType);
    EXPECT_EQ(a.colourType, b.colourType);
    EXPECT_EQ(a.width, uint32_t(cairo_image_surface_get_width(s)));
    EXPECT_EQ(a.height, uint32_t(cairo_image_surface_get_height(s)));
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    // The loop below indexes both buffers by the length of the first, so unequal lengths have to
    // stop here.
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    // The counter moves only on a mismatch, so first keeps the earliest differing byte. Byte 10,
    // for example, is reported as pixel 10 / 4 = 2, and it is that pixel's blue value.
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        if (a.rgba[i] != b.rgba[i] && differing++ == 0)
            first = i;
    EXPECT_EQ(differing, 0u) << "first at pixel " << first / 4 << ": " << int(a.rgba[first]) << " against "
                             << int(b.rgba[first]);
}

// Antialiased edges in every direction, a gradient through many colour
// values, and a hairline.
void antialiasedShapes(cairo_t* cr, int w, int h, double alpha)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.9, 0.1, 0.3, alpha);
    // Even with alpha 1 the gradient fades to 0.4, so these shapes do not make a surface opaque by
    // themselves. The opaque ARGB32 case expects a file without alpha and therefore relies on the
    // target starting out opaque.
    cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.7, 1.0, alpha * 0.4);
    cairo_set_source(cr, g);
    cairo_arc(cr, w * 0.4, h * 0.5, h * 0.37, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context holds its own reference to the pattern; this drops the one from its creation.
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 0.05, 0.3, 0.1, alpha);
    cairo_set_line_width(cr, 0.7);
    cairo_move_to(cr, 1.3, h - 2.1);
    cairo_line_to(cr, w - 1.7, 3.4);
    cairo_stroke(cr);
    cairo_rectangle(cr, w * 0.6 + 0.25, h * 0.2 + 0.5, w * 0.3, h * 0.45);
    cairo_fill(cr);
}

// The pixels Cairo keeps for every straight colour value at every alpha:
// a premultiplied component c of alpha a, for all c <= a.
void everyPremultipliedValue(cairo_surface_t* s)
{
    // Cairo requires a flush before its pixel memory is touched directly and a dirty mark
    // afterwards, or pending drawing and cached copies could disagree with the bytes.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    uint32_t n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, ++n) {
            // At the 257 × 256 size used below, the row is the alpha and the column the component,
            // cut off at the alpha because a premultiplied value cannot exceed it.
            const uint32_t a = (n / 257) & 0xFF, c = n % 257 > a ? a : n % 257;
            // The three channels get different values so that swapped channels show up. Row 100,
            // column 30 gives a = 100, c = 30 and the pixel 0x641E460F: alpha 100, red 30, green
            // 70, blue 15.
            const uint32_t p = (a << 24) | (c << 16) | ((a - c) << 8) | (c / 2);
            std::memcpy(data + size_t(y) * size_t(stride) + 4 * size_t(x), &p, 4);
        }
    cairo_surface_mark_dirty(s);
}

// One row of the table below. The name becomes part of the test's name, so it has to be unique and
// free of spaces; colourType is what both writers are expected to choose.
struct PictureCase {
    const char* name;
    ImageFormat format;
    int width;
    int height;
    std::function<void(cairo_surface_t*)> draw;
    int colourType;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would print the case as
// raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os)
{
    *os << c.name;
}

class PngWriterPictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PngWriterPictures, DecodeToTheSamePixelsAsCairosWriter)
{
    const PictureCase& c = GetParam();
    auto t = Target::image(c.width, c.height, c.format);
    ASSERT_TRUE(t->drawing());
    // Drawn straight onto the surface, so a difference points at the writer and not at the
    // engine's drawing.
    c.draw(t->surface());
    expectSamePixels(*t, t->surface(), c.colourType);
}

void clearAll(cairo_surface_t* s)
{
    // The CLEAR operator sets pixels to transparent black whatever the source. Painting a
    // transparent colour with the default operator would leave the old contents in place.
    cairo_t* cr = cairo_create(s);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_destroy(cr);
}

void withContext(cairo_surface_t* s, const std::function<void(cairo_t*, int, int)>& f)
{
    cairo_t* cr = cairo_create(s);
    f(cr, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
    cairo_destroy(cr);
    cairo_surface_flush(s);
}

INSTANTIATE_TEST_SUITE_P(
    Png, PngWriterPictures,
    ::testing::Values(
        PictureCase{"OpaqueShapes", ImageFormat::RGB24, 97, 61,
                    [](cairo_surface_t* s) { withContext(s, [](cairo_t* cr, int w, int h) { antialiasedShapes(cr, w, h, 1); }); },
                    PNG_COLOR_TYPE_RGB},
        PictureCase{"TranslucentShapesOnWhite", ImageFormat::RGB24, 64, 40,
                    [](cairo_surface_t* s) { withContext(s, [](cairo_t* cr, int w, int h) { antialiasedShapes(cr, w, h, 0.55); }); },
                    PNG_COLOR_TYPE_RGB},
        // Every pixel opaque: written without alpha, as Cairo does.
        PictureCase{"OpaqueImageWithAlphaChannel", ImageFormat::ARGB32, 50, 33,
                    [](cairo_surface_t* s) { withContext(s, [](cairo_t* cr, int w, int h) { antialiasedShapes(cr, w, h, 1); }); },
                    PNG_COLOR_TYPE_RGB},
        PictureCase{"AntialiasedEdgesOnTransparency", ImageFormat::ARGB32, 83, 57,
                    [](cairo_surface_t* s) {
                        // Without this the shapes would lie on the target's opaque ground and the
                        // file would carry no alpha.
                        clearAll(s);
                        withContext(s, [](cairo_t* cr, int w, int h) { antialiasedShapes(cr, w, h, 0.8); });
                    },
                    PNG_COLOR_TYPE_RGB_ALPHA},
        PictureCase{"EveryPremultipliedValue", ImageFormat::ARGB32, 257, 256, everyPremultipliedValue,
                    PNG_COLOR_TYPE_RGB_ALPHA},
        PictureCase{"FullyTransparent", ImageFormat::ARGB32, 9, 4, clearAll, PNG_COLOR_TYPE_RGB_ALPHA},
        // Alpha 0 and 255 only, in pixel-aligned rectangles.
        PictureCase{"OpaqueAndClearOnly", ImageFormat::ARGB32, 31, 17,
                    [](cairo_surface_t* s) {
                        clearAll(s);
                        withContext(s, [](cairo_t* cr, int, int) {
                            cairo_set_source_rgb(cr, 0.2, 0.6, 0.9);
                            // Covers 11 * 9 = 99 of the 527 pixels; the other 428 stay clear.
                            cairo_rectangle(cr, 3, 2, 11, 9);
                            cairo_fill(cr);
                        });
                    },
                    PNG_COLOR_TYPE_RGB_ALPHA},
        PictureCase{"OnePixel", ImageFormat::RGB24, 1, 1,
                    [](cairo_surface_t* s) {
                        withContext(s, [](cairo_t* cr, int, int) {
                            cairo_set_source_rgb(cr, 0.5, 0.25, 0.75);
                            cairo_paint(cr);
                        });
                    },
                    PNG_COLOR_TYPE_RGB}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// A picture drawn by the engine: the report chart's bars, gridlines,
// antialiased text and legend.
TEST(Png, AChartDrawnByTheEngineDecodesToTheSamePixels)
{
    picta::ChunkDocument doc;
    std::string error;
    ASSERT_TRUE(picta::compileSourceFile(PICTA_SAMPLES "/charts/report.src", doc, error)) << error;
    auto file = picta::ChunkFile::fromBytes(doc.serialise(), error);
    ASSERT_TRUE(file) << error;
    // The chart is expected to leave no translucent pixel, so the ARGB32 target too must yield a
    // file without alpha.
    for (ImageFormat format : {ImageFormat::RGB24, ImageFormat::ARGB32}) {
        auto t = Target::image(1000, 750, format);
        picta::View view(file->handle(), t->output(), 1000, 750);
        view.open();
        ASSERT_TRUE(view.paintUntilComplete());
        view.close();
        expectSamePixels(*t, t->surface(), PNG_COLOR_TYPE_RGB);
    }
}

// Noise does not compress, so its file reaches the sink in several pieces.
std::unique_ptr<Target> noise()
{
    auto t = Target::image(600, 400, ImageFormat::RGB24);
    cairo_surface_flush(t->surface());
    unsigned char* data = cairo_image_surface_get_data(t->surface());
    // The fixed seed gives the same picture on each run. The fill also covers the fourth byte of a
    // pixel, which RGB24 leaves unused.
    std::mt19937 random(7);
    for (size_t i = 0; i < size_t(cairo_image_surface_get_stride(t->surface())) * 400; ++i)
        data[i] = static_cast<unsigned char>(random());
    cairo_surface_mark_dirty(t->surface());
    return t;
}

TEST(Png, ASinkThatRefusesAnyPieceFailsTheFile)
{
    auto t = noise();
    int pieces = 0;
    // A counting run: the condition is true for each piece, so nothing is refused. More than two
    // pieces are needed for the first, second and last to be distinct, and the refusals below rely
    // on the writer cutting the file the same way again.
    ASSERT_TRUE(t->writePng([&pieces](const unsigned char*, size_t) { return ++pieces > 0; }));
    ASSERT_GT(pieces, 2);
    for (int refused : {1, 2, pieces}) {
        int call = 0;
        std::string kept;
        const bool written = t->writePng([&](const unsigned char* data, size_t size) {
            if (++call == refused)
                return false;
            kept.append(reinterpret_cast<const char*>(data), size);
            return true;
        });
        EXPECT_FALSE(written) << "refusing piece " << refused;
        EXPECT_EQ(call, refused) << "nothing is handed on after a refusal";
        // Refusing the first piece leaves an empty string, refusing the last a file cut short;
        // neither may decode.
        EXPECT_FALSE(decode(kept).ok);
    }
}

TEST(Png, OnlyImageTargetsHaveAFile)
{
    auto t = Target::null(20, 10);
    bool called = false;
    // The assignment makes the sink answer true, so a false result can only come from the target
    // itself.
    EXPECT_FALSE(t->writePng([&called](const unsigned char*, size_t) { return called = true; }));
    EXPECT_FALSE(called);
}

TEST(Png, AFileThatCannotBeWrittenIsReported)
{
    auto t = noise();
    EXPECT_FALSE(t->writePng(picta::test::scratchPath("no-such-directory/out.png")));
    // On Linux this device opens for writing but reports a full disk when written to, so it tests
    // a failed write where the missing directory tests a failed open.
    EXPECT_FALSE(t->writePng(std::string("/dev/full")));
    const std::string path = picta::test::scratchPath("noise.png");
    ASSERT_TRUE(t->writePng(path));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(f);
    std::string bytes;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        bytes.append(buffer, n);
    std::fclose(f);
    // Writing to a path and to a sink must give the same bytes, which also needs the encoder to
    // repeat itself exactly for an unchanged surface. A read error ends the loop above early and
    // shows up here as a mismatch.
    EXPECT_EQ(bytes, ourPng(*t));
}

} // namespace
