// Text as a person sees it, through picta render: each alignment puts a
// text's ink where it says (turned or not), colours and opaque backgrounds
// show, a turned frame keeps its ink inside its turned rectangle, and the
// text sample renders to every file kind, PDF keeping its words as text.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "command.h"
#include "png_image.h"
#include "scratch.h"

namespace {

using picta::test::Image;
using Result = picta::test::CommandResult;

constexpr double kPi = 3.14159265358979;

Result run(const std::string& args)
{
    return picta::test::runCommand(std::string(PICTA_TOOL) + " " + args);
}

// A picture of width x height units at 96 units per inch, one unit a pixel.
Image render(const std::string& name, const std::string& body, int width, int height, const std::string& palette = "")
{
    const std::string src = picta::test::scratchPath(name + ".src"), doc = picta::test::scratchPath(name + ".pic"),
                      png = picta::test::scratchPath(name + ".png");
    std::ofstream(src) << "section\nheader 0 0 " << width << " " << height << " upi=96\npalette " << palette << "\nbkmode 1\n"
                       << body << "\nctl 2\n";
    Result r = run("pack " + src + " -o " + doc);
    EXPECT_EQ(r.status, 0) << r.output;
    r = run("render " + doc + " -o " + png);
    EXPECT_EQ(r.status, 0) << r.output;
    return picta::test::loadPng(png);
}

bool isInk(uint32_t rgb)
{
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return std::min({r, g, b}) < 160;
}

// The extent of ink near an anchor in the coordinates of a text turned by
// `tenths` counter-clockwise as seen: u along the text, v down across it.
struct Extent {
    double uMin = 1e9, uMax = -1e9, vMin = 1e9, vMax = -1e9;
    int count = 0;
};

Extent inkAround(const Image& image, int ax, int ay, int radius, int tenths)
{
    const double a = tenths * kPi / 1800.0, c = std::cos(a), s = std::sin(a);
    Extent e;
    for (int y = std::max(0, ay - radius); y < std::min(image.height, ay + radius); ++y)
        for (int x = std::max(0, ax - radius); x < std::min(image.width, ax + radius); ++x) {
            if (!isInk(image.at(x, y)))
                continue;
            const double dx = x + 0.5 - ax, dy = y + 0.5 - ay;
            const double u = dx * c - dy * s, v = dx * s + dy * c;
            e.uMin = std::min(e.uMin, u);
            e.uMax = std::max(e.uMax, u);
            e.vMin = std::min(e.vMin, v);
            e.vMax = std::max(e.vMax, v);
            ++e.count;
        }
    return e;
}

TEST(TextRender, EachAlignmentPutsTheInkWhereItSaysTurnedOrNot)
{
    // Nine texts on a grid 200 apart; "HEAD" has no descenders, so its ink
    // ends at the baseline.  Each text's ink lies on its own side of the
    // anchor, and not on the side the other alignments would put it.
    const char* horizontal[] = {"left", "centre", "right"};
    const char* vertical[] = {"top", "baseline", "bottom"};
    constexpr int em = 24;
    for (int tenths : {0, 300, 900, 1800}) {
        SCOPED_TRACE("turned by " + std::to_string(tenths));
        std::string body = "font \"DejaVu Sans\" " + std::to_string(em) + " escapement=" + std::to_string(tenths) + "\n";
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                body += "textat " + std::to_string(150 + 200 * col) + " " + std::to_string(150 + 200 * row) + " " +
                        horizontal[col] + " " + vertical[row] + "\nlabel\ntext \"HEAD\"\nendlabel\n";
        const Image image = render("align" + std::to_string(tenths), body, 700, 700);
        ASSERT_FALSE(image.empty());
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                SCOPED_TRACE(std::string(horizontal[col]) + " " + vertical[row]);
                const Extent e = inkAround(image, 150 + 200 * col, 150 + 200 * row, 99, tenths);
                ASSERT_GT(e.count, 50);
                const double slack = tenths % 900 ? 2.5 : 1.0;
                if (col == 0) {
                    EXPECT_GE(e.uMin, -slack);
                    EXPECT_LE(e.uMin, 6 + slack);
                } else if (col == 2) {
                    EXPECT_LE(e.uMax, slack);
                    EXPECT_GE(e.uMax, -6 - slack);
                } else {
                    EXPECT_NEAR((e.uMin + e.uMax) / 2, 0, 3 + slack);
                }
                if (row == 0) {
                    EXPECT_GE(e.vMin, -slack);
                    EXPECT_LE(e.vMin, em / 2.0);
                } else if (row == 1) {
                    EXPECT_NEAR(e.vMax, 0, 1 + slack);
                    EXPECT_LE(e.vMin, -em / 2.0);
                } else {
                    EXPECT_LE(e.vMax, slack);
                    EXPECT_GE(e.vMax, -em / 2.0);
                }
            }
    }
}

int countColour(const Image& image, int x0, int y0, int x1, int y1, uint32_t rgb)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += image.at(x, y) == rgb;
    return n;
}

TEST(TextRender, TextColourAndAnOpaqueBackgroundShow)
{
    const Image image = render("colour",
                               "font \"DejaVu Sans\" 40\ntextcolour 0x00FF0000\nbkmode 2\nbkcolour 0x0000FFFF\n"
                               "textat 20 20\nlabel\ntext \"HEAD\"\nendlabel\n"
                               "bkmode 1\ntextat 20 120\nlabel\ntext \"HEAD\"\nendlabel\n"
                               "textcolour 0x01000001\ntextat 20 220\nlabel\ntext \"HEAD\"\nendlabel\n",
                               300, 300, "0x00000000 0x0000A000");
    ASSERT_FALSE(image.empty());
    EXPECT_GT(countColour(image, 0, 0, 300, 100, 0xFF0000), 100);
    EXPECT_GT(countColour(image, 0, 0, 300, 100, 0x00FFFF), 1000);
    // Transparent: the text without its background.
    EXPECT_GT(countColour(image, 0, 100, 300, 200, 0xFF0000), 100);
    EXPECT_EQ(countColour(image, 0, 100, 300, 200, 0x00FFFF), 0);
    // A palette word takes the palette's colour.
    EXPECT_GT(countColour(image, 0, 200, 300, 300, 0x00A000), 100);
    EXPECT_EQ(countColour(image, 0, 200, 300, 300, 0xFF0000), 0);
}

// The longest run of ink along row y from x0 to x1.
int longestInkRun(const Image& image, int y, int x0, int x1)
{
    int best = 0, run = 0;
    for (int x = x0; x < x1; ++x) {
        run = isInk(image.at(x, y)) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

TEST(TextRender, UnderlineAndStrikeOutCrossTheGapsBetweenLetters)
{
    // Letters with spaces between them: only a line drawn along the text
    // joins them.  Baselines at 50, 150 and 250.
    const Image image = render("lines",
                               "font \"DejaVu Sans\" 30\ntextat 20 50 baseline\nlabel\ntext \"l l l l l\"\nendlabel\n"
                               "font \"DejaVu Sans\" 30 underline\ntextat 20 150 baseline\nlabel\ntext \"l l l l l\"\nendlabel\n"
                               "font \"DejaVu Sans\" 30 strikeout\ntextat 20 250 baseline\nlabel\ntext \"l l l l l\"\nendlabel\n",
                               300, 300);
    ASSERT_FALSE(image.empty());
    auto longestIn = [&](int y0, int y1) {
        int best = 0;
        for (int y = y0; y < y1; ++y)
            best = std::max(best, longestInkRun(image, y, 0, 300));
        return best;
    };
    // Plain: no row joins the letters, above or below the baseline.
    EXPECT_LT(longestIn(20, 60), 20);
    // Underlined: a row a little below the baseline does; strike-out: one
    // across the letters' middle.
    EXPECT_GT(longestIn(151, 160), 60);
    EXPECT_LT(longestIn(120, 149), 20);
    EXPECT_GT(longestIn(230, 248), 60);
    EXPECT_LT(longestIn(251, 260), 20);
}

// Whether p lies inside the convex polygon q (corners in order) grown by d.
bool insideGrown(double px, double py, const std::vector<std::pair<double, double>>& q, double d)
{
    for (size_t i = 0; i < q.size(); ++i) {
        const auto [x0, y0] = q[i];
        const auto [x1, y1] = q[(i + 1) % q.size()];
        const double ex = x1 - x0, ey = y1 - y0, len = std::hypot(ex, ey);
        // Corners go clockwise as seen: inside is on the right of each edge.
        const double cross = (ex * (py - y0) - ey * (px - x0)) / len;
        if (cross < -d)
            return false;
    }
    return true;
}

TEST(TextRender, ATurnedFrameKeepsItsInkInsideItsTurnedRectangle)
{
    // The record's rotation of 300 turns the rectangle 30 degrees clockwise as
    // seen about its centre.
    const Image image = render("turned",
                               "font \"DejaVu Sans\" 16\ntextframe 100 100 300 180 rotate=300,200,140\n"
                               "text \"A frame turned about its centre, wrapped on three lines.\"\nendtextframe\n",
                               400, 300);
    ASSERT_FALSE(image.empty());
    const double a = 30 * kPi / 180, c = std::cos(a), s = std::sin(a);
    std::vector<std::pair<double, double>> corners;
    for (auto [x, y] : std::vector<std::pair<double, double>>{{100, 100}, {300, 100}, {300, 180}, {100, 180}}) {
        const double dx = x - 200, dy = y - 140;
        corners.push_back({200 + dx * c - dy * s, 140 + dx * s + dy * c});
    }
    int ink = 0, outside = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (isInk(image.at(x, y))) {
                ++ink;
                outside += !insideGrown(x + 0.5, y + 0.5, corners, 1.5);
            }
    EXPECT_GT(ink, 300);
    EXPECT_EQ(outside, 0);
}

TEST(TextRender, TheSampleRendersToEveryKindAndThePdfKeepsItsWords)
{
    const std::string doc = picta::test::scratchPath("text.pic");
    Result r = run("pack " + std::string(PICTA_SAMPLES) + "/text.src -o " + doc);
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* kind : {"png", "pdf", "svg"}) {
        const std::string out = picta::test::scratchPath(std::string("text.") + kind);
        r = run("render " + doc + " -o " + out);
        ASSERT_EQ(r.status, 0) << kind << ": " << r.output;
        EXPECT_GT(picta::test::readFile(out).size(), 1000u) << kind;
    }
    r = picta::test::runCommand("pdftotext " + picta::test::scratchPath("text.pdf") + " -");
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* words : {"Wrapped at the", "kept elsewhere", "highlighted", "bold serif", "Strike-out",
                              "at the current point"})
        EXPECT_NE(r.output.find(words), std::string::npos) << words << "\n" << r.output;
}

TEST(TextRender, TheSampleArrivingItemByItemGivesTheSamePng)
{
    const std::string doc = picta::test::scratchPath("arrive.pic");
    ASSERT_EQ(run("pack " + std::string(PICTA_SAMPLES) + "/text.src -o " + doc).status, 0);
    const std::string once = picta::test::scratchPath("once.png"), arriving = picta::test::scratchPath("arriving.png");
    ASSERT_EQ(run("render " + doc + " -o " + once).status, 0);
    ASSERT_EQ(run("render " + doc + " -o " + arriving + " --arrive 1").status, 0);
    const std::string a = picta::test::readFile(once), b = picta::test::readFile(arriving);
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b);
}

} // namespace
