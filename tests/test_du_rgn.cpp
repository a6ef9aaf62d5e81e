// Regions and the clip of a surface.
#include <gtest/gtest.h>

#include "picta/deproc.h"
#include "picta/host/draw_target.h"

using picta::du::Target;

namespace {

/* Whether pixel x, y lies in the region (a one-pixel rectangle test). */
bool inside(HRGN r, int x, int y)
{
    // Right and bottom are exclusive, so pixel 10,10 is the rectangle 10,10 to 11,11. A single
    // pixel can't overlap a region in part, so the overlap test answers exactly.
    WQRect px{x, y, x + 1, y + 1};
    return DURectInRegion(r, &px) != 0;
}

TEST(Regions, ADeletedRegionStillClipsTheSurfaceItWasSelectedInto)
{
    auto t = Target::image(40, 40);
    HDC dc = t->hdc();
    HRGN r = DUCreateRectRgn(10, 10, 20, 20);
    ASSERT_NE(r, nullptr);
    // The result tells the kind of clip: 1 is empty, 2 is one rectangle.
    EXPECT_EQ(DUSelectClipRgn(dc, r), 2);
    // The region goes before anything is drawn, so the surface can't depend on the caller's handle
    // for its clip.
    DUDeleteRgn(r);
    BrushRecord b{0, 0x00FF0000, 0};
    DUSelectObject(dc, DUCreateBrush(dc, &b));
    DUSelectStockObject(dc, DU_STOCK_NULL_PEN);
    WQRect all{0, 0, 40, 40};
    DURectangle(dc, &all);
    EXPECT_EQ(t->pixel(10, 10), 0x00FF0000u);
    EXPECT_EQ(t->pixel(19, 19), 0x00FF0000u);
    // The clip covers 10 to 19 each way. Pixels 20 and 9 lie just outside and keep the white of a
    // new image.
    EXPECT_EQ(t->pixel(20, 19), 0x00FFFFFFu);
    EXPECT_EQ(t->pixel(9, 10), 0x00FFFFFFu);

    // Selecting 0 removes the clip.
    DUSelectClipRgn(dc, nullptr);
    b.colour = 0x000000FF;
    DUSelectObject(dc, DUCreateBrush(dc, &b));
    DURectangle(dc, &all);
    // Pixel 30,30 was outside the old clip, and blue tells this fill from the earlier red one.
    EXPECT_EQ(t->pixel(30, 30), 0x000000FFu);
}

TEST(Regions, SurfacesOfOneTargetKeepTheirOwnClipsWhenDrawnInTurn)
{
    // The window surface and a private one share the target's drawing
    // context: each figure must still take the clip of its own surface, and
    // a surface's new clip must replace the old one, not add to it.
    auto t = Target::image(40, 40);
    HDC window = t->hdc();
    HDC other = DUGetDC(t->output());
    ASSERT_NE(other, nullptr);
    HRGN left = DUCreateRectRgn(0, 0, 20, 40);
    HRGN top = DUCreateRectRgn(0, 0, 40, 10);
    HRGN bottom = DUCreateRectRgn(0, 30, 40, 40);
    DUSelectClipRgn(window, left);
    DUSelectClipRgn(other, top);
    BrushRecord red{0, 0x00FF0000, 0}, blue{0, 0x000000FF, 0};
    DUSelectObject(window, DUCreateBrush(window, &red));
    DUSelectObject(other, DUCreateBrush(other, &blue));
    DUSelectStockObject(window, DU_STOCK_NULL_PEN);
    DUSelectStockObject(other, DU_STOCK_NULL_PEN);
    const WQRect all{0, 0, 40, 40};
    // The order matters for the overlap: window paints red first, then other paints blue over the
    // part both clips share.
    DURectangle(window, &all);
    DURectangle(other, &all);
    EXPECT_EQ(t->pixel(5, 20), 0x00FF0000u);   // window's clip only
    EXPECT_EQ(t->pixel(30, 5), 0x000000FFu);   // other's clip only
    EXPECT_EQ(t->pixel(5, 5), 0x000000FFu);    // both: other drew last
    EXPECT_EQ(t->pixel(30, 20), 0x00FFFFFFu);  // neither

    // The clip moves from rows 0 to 9 to rows 30 to 39. The next fill must reach 30,35 and still
    // leave 30,20 alone.
    DUSelectClipRgn(other, bottom);
    const WQRect strip{0, 0, 40, 40};
    DURectangle(other, &strip);
    EXPECT_EQ(t->pixel(30, 35), 0x000000FFu);
    EXPECT_EQ(t->pixel(30, 20), 0x00FFFFFFu);
    // The window draws again after the other surface changed its clip. It must still take the left
    // half: 5,35 turns red, while 30,35 stays blue.
    DURectangle(window, &strip);
    EXPECT_EQ(t->pixel(5, 35), 0x00FF0000u);
    EXPECT_EQ(t->pixel(30, 35), 0x000000FFu);

    DUSelectClipRgn(window, nullptr);
    DURectangle(window, &all);
    EXPECT_EQ(t->pixel(39, 20), 0x00FF0000u);
    DUReleaseDC(other);
    // Selecting a region does not hand it over, so the caller still deletes all three.
    DUDeleteRgn(left);
    DUDeleteRgn(top);
    DUDeleteRgn(bottom);
}

TEST(Regions, EmptyClipDrawsNothing)
{
    auto t = Target::image(20, 20);
    HDC dc = t->hdc();
    // A region with no pixels is not the same as a null one: this clips everything away, while
    // null removes the clip.
    HRGN empty = DUCreateRectRgn(5, 5, 5, 5);
    EXPECT_EQ(DUSelectClipRgn(dc, empty), 1);
    DUDeleteRgn(empty);
    WQRect all{0, 0, 20, 20};
    // A single pixel goes through the clip as well, so the black must not appear.
    DUSetPixel(dc, 3, 3, 0);
    DURectangle(dc, &all);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++)
            ASSERT_EQ(t->pixel(x, y), 0x00FFFFFFu) << x << "," << y;
}

TEST(Regions, ClipIsInDevicePixelsWhateverTheMapping)
{
    auto t = Target::image(40, 40);
    HDC dc = t->hdc();
    DUSetMapMode(dc, 2);
    DUSetWindowExt(dc, 1, 1);
    // Window extent 1 and viewport extent 4 make one logical unit four pixels, so the rectangle to
    // 10,10 below covers the whole 40 x 40 target.
    DUSetViewportExt(dc, 4, 4);
    HRGN r = DUCreateRectRgn(0, 0, 6, 40);
    DUSelectClipRgn(dc, r);
    DUDeleteRgn(r);
    DUSelectStockObject(dc, DU_STOCK_NULL_PEN);
    BrushRecord b{0, 0, 0};
    DUSelectObject(dc, DUCreateBrush(dc, &b));
    WQRect all{0, 0, 10, 10};
    DURectangle(dc, &all);
    EXPECT_EQ(t->pixel(5, 5), 0u);
    // The clip ends at device pixel 6. Scaled like the rectangle it would end at 24, and this
    // pixel would be black.
    EXPECT_EQ(t->pixel(6, 5), 0x00FFFFFFu);
}

TEST(Regions, LiveCountFollowsCreationAndDeletion)
{
    // A baseline taken first keeps regions that are alive elsewhere in the process out of the
    // comparison.
    size_t before = picta::du::liveRegionCount();
    const WQPoint tri[3] = {{0, 0}, {10, 0}, {0, 10}};
    const int32_t counts[1] = {3};
    HRGN a = DUCreateRectRgn(0, 0, 5, 5);
    HRGN b = DUCreatePolygonRgn(tri, 3, 1);
    HRGN c = DUCreatePolyPolygonRgn(tri, counts, 1, 2);
    EXPECT_EQ(picta::du::liveRegionCount(), before + 3);
    DUDeleteRgn(a);
    DUDeleteRgn(b);
    DUDeleteRgn(c);
    EXPECT_EQ(picta::du::liveRegionCount(), before);
}

TEST(Regions, RectangleRegionEdgesAndOrder)
{
    // The corners are put in order, which gives 10,15 to 20,30 with the right and bottom edges
    // left out.
    HRGN r = DUCreateRectRgn(20, 30, 10, 15);   // given right to left, bottom to top
    EXPECT_TRUE(inside(r, 10, 15));
    EXPECT_TRUE(inside(r, 19, 29));
    EXPECT_FALSE(inside(r, 20, 29));
    EXPECT_FALSE(inside(r, 19, 30));
    // This shares the single pixel 10,15 with the region, and that is enough for a hit.
    WQRect straddle{0, 0, 11, 16};
    EXPECT_NE(DURectInRegion(r, &straddle), 0);
    // It ends at 10,15, where the region begins. Because the edges are exclusive, touching is no
    // overlap.
    WQRect outside{0, 0, 10, 15};
    EXPECT_EQ(DURectInRegion(r, &outside), 0);
    // The position is inside the region but the width is 0, so there is nothing to overlap.
    WQRect empty{12, 20, 12, 25};
    EXPECT_EQ(DURectInRegion(r, &empty), 0);
    EXPECT_EQ(DURectInRegion(nullptr, &straddle), 0);
    DUDeleteRgn(r);
}

TEST(Regions, CombineOperations)
{
    struct Case {
        int32_t op;
        int kind;                   // 1 empty, 2 one rectangle, 3 more
        bool at5, at15, at25;       // pixels (5,5), (15,5), (25,5)
    };
    // The sources span x 0 to 20 and 10 to 30 over the same rows. AND leaves 10 to 20, OR joins
    // into one rectangle, XOR leaves two pieces and so kind 3, DIFF leaves 0 to 10, and COPY takes
    // the first source alone.
    const Case cases[] = {
        {DU_RGN_AND, 2, false, true, false},
        {DU_RGN_OR, 2, true, true, true},
        {DU_RGN_XOR, 3, true, false, true},
        {DU_RGN_DIFF, 2, true, false, false},
        {DU_RGN_COPY, 2, true, true, false},
    };
    for (const Case& c : cases) {
        HRGN a = DUCreateRectRgn(0, 0, 20, 10);
        HRGN b = DUCreateRectRgn(10, 0, 30, 10);
        // The destination must exist before the call, which replaces its contents, so an empty
        // region will do.
        HRGN d = DUCreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(DUCombineRgn(d, a, b, c.op), c.kind) << c.op;
        EXPECT_EQ(inside(d, 5, 5), c.at5) << c.op;
        EXPECT_EQ(inside(d, 15, 5), c.at15) << c.op;
        EXPECT_EQ(inside(d, 25, 5), c.at25) << c.op;
        DUDeleteRgn(a);
        DUDeleteRgn(b);
        DUDeleteRgn(d);
    }
    HRGN a = DUCreateRectRgn(0, 0, 10, 10);
    // Refusal is 0, which differs from 1 for a valid but empty result. An unknown operation, a
    // missing second source for AND and a missing destination are refused.
    EXPECT_EQ(DUCombineRgn(a, a, a, 99), 0);
    EXPECT_EQ(DUCombineRgn(a, a, nullptr, DU_RGN_AND), 0);
    EXPECT_EQ(DUCombineRgn(nullptr, a, a, DU_RGN_OR), 0);
    DUDeleteRgn(a);
}

TEST(Regions, IntersectInPlaceAsTheShapesUseIt)
{
    HRGN shape = DUCreateRectRgn(0, 0, 20, 20);
    HRGN base = DUCreateRectRgn(10, 10, 40, 40);
    // The destination is also the first source, so the result must not depend on a source already
    // overwritten. What remains is 10,10 to 20,20.
    EXPECT_EQ(DUIntersectRgn(shape, shape, base), 2);
    EXPECT_TRUE(inside(shape, 10, 10));
    EXPECT_FALSE(inside(shape, 9, 10));
    HRGN far = DUCreateRectRgn(100, 100, 110, 110);
    // The two don't meet, so the shape becomes empty, which is a result of 1 and not a failure.
    EXPECT_EQ(DUIntersectRgn(shape, shape, far), 1);
    DUDeleteRgn(shape);
    DUDeleteRgn(base);
    DUDeleteRgn(far);
}

TEST(Regions, PolygonRegionFollowsTheFillPixelRule)
{
    // The same pixels as a filled polygon: centres inside, so right and
    // bottom edges are left out.
    const WQPoint square[4] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    HRGN r = DUCreatePolygonRgn(square, 4, 1);
    EXPECT_TRUE(inside(r, 10, 10));
    EXPECT_TRUE(inside(r, 19, 19));
    EXPECT_FALSE(inside(r, 20, 15));
    EXPECT_FALSE(inside(r, 15, 20));
    DUDeleteRgn(r);

    // The slanted edge is x + y = 20. The centre of pixel 9,9 sums to 19 and is inside; that of
    // 10,10 sums to 21 and is outside.
    const WQPoint triangle[3] = {{0, 0}, {20, 0}, {0, 20}};
    r = DUCreatePolygonRgn(triangle, 3, 1);
    EXPECT_TRUE(inside(r, 1, 1));
    EXPECT_TRUE(inside(r, 9, 9));
    EXPECT_FALSE(inside(r, 10, 10));
    EXPECT_FALSE(inside(r, 18, 18));
    DUDeleteRgn(r);
}

TEST(Regions, PolygonRegionsCompareEqualToTheSamePixelsBuiltFromRectangles)
{
    // Path clipping compares regions with XEqualRegion, which needs one
    // canonical form however a region was made.
    const WQPoint ell[6] = {{0, 0}, {10, 0}, {10, 5}, {20, 5}, {20, 15}, {0, 15}};
    HRGN poly = DUCreatePolygonRgn(ell, 6, 1);
    HRGN a = DUCreateRectRgn(0, 0, 10, 15);
    HRGN b = DUCreateRectRgn(10, 5, 20, 15);
    HRGN rects = DUCreateRectRgn(0, 0, 0, 0);
    DUCombineRgn(rects, a, b, DU_RGN_OR);
    EXPECT_TRUE(XEqualRegion(poly, rects));

    const WQPoint square[4] = {{3, 3}, {9, 3}, {9, 9}, {3, 9}};
    HRGN sq = DUCreatePolygonRgn(square, 4, 2);
    HRGN sqRect = DUCreateRectRgn(3, 3, 9, 9);
    EXPECT_TRUE(XEqualRegion(sq, sqRect));
    // COPY reads just the first source, so a null second one is accepted here, and copying a
    // region onto itself keeps it.
    EXPECT_EQ(DUCombineRgn(sq, sq, nullptr, DU_RGN_COPY), 2);
    for (HRGN r : {poly, a, b, rects, sq, sqRect})
        DUDeleteRgn(r);
}

TEST(Regions, PolyPolygonFillModes)
{
    // An outer square with an inner square of the same orientation, and a
    // pentagram-like self-overlap of two squares.
    const WQPoint pts[8] = {{0, 0}, {30, 0}, {30, 30}, {0, 30}, {10, 10}, {20, 10}, {20, 20}, {10, 20}};
    // The counts divide the flat point list: the first four points are the outer square, the next
    // four the inner one.
    const int32_t counts[2] = {4, 4};
    HRGN alternate = DUCreatePolyPolygonRgn(pts, counts, 2, 1);
    HRGN winding = DUCreatePolyPolygonRgn(pts, counts, 2, 2);
    EXPECT_TRUE(inside(alternate, 5, 5));
    // Pixel 15,15 is enclosed twice. Mode 1 goes by odd or even, so two leaves a hole; mode 2
    // fills where the turns don't cancel, and here they add up to 2.
    EXPECT_FALSE(inside(alternate, 15, 15));
    EXPECT_TRUE(inside(winding, 5, 5));
    EXPECT_TRUE(inside(winding, 15, 15));
    DUDeleteRgn(alternate);
    DUDeleteRgn(winding);

    // The inner square turned the other way: a hole under both rules.
    const WQPoint holed[8] = {{0, 0}, {30, 0}, {30, 30}, {0, 30}, {10, 10}, {10, 20}, {20, 20}, {20, 10}};
    HRGN w = DUCreatePolyPolygonRgn(holed, counts, 2, 2);
    // Opposite turns cancel, +1 and -1 make 0, so mode 2 leaves the hole too.
    EXPECT_FALSE(inside(w, 15, 15));
    EXPECT_TRUE(inside(w, 25, 25));
    DUDeleteRgn(w);
}

TEST(Regions, MalformedInputIsRefused)
{
    const WQPoint pts[3] = {{0, 0}, {10, 0}, {0, 10}};
    EXPECT_EQ(DUCreatePolygonRgn(nullptr, 3, 1), nullptr);
    EXPECT_EQ(DUCreatePolygonRgn(pts, -2, 1), nullptr);
    // The first polygon is well formed, but one negative count refuses the whole call.
    const int32_t bad[2] = {3, -1};
    EXPECT_EQ(DUCreatePolyPolygonRgn(pts, bad, 2, 1), nullptr);
    EXPECT_EQ(DUCreatePolyPolygonRgn(pts, nullptr, 1, 1), nullptr);
    // Too few points make an empty region, not a failure.
    HRGN r = DUCreatePolygonRgn(pts, 2, 1);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(inside(r, 1, 1));
    DUDeleteRgn(r);
    DUDeleteRgn(nullptr);
    // Without a surface there is no clip to describe, so the result is 0 and not one of the kinds.
    EXPECT_EQ(DUSelectClipRgn(nullptr, nullptr), 0);
}

TEST(Regions, CoordinatesBeyondSixteenBitsAreClamped)
{
    // Cutting 2000000000 to its low 16 bits would give -27648, and its negative 27648, so x =
    // 32000 would fall outside. Clamping keeps it inside.
    HRGN r = DUCreateRectRgn(-2000000000, -5, 2000000000, 5);
    EXPECT_TRUE(inside(r, 32000, 0));
    EXPECT_TRUE(inside(r, -32000, 0));
    DUDeleteRgn(r);
    // Clamping moves the corners but leaves the triangle around the origin, so 0,0 is still
    // inside.
    const WQPoint huge[3] = {{-100000, -100000}, {100000, -100000}, {0, 100000}};
    r = DUCreatePolygonRgn(huge, 3, 2);
    EXPECT_TRUE(inside(r, 0, 0));
    DUDeleteRgn(r);
}

} // namespace
