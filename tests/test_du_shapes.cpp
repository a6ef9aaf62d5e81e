// Which pixels each shape covers, edges included.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

#include "picta/deproc.h"
#include "picta/host/draw_target.h"
#include "scratch.h"

using picta::du::Target;

namespace {

// Also the colour of a new image, so an expected W means that the pixel was not touched.
constexpr uint32_t W = 0x00FFFFFF;
constexpr uint32_t K = 0x00000000;
constexpr uint32_t R = 0x00FF0000;
constexpr uint32_t G = 0x0000FF00;

// One sample: the colour pixel() must return at device position x, y.
struct Px {
    int x, y;
    uint32_t rgb;
};

// draw gets the surface of a new target and sets up for itself whatever differs from the defaults.
struct ShapeCase {
    const char* name;
    std::function<void(HDC)> draw;
    std::vector<Px> expect;
};

/* A red solid brush and the default black one-pixel pen. */
void redBrush(HDC dc)
{
    BrushRecord b{0, R, 0};
    DUSelectObject(dc, DUCreateBrush(dc, &b));
}

void pen(HDC dc, uint32_t style, int32_t width, uint32_t colour = K)
{
    // The record holds two widths and both get the same value. A second call within one case
    // replaces the selected pen.
    PenRecord p{style, width, width, colour};
    DUSelectObject(dc, DUCreatePen(dc, &p));
}

// The box comes first, then a point on the start ray and one on the end ray. The points give
// directions from the centre and need not lie on the ellipse: in the box 10..31 the centre is
// pixel 20, so (40,20) means east and (20,0) means north.
ArcBox arc(int32_t l, int32_t t, int32_t r, int32_t b, int32_t sx, int32_t sy, int32_t ex, int32_t ey)
{
    return ArcBox{l, t, r, b, sx, sy, ex, ey};
}

std::vector<ShapeCase> cases()
{
    return {
        {"rectangle: right and bottom edges are exclusive",
         [](HDC dc) {
             redBrush(dc);
             // Covers columns 10 to 19 and rows 10 to 15; the outline takes the outermost of these
             // and the brush the rest.
             WQRect r{10, 10, 20, 16};
             DURectangle(dc, &r);
         },
         {{10, 10, K}, {19, 10, K}, {20, 10, W}, {10, 15, K}, {10, 16, W}, {19, 15, K}, {9, 12, W}, {15, 12, R},
          {11, 11, R}, {18, 14, R}}},
        {"rectangle given right to left is the same",
         [](HDC dc) {
             redBrush(dc);
             // The corners must be put in order before the exclusive edges are chosen, otherwise
             // columns 11 to 20 would be drawn.
             WQRect r{20, 16, 10, 10};
             DURectangle(dc, &r);
         },
         {{10, 10, K}, {19, 15, K}, {20, 15, W}, {15, 12, R}}},
        {"rectangle without a pen fills its whole area",
         [](HDC dc) {
             redBrush(dc);
             // The fill now also takes the pixels the outline would have had, so the corners
             // (10,10) and (19,15) are red.
             DUSelectStockObject(dc, DU_STOCK_NULL_PEN);
             WQRect r{10, 10, 20, 16};
             DURectangle(dc, &r);
         },
         {{10, 10, R}, {19, 15, R}, {20, 15, W}, {19, 16, W}, {9, 10, W}}},
        {"rectangle with a hollow brush draws the outline only",
         [](HDC dc) {
             // Style 1 is hollow: the red in the record must not show.
             BrushRecord b{1, R, 0};
             DUSelectObject(dc, DUCreateBrush(dc, &b));
             WQRect r{10, 10, 20, 16};
             DURectangle(dc, &r);
         },
         {{10, 10, K}, {19, 15, K}, {15, 12, W}}},
        {"rectangle under a doubling mapping",
         [](HDC dc) {
             DUSetMapMode(dc, 2);
             DUSetWindowExt(dc, 1, 1);
             // One logical unit becomes two pixels, so 5..10 maps to 10..20 and the last covered
             // pixel is 19. Leaving out one logical unit instead of one pixel would end the figure
             // at 17.
             DUSetViewportExt(dc, 2, 2);
             redBrush(dc);
             WQRect r{5, 5, 10, 10};
             DURectangle(dc, &r);
         },
         {{10, 10, K}, {19, 19, K}, {20, 20, W}, {15, 15, R}, {9, 9, W}}},
        {"rectangle under an upward mapping covers the same pixels",
         [](HDC dc) {
             DUSetMapMode(dc, 2);
             // Device y is 40 minus logical y, so 30 becomes 10 and 24 becomes 16. Which edge is
             // exclusive is settled after the mapping: row 15 is drawn, row 16 is not.
             DUSetWindowOrg(dc, 0, 40);
             DUSetWindowExt(dc, 1, -1);
             DUSetViewportExt(dc, 1, 1);
             redBrush(dc);
             WQRect r{10, 30, 20, 24};   // device 10,10 .. 20,16
             DURectangle(dc, &r);
         },
         {{10, 10, K}, {19, 15, K}, {20, 15, W}, {19, 16, W}, {15, 12, R}}},
        {"three-pixel pen is centred on the outline",
         [](HDC dc) {
             pen(dc, 0, 3);
             // Three rows, 9 to 11, with the line's own row 10 in the middle.
             WQPoint p[2] = {{5, 10}, {30, 10}};
             DUDrawLine(dc, p);
         },
         {{15, 8, W}, {15, 9, K}, {15, 10, K}, {15, 11, K}, {15, 12, W}}},
        {"two-pixel pen takes the pixel below",
         [](HDC dc) {
             pen(dc, 0, 2);
             // An even width has no middle row: rows 10 and 11 are drawn.
             WQPoint p[2] = {{5, 10}, {30, 10}};
             DUDrawLine(dc, p);
         },
         {{15, 9, W}, {15, 10, K}, {15, 11, K}, {15, 12, W}}},
        {"pen widths 0 and 1 are one pixel at any scale",
         [](HDC dc) {
             DUSetMapMode(dc, 2);
             DUSetWindowExt(dc, 1, 1);
             // Rows 2 and 5 map to 8 and 20. Scaling the pen as well would make it four pixels
             // wide and blacken rows 9 and 21.
             DUSetViewportExt(dc, 4, 4);
             pen(dc, 0, 1);
             WQPoint a[2] = {{1, 2}, {8, 2}};
             DUDrawLine(dc, a);
             pen(dc, 0, 0);
             WQPoint b[2] = {{1, 5}, {8, 5}};
             DUDrawLine(dc, b);
         },
         {{10, 7, W}, {10, 8, K}, {10, 9, W}, {10, 19, W}, {10, 20, K}, {10, 21, W}}},
        {"wider pens scale with the mapping",
         [](HDC dc) {
             DUSetMapMode(dc, 2);
             DUSetWindowExt(dc, 1, 1);
             DUSetViewportExt(dc, 2, 2);
             // Width 2 becomes four pixels around device row 10: rows 9 to 12, one above and two
             // below.
             pen(dc, 0, 2);
             WQPoint a[2] = {{1, 5}, {15, 5}};
             DUDrawLine(dc, a);
         },
         {{10, 8, W}, {10, 9, K}, {10, 12, K}, {10, 13, W}}},
        {"polyline draws both end points",
         [](HDC dc) {
             WQPoint p[3] = {{5, 5}, {15, 5}, {15, 12}};
             DUPolyline(dc, p, 3);
         },
         {{4, 5, W}, {5, 5, K}, {10, 5, K}, {15, 5, K}, {16, 5, W}, {15, 12, K}, {15, 13, W}, {14, 8, W}}},
        {"polyline of one point, or of points that coincide, draws nothing",
         [](HDC dc) {
             WQPoint one[1] = {{5, 5}};
             DUPolyline(dc, one, 1);
             // Segments without length leave no dot here, unlike DUDrawLine with two equal points.
             WQPoint same[3] = {{20, 20}, {20, 20}, {20, 20}};
             DUPolyline(dc, same, 3);
             // The repeated last point must neither remove the real segment from 30 to 34 nor
             // lengthen it.
             WQPoint tail[3] = {{30, 30}, {34, 30}, {34, 30}};
             DUPolyline(dc, tail, 3);
         },
         {{5, 5, W}, {4, 5, W}, {6, 5, W}, {20, 20, W}, {19, 20, W}, {30, 30, K}, {34, 30, K}, {35, 30, W},
          {29, 30, W}}},
        {"a line from a point to itself is a dot of that one pixel",
         [](HDC dc) {
             WQPoint p[2] = {{12, 12}, {12, 12}};
             DUDrawLine(dc, p);
         },
         {{12, 12, K}, {11, 12, W}, {13, 12, W}, {12, 11, W}, {12, 13, W}}},
        {"polygon outline covers its points, the fill stops short of right and bottom",
         [](HDC dc) {
             redBrush(dc);
             // The outline runs through column and row 20, while the fill alone would end at 19,
             // as the next case shows.
             WQPoint p[4] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
             DUPolygon(dc, p, 4);
         },
         {{10, 10, K}, {20, 15, K}, {21, 15, W}, {20, 20, K}, {15, 15, R}, {11, 19, R}}},
        {"polygon without a pen",
         [](HDC dc) {
             redBrush(dc);
             DUSelectStockObject(dc, DU_STOCK_NULL_PEN);
             WQPoint p[4] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
             DUPolygon(dc, p, 4);
         },
         {{10, 10, R}, {19, 19, R}, {20, 15, W}, {15, 20, W}}},
        {"ellipse inscribed in its box",
         [](HDC dc) {
             redBrush(dc);
             // The box is 21 pixels wide and high, so the ellipse touches pixels 10 and 30 on both
             // axes, with (20,20) in the middle.
             WQRect r{10, 10, 31, 31};
             DUEllipse(dc, &r);
         },
         {{20, 10, K}, {20, 9, W}, {10, 20, K}, {9, 20, W}, {30, 20, K}, {31, 20, W}, {20, 30, K}, {20, 31, W},
          {20, 20, R}, {11, 11, W}, {12, 20, R}}},
        {"rounded rectangle cuts its corners",
         [](HDC dc) {
             redBrush(dc);
             // The box, then the width and height of the corner ellipse. With a radius of 5 the
             // corner pixel (10,10) falls outside and (12,12) is already inside.
             int32_t rr[6] = {10, 10, 31, 31, 10, 10};
             DURoundRect(dc, rr);
         },
         {{10, 10, W}, {20, 10, K}, {10, 20, K}, {30, 20, K}, {20, 30, K}, {31, 20, W}, {20, 20, R}, {12, 12, R}}},
        {"arc runs counter-clockwise from the start ray",
         [](HDC dc) {
             // From east counter-clockwise to north: only the upper right quarter is drawn.
             ArcBox a = arc(10, 10, 31, 31, 40, 20, 20, 0);
             DUArc(dc, &a);
         },
         {{30, 17, K}, {23, 10, K}, {30, 23, W}, {17, 10, W}, {10, 20, W}, {20, 30, W}}},
        {"arc with the rays exchanged takes the other three quarters",
         [](HDC dc) {
             // From north the arc now runs through west and south to east, so the samples of the
             // case before swap their colours.
             ArcBox a = arc(10, 10, 31, 31, 20, 0, 40, 20);
             DUArc(dc, &a);
         },
         {{30, 17, W}, {23, 10, W}, {30, 23, K}, {17, 10, K}, {10, 20, K}, {20, 30, K}}},
        {"arc direction is taken on the device, after the mapping turns x over",
         [](HDC dc) {
             // Logical west is device east: the quarter from device east to
             // device north, not three quarters.
             DUSetMapMode(dc, 2);
             DUSetWindowOrg(dc, 40, 0);
             // Device x is 40 minus logical x: the box 30..9 becomes 10..31 and the start point 0
             // becomes 40, which is the arc of the first arc case.
             DUSetWindowExt(dc, -1, 1);
             DUSetViewportExt(dc, 1, 1);
             ArcBox a = arc(30, 10, 9, 31, 0, 20, 20, 0);
             DUArc(dc, &a);
         },
         {{30, 17, K}, {23, 10, K}, {30, 23, W}, {17, 10, W}, {10, 20, W}, {20, 30, W}}},
        {"arc whose rays coincide is a whole ellipse",
         [](HDC dc) {
             // Equal rays could also mean an arc of no length; a full turn is expected.
             ArcBox a = arc(10, 10, 31, 31, 40, 20, 40, 20);
             DUArc(dc, &a);
         },
         {{30, 17, K}, {23, 10, K}, {30, 23, K}, {17, 10, K}, {10, 20, K}, {20, 30, K}, {20, 20, W}}},
        {"pie closes through the centre",
         [](HDC dc) {
             redBrush(dc);
             // Besides the quarter arc, black lines run from the centre to north, through (20,15),
             // and to east, through (25,20).
             ArcBox a = arc(10, 10, 31, 31, 40, 20, 20, 0);
             DUPie(dc, &a);
         },
         {{25, 15, R}, {20, 15, K}, {25, 20, K}, {15, 15, W}, {15, 25, W}, {25, 25, W}}},
        {"chord closes with a straight line",
         [](HDC dc) {
             redBrush(dc);
             // The closing line joins (20,10) and (30,20). (26,14) lies between it and the arc and
             // is filled; (22,18) lies on the side of the centre and stays white.
             ArcBox a = arc(10, 10, 31, 31, 40, 20, 20, 0);
             DUChord(dc, &a);
         },
         {{26, 14, R}, {22, 18, W}, {30, 17, K}, {15, 15, W}}},
        {"set pixel",
         [](HDC dc) { DUSetPixel(dc, 3, 3, R); },
         {{3, 3, R}, {4, 3, W}, {3, 4, W}}},
        {"alternate fill leaves the inner square empty",
         [](HDC dc) {
             redBrush(dc);
             DUSelectStockObject(dc, DU_STOCK_NULL_PEN);
             // A ray from the inner square crosses two edges on its way out, an even number, so
             // mode 1 leaves it empty.
             DUSetPolyFillMode(dc, 1);
             WQPoint p[8] = {{0, 0}, {30, 0}, {30, 30}, {0, 30}, {10, 10}, {20, 10}, {20, 20}, {10, 20}};
             // Splits the eight points into two figures of four.
             int32_t counts[2] = {4, 4};
             DUPolyPolygon(dc, p, counts, 2);
         },
         {{5, 5, R}, {15, 15, W}, {25, 25, R}}},
        {"winding fill covers the inner square",
         [](HDC dc) {
             redBrush(dc);
             DUSelectStockObject(dc, DU_STOCK_NULL_PEN);
             DUSetPolyFillMode(dc, 2);
             // Both squares run in the same direction, so the inner area has winding number 2,
             // which is not zero and is filled. With one of them reversed the count would be 0.
             WQPoint p[8] = {{0, 0}, {30, 0}, {30, 30}, {0, 30}, {10, 10}, {20, 10}, {20, 20}, {10, 20}};
             int32_t counts[2] = {4, 4};
             DUPolyPolygon(dc, p, counts, 2);
         },
         {{5, 5, R}, {15, 15, R}, {25, 25, R}}},
        {"dashes leave their gaps in the background colour when opaque",
         [](HDC dc) {
             // Style 1 repeats every 24 pixels: 0 to 17 are dash, 18 to 23 are gap, and 24 starts
             // the next dash.
             pen(dc, 1, 1);
             DUSetBkMode(dc, 2);
             DUSetBkColor(dc, G);
             WQPoint p[2] = {{0, 5}, {39, 5}};
             DUDrawLine(dc, p);
         },
         {{0, 5, K}, {17, 5, K}, {18, 5, G}, {23, 5, G}, {24, 5, K}}},
        {"dashes leave their gaps alone when transparent",
         [](HDC dc) {
             pen(dc, 1, 1);
             DUSetBkMode(dc, 1);
             DUSetBkColor(dc, G);
             WQPoint p[2] = {{0, 5}, {39, 5}};
             DUDrawLine(dc, p);
         },
         {{0, 5, K}, {17, 5, K}, {18, 5, W}, {23, 5, W}, {24, 5, K}}},
        {"null pen style draws no line",
         [](HDC dc) {
             // Style 5 wins over the width: no row is drawn although the pen is three wide.
             pen(dc, 5, 3);
             WQPoint p[2] = {{0, 5}, {39, 5}};
             DUDrawLine(dc, p);
         },
         {{10, 5, W}}},
        {"pen colour words",
         [](HDC dc) {
             // The value must come back with its low byte still low; exchanging the outer bytes
             // would turn it into 0x00FF0000.
             pen(dc, 0, 1, 0x000000FF);
             WQPoint p[2] = {{0, 5}, {39, 5}};
             DUDrawLine(dc, p);
         },
         {{10, 5, 0x000000FF}}},
    };
}

TEST(Shapes, PixelsAtKnownPoints)
{
    for (const ShapeCase& c : cases()) {
        // A new target for each case keeps pens, mappings and modes from reaching the next one.
        auto t = Target::image(40, 40);
        c.draw(t->hdc());
        for (const Px& p : c.expect)
            EXPECT_EQ(t->pixel(p.x, p.y), p.rgb) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST(Shapes, RgbImagesDrawTheSame)
{
    auto a = Target::image(40, 40, picta::du::ImageFormat::ARGB32);
    // The two formats are compared through pixel(), as colours, and not byte by byte.
    auto b = Target::image(40, 40, picta::du::ImageFormat::RGB24);
    for (Target* t : {a.get(), b.get()}) {
        redBrush(t->hdc());
        WQRect r{3, 4, 30, 33};
        DUEllipse(t->hdc(), &r);
    }
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 40; x++)
            ASSERT_EQ(a->pixel(x, y), b->pixel(x, y)) << x << "," << y;
}

TEST(Shapes, MalformedCallsDrawNothing)
{
    auto t = Target::image(20, 20);
    HDC dc = t->hdc();
    // With red fill and black outline selected, whatever got drawn would stand out from the white
    // that is checked at the end.
    redBrush(dc);
    DURectangle(dc, nullptr);
    DUPolygon(dc, nullptr, 4);
    WQPoint p[3] = {{0, 0}, {10, 0}, {10, 10}};
    DUPolygon(dc, p, -1);
    // The first count is good and the second is not: the call as a whole must draw nothing, not
    // even the first triangle.
    int32_t badCounts[2] = {3, -5};
    DUPolyPolygon(dc, p, badCounts, 2);
    DUPolyPolygon(dc, p, nullptr, 1);
    DUPolyline(dc, p, 0);
    DUArc(dc, nullptr);
    // Here the surface is null as well, and the call must still return.
    DURectangle(nullptr, nullptr);
    // Left equals right, so no column is covered and not even the outline appears.
    WQRect empty{5, 5, 5, 9};
    DURectangle(dc, &empty);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++)
            ASSERT_EQ(t->pixel(x, y), W) << x << "," << y;
}

TEST(Shapes, FarCoordinatesDoNotWrap)
{
    auto t = Target::image(20, 20);
    HDC dc = t->hdc();
    redBrush(dc);
    DUSelectStockObject(dc, DU_STOCK_NULL_PEN);
    // The width is 4,000,000,000, more than an int32_t holds; computed in 32 bits it would turn
    // negative. The bottom edge at 10 is ordinary, so rows up to 9 are red and row 10 is white.
    WQRect huge{-2000000000, -2000000000, 2000000000, 10};
    DURectangle(dc, &huge);
    EXPECT_EQ(t->pixel(5, 5), R);
    EXPECT_EQ(t->pixel(5, 10), W);
}

TEST(Shapes, SurfaceThatCannotBeMadeDrawsNothing)
{
    auto t = Target::image(40000, 4);   // past Cairo's largest image
    EXPECT_FALSE(t->drawing());
    HDC dc = t->hdc();
    // Operation 6 needs the pixels already there, so the calls below must also cope with having
    // none to read.
    DUSetROP2(dc, 6);
    WQRect r{0, 0, 10, 4};
    DURectangle(dc, &r);
    DUSetPixel(dc, 1, 1, R);
    // With no surface pixel() answers 0, not the white of a new image.
    EXPECT_EQ(t->pixel(1, 1), 0u);
    EXPECT_EQ(t->data(), nullptr);
    auto f = Target::pdf("/nonexistent/dir/x.pdf", 10, 10);
    EXPECT_FALSE(f->drawing());
    DURectangle(f->hdc(), &r);
    // No display, drawable or visual: the target exists and hands out a surface handle, but
    // neither drawing nor flush() has an effect.
    auto x = Target::xlib(nullptr, 0, nullptr, 10, 10);
    EXPECT_FALSE(x->drawing());
    DURectangle(x->hdc(), &r);
    x->flush();
    EXPECT_TRUE(Target::image(4, 4)->drawing());
    // A null target is made without a drawing surface on purpose; in the trace tests it still
    // records calls and keeps state.
    EXPECT_FALSE(Target::null(4, 4)->drawing());
}

TEST(Shapes, VectorTargetsWriteFiles)
{
    std::string pdf = picta::test::scratchPath("du_shapes.pdf");
    std::string svg = picta::test::scratchPath("du_shapes.svg");
    {
        // The inner block destroys both targets before the files are measured, so that their
        // output has been finished and written.
        auto a = Target::pdf(pdf, 100, 100);
        auto b = Target::svg(svg, 100, 100);
        for (Target* t : {a.get(), b.get()}) {
            redBrush(t->hdc());
            WQRect r{10, 10, 50, 50};
            DURectangle(t->hdc(), &r);
            // Vector surfaces have no pixels to invert. The test asks only that the call returns
            // and a file results, not how the ellipse looks.
            DUSetROP2(t->hdc(), 6);
            DUEllipse(t->hdc(), &r);
        }
    }
    for (const std::string& path : {pdf, svg}) {
        FILE* f = fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr) << path;
        fseek(f, 0, SEEK_END);
        // The position after seeking to the end is the file's size in bytes.
        EXPECT_GT(ftell(f), 100) << path;
        fclose(f);
        std::remove(path.c_str());
    }
}

} // namespace
