// Pens, brushes, stock objects and what selection returns.
#include <gtest/gtest.h>

#include "picta/deproc.h"
#include "picta/host/draw_target.h"

using picta::du::Target;

namespace {

// Colour words are 0x00RRGGBB with a clear high byte, the form pixel() is compared with, so R is
// 0x00FF0000.
constexpr uint32_t W = 0x00FFFFFF;
constexpr uint32_t K = 0x00000000;
constexpr uint32_t R = 0x00FF0000;
constexpr uint32_t B = 0x000000FF;
constexpr uint32_t G = 0x0000FF00;

/* Fills 0,0 .. 16,16 with the selected brush and no outline. */
void fillSquare(HDC dc)
{
    // The null pen keeps an outline off the edge pixels, so the brush alone decides them. It stays
    // selected after the call, and later figures on dc have no outline either.
    DUSelectStockObject(dc, DU_STOCK_NULL_PEN);
    WQRect r{0, 0, 16, 16};
    DURectangle(dc, &r);
}

TEST(Objects, SelectionReturnsWhatItReplaced)
{
    // Handles are compared here and no pixel is read, so a null target is enough.
    auto t = Target::null(10, 10);
    HDC dc = t->hdc();
    PenRecord pr{0, 2, 2, R};
    BrushRecord br{0, B, 0};
    HOBJ pen = DUCreatePen(dc, &pr);
    HOBJ brush = DUCreateBrush(dc, &br);
    ASSERT_NE(pen, nullptr);
    ASSERT_NE(brush, nullptr);

    // Selecting hands back the object it replaced. The first two selections on a fresh surface
    // therefore yield its default pen and brush, which the checks below use as reference handles.
    HOBJ stockPen = DUSelectObject(dc, pen);
    EXPECT_NE(stockPen, nullptr);
    HOBJ stockBrush = DUSelectObject(dc, brush);
    EXPECT_NE(stockBrush, nullptr);
    EXPECT_NE(stockPen, stockBrush);

    // The defaults of a fresh surface are stock 3 and stock 4.
    EXPECT_EQ(DUSelectStockObject(dc, DU_STOCK_PEN), pen);
    // The line above put the default pen back, so that pen is what the null pen replaces. The same
    // step once more gives the null pen's own handle.
    EXPECT_EQ(DUSelectStockObject(dc, DU_STOCK_NULL_PEN), stockPen);
    HOBJ nullPen = DUSelectStockObject(dc, DU_STOCK_PEN);
    EXPECT_NE(nullPen, stockPen);
    // Pen and brush are held separately: the pen changes above left the brush selected, and it
    // comes back here.
    EXPECT_EQ(DUSelectStockObject(dc, DU_STOCK_BRUSH), brush);
    EXPECT_EQ(DUSelectObject(dc, brush), stockBrush);

    // Nothing to select: nothing changes.
    EXPECT_EQ(DUSelectStockObject(dc, 9), nullptr);
    EXPECT_EQ(DUSelectObject(dc, nullptr), nullptr);
    // Selecting the brush that is already selected returns the brush itself, which shows that the
    // two refused calls left it in place.
    EXPECT_EQ(DUSelectObject(dc, brush), brush);

    // The pen was replaced earlier and the brush is still selected, so the two deletions cover
    // both states.
    DUDeleteObject(dc, pen);
    DUDeleteObject(dc, brush);
}

TEST(Objects, DeletingASelectedObjectPutsTheStockObjectBack)
{
    auto t = Target::image(20, 20);
    HDC dc = t->hdc();
    BrushRecord br{0, R, 0};
    HOBJ brush = DUCreateBrush(dc, &br);
    HOBJ stock = DUSelectObject(dc, brush);
    DUDeleteObject(dc, brush);
    // A deleted handle is refused, and the surface draws with the white brush.
    EXPECT_EQ(DUSelectObject(dc, brush), nullptr);
    // Black differs from both the deleted brush's red and the expected white, so the pixel shows
    // which brush filled it.
    t->clear(K);
    fillSquare(dc);
    EXPECT_EQ(t->pixel(5, 5), W);
    // The very handle that was replaced at the start comes back, so the surface holds the stock
    // brush itself.
    EXPECT_EQ(DUSelectStockObject(dc, DU_STOCK_BRUSH), stock);
    // Stock objects survive deletion.
    DUDeleteObject(dc, stock);
    EXPECT_EQ(DUSelectObject(dc, stock), stock);
}

/* Whichever surfaces an object was selected into and moved away from, the
 * ones still holding it when it is deleted go back to the stock brush. */
TEST(Objects, DeletingAnObjectPutsTheStockObjectBackOnEverySurfaceStillHoldingIt)
{
    enum class Window { Keeps, SelectsAway, SelectsTwice };
    // One way for two surfaces of a target to share a brush: what the window does after selecting
    // it, and whether the private surface still exists at the delete.
    struct Case {
        const char* name;
        Window window;
        bool releasePrivate;   // the private surface is released before the delete
    };
    const Case cases[] = {
        {"both keep it", Window::Keeps, false},
        {"the window moved on", Window::SelectsAway, false},
        {"selected twice, the private surface released", Window::SelectsTwice, true},
        {"the window moved on, the private surface released", Window::SelectsAway, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new target, so no selection or object carries over from the case
        // before.
        auto t = Target::image(20, 20);
        HDC dc = t->hdc();
        // The private surface draws into the same pixels as the window surface, which is why
        // t->pixel can check both.
        HDC priv = DUGetDC(t->output());
        BrushRecord br{0, R, 0};
        HOBJ brush = DUCreateBrush(dc, &br);
        DUSelectObject(dc, brush);
        // A second selection makes the brush replace itself. Whatever tracks the holders must
        // still find the window afterwards, also once the private surface is released.
        if (c.window == Window::SelectsTwice)
            DUSelectObject(dc, brush);
        DUSelectObject(priv, brush);
        if (c.window == Window::SelectsAway)
            DUSelectStockObject(dc, DU_STOCK_BRUSH);
        if (c.releasePrivate)
            DUReleaseDC(priv);
        // The delete comes after the selections and the release, so it has to find the surfaces
        // that hold the brush at this moment.
        DUDeleteObject(dc, brush);
        for (HDC surface : {dc, priv}) {
            if (surface == priv && c.releasePrivate)
                continue;
            // Without a clear for each surface, the white left by the first would satisfy the
            // check for the second.
            t->clear(K);
            fillSquare(surface);
            EXPECT_EQ(t->pixel(5, 5), W);
        }
        // The slot goes to the next object made, which draws its own colour.
        BrushRecord blue{0, B, 0};
        HOBJ next = DUCreateBrush(dc, &blue);
        DUSelectObject(dc, next);
        t->clear(K);
        fillSquare(dc);
        EXPECT_EQ(t->pixel(5, 5), B);
        // The brush is deleted while dc still holds it, and before the private surface goes.
        DUDeleteObject(dc, next);
        if (!c.releasePrivate)
            DUReleaseDC(priv);
    }
}

TEST(Objects, StockObjectsDraw)
{
    auto t = Target::image(20, 20);
    HDC dc = t->hdc();
    // Green is neither the stock pen's black nor the stock brush's white, so an undrawn pixel
    // can't pass for either.
    t->clear(G);
    WQRect r{2, 2, 12, 12};
    DURectangle(dc, &r);                       // stock pen 3, stock brush 4
    EXPECT_EQ(t->pixel(2, 2), K);
    EXPECT_EQ(t->pixel(6, 6), W);
    DUSelectStockObject(dc, DU_STOCK_NULL_PEN);
    t->clear(G);
    DURectangle(dc, &r);
    // With no outline the fill reaches the corner: pixel 2,2 was black above and is white now.
    EXPECT_EQ(t->pixel(2, 2), W);
}

TEST(Objects, BrushObjectCarriesColourStyleAndHatch)
{
    auto t = Target::null(10, 10);
    BrushRecord hatch{2, R, 4};
    HOBJ h = DUCreateBrush(t->hdc(), &hatch);
    // DUBrushOf gives access to the object behind the handle, and the fields below must match the
    // record: style 2, red, hatch 4.
    DUBrushObject* b = DUBrushOf(h);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->objectType, static_cast<uint32_t>(DU_OBJ_BRUSH));
    EXPECT_EQ(b->colour, R);
    EXPECT_EQ(b->style, 2);
    EXPECT_EQ(b->hatch, 4u);
    EXPECT_EQ(b->kind, 0);
    EXPECT_EQ(b->bitmap, nullptr);
    PenRecord pr{0, 1, 1, 0};
    HOBJ p = DUCreatePen(t->hdc(), &pr);
    // A pen handle is valid but is no brush, so the lookup yields null, as it does for a null
    // handle.
    EXPECT_EQ(DUBrushOf(p), nullptr);
    EXPECT_EQ(DUBrushOf(nullptr), nullptr);
    EXPECT_EQ(DUCreatePen(t->hdc(), nullptr), nullptr);
    EXPECT_EQ(DUCreateBrush(t->hdc(), nullptr), nullptr);
}

// A hatch code and its expected 8 x 8 cell, written as one string in which row y starts at
// character y * 8.
struct HatchCase {
    uint32_t code;
    const char* cell;   // 8 rows of 8: '#' brush colour, '.' background
};

// In code 2 a '#' comes at each ninth character, 0, 9, 18 and so on, which moves it one pixel
// right per row.
const HatchCase kHatches[] = {
    {0, "########........................................................"},
    {1, "#.......#.......#.......#.......#.......#.......#.......#......."},
    {2, "#........#........#........#........#........#........#........#"},
    {3, ".......#......#......#......#......#......#......#......#......."},
    {4, "#########.......#.......#.......#.......#.......#.......#......."},
    {5, "#......#.#....#...#..#.....##......##.....#..#...#....#.#......#"},
};

TEST(Objects, HatchCellsRepeatFromTheDeviceOrigin)
{
    for (const HatchCase& c : kHatches) {
        for (int mode : {1, 2}) {
            // Sixteen pixels hold two cells each way, so the loop below also checks that the cell
            // repeats.
            auto t = Target::image(16, 16);
            HDC dc = t->hdc();
            t->clear(G);
            BrushRecord br{2, R, c.code};
            DUSelectObject(dc, DUCreateBrush(dc, &br));
            DUSetBkMode(dc, mode);
            DUSetBkColor(dc, B);
            fillSquare(dc);
            // The two modes differ in the gaps alone: mode 2 paints them in the background colour,
            // mode 1 leaves the cleared green.
            uint32_t gap = mode == 2 ? B : G;
            for (int y = 0; y < 16; y++)
                for (int x = 0; x < 16; x++) {
                    // For pixel 9,1 the index is 1 * 8 + 1 = 9, a '#' in code 2, so red is wanted
                    // there.
                    uint32_t want = c.cell[(y % 8) * 8 + (x % 8)] == '#' ? R : gap;
                    ASSERT_EQ(t->pixel(x, y), want) << "hatch " << c.code << " mode " << mode << " at " << x << ","
                                                    << y;
                }
        }
    }
}

TEST(Objects, UnknownHatchCodeFillsSolid)
{
    auto t = Target::image(16, 16);
    BrushRecord br{2, R, 77};
    DUSelectObject(t->hdc(), DUCreateBrush(t->hdc(), &br));
    fillSquare(t->hdc());
    // Pixel 3,5 is a gap in all six cells of kHatches, so red here means a solid fill and not a
    // hatch.
    EXPECT_EQ(t->pixel(3, 5), R);
}

TEST(Objects, PatternBrushPaintsSetBitsInTextColourAndClearBitsInBackground)
{
    // Rows of an 8 x 8 pattern; bit 0 is the leftmost pixel.
    const unsigned char rows[8] = {0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF};
    for (int mode : {1, 2}) {
        auto t = Target::image(16, 16);
        HDC dc = t->hdc();
        BrushRecord br{3, R, 0};
        HOBJ h = DUCreateBrush(dc, &br);
        DUBrushObject* b = DUBrushOf(h);
        // The record has no place for a bitmap, so it is attached to the finished object before
        // drawing. From then on the brush owns it.
        b->bitmap = XpCreateBitmapFromData(nullptr, 0, reinterpret_cast<const char*>(rows), 8, 8);
        ASSERT_NE(b->bitmap, nullptr);
        DUSelectObject(dc, h);
        // The text colour is set on the output block, not on the surface, and the call returns the
        // previous value, 0 on a new target.
        EXPECT_EQ(DUSetTextColor(t->output(), R), 0u);
        DUSetBkColor(dc, B);
        DUSetBkMode(dc, mode);   // the pattern is opaque either way
        fillSquare(dc);
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                // Row 2 is 0x07: at x = 10 the shift is 2 and the bit is 1, so red; at x = 11 it
                // is 0, so the background blue.
                bool set = (rows[y % 8] >> (x % 8)) & 1;
                ASSERT_EQ(t->pixel(x, y), set ? R : B) << x << "," << y;
            }
        // Deleting the brush frees its bitmap (the sanitizer checks).
        DUDeleteObject(dc, h);
    }
}

TEST(Objects, PatternBrushWithoutBitmapFillsSolid)
{
    auto t = Target::image(16, 16);
    BrushRecord br{3, R, 0};
    DUSelectObject(t->hdc(), DUCreateBrush(t->hdc(), &br));
    fillSquare(t->hdc());
    // Style 3 without a bitmap falls back to the colour of the record.
    EXPECT_EQ(t->pixel(7, 7), R);
}

TEST(Objects, EngineFilledStylesFillNothing)
{
    for (uint32_t style : {5u, 6u, 7u, 8u, 42u}) {
        auto t = Target::image(16, 16);
        t->clear(G);
        BrushRecord br{style, R, 0};
        DUSelectObject(t->hdc(), DUCreateBrush(t->hdc(), &br));
        WQRect r{0, 0, 16, 16};
        // This draws directly and not through fillSquare, because the default pen has to stay
        // selected for the outline check.
        DURectangle(t->hdc(), &r);
        EXPECT_EQ(t->pixel(7, 7), G) << style;
        // The black left edge proves that the rectangle was drawn and that just its fill was left
        // out.
        EXPECT_EQ(t->pixel(0, 7), K) << style;
    }
}

TEST(Objects, BitmapsFromData)
{
    // Row 0 is 0x81 0x00 and row 1 is 0x01 0x80. Pixel 8 is bit 0 of a row's second byte.
    const unsigned char data[4] = {0x81, 0x00, 0x01, 0x80};   // 9 pixels wide: 2 bytes a row
    XpBitmap b = XpCreateBitmapFromData(nullptr, 0, reinterpret_cast<const char*>(data), 9, 2);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(picta::du::bitmapBit(b, 0, 0));
    EXPECT_TRUE(picta::du::bitmapBit(b, 7, 0));
    EXPECT_FALSE(picta::du::bitmapBit(b, 8, 0));
    EXPECT_TRUE(picta::du::bitmapBit(b, 0, 1));
    EXPECT_FALSE(picta::du::bitmapBit(b, 7, 1));
    // x = 9 is past the width and y = 2 past the height. Both read as clear bits.
    EXPECT_FALSE(picta::du::bitmapBit(b, 9, 1));
    EXPECT_FALSE(picta::du::bitmapBit(b, 0, 2));
    // No brush owns this bitmap, so the test has to destroy it itself.
    picta::du::destroyBitmap(b);
    EXPECT_EQ(XpCreateBitmapFromData(nullptr, 0, nullptr, 8, 8), nullptr);
    EXPECT_EQ(XpCreateBitmapFromData(nullptr, 0, reinterpret_cast<const char*>(data), 0, 8), nullptr);
}

TEST(Objects, TargetFreesWhatWasMadeOnIt)
{
    // The count is shared by the process, so the test compares against a baseline and not against
    // zero.
    size_t before = picta::du::liveObjectCount();
    {
        auto t = Target::null(10, 10);
        PenRecord pr{0, 1, 1, 0};
        DUSelectObject(t->hdc(), DUCreatePen(t->hdc(), &pr));
        HDC priv = DUGetDC(t->output());
        BrushRecord br{0, 0, 0};
        // This brush is made on the private surface, the pen on the window surface. Neither they
        // nor the surface are freed by hand.
        DUSelectObject(priv, DUCreateBrush(priv, &br));
        EXPECT_EQ(picta::du::liveObjectCount(), before + 2);
    }
    EXPECT_EQ(picta::du::liveObjectCount(), before);
}

TEST(Objects, ObjectOfADestroyedTargetLeavesOtherSurfacesSafe)
{
    auto keep = Target::image(10, 10);
    HDC dc = keep->hdc();
    {
        auto gone = Target::null(10, 10);
        BrushRecord br{0, R, 0};
        // The brush belongs to gone but is selected into a surface of keep, which outlives it.
        DUSelectObject(dc, DUCreateBrush(gone->hdc(), &br));
        DisplayInfo display{};
        display.outputInfo = gone->output();
        uint32_t colours[1] = {G};
        PaletteBlock block{1, colours};
        HPALETTE p = nullptr;
        DUCreatePalette(&display, &block, &p);
        // The palette is created while display points at gone, which makes it gone's. Display then
        // moves to keep, so the selection crosses targets as the brush did.
        display.outputInfo = keep->output();
        DUSelectPalette(&display, p);
    }
    // The brush and the palette went with their target: stock brush, no palette.
    WQRect r{0, 0, 10, 10};
    DURectangle(dc, &r);
    EXPECT_EQ(keep->pixel(5, 5), W);
    EXPECT_EQ(picta::du::selectedPalette(keep->output()), nullptr);
}

TEST(Objects, ReleasedSurfaceIsIgnored)
{
    auto t = Target::image(10, 10);
    HDC priv = DUGetDC(t->output());
    DUReleaseDC(priv);
    // Nothing may reach the freed surface.
    WQRect r{0, 0, 10, 10};
    DURectangle(priv, &r);
    // Calls on a released surface return 0 or null, and releasing it a second time does nothing.
    EXPECT_EQ(DUSetROP2(priv, 6), 0);
    EXPECT_EQ(DUGetOutputInfo(priv), nullptr);
    DUReleaseDC(priv);
    DUReleaseDC(t->hdc());   // the window surface stays
    DURectangle(t->hdc(), &r);
    // The black corner comes from the default pen, so the window surface still draws after the
    // attempt to release it.
    EXPECT_EQ(t->pixel(0, 0), K);
}

} // namespace
