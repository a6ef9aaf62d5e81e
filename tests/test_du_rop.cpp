// Raster operation 6 inverts each pixel of a figure once per call.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "picta/deproc.h"
#include "picta/host/draw_target.h"

using picta::du::Target;

namespace {

// Side of the square images; the coordinates used in cases() stay between 2 and 44, so the figures
// lie inside.
constexpr int N = 48;

/* A background in which no two neighbours share a colour. */
void paintNoise(Target& t)
{
    // Must run while raster operation 13 is still selected, since DUSetPixel obeys the operation
    // too. The products wrap as unsigned numbers and the mask drops the top byte: (1,0) gets
    // 0x003779B1, (0,1) gets 0x00009E37.
    HDC dc = t.hdc();
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++)
            DUSetPixel(dc, x, y, static_cast<uint32_t>((x * 2654435761u) ^ (y * 40503u)) & 0x00FFFFFF);
}

std::vector<unsigned char> bytes(const Target& t)
{
    // Copies whole rows by stride, so a change in row padding or in a byte that pixel() leaves out
    // shows as well. The target must be N rows high and have image data.
    return std::vector<unsigned char>(t.data(), t.data() + static_cast<size_t>(t.stride()) * N);
}

/* The pixels a figure covers: drawn black on white with raster operation 13. */
std::vector<bool> coverage(const std::function<void(HDC)>& setup, const std::function<void(HDC)>& draw)
{
    // A new image is white and starts with operation 13, so a pixel counts as covered when it is
    // no longer white. A setup that drew in white would hide its own coverage.
    auto t = Target::image(N, N);
    setup(t->hdc());
    draw(t->hdc());
    std::vector<bool> out(N * N);
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++)
            out[y * N + x] = t->pixel(x, y) != 0x00FFFFFF;
    return out;
}

// draw runs three times per case, once for the coverage and twice on the noise, so it must do the
// same each time.
struct RopCase {
    const char* name;
    std::function<void(HDC)> setup;   /* pen and brush, drawn black */
    std::function<void(HDC)> draw;
};

void blackBrush(HDC dc)
{
    // A solid fill that is not white, so that coverage() sees the interior.
    BrushRecord b{0, 0, 0};
    DUSelectObject(dc, DUCreateBrush(dc, &b));
}

std::vector<RopCase> cases()
{
    // The band ends where it starts: (5,5) belongs to the first and the last segment and must
    // still be inverted once. The arrays are static because the lambdas read them after cases()
    // has returned.
    static const WQPoint band[5] = {{5, 5}, {40, 5}, {40, 30}, {5, 30}, {5, 5}};
    // The first and third segments cross at (21,21). Inverting segment by segment would flip that
    // pixel twice and leave it as it was.
    static const WQPoint crossing[4] = {{2, 2}, {40, 40}, {40, 2}, {2, 40}};
    return {
        {"rubber band", [](HDC) {}, [](HDC dc) { DUPolyline(dc, band, 5); }},
        {"self-crossing polyline", [](HDC) {}, [](HDC dc) { DUPolyline(dc, crossing, 4); }},
        {"wide pen",
         [](HDC dc) {
             PenRecord p{0, 5, 5, 0};
             DUSelectObject(dc, DUCreatePen(dc, &p));
         },
         [](HDC dc) { DUPolyline(dc, crossing, 4); }},
        {"dashed pen, opaque: the gaps invert too",
         [](HDC dc) {
             PenRecord p{3, 1, 1, 0};
             DUSelectObject(dc, DUCreatePen(dc, &p));
             DUSetBkMode(dc, 2);
             // Green gaps differ from white, so coverage() counts them. Under operation 6 the
             // colour itself no longer matters, as the result depends on the screen alone.
             DUSetBkColor(dc, 0x0000FF00);
         },
         [](HDC dc) { DUPolyline(dc, band, 5); }},
        {"dashed pen, transparent: only the dashes",
         [](HDC dc) {
             PenRecord p{3, 1, 1, 0};
             DUSelectObject(dc, DUCreatePen(dc, &p));
             // The gaps stay white in coverage(), so the test expects the noise there unchanged.
             DUSetBkMode(dc, 1);
         },
         [](HDC dc) { DUPolyline(dc, band, 5); }},
        {"hatch brush, transparent: only the hatch lines",
         [](HDC dc) {
             BrushRecord b{2, 0, 5};
             DUSelectObject(dc, DUCreateBrush(dc, &b));
             // Without an outline the coverage holds nothing but hatch lines.
             DUSelectStockObject(dc, DU_STOCK_NULL_PEN);
             DUSetBkMode(dc, 1);
         },
         [](HDC dc) {
             WQRect r{3, 4, 44, 41};
             DUEllipse(dc, &r);
         }},
        {"filled rectangle with outline",
         blackBrush,
         [](HDC dc) {
             WQRect r{3, 4, 30, 41};
             DURectangle(dc, &r);
         }},
        {"filled ellipse with a three-pixel outline",
         [](HDC dc) {
             blackBrush(dc);
             // A pen this wide can lap over the fill; pixels touched by both must be inverted
             // once, not twice.
             PenRecord p{0, 3, 3, 0};
             DUSelectObject(dc, DUCreatePen(dc, &p));
         },
         [](HDC dc) {
             WQRect r{3, 4, 44, 41};
             DUEllipse(dc, &r);
         }},
    };
}

TEST(Invert, DrawnOnceInvertsExactlyItsPixelsDrawnTwiceVanishes)
{
    for (const RopCase& c : cases()) {
        // Taken from an image of its own, before the operation is changed, so the expected pixels
        // come from plain drawing.
        std::vector<bool> cover = coverage(c.setup, c.draw);
        auto t = Target::image(N, N);
        paintNoise(*t);
        std::vector<unsigned char> before = bytes(*t);
        std::vector<uint32_t> was(N * N);
        for (int y = 0; y < N; y++)
            for (int x = 0; x < N; x++)
                was[y * N + x] = t->pixel(x, y);

        c.setup(t->hdc());
        // The returned 13 also shows that the setup left the operation at its default.
        EXPECT_EQ(DUSetROP2(t->hdc(), 6), 13);
        c.draw(t->hdc());
        int inverted = 0;
        for (int y = 0; y < N; y++)
            for (int x = 0; x < N; x++) {
                uint32_t want = cover[y * N + x] ? (was[y * N + x] ^ 0x00FFFFFF) : was[y * N + x];
                // ASSERT stops at the first wrong pixel instead of reporting up to 2304 of them.
                ASSERT_EQ(t->pixel(x, y), want) << c.name << " at " << x << "," << y;
                inverted += cover[y * N + x];
            }
        // Without this a figure that draws nothing would pass the comparisons.
        EXPECT_GT(inverted, 0) << c.name;

        c.draw(t->hdc());
        // Compared inside EXPECT_TRUE so that a failure does not print both buffers.
        EXPECT_TRUE(bytes(*t) == before) << c.name;
    }
}

TEST(Invert, SetPixelInvertsUnderRop6)
{
    auto t = Target::image(8, 8);
    DUSetPixel(t->hdc(), 2, 2, 0x00123456);
    DUSetROP2(t->hdc(), 6);
    // The colour passed here has no effect: 0x123456 xor 0xFFFFFF gives 0xEDCBA9.
    DUSetPixel(t->hdc(), 2, 2, 0x00FF0000);
    EXPECT_EQ(t->pixel(2, 2), 0x00EDCBA9u);
    EXPECT_EQ(t->pixel(3, 2), 0x00FFFFFFu);
}

TEST(Invert, RespectsTheClip)
{
    auto t = Target::image(N, N);
    HRGN clip = DUCreateRectRgn(0, 0, 20, N);
    DUSelectClipRgn(t->hdc(), clip);
    // Deleted while it is the clip: the surface must go on clipping without the caller's handle.
    DUDeleteRgn(clip);
    DUSetROP2(t->hdc(), 6);
    WQPoint line[2] = {{0, 10}, {40, 10}};
    DUPolyline(t->hdc(), line, 2);
    // The right edge of the region is exclusive, so column 19 is inverted from white to black and
    // column 20 keeps its white.
    EXPECT_EQ(t->pixel(19, 10), 0x00000000u);
    EXPECT_EQ(t->pixel(20, 10), 0x00FFFFFFu);
}

TEST(Mix, EachRasterOperationCombinesPenAndScreen)
{
    // In each colour byte D and P bring together all four pairs of bits, 0/0, 0/1, 1/0 and 1/1, so
    // no two of the sixteen operations give the same result.
    constexpr uint32_t D = 0x00C3A55A;   // screen
    constexpr uint32_t P = 0x0096F00F;   // brush
    // The complements set the top byte as well; the mask removes it, because pixel() is compared
    // as 0x00RRGGBB.
    constexpr uint32_t M = 0x00FFFFFF;
    // Entry 0 is a filler that lets the operation number serve as the index.
    const uint32_t want[17] = {
        0,
        0,                 // 1 black
        ~(D | P) & M,      // 2 not (pen or screen)
        D & ~P & M,        // 3 screen and not pen
        ~P & M,            // 4 not pen
        P & ~D & M,        // 5 pen and not screen
        ~D & M,            // 6 not screen
        D ^ P,             // 7 pen xor screen
        ~(D & P) & M,      // 8 not (pen and screen)
        D & P,             // 9 pen and screen
        ~(D ^ P) & M,      // 10 not (pen xor screen)
        D,                 // 11 screen unchanged
        (D | ~P) & M,      // 12 screen or not pen
        P,                 // 13 pen
        (P | ~D) & M,      // 14 pen or not screen
        D | P,             // 15 pen or screen
        M,                 // 16 white
    };
    for (int32_t rop = 1; rop <= 16; rop++) {
        auto t = Target::image(8, 8);
        HDC dc = t->hdc();
        t->clear(D);
        BrushRecord b{0, P, 0};
        DUSelectObject(dc, DUCreateBrush(dc, &b));
        // With no outline the rectangle is brush alone, so (2,3) shows P mixed with D.
        DUSelectStockObject(dc, DU_STOCK_NULL_PEN);
        EXPECT_EQ(DUSetROP2(dc, rop), 13);
        WQRect r{0, 0, 4, 8};
        DURectangle(dc, &r);
        DUSetPixel(dc, 6, 6, P);
        EXPECT_EQ(t->pixel(2, 3), want[rop]) << "rop " << rop;
        EXPECT_EQ(t->pixel(6, 6), want[rop]) << "pixel, rop " << rop;
        // Column 5 lies right of the rectangle, whose last column is 3, and must keep the
        // background.
        EXPECT_EQ(t->pixel(5, 3), D) << "rop " << rop;
    }
}

TEST(Mix, OutOfRangeRasterOperationIsRefused)
{
    auto t = Target::null(8, 8);
    EXPECT_EQ(DUSetROP2(t->hdc(), 0), 0);
    EXPECT_EQ(DUSetROP2(t->hdc(), 17), 0);
    // The old value is still 13, so neither refused call changed the selected operation.
    EXPECT_EQ(DUSetROP2(t->hdc(), 6), 13);
    EXPECT_EQ(DUSetROP2(t->hdc(), 9), 6);
}

} // namespace
