// Transformed pictures as a person sees them: the shape sheet turned a
// quarter turn, arcs kept whole under a translation, a group outside the
// painted part of a window, and the sample sheet of transforms.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "command.h"
#include "png_image.h"
#include "scratch.h"
#include "view_test.h"
#include "picta/deproc.h"

namespace {

using picta::test::Image;

std::string tool(const std::string& args)
{
    const std::string command = std::string(PICTA_TOOL) + " " + args;
    const picta::test::CommandResult r = picta::test::runCommand(command);
    if (r.status == -1)
        return "cannot run " + command;
    return r.status == 0 ? std::string() : "'" + command + "' failed: " + r.output;
}

std::string sampleText(const char* name)
{
    std::ifstream in(std::string(PICTA_SAMPLES) + "/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The shape sheet without what a turn draws differently by design: markers,
// which are symbols that stay upright whatever turns the picture, and line
// ends on arcs, which a turn flattens into polylines that carry their ends
// as polylines do.
std::string sheetForTurning()
{
    std::istringstream in(sampleText("shapes.src"));
    std::string line, out;
    bool shapes = false;
    while (std::getline(in, line)) {
        if (line.find("---- shape records") != std::string::npos)
            shapes = true;
        const bool arc = line.find("SO_ARC ") != std::string::npos || line.find("SO_ARCCLOCKWISE ") != std::string::npos;
        if (line.find("SO_MARKERATPOINT") != std::string::npos || (!shapes && arc))
            continue;
        if (shapes && line.find("LINEEND") != std::string::npos)
            line = line.substr(0, line.find("LINEEND") + 7) + " u32:24 u32:0 u32:0x00010001 u32:0x00010001 u32:0 u32:0";
        out += line + "\n";
    }
    return out;
}

// The sheet with a document transform after its palette and, when given, a
// header of its own.
std::string transformed(const std::string& sheet, const std::string& header, const std::string& transform)
{
    std::istringstream in(sheet);
    std::string line, out;
    while (std::getline(in, line)) {
        if (!header.empty() && line.rfind("header ", 0) == 0)
            line = header;
        out += line + "\n";
        if (line.rfind("palette", 0) == 0)
            out += transform + "\n";
    }
    return out;
}

// Packs and renders a source; returns what went wrong, or nothing.
std::string render(const std::string& source, const std::string& name, const std::string& options = "")
{
    const std::string src = picta::test::scratchPath(name + ".src");
    std::ofstream(src) << source;
    const std::string packed = tool("pack " + src + " -o " + picta::test::scratchPath(name + ".pic"));
    if (!packed.empty())
        return packed;
    return tool("render " + picta::test::scratchPath(name + ".pic") + " -o " + picta::test::scratchPath(name + ".png") +
                " " + options);
}

int channelGap(uint32_t a, uint32_t b)
{
    int gap = 0;
    for (int shift : {0, 8, 16})
        gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return gap;
}

// The colours of the image inside the box (clipped to the image), each once.
std::set<uint32_t> coloursIn(const Image& png, int x0, int y0, int x1, int y1)
{
    std::set<uint32_t> out;
    for (int y = std::max(y0, 0); y <= std::min(y1, png.height - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, png.width - 1); ++x)
            out.insert(png.at(x, y));
    return out;
}

// The first colour of `some` with no colour of `all` close to it, or none.
std::optional<uint32_t> missing(const std::set<uint32_t>& some, const std::set<uint32_t>& all)
{
    for (uint32_t c : some) {
        bool found = false;
        for (uint32_t d : all)
            found = found || channelGap(c, d) <= 32;
        if (!found)
            return c;
    }
    return std::nullopt;
}

TEST(TransformRender, TheShapeSheetTurnedAQuarterTurnIsItsPictureTurned)
{
    const std::string sheet = sheetForTurning();
    ASSERT_EQ(render(sheet, "plain"), "");
    // (x, y) goes to (y, 1000 - x): a quarter turn counter-clockwise, then
    // down by the sheet's width.
    ASSERT_EQ(render(transformed(sheet, "header 0 0 840 1000 upi=96 page=0x00FFFFFF",
                                 "transform rotate:900 translate:0,1000"),
                     "turned"),
              "");
    const Image plain = picta::test::loadPng(picta::test::scratchPath("plain.png"));
    const Image turned = picta::test::loadPng(picta::test::scratchPath("turned.png"));
    ASSERT_EQ(plain.width, 1000);
    ASSERT_EQ(plain.height, 840);
    ASSERT_EQ(turned.width, 840);
    ASSERT_EQ(turned.height, 1000);
    // Pixel (X, Y) of the turned picture is pixel (999 - Y, X) of the plain
    // one.  Edges may fall a few pixels apart (a one-pixel line rounds the
    // other way, the figures of line ends and the tips of sharp corners are
    // rounded on other axes), so the pictures are compared square by square:
    // each colour in a square of one is found within five pixels of that
    // square in the other.
    const int square = 8, reach = 5;
    for (int Y = 0; Y < 1000; Y += square)
        for (int X = 0; X < 840; X += square) {
            const int X1 = X + square - 1, Y1 = Y + square - 1;
            const int x0 = 999 - Y1, x1 = 999 - Y, y0 = X, y1 = X1;
            const auto inTurned = coloursIn(turned, X, Y, X1, Y1);
            const auto inPlain = coloursIn(plain, x0, y0, x1, y1);
            const auto lost = missing(inPlain, coloursIn(turned, X - reach, Y - reach, X1 + reach, Y1 + reach));
            const auto gained = missing(inTurned, coloursIn(plain, x0 - reach, y0 - reach, x1 + reach, y1 + reach));
            if (lost || gained)
                FAIL() << "the square at (" << X << "," << Y << ") of the turned picture " << std::hex
                       << (lost ? "lacks " : "has ") << (lost ? *lost : *gained) << " of the plain one's (" << std::dec
                       << x0 << "," << y0 << ")";
        }
}

// A traced paint of a source on a view of the given size, until the picture
// is complete.
struct TracedPaint {
    TracedPaint(const std::string& source, int w, int h, HRGN region = nullptr) : view(source, w, h)
    {
        view.view().open();
        view.view().dataArrived();
        view.target().setTracing(true);
        view.view().display().paintRegion = region;
        view.view().send(DE_PAINT);
        view.view().display().paintRegion = nullptr;
        for (int i = 0; i < 10000 && !view.view().complete(); ++i)
            view.view().idle();
    }
    size_t calls(const char* prefix) { return view.target().trace().matching(prefix).size(); }
    picta::test::TestView view;
};

TEST(TransformRender, UnderATranslationArcsStayWhole)
{
    const std::string sheet = sheetForTurning();
    TracedPaint plain(sheet, 1000, 840);
    TracedPaint moved(transformed(sheet, "", "transform translate:3,4"), 1000, 840);
    for (const char* call : {"DUArc(", "DUPie(", "DUChord(", "DUEllipse("}) {
        EXPECT_GT(plain.calls(call), 0u) << call;
        EXPECT_EQ(moved.calls(call), plain.calls(call)) << call;
    }
}

const char* const kTwoHalves = R"(
section
header 0 0 200 100 upi=72 page=0x00FFFFFF
palette
pen 0 1 0x000000
brush 0 0x2E75B6
rectangle 10 10 90 90
group 150 10 190 90 translate:0,0
brush 0 0xC62828
rec SO_CPMOVE point:5,5
rectangle 150 10 190 90
rec SO_BKCOLOR u32:0x00FFFF00
endgroup
rec SO_CPLINE point:60,60
ctl 2
)";

TEST(TransformRender, AGroupOutsideThePaintedRegionDrawsNothingAndTheRestIsTheSame)
{
    // The view shows the picture at its natural size: find the left half of
    // it in window pixels from a full paint.
    TracedPaint full(kTwoHalves, 400, 200);
    // The group's rectangle, under its transform, is drawn as a polygon.
    ASSERT_EQ(full.calls("DUPolygon("), 1u) << full.view.target().trace().text();
    ASSERT_EQ(full.view.target().trace().matching("DUDrawLine(").size(), 1u);
    const DisplayInfo& d = full.view.view().display();
    const int32_t width = d.scaledWidth > 0 ? d.scaledWidth : 400;
    Region half = XCreateRegion();
    XRectangle r = {0, 0, static_cast<unsigned short>(width / 2), 200};
    XUnionRectWithRegion(&r, half, half);
    TracedPaint part(kTwoHalves, 400, 200, half);
    XDestroyRegion(half);
    // Only the left rectangle is drawn; the line after the group still
    // starts where the group's move left the current point.
    EXPECT_EQ(part.calls("DUPolygon("), 0u) << part.view.target().trace().text();
    EXPECT_EQ(part.calls("DURectangle("), full.calls("DURectangle("));
    EXPECT_EQ(part.view.target().trace().matching("DUDrawLine(") , full.view.target().trace().matching("DUDrawLine("));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < width / 2; ++x)
            ASSERT_EQ(part.view.target().pixel(x, y), full.view.target().pixel(x, y)) << x << "," << y;
}

TEST(TransformRender, TheTransformSheetRendersTheSameWhenItArrivesItemByItem)
{
    const std::string sheet = sampleText("transform.src");
    ASSERT_FALSE(sheet.empty());
    ASSERT_EQ(render(sheet, "sheet"), "");
    ASSERT_EQ(tool("render " + picta::test::scratchPath("sheet.pic") + " -o " +
                   picta::test::scratchPath("arrived.png") + " --arrive 1"),
              "");
    EXPECT_EQ(picta::test::readFile(picta::test::scratchPath("sheet.png")),
              picta::test::readFile(picta::test::scratchPath("arrived.png")));
    const Image png = picta::test::loadPng(picta::test::scratchPath("sheet.png"));
    ASSERT_FALSE(png.empty());
    struct Probe {
        const char* what;
        int x, y;
        uint32_t rgb;
    } probes[] = {
        {"the plain motif's rectangle", 60, 50, 0xBBDEFB},
        {"the hole of the alternately filled path", 440, 310, 0xFFFFFF},
        {"the same square filled by winding", 630, 310, 0x80CBC4},
        {"the ring of both", 370, 310, 0x80CBC4},
        {"the innermost nested square's circle", 170, 370, 0x64B5F6},
        {"the tagged circle AND the square", 270, 650, 0x26A69A},
        {"outside the AND", 215, 650, 0xFFFFFF},
        {"the circle OR the square", 375, 650, 0x26A69A},
        {"the XOR's overlap", 590, 650, 0xFFFFFF},
        {"the DIFF's overlap", 750, 650, 0xFFFFFF},
        {"the DIFF's circle", 695, 680, 0x26A69A},
        {"the COPY's circle", 910, 650, 0x26A69A},
        {"the COPY leaves the square out", 940, 600, 0xFFFFFF},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(png.at(p.x, p.y), p.rgb) << p.what << " at " << p.x << "," << p.y;
}

} // namespace
