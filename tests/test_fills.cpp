// The sample sheet of fills, packed and rendered by the picta program as a
// user runs it: gradient bands where their geometry puts them, nothing
// painted outside the shapes, outlines on top; and the same picture through
// PDF and SVG, rendered back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "command.h"
#include "png_file.h"
#include "scratch.h"

namespace {

using picta::test::Png;

std::string run(const std::string& command)
{
    const picta::test::CommandResult r = picta::test::runCommand(command);
    if (r.status == -1)
        return "cannot run " + command;
    return r.status == 0 ? std::string() : "'" + command + "' failed: " + r.output;
}

std::string tool(const std::string& args)
{
    return run(std::string(PICTA_TOOL) + " " + args);
}

// Band i of n between two colours, byte by byte.
uint32_t band(uint32_t start, uint32_t end, int i, int n)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int s = (start >> shift) & 0xFF;
        const int e = (end >> shift) & 0xFF;
        out |= static_cast<uint32_t>(e >= s ? s + (e - s) * i / (n - 1) : s - (s - e) * i / (n - 1)) << shift;
    }
    return out;
}

int channelDistance(uint32_t a, uint32_t b)
{
    int most = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        most = d > most ? d : most;
    }
    return most;
}

class FillSheet : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = picta::test::scratchPath("fillsheet-");
        const std::string doc = dir_ + "fills.pic";
        error_ = tool("pack " + std::string(PICTA_SAMPLES) + "/fills.src -o " + doc);
        for (const char* out : {"fills.png", "fills.pdf", "fills.svg"})
            if (error_.empty())
                error_ = tool("render " + doc + " -o " + dir_ + out);
        if (error_.empty())
            error_ = run("pdftoppm -scale-to-x 1000 -scale-to-y 760 -png -singlefile " + dir_ + "fills.pdf " + dir_ + "pdf");
        if (error_.empty())
            error_ = run("rsvg-convert -w 1000 -h 760 -b white -o " + dir_ + "svg.png " + dir_ + "fills.svg");
    }

    static void TearDownTestSuite()
    {
        for (const char* name : {"fills.pic", "fills.png", "fills.pdf", "fills.svg", "pdf.png", "svg.png"})
            std::remove((dir_ + name).c_str());
    }

    static std::string dir_, error_;
};

std::string FillSheet::dir_, FillSheet::error_;

constexpr uint32_t kBlue = 0x001F4E79;
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kPen = 0x00202020;

} // namespace

TEST_F(FillSheet, LinearBandsLieAlongTheirAxes)
{
    ASSERT_EQ(error_, "");
    Png png(dir_ + "fills.png");
    ASSERT_TRUE(png.ok());
    // 0 degrees over 20..220: 32 bands, band i from 20 + 201 i / 32.
    for (int i : {0, 5, 16, 31})
        EXPECT_EQ(png.pixel(20 + 201 * i / 32 + 3, 85), band(kBlue, kWhite, i, 32)) << i;
    // 90 degrees over 20..150, pointing down: band i from 20 + 131 i / 32.
    for (int i : {0, 10, 30})
        EXPECT_EQ(png.pixel(600, 20 + 131 * i / 32 + 2), band(kBlue, kWhite, i, 32)) << i;
    // Five bands of 40 units, black to white.
    const uint32_t grey[] = {0x000000, 0x3F3F3F, 0x7F7F7F, 0xBFBFBF, 0xFFFFFF};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(png.pixel(40 + 40 * i, 405), grey[i]) << i;
    // Mirrored about the middle: the end colour in the middle, the start at
    // both edges of the ellipse.
    EXPECT_EQ(png.pixel(119, 245), 0x00FFF2CCu);
    EXPECT_EQ(png.pixel(22, 245), 0x00C00000u);
    EXPECT_EQ(png.pixel(218, 245), 0x00C00000u);
    // Reversed colours, turned down: the background colour at the top.
    EXPECT_EQ(png.pixel(840, 182), 0x00FFF2CCu);
    EXPECT_EQ(png.pixel(840, 306), 0x00C00000u);
}

TEST_F(FillSheet, RadialAndRectangularBandsCentreWhereTheyAreTold)
{
    ASSERT_EQ(error_, "");
    Png png(dir_ + "fills.png");
    ASSERT_TRUE(png.ok());
    // The ellipse at 25 %, 25 % of 260..460 x 340..470: centre (310, 372);
    // band 30 of 32 lies between radius 1 and 6.
    EXPECT_EQ(png.pixel(314, 372), band(0x00385723, 0x00E2F0D9, 30, 32));
    // Rectangular, five bands about 30 %, 70 % of 500..700 x 340..470: the
    // outermost band along the edge, the innermost at the centre.
    EXPECT_EQ(png.pixel(504, 344), 0x00385723u);
    EXPECT_EQ(png.pixel(562, 430), band(0x00385723, 0x00E2F0D9, 3, 5));
}

TEST_F(FillSheet, NothingIsPaintedOutsideTheShapesAndOutlinesAreOnTop)
{
    ASSERT_EQ(error_, "");
    Png png(dir_ + "fills.png");
    ASSERT_TRUE(png.ok());
    // The corners of the ellipse's and the triangle's bounds show the page,
    // bluish white, not the shape's warm or green bands.
    for (const auto& [x, y] : {std::pair{24, 184}, std::pair{216, 306}, std::pair{745, 345}, std::pair{935, 345}}) {
        const uint32_t p = png.pixel(x, y);
        EXPECT_GE(p & 0xFF, (p >> 16) & 0xFF) << x << "," << y;
        EXPECT_GE((p >> 16) & 0xFF, 0xE0u) << x << "," << y;
    }
    // The page background is a gradient too: lighter in its middle.
    EXPECT_GT(png.pixel(480, 10) & 0xFF, png.pixel(2, 758) & 0xFF);
    // Outlines in the pen's colour over the bands.
    EXPECT_EQ(png.pixel(20, 85), kPen);
    EXPECT_EQ(png.pixel(219, 85), kPen);
    EXPECT_EQ(png.pixel(120, 469), kPen);
}

TEST_F(FillSheet, PdfAndSvgKeepWhatThePngShows)
{
    ASSERT_EQ(error_, "");
    Png png(dir_ + "fills.png");
    Png pdf(dir_ + "pdf.png");
    Png svg(dir_ + "svg.png");
    ASSERT_TRUE(png.ok() && pdf.ok() && svg.ok());
    ASSERT_EQ(pdf.width(), png.width());
    ASSERT_EQ(svg.width(), png.width());
    // Points inside bands, away from band edges.  (A device leaves a white
    // page unpainted, whatever its brush: the page is not compared.)
    const std::pair<int, int> probes[] = {{23, 85},   {123, 85},  {600, 40},  {600, 140}, {80, 85},
                                          {160, 85},  {119, 245}, {40, 405},  {120, 405}, {200, 405},
                                          {314, 372}, {562, 430}, {504, 344}, {840, 182}, {219, 85}};
    for (const auto& [x, y] : probes) {
        EXPECT_LE(channelDistance(pdf.pixel(x, y), png.pixel(x, y)), 8) << "pdf at " << x << "," << y;
        EXPECT_LE(channelDistance(svg.pixel(x, y), png.pixel(x, y)), 8) << "svg at " << x << "," << y;
    }
}

namespace {

constexpr uint32_t kTileRed = 0x00C81E1E;
constexpr uint32_t kFrameBlue = 0x001F4E79;

} // namespace

TEST_F(FillSheet, PictureFillsTileTheImageAsTheirSettingsSay)
{
    ASSERT_EQ(error_, "");
    Png png(dir_ + "fills.png");
    ASSERT_TRUE(png.ok());
    // Natural size, 20 × 20 from the rectangle's corner (20, 500): red in
    // the top-left and bottom-right quarters of each tile.
    for (int k : {0, 3, 9})
        for (int j : {0, 2, 5}) {
            const int x = 20 + 20 * k, y = 500 + 20 * j;
            EXPECT_EQ(png.pixel(x + 5, y + 5), kTileRed) << k << "," << j;
            EXPECT_EQ(png.pixel(x + 15, y + 5), kWhite) << k << "," << j;
            EXPECT_EQ(png.pixel(x + 15, y + 15), kTileRed) << k << "," << j;
        }
    // Height 40 given, the width following the image: 40 × 40 tiles from
    // origin x 10, so from x = 250.
    EXPECT_EQ(png.pixel(340, 550), kTileRed);
    EXPECT_EQ(png.pixel(360, 550), kWhite);
    EXPECT_EQ(png.pixel(360, 570), kTileRed);
    // A fixed 50 × 30 from origin (10, 5): tiles from (490, 495).
    EXPECT_EQ(png.pixel(650, 560), kTileRed);
    EXPECT_EQ(png.pixel(675, 560), kWhite);
    EXPECT_EQ(png.pixel(675, 578), kTileRed);
    // Inside the polygon's bounds but outside its notch: the page.
    for (const auto& [x, y] : {std::pair{520, 565}, std::pair{505, 625}}) {
        EXPECT_NE(png.pixel(x, y), kTileRed) << x << "," << y;
        EXPECT_NE(png.pixel(x, y), kWhite) << x << "," << y;
    }
}

TEST_F(FillSheet, TheFramedImageSitsInsideItsFourBorders)
{
    ASSERT_EQ(error_, "");
    Png png(dir_ + "fills.png");
    ASSERT_TRUE(png.ok());
    // The frame 740..940 x 500..630: borders 6 at the top, left and right,
    // a double 12 at the bottom (its middle third open).
    for (const auto& [x, y] : {std::pair{743, 560}, std::pair{840, 502}, std::pair{936, 560}, std::pair{840, 620},
                               std::pair{840, 628}})
        EXPECT_EQ(png.pixel(x, y), kFrameBlue) << x << "," << y;
    EXPECT_NE(png.pixel(840, 624), kFrameBlue);
    EXPECT_NE(png.pixel(737, 560), kFrameBlue);
    // The 160 × 100 image scaled into 746..934 x 506..618: its sun at
    // (120, 25), sky at (10, 10), grass at (80, 90).
    EXPECT_LE(channelDistance(png.pixel(887, 534), 0x00FFD228), 4);
    EXPECT_LE(channelDistance(png.pixel(758, 517), 0x00639FE6), 4);
    EXPECT_LE(channelDistance(png.pixel(840, 607), 0x00286432), 4);
}

TEST_F(FillSheet, AnotherPictureOfTheFileIsDrawnInItsFrame)
{
    ASSERT_EQ(error_, "");
    Png png(dir_ + "fills.png");
    ASSERT_TRUE(png.ok());
    // Section 1 (400 x 200, a blue circle about (100, 100) on a cream page)
    // scaled into the frame's inside 22..218 x 652..748.
    EXPECT_LE(channelDistance(png.pixel(71, 700), 0x000070C0), 4);
    EXPECT_LE(channelDistance(png.pixel(120, 661), 0x00FFF8E0), 4);
    EXPECT_EQ(png.pixel(20, 700), 0x00404040u); // its border
}

TEST(PictureObject, APictureThatFramesItselfIsDrawnOnce)
{
    const std::string dir = picta::test::scratchPath("selfframe-");
    const std::string src = dir + "self.src", doc = dir + "self.pic", png = dir + "self.png";
    {
        std::FILE* f = std::fopen(src.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("section\nheader 0 0 200 100 upi=96 page=0x00FFFFFF\npalette\n"
                   "rec SO_SELECTBRUSH brush:0,0x00FF0000,0\nrectangle 0 0 100 100\n"
                   "me: begin 0x20000000\npicture 0 name=\"me\"\nend\ntag frame @me 1\n"
                   "frame 100 0 100 100 1\nctl 2\n",
                   f);
        std::fclose(f);
    }
    ASSERT_EQ(tool("pack " + src + " -o " + doc), "");
    ASSERT_EQ(tool("render " + doc + " -o " + png), "");
    Png p(png);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.pixel(50, 50), 0x00FF0000u);
    // The picture in its own frame, at half size: its red half, and in its
    // frame nothing further.
    EXPECT_EQ(p.pixel(125, 50), 0x00FF0000u);
    EXPECT_EQ(p.pixel(175, 50), kWhite);
    for (const std::string& f : {src, doc, png})
        std::remove(f.c_str());
}

TEST_F(FillSheet, PdfAndSvgKeepTheImages)
{
    ASSERT_EQ(error_, "");
    Png png(dir_ + "fills.png");
    Png pdf(dir_ + "pdf.png");
    Png svg(dir_ + "svg.png");
    ASSERT_TRUE(png.ok() && pdf.ok() && svg.ok());
    // The framed image, its borders and the fixed-size tiles.
    const std::pair<int, int> probes[] = {{887, 534}, {758, 517}, {840, 607}, {743, 560}, {840, 502},
                                          {840, 628}, {650, 560}, {675, 560}, {675, 578}};
    for (const auto& [x, y] : probes) {
        EXPECT_LE(channelDistance(pdf.pixel(x, y), png.pixel(x, y)), 8) << "pdf at " << x << "," << y;
        EXPECT_LE(channelDistance(svg.pixel(x, y), png.pixel(x, y)), 8) << "svg at " << x << "," << y;
    }
    // Tiles that follow the image's natural size are five times as large
    // on a device other than a window: red across what is one tile's
    // white quarter on the screen.
    EXPECT_EQ(pdf.pixel(35, 505), kTileRed);
    EXPECT_EQ(svg.pixel(35, 505), kTileRed);
}
