// picta render through the draw-to-rectangle service: a selection scaled into
// the output, checked in pixels, and PDF and SVG outputs read back by a PDF
// and an SVG reader and compared with the PNG.
#include <gtest/gtest.h>

#include <cairo.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "command.h"
#include "png_image.h"
#include "scratch.h"

namespace {

using Result = picta::test::CommandResult;

Result shell(const std::string& command)
{
    return picta::test::runCommand(command);
}

std::string temp(const std::string& name)
{
    return picta::test::scratchPath(name);
}

const std::string& document()
{
    static const std::string doc = [] {
        const std::string path = temp("view.pic");
        const Result r =
            shell(std::string(PICTA_TOOL) + " pack " + PICTA_FIXTURES + "/interact-view.src -o " + path);
        EXPECT_EQ(r.status, 0) << r.output;
        return path;
    }();
    return doc;
}

Result render(const std::string& out, const std::string& options)
{
    return shell(std::string(PICTA_TOOL) + " render " + document() + " -o " + out + " " + options);
}

using picta::test::Image;
using picta::test::loadPng;

bool uniformAround(const Image& image, int x, int y)
{
    const uint32_t c = image.at(x, y);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= image.width || py >= image.height || image.at(px, py) != c)
                return false;
        }
    return true;
}

// Readers rasterise strokes their own way (widths, ends, smoothing), so the
// files are compared with the PNG inside the areas of one colour: every pixel
// of the reference whose 7 x 7 neighbourhood is one colour must be that colour
// in the reader's picture.  Returns how many such pixels differ and counts
// those compared.
size_t fillDifferences(const Image& read, const Image& reference, size_t* compared)
{
    size_t n = 0;
    *compared = 0;
    for (int y = 3; y + 3 < reference.height; y += 2)
        for (int x = 3; x + 3 < reference.width; x += 2) {
            const uint32_t c = reference.at(x, y);
            bool uniform = true;
            for (int dy = -3; dy <= 3 && uniform; ++dy)
                for (int dx = -3; dx <= 3 && uniform; ++dx)
                    uniform = reference.at(x + dx, y + dy) == c;
            if (!uniform)
                continue;
            ++*compared;
            const uint32_t r = read.at(x, y);
            for (int shift = 0; shift < 24; shift += 8)
                if (std::abs(int((r >> shift) & 0xFF) - int((c >> shift) & 0xFF)) > 8) {
                    ++n;
                    break;
                }
        }
    return n;
}

// What interact-view.src is known to draw at its natural size (a unit a
// pixel): the centres of some of its shapes and the page between them.
void expectKnownPicture(const Image& image, const std::string& which)
{
    static const struct {
        int x, y;
        uint32_t colour;
    } known[] = {
        {50, 50, 0xC62828},   {150, 50, 0x1565C0},  {250, 50, 0x2E7D32}, {50, 150, 0xF9A825},
        {150, 150, 0x6A1B9A}, {100, 100, 0xFFFFFF}, {200, 100, 0xFFFFFF},
    };
    ASSERT_EQ(image.width, 800) << which;
    ASSERT_EQ(image.height, 600) << which;
    for (const auto& k : known)
        EXPECT_EQ(image.at(k.x, k.y), k.colour) << which << ": " << k.x << "," << k.y;
}

const Image& natural()
{
    static const Image image = [] {
        const std::string png = temp("natural.png");
        EXPECT_EQ(render(png, "").status, 0);
        return loadPng(png);
    }();
    return image;
}

// The selected part fills the output at its scale: every output pixel well
// inside a block of one colour shows the colour of the picture point it maps
// from.
TEST(RenderSelection, SelectedPartIsScaledIntoTheOutput)
{
    struct {
        const char* selection;
        const char* size;
        int left, top;        // the selection in pixels of the natural picture
        int numerator, denominator;   // output pixels per picture pixel
        int drawnWidth, drawnHeight;  // the part of the output drawn on
    } cases[] = {
        {"0,0,200,100", "400x200", 0, 0, 2, 1, 400, 200},
        {"300,200,500,400", "300x300", 300, 200, 3, 2, 300, 300},
        {"100,100,200,200", "400x200", 100, 100, 2, 1, 200, 200},   // the height binds
    };
    const Image& picture = natural();
    expectKnownPicture(picture, "the whole picture");
    for (const auto& c : cases) {
        const std::string png = temp(std::string("selection-") + c.size + ".png");
        const Result r = render(png, std::string("--size ") + c.size + " --selection " + c.selection);
        ASSERT_EQ(r.status, 0) << r.output;
        const Image out = loadPng(png);
        int checked = 0;
        for (int y = 1; y < out.height; y += 5)
            for (int x = 1; x < out.width; x += 5) {
                if (x >= c.drawnWidth || y >= c.drawnHeight) {
                    EXPECT_EQ(out.at(x, y), 0xFFFFFFu) << c.selection << " " << x << "," << y;
                    continue;
                }
                const int px = c.left + x * c.denominator / c.numerator;
                const int py = c.top + y * c.denominator / c.numerator;
                if (!uniformAround(picture, px, py))
                    continue;
                ++checked;
                EXPECT_EQ(out.at(x, y), picture.at(px, py)) << c.selection << " " << x << "," << y;
            }
        EXPECT_GT(checked, 500) << c.selection;
    }
}

TEST(RenderSelection, BadSelectionsAreRefused)
{
    struct {
        const char* selection;
        int status;
        const char* message;
    } cases[] = {
        {"10,10,5,20", 2, "--selection needs LEFT,TOP,RIGHT,BOTTOM"},
        {"1,2,3", 2, "--selection needs"},
        {"0,0,900,100", 1, "inside the picture (800x600 pixels at the view's scale)"},
        {"--size 300x300 --selection 0,0,400,100", 1, "fit in the window (300x300)"},
        {"10,10,11,11", 1, "single pixel"},
    };
    for (const auto& c : cases) {
        const std::string selection = c.selection;
        const Result r = render(temp("bad.png"), selection.rfind("--", 0) == 0 ? selection : "--selection " + selection);
        EXPECT_EQ(r.status, c.status) << c.selection << ": " << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

// PDF and SVG keep vector output; read back by their readers they show what
// the PNG shows.
TEST(RenderFiles, PdfAndSvgMatchThePng)
{
    if (shell("command -v pdftoppm").status != 0 || shell("command -v rsvg-convert").status != 0)
        GTEST_SKIP() << "pdftoppm or rsvg-convert missing";
    for (const char* options : {"", "--size 300x300 --selection 300,200,500,400"}) {
        const std::string png = temp("files.png"), pdf = temp("files.pdf"), svg = temp("files.svg");
        ASSERT_EQ(render(png, options).status, 0);
        ASSERT_EQ(render(pdf, options).status, 0);
        ASSERT_EQ(render(svg, options).status, 0);
        const Image reference = loadPng(png);
        if (!*options)
            expectKnownPicture(reference, "the PNG");

        // Read back at the PNG's size: the page has the picture's physical size.
        const std::string size = std::to_string(reference.width) + " -scale-to-y " + std::to_string(reference.height);
        const Result fromPdf = shell("pdftoppm -scale-to-x " + size + " -aa no -aaVector no -singlefile -png " + pdf +
                                     " " + temp("from-pdf"));
        ASSERT_EQ(fromPdf.status, 0) << fromPdf.output;
        const Image pdfImage = loadPng(temp("from-pdf") + ".png");
        const Result fromSvg = shell("rsvg-convert -w " + std::to_string(reference.width) + " -h " +
                                     std::to_string(reference.height) + " " + svg + " -o " + temp("from-svg.png"));
        ASSERT_EQ(fromSvg.status, 0) << fromSvg.output;
        const Image svgImage = loadPng(temp("from-svg.png"));

        for (const Image* read : {&pdfImage, &svgImage}) {
            ASSERT_EQ(read->width, reference.width) << options;
            ASSERT_EQ(read->height, reference.height) << options;
            size_t compared = 0;
            EXPECT_EQ(fillDifferences(*read, reference, &compared), 0u) << options;
            EXPECT_GT(compared, reference.pixels.size() / 8) << options;
        }
        // Vector output: the files hold paths, not one picture of pixels.
        EXPECT_EQ(shell("grep -c '<image' " + svg).output.substr(0, 1), "0");
        if (shell("command -v pdfimages").status == 0) {
            const Result images = shell("pdfimages -list " + pdf);
            ASSERT_EQ(images.status, 0) << images.output;
            EXPECT_EQ(std::count(images.output.begin(), images.output.end(), '\n'), 2) << images.output;
        }
    }
}

} // namespace

// A palette found in the item stream (not in the header) must still colour
// the picture when the painted view draws itself into the output: the
// palette is set up again there, after the play has run to the end.
TEST(DtrRender, PaletteOfTheItemStreamColoursTheOutput)
{
    const std::string src = temp("stream-palette.src"), pic = temp("stream-palette.pic"),
                      png = temp("stream-palette.png");
    FILE* f = std::fopen(src.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("section\n"
               "header 0 0 100 100 upi=96 page=0x00FFFFFF\n"
               "palette 0x00000000 0x00FFFFFF 0x00C0392B\n"
               "pen 5 0 0\n"
               "brush 0 0x01000002\n"
               "rectangle 10 10 90 90\n"
               "ctl 2\n",
               f);
    std::fclose(f);
    Result r = shell(std::string(PICTA_TOOL) + " pack " + src + " -o " + pic);
    ASSERT_EQ(r.status, 0) << r.output;
    r = shell(std::string(PICTA_TOOL) + " render " + pic + " -o " + png + " --size 100x100");
    ASSERT_EQ(r.status, 0) << r.output;
    const Image image = loadPng(png);
    ASSERT_EQ(image.width, 100);
    EXPECT_EQ(image.at(50, 50) & 0xFFFFFF, 0xC0392Bu) << std::hex << image.at(50, 50);
    EXPECT_EQ(image.at(2, 2) & 0xFFFFFF, 0xFFFFFFu);
}
