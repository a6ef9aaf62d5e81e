// The sample sheet of shapes, line ends and markers, packed and rendered by
// the picta program as a user runs it: pixels at known points, and the same
// picture when the document arrives item by item.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "command.h"
#include "png_file.h"
#include "scratch.h"

namespace {

std::string tool(const std::string& args)
{
    const std::string command = std::string(PICTA_TOOL) + " " + args;
    const picta::test::CommandResult r = picta::test::runCommand(command);
    if (r.status == -1)
        return "cannot run " + command;
    return r.status == 0 ? std::string() : "'" + command + "' failed: " + r.output;
}

std::string bytesOf(const std::string& path)
{
    return picta::test::readFile(path);
}

using picta::test::Png;

class ShapeSheet : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Each test runs in a process of its own, possibly at the same time
        // as the others: the files are this process's.
        dir_ = picta::test::scratchPath("shapesheet-");
        doc_ = dir_ + "sheet.pic";
        png_ = dir_ + "sheet.png";
        packed_ = tool("pack " + std::string(PICTA_SAMPLES) + "/shapes.src -o " + doc_);
        if (packed_.empty())
            rendered_ = tool("render " + doc_ + " -o " + png_);
    }

    static void TearDownTestSuite()
    {
        for (const char* name : {"sheet.pic", "sheet.png", "half.png", "arrived.png"})
            std::remove((dir_ + name).c_str());
    }

    static std::string dir_, doc_, png_, packed_, rendered_;
};

std::string ShapeSheet::dir_, ShapeSheet::doc_, ShapeSheet::png_, ShapeSheet::packed_, ShapeSheet::rendered_;

TEST_F(ShapeSheet, ShapesLineEndsAndMarkersWhereTheyBelong)
{
    ASSERT_EQ(packed_, "");
    ASSERT_EQ(rendered_, "");
    const Png png(png_);
    ASSERT_TRUE(png.ok()) << png_;
    ASSERT_EQ(png.width(), 1000);
    ASSERT_EQ(png.height(), 840);
    auto pixel = [&](int x, int y) { return png.pixel(x, y); };
    const uint32_t white = 0xFFFFFF;
    struct Probe {
        const char* what;
        int x, y;
        uint32_t rgb;
    } probes[] = {
        {"the first line's stroke", 125, 40, 0x1F4E79},
        {"its end arrow, filled in the pen's colour", 205, 40, 0x1F4E79},
        {"beyond that arrow's tip", 214, 40, white},
        {"the hollow start square of the sixth row", 49, 236, white},
        {"its filled end square", 200, 236, 0x9E9D24},
        {"the counter-clockwise arc's filled end square", 245, 246, 0x9E9D24},
        {"the clockwise arc's hollow start square", 346, 246, white},
        {"the pie through three points", 785, 115, 0xBBDEFB},
        {"the chord through three points", 920, 125, 0xC8E6C9},
        {"the ellipse about the current point", 785, 343, 0xFFE0B2},
        {"the pie by radii", 770, 425, 0xF8BBD0},
        {"its quarter above the start ray", 800, 403, 0xF8BBD0},
        {"the quarter it leaves out, below the start ray", 800, 427, white},
        {"the chord by radii, above its rays", 920, 400, 0xF8BBD0},
        {"below the chord by radii", 920, 430, white},
        {"the rectangle from the current point", 920, 487, 0xD1C4E9},
        {"the relative polygon", 920, 545, 0xFFF9C4},
        {"a filled square marker", 95, 640, 0x2E75B6},
        {"a filled circle marker", 260, 640, 0x2E75B6},
        {"a filled triangle marker", 370, 646, 0x2E75B6},
        {"above the triangle's apex", 370, 628, white},
        {"a hollow square marker", 95, 692, white},
        {"the rectangle drawn first", 40, 744, 0xFFE082},
        {"the ellipse drawn first", 40, 796, 0xA5D6A7},
        {"the hidden marker", 975, 640, white},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(pixel(p.x, p.y), p.rgb) << p.what << " at " << p.x << "," << p.y;
}

// Each of the fourteen line ends, on the line of its row and on the line
// from the current point: does the end figure reach off the 2-pixel stroke
// (4 to 12 pixels above or below it) in the row's pen colour?  Outlined ends
// always do; an end filled in the pen's colour without its outline shows
// only when its figure is closed; the middle of a line never does.
TEST_F(ShapeSheet, EveryLineEndShowsItsFigureWhereItBelongs)
{
    ASSERT_EQ(packed_, "");
    ASSERT_EQ(rendered_, "");
    const Png png(png_);
    ASSERT_TRUE(png.ok()) << png_;
    auto pixel = [&](int x, int y) { return png.pixel(x, y); };
    auto offTheStroke = [&](int x0, int x1, int y, uint32_t colour) {
        for (int x = x0; x <= x1; ++x)
            for (int d = 4; d <= 12; ++d)
                if (pixel(x, y - d) == colour || pixel(x, y + d) == colour)
                    return true;
        return false;
    };
    struct Row {
        const char* shape;
        uint32_t pen;
        bool closed;   // has a part that a fill shows without an outline
    } rows[] = {
        {"arrow", 0x1F4E79, true},           {"open arrow", 0x2E75B6, false},
        {"stealth arrow", 0x00838F, true},   {"diamond", 0x2E7D32, true},
        {"oval", 0x558B2F, true},            {"square", 0x9E9D24, true},
        {"triangle", 0xEF6C00, true},        {"tick arrow", 0xD84315, true},
        {"tick stealth arrow", 0xC62828, true}, {"tick open arrow", 0xAD1457, false},
        {"tick", 0x6A1B9A, false},           {"angle tick", 0x4527A0, false},
        {"double arrow", 0x283593, true},    {"double open arrow", 0x37474F, false},
    };
    for (int r = 0; r < 14; ++r) {
        const Row& row = rows[r];
        const int y = 40 * (r + 1);
        EXPECT_TRUE(offTheStroke(36, 64, y, row.pen)) << row.shape << ": the outlined start of the line";
        EXPECT_TRUE(offTheStroke(184, 214, y, row.pen)) << row.shape << ": the filled, pulled-back end of the line";
        EXPECT_FALSE(offTheStroke(100, 140, y, row.pen)) << row.shape << ": the middle of the line";
        EXPECT_EQ(offTheStroke(606, 636, y, row.pen), row.closed)
            << row.shape << ": the start from the current point, filled without an outline";
        EXPECT_TRUE(offTheStroke(650, 700, y, row.pen)) << row.shape << ": the shifted, reversed end";
    }
}

// Each of the seventeen marker codes in each of the sheet's four marker rows,
// probed at its centre and 7 pixels up, down, left and right of it (the
// markers are 30 units wide at one pixel a unit).  P is the pen, B the inside
// of a closed shape, G the ground around the shape (the page, or the
// rectangle or ellipse drawn first).  The last row is flipped: the triangle,
// the spokes and the half bars turn upside down.
TEST_F(ShapeSheet, EveryMarkerCodeInEveryRow)
{
    ASSERT_EQ(packed_, "");
    ASSERT_EQ(rendered_, "");
    const Png png(png_);
    ASSERT_TRUE(png.ok()) << png_;
    auto pixel = [&](int x, int y) { return png.pixel(x, y); };
    struct Row {
        const char* what;
        int y;
        uint32_t inside, ground;
        bool flipped;
    } rows[] = {
        {"filled", 640, 0x2E75B6, 0xFFFFFF, false},
        {"hollow", 692, 0xFFFFFF, 0xFFFFFF, false},
        {"rectangle first", 744, 0xFFE082, 0xFFE082, false},
        {"flipped, ellipse first", 796, 0xA5D6A7, 0xA5D6A7, true},
    };
    // Centre, up, down, left, right; '.' is not probed.
    struct Shape {
        const char* name;
        const char* upright;
        const char* flipped;
    } shapes[] = {
        {"none", "GGGGG", "GGGGG"},          {"square", "BBBBB", "BBBBB"},
        {"diamond", "BBBBB", "BBBBB"},       {"plus", "PPPPP", "PPPPP"},
        {"circle", "BBBBB", "BBBBB"},        {"cross", "PGGGG", "PGGGG"},
        {"triangle", "BPBGG", "BGPGG"},      {"star", "B....", "B...."},
        {"asterisk", "PGGPP", "PGGPP"},      {"three spokes", "PGPGG", "PPGGG"},
        {"vertical bar", "PPPGG", "PPPGG"},  {"horizontal bar", "PGGPP", "PGGPP"},
        {"upper half bar", "PPGGG", "PGPGG"}, {"lower half bar", "PGPGG", "PPGGG"},
        {"left half bar", "PGGPG", "PGGPG"}, {"right half bar", "PGGGP", "PGGGP"},
        {"dot, a line of no length", "PGGGG", "PGGGG"},
    };
    const int dx[5] = {0, 0, 0, -7, 7}, dy[5] = {0, -7, 7, 0, 0};
    for (const Row& row : rows)
        for (int code = 1; code <= 17; ++code) {
            const Shape& shape = shapes[code - 1];
            const char* probes = row.flipped ? shape.flipped : shape.upright;
            const int cx = 40 + 55 * (code - 1);
            for (int i = 0; i < 5; ++i) {
                if (probes[i] == '.')
                    continue;
                const uint32_t want = probes[i] == 'P' ? 0x202020 : probes[i] == 'B' ? row.inside : row.ground;
                EXPECT_EQ(pixel(cx + dx[i], row.y + dy[i]), want)
                    << shape.name << " (" << code << "), " << row.what << ", probe " << i;
            }
        }
}

TEST_F(ShapeSheet, DeviceSizedMarkersKeepTheirPixelsAtHalfSize)
{
    // Drawn at half size, a marker 30 units wide is 15 pixels wide, while one
    // sized in device pixels stays 30 pixels wide.
    ASSERT_EQ(packed_, "");
    const std::string half = dir_ + "half.png";
    ASSERT_EQ(tool("render " + doc_ + " -o " + half + " --size 500x420 --scale fit"), "");
    const Png png(half);
    ASSERT_TRUE(png.ok()) << half;
    auto pixel = [&](int x, int y) { return png.pixel(x, y); };
    // The square markers of the first and the last row, centred at x = 47.
    EXPECT_EQ(pixel(47, 320), 0x2E75B6u) << "inside the logical-sized square";
    EXPECT_EQ(pixel(36, 320), 0xFFFFFFu) << "beside the logical-sized square";
    EXPECT_EQ(pixel(36, 398), 0xA5D6A7u) << "inside the device-sized square";
}

TEST_F(ShapeSheet, ArrivingItemByItemGivesTheSamePicture)
{
    ASSERT_EQ(packed_, "");
    ASSERT_EQ(rendered_, "");
    const std::string arrived = dir_ + "arrived.png";
    ASSERT_EQ(tool("render " + doc_ + " -o " + arrived + " --arrive 1"), "");
    const std::string once = bytesOf(png_), slowly = bytesOf(arrived);
    ASSERT_FALSE(once.empty());
    EXPECT_TRUE(once == slowly) << "the render under --arrive 1 differs from the render at once";
}

} // namespace
