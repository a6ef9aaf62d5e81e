// picta render: a document drawn into PNG, PDF and SVG files through the
// view, at once and while its data arrives, and the errors it reports.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "command.h"
#include "png_image.h"
#include "scratch.h"

namespace {

using Result = picta::test::CommandResult;

Result run(const std::string& args)
{
    return picta::test::runCommand(std::string(PICTA_TOOL) + " " + args);
}

std::string slurp(const std::string& path)
{
    return picta::test::readFile(path);
}

std::string temp(const std::string& name)
{
    return picta::test::scratchPath(name);
}

// The fixture packed once for every test.
std::string packed()
{
    static const std::string doc = [] {
        const std::string path = temp("doc.pic");
        const Result r = run("pack " + std::string(PICTA_FIXTURES) + "/render.src -o " + path);
        EXPECT_EQ(r.status, 0) << r.output;
        return path;
    }();
    return doc;
}

using picta::test::Image;
using picta::test::loadPng;

// What render.src draws, in pixels of its natural size (200 x 150 units at
// 72 units per inch on a 96 dpi device: four pixels for three units).
constexpr uint32_t kPage = 0xF0F0F0, kRed = 0xC0392B, kYellow = 0xF1C40F;
struct Known {
    const char* what;
    int x, y;
    uint32_t colour;
};
const Known kRenderPixels[] = {
    {"inside the red rectangle of the first chunk", 66, 53, kRed},
    {"inside the round rectangle of the last chunk", 200, 166, kYellow},
    {"the page between the shapes", 133, 113, kPage},
};

std::string hex(uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%06X", v);
    return text;
}

// The whole of render.src, as it is known to look.
void expectRenderPicture(const Image& image, const std::string& which)
{
    ASSERT_EQ(image.width, 266) << which;
    ASSERT_EQ(image.height, 200) << which;
    for (const Known& k : kRenderPixels)
        EXPECT_EQ(hex(image.at(k.x, k.y)), hex(k.colour)) << which << ": " << k.what;
}

} // namespace

TEST(Render, APictureArrivingItemByItemGivesTheSamePng)
{
    const std::string atOnce = temp("once.png"), arriving = temp("arriving.png"), byThree = temp("three.png");
    ASSERT_EQ(run("render " + packed() + " -o " + atOnce).status, 0);
    ASSERT_EQ(run("render " + packed() + " -o " + arriving + " --arrive 1").status, 0);
    ASSERT_EQ(run("render " + packed() + " -o " + byThree + " --arrive 3").status, 0);
    const std::string a = slurp(atOnce);
    ASSERT_GT(a.size(), 8u);
    EXPECT_EQ(a.substr(1, 3), "PNG");
    EXPECT_TRUE(a == slurp(arriving));
    EXPECT_TRUE(a == slurp(byThree));
    expectRenderPicture(loadPng(atOnce), "at once");
}

// The window as painted before each arrival: the picture grows chunk by
// chunk, and N items arrive at each step.
TEST(Render, ArrivalComesInStepsAndThePictureGrowsBetweenThem)
{
    auto frames = [](uint32_t perStep) {
        const std::string prefix = temp("frames-" + std::to_string(perStep));
        const Result r = run("render " + packed() + " -o " + temp("frames.png") + " --arrive " +
                             std::to_string(perStep) + " --frames " + prefix);
        EXPECT_EQ(r.status, 0) << r.output;
        std::vector<Image> out;
        for (int k = 1;; ++k) {
            Image image = loadPng(prefix + "-" + std::to_string(k) + ".png");
            if (image.empty())
                break;
            out.push_back(std::move(image));
        }
        return out;
    };
    const std::vector<Image> one = frames(1), three = frames(3);
    // A frame before each step and one at the end: 17 items follow the
    // header, one or three at a time.
    ASSERT_EQ(one.size(), 18u);
    EXPECT_EQ(three.size(), 7u);
    // The first frame: nothing but the page has arrived.
    const Known& rect = kRenderPixels[0];
    const Known& roundRect = kRenderPixels[1];
    EXPECT_EQ(hex(one.front().at(rect.x, rect.y)), hex(kPage));
    EXPECT_EQ(hex(one.front().at(roundRect.x, roundRect.y)), hex(kPage));
    // Some frame between the steps shows the first chunk without the last.
    size_t partial = 0;
    for (size_t k = 1; k + 1 < one.size(); ++k)
        if (one[k].at(rect.x, rect.y) == kRed && one[k].at(roundRect.x, roundRect.y) == kPage)
            ++partial;
    EXPECT_GT(partial, 0u) << "no frame showed part of the picture";
    // What is drawn stays drawn: the rectangle, once there, is in every later frame.
    bool seen = false;
    for (size_t k = 0; k < one.size(); ++k) {
        const bool drawn = one[k].at(rect.x, rect.y) == kRed;
        EXPECT_TRUE(drawn || !seen) << "frame " << k + 1;
        seen = seen || drawn;
    }
    expectRenderPicture(one.back(), "the last frame");
    expectRenderPicture(three.back(), "the last frame, three at a time");
}

TEST(Render, SizeScalingAndFileKinds)
{
    const std::string small = temp("small.png");
    ASSERT_EQ(run("render " + packed() + " -o " + small + " --size 100x50 --scale fit").status, 0);
    const std::string png = slurp(small);
    ASSERT_GT(png.size(), 24u);
    // The PNG header's width and height.
    auto be32 = [&](size_t at) {
        return (static_cast<uint32_t>(static_cast<uint8_t>(png[at])) << 24) |
               (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<uint8_t>(png[at + 3]));
    };
    EXPECT_EQ(be32(16), 100u);
    EXPECT_EQ(be32(20), 50u);
    // Fitted into 100 x 50, a unit is a third of a pixel: the red rectangle
    // and the page between the shapes.
    const Image fitted = loadPng(small);
    ASSERT_EQ(fitted.width, 100);
    EXPECT_EQ(hex(fitted.at(16, 13)), hex(kRed));
    EXPECT_EQ(hex(fitted.at(33, 28)), hex(kPage));

    const std::string pdf = temp("doc.pdf"), svg = temp("doc.svg");
    ASSERT_EQ(run("render " + packed() + " -o " + pdf).status, 0);
    ASSERT_EQ(run("render " + packed() + " -o " + svg).status, 0);
    EXPECT_EQ(slurp(pdf).substr(0, 5), "%PDF-");
    EXPECT_NE(slurp(svg).find("<svg"), std::string::npos);
}

TEST(Render, ErrorsAreNamedAndFail)
{
    const std::string truncated = temp("truncated.pic");
    {
        const std::string whole = slurp(packed());
        std::ofstream out(truncated, std::ios::binary);
        out << whole.substr(0, whole.size() / 2);
    }
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {"render " + temp("missing.pic") + " -o " + temp("x.png"), 1, "missing.pic: cannot open"},
        {"render " + std::string(PICTA_FIXTURES) + "/render.src -o " + temp("x.png"), 1, "pack it first"},
        {"render " + truncated + " -o " + temp("x.png"), 1, "truncated.pic"},
        {"render " + packed(), 2, "-o"},
        {"render " + packed() + " -o " + temp("x.gif"), 2, ".png"},
        {"render " + packed() + " -o " + temp("x.png") + " --size 0x10", 2, "--size"},
        {"render " + packed() + " -o " + temp("x.png") + " --scale huge", 2, "--scale"},
        {"render " + packed() + " -o " + temp("x.png") + " --arrive 0", 2, "--arrive"},
        {"render " + packed() + " -o " + temp("x.png") + " --bogus", 2, "--bogus"},
        {"render " + packed() + " -o " + temp("x.png") + " --frames " + temp("f"), 2, "--frames"},
    };
    for (const Case& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find("picta render: "), std::string::npos) << r.output;
        const size_t first = r.output.find(temp(""));
        EXPECT_TRUE(first == std::string::npos || r.output.find(temp(""), first + 1) == std::string::npos)
            << "the file is named once\n" << r.output;
    }
}

TEST(Render, APictureWithoutItsEndIsDrawnAsFarAsItGoes)
{
    const std::string doc = temp("open.pic"), once = temp("open.png"), arriving = temp("open-arriving.png");
    ASSERT_EQ(run("pack " + std::string(PICTA_FIXTURES) + "/render-open.src -o " + doc).status, 0);
    const Result r = run("render " + doc + " -o " + once);
    EXPECT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(run("render " + doc + " -o " + arriving + " --arrive 2").status, 0);
    const std::string png = slurp(once);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_TRUE(png == slurp(arriving));
    // The rectangle before the last chunk mark and the ellipse after it
    // (its outline in the pen the play starts with) are both drawn.
    const Image image = loadPng(once);
    ASSERT_EQ(image.width, 133);
    ASSERT_EQ(image.height, 133);
    EXPECT_EQ(hex(image.at(5, 5)), "FFFFFF") << "the page";
    EXPECT_EQ(hex(image.at(40, 66)), hex(kRed)) << "the rectangle";
    EXPECT_NE(hex(image.at(27, 66)), hex(kRed)) << "the ellipse's outline";
}

TEST(Render, PdfAndSvgPagesHaveThePicturesPhysicalSize)
{
    // The fixture is 200 by 150 units at 72 units an inch: 200 by 150 points,
    // not its 266 by 200 pixels at 96 dots an inch read as points.
    struct Case {
        const char* file;
        const char* size;
        const char* says;
    } cases[] = {
        {"page.pdf", "", "/MediaBox [ 0 0 200 150 ]"},
        {"page.svg", "", "width=\"200pt\" height=\"150pt\""},
        {"sized.pdf", " --size 100x60", "/MediaBox [ 0 0 75 45 ]"},
        {"sized.svg", " --size 100x60", "width=\"75pt\" height=\"45pt\""},
    };
    for (const Case& c : cases) {
        const std::string out = temp(c.file);
        const Result r = run("render " + packed() + " -o " + out + c.size);
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_NE(slurp(out).find(c.says), std::string::npos) << c.file;
    }
}

// A picture read at once is drawn once, into the output; what it shows must
// not differ from the picture drawn after the view's window was painted (as
// while it arrives), even where the view carries state from one play to the
// next: the sheet's hatch and dashes show the background colour, which a
// printer's play of a white page takes from the play before it.
TEST(Render, DrawnOnceItIsTheSameAsDrawnAfterTheWindowWasPainted)
{
    struct Case {
        const char* source;
        const char* extension;
    };
    const Case cases[] = {
        {PICTA_SAMPLES "/sheet.src", ".svg"},          {PICTA_SAMPLES "/sheet.src", ".png"},
        {PICTA_FIXTURES "/drawing-mix.src", ".svg"},   {PICTA_FIXTURES "/drawing-mix.src", ".png"},
        {PICTA_FIXTURES "/render.src", ".svg"},        {PICTA_SAMPLES "/shapes.src", ".png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + c.extension);
        const std::string doc = temp("once.pic");
        ASSERT_EQ(run("pack " + std::string(c.source) + " -o " + doc).status, 0);
        const std::string once = temp(std::string("once") + c.extension);
        const std::string painted = temp(std::string("painted") + c.extension);
        ASSERT_EQ(run("render " + doc + " -o " + once).status, 0);
        // Everything arrives at the first idle message, after the window's first paint.
        ASSERT_EQ(run("render " + doc + " -o " + painted + " --arrive 1000000").status, 0);
        const std::string a = slurp(once);
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == slurp(painted));
    }
}

TEST(Render, TheViewsLogIsPrintedOnlyWhenAskedFor)
{
    const std::string out = temp("log.png");
    const Result quiet = run("render " + packed() + " -o " + out);
    ASSERT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.output, "");
    const Result logged = run("render " + packed() + " -o " + out + " --log");
    ASSERT_EQ(logged.status, 0);
    EXPECT_NE(logged.output.find("beginDraw"), std::string::npos) << logged.output;
}

// A filled and outlined figure under a solid pen is one SVG element (one
// path filled and stroked); a dashed outline, whose gaps must show the
// inside as filled to the figure's edge, keeps its fill and its strokes apart.
TEST(Render, SvgHasOneElementForAFilledAndOutlinedFigure)
{
    const std::string src = temp("one-element.src"), doc = temp("one-element.pic"), svg = temp("one-element.svg");
    {
        std::FILE* f = std::fopen(src.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("section\nheader 0 0 200 100 upi=96\nctl 1\n"
                   "rec SO_SELECTPEN pen:0,1,0x00000000\nrec SO_SELECTBRUSH brush:0,0x00FF0000\n"
                   "rec SO_RECTANGLE rect:10,10,50,50\nrec SO_ELLIPSE rect:60,10,100,50\n"
                   "rec SO_SELECTPEN pen:1,1,0x00000000\nrec SO_RECTANGLE rect:110,10,150,50\nctl 2\n",
                   f);
        std::fclose(f);
    }
    ASSERT_EQ(run("pack " + src + " -o " + doc).status, 0);
    ASSERT_EQ(run("render " + doc + " -o " + svg).status, 0);
    const std::string text = slurp(svg);
    size_t paths = 0, both = 0;
    for (size_t at = text.find("<path"); at != std::string::npos; at = text.find("<path", at + 1)) {
        ++paths;
        const std::string element = text.substr(at, text.find('>', at) - at);
        if (element.find("fill:rgb(100%,0%,0%)") != std::string::npos &&
            element.find("stroke:rgb(0%,0%,0%)") != std::string::npos)
            ++both;
    }
    EXPECT_EQ(both, 2u) << text;
    // The dashed rectangle: its fill, the background under its gaps, its dashes.
    EXPECT_EQ(paths, 5u) << text;
}
