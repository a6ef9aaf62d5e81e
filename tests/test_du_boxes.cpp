// Rectangles of solid colours copied onto an image are written straight into
// its pixels, and other figures wait to be painted together: both must leave
// the pixels Cairo paints figure by figure, in the order they were drawn.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "picta/host/draw_target.h"

using picta::du::Target;

namespace {

constexpr int kSize = 24;
constexpr uint32_t kBrush = 0x00C03010;
constexpr uint32_t kPen = 0x00102030;

struct Clip {
    std::vector<WQRect> rects;   /* empty: no clip */
    bool empty = false;          /* a clip of nothing */
};

struct BoxCase {
    const char* name;
    WQRect rect;
    bool pen;      /* the thin solid pen, or none */
    bool brush;    /* the solid brush, or a hollow one */
    Clip clip;
};

/* What Cairo paints for the rectangle, as the drawing layer asked it to:
 * the box filled, then its outline stroked on pixel centres. */
std::vector<uint32_t> cairoPixels(const BoxCase& c, cairo_format_t format)
{
    cairo_surface_t* s = cairo_image_surface_create(format, kSize, kSize);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    if (c.clip.empty) {
        cairo_new_path(cr);
        cairo_clip(cr);
    } else if (!c.clip.rects.empty()) {
        for (const WQRect& r : c.clip.rects)
            cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
        cairo_clip(cr);
    }
    const double l = std::min(c.rect.left, c.rect.right), t = std::min(c.rect.top, c.rect.bottom);
    const double r = std::max(c.rect.left, c.rect.right), b = std::max(c.rect.top, c.rect.bottom);
    auto rgb = [cr](uint32_t v) {
        cairo_set_source_rgb(cr, ((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0);
    };
    if (c.brush) {
        rgb(kBrush);
        cairo_rectangle(cr, l, t, r - l, b - t);
        cairo_fill(cr);
    }
    if (c.pen) {
        rgb(kPen);
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, l + 0.5, t + 0.5, r - l - 1, b - t - 1);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(s);
    std::vector<uint32_t> px;
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < kSize; y++)
        for (int x = 0; x < kSize; x++) {
            uint32_t v;
            std::memcpy(&v, data + y * cairo_image_surface_get_stride(s) + 4 * x, 4);
            px.push_back(v & 0x00FFFFFF);
        }
    cairo_surface_destroy(s);
    return px;
}

std::vector<uint32_t> layerPixels(const BoxCase& c, picta::du::ImageFormat format)
{
    auto target = Target::image(kSize, kSize, format);
    HDC dc = target->hdc();
    BrushRecord brush{c.brush ? 0u : 1u, kBrush, 0};
    DUSelectObject(dc, DUCreateBrush(dc, &brush));
    if (c.pen) {
        PenRecord pen{0, 1, 1, kPen};
        DUSelectObject(dc, DUCreatePen(dc, &pen));
    } else {
        DUSelectStockObject(dc, DU_STOCK_NULL_PEN);
    }
    if (c.clip.empty || !c.clip.rects.empty()) {
        HRGN clip = DUCreateRectRgn(0, 0, 0, 0);
        for (const WQRect& r : c.clip.rects) {
            HRGN part = DUCreateRectRgn(r.left, r.top, r.right, r.bottom);
            DUCombineRgn(clip, clip, part, DU_RGN_OR);
            DUDeleteRgn(part);
        }
        DUSelectClipRgn(dc, clip);
        DUDeleteRgn(clip);
    }
    DURectangle(dc, &c.rect);
    std::vector<uint32_t> px;
    for (int y = 0; y < kSize; y++)
        for (int x = 0; x < kSize; x++)
            px.push_back(target->pixel(x, y));
    return px;
}

std::vector<BoxCase> boxCases()
{
    const Clip none{};
    const Clip oneRect{{{4, 5, 15, 12}}};
    const Clip twoRects{{{0, 0, 9, 9}, {12, 10, 24, 24}}};
    const Clip nothing{{}, true};
    return {
        {"a box inside the surface", {3, 4, 17, 15}, true, true, none},
        {"a box given right to left and bottom to top", {17, 15, 3, 4}, true, true, none},
        {"a box two pixels wide is all outline", {5, 5, 7, 12}, true, true, none},
        {"a box three pixels high keeps one row of inside", {5, 5, 12, 8}, true, true, none},
        {"a box one pixel wide goes through Cairo", {5, 5, 6, 12}, true, true, none},
        {"a box of one pixel goes through Cairo", {5, 5, 6, 6}, true, true, none},
        {"a box without a pen fills to its edge", {2, 3, 19, 7}, false, true, none},
        {"a hollow box is its outline", {2, 3, 19, 17}, true, false, none},
        {"a box past every edge of the surface", {-5, -7, 40, 30}, true, true, none},
        {"a box across the left and top edges", {-3, -2, 6, 9}, true, true, none},
        {"a box clipped by a rectangle", {2, 2, 20, 20}, true, true, oneRect},
        {"a box clipped by two rectangles", {2, 2, 20, 20}, true, true, twoRects},
        {"a box clipped to nothing", {2, 2, 20, 20}, true, true, nothing},
        {"a box outside its clip", {16, 13, 22, 22}, true, true, oneRect},
    };
}

TEST(Boxes, ABoxCoversThePixelsCairoPaintsForIt)
{
    const struct {
        picta::du::ImageFormat layer;
        cairo_format_t cairo;
    } formats[] = {{picta::du::ImageFormat::ARGB32, CAIRO_FORMAT_ARGB32},
                   {picta::du::ImageFormat::RGB24, CAIRO_FORMAT_RGB24}};
    for (const auto& format : formats)
        for (const BoxCase& c : boxCases()) {
            const std::vector<uint32_t> want = cairoPixels(c, format.cairo);
            const std::vector<uint32_t> got = layerPixels(c, format.layer);
            for (int i = 0; i < kSize * kSize; i++)
                ASSERT_EQ(got[i], want[i]) << c.name << " at " << i % kSize << "," << i / kSize;
        }
}

/* Boxes written at once and ellipses that wait in the queue overlap: each
 * must cover what was drawn before it and lie under what came after. */
TEST(Boxes, FiguresThatWaitArePaintedInTheOrderDrawn)
{
    auto t = Target::image(30, 30);
    HDC dc = t->hdc();
    DUSelectStockObject(dc, DU_STOCK_NULL_PEN);
    auto brush = [dc](uint32_t rgb) {
        BrushRecord b{0, rgb, 0};
        HOBJ made = DUCreateBrush(dc, &b);
        HOBJ old = DUSelectObject(dc, made);
        return old;
    };
    brush(0x00FF0000);
    WQRect first{0, 0, 20, 20};
    DUEllipse(dc, &first);
    brush(0x0000FF00);
    WQRect box{8, 8, 16, 16};
    DURectangle(dc, &box);
    brush(0x000000FF);
    WQRect last{12, 12, 30, 30};
    DUEllipse(dc, &last);
    EXPECT_EQ(t->pixel(5, 10), 0x00FF0000u);    // the first ellipse alone
    EXPECT_EQ(t->pixel(9, 9), 0x0000FF00u);     // the box over the first ellipse
    EXPECT_EQ(t->pixel(15, 15), 0x000000FFu);   // the last ellipse over the box
    EXPECT_EQ(t->pixel(25, 25), 0x000000FFu);
    EXPECT_EQ(t->pixel(1, 28), 0x00FFFFFFu);
}

/* A figure waits under the clip it was drawn under: a clip selected after
 * it does not cut it, and it is painted before what the new clip allows. */
TEST(Boxes, AFigureThatWaitsKeepsTheClipItWasDrawnUnder)
{
    auto t = Target::image(20, 20);
    HDC dc = t->hdc();
    DUSelectStockObject(dc, DU_STOCK_NULL_PEN);
    BrushRecord red{0, 0x00FF0000, 0};
    DUSelectObject(dc, DUCreateBrush(dc, &red));
    HRGN left = DUCreateRectRgn(0, 0, 10, 20);
    DUSelectClipRgn(dc, left);
    WQRect whole{-10, -10, 30, 30};
    DUEllipse(dc, &whole);
    HRGN right = DUCreateRectRgn(10, 0, 20, 20);
    DUSelectClipRgn(dc, right);
    BrushRecord blue{0, 0x000000FF, 0};
    DUSelectObject(dc, DUCreateBrush(dc, &blue));
    DUEllipse(dc, &whole);
    DUDeleteRgn(left);
    DUDeleteRgn(right);
    for (int y = 0; y < 20; y++) {
        ASSERT_EQ(t->pixel(4, y), 0x00FF0000u) << y;
        ASSERT_EQ(t->pixel(15, y), 0x000000FFu) << y;
    }
}

/* Whoever reads the image (its pixels, its bytes, its surface, a PNG of it)
 * sees every figure drawn before. */
TEST(Boxes, EveryReaderOfTheImageSeesTheFiguresThatWait)
{
    const std::function<uint32_t(Target&)> readers[] = {
        [](Target& t) { return t.pixel(10, 10); },
        [](Target& t) {
            uint32_t v;
            std::memcpy(&v, t.data() + 10 * t.stride() + 40, 4);
            return v & 0x00FFFFFF;
        },
        [](Target& t) {
            cairo_surface_t* s = t.surface();
            uint32_t v;
            std::memcpy(&v, cairo_image_surface_get_data(s) + 10 * cairo_image_surface_get_stride(s) + 40, 4);
            return v & 0x00FFFFFF;
        },
    };
    for (const auto& read : readers) {
        auto t = Target::image(20, 20);
        HDC dc = t->hdc();
        DUSelectStockObject(dc, DU_STOCK_NULL_PEN);
        BrushRecord green{0, 0x0000FF00, 0};
        DUSelectObject(dc, DUCreateBrush(dc, &green));
        WQRect box{0, 0, 20, 20};
        DUEllipse(dc, &box);
        EXPECT_EQ(read(*t), 0x0000FF00u);
    }
}

/* Figures painted together set only the line settings that change; what
 * the context holds when a queue is painted is what earlier figures left,
 * not what the queue's first figure happened not to set.  A wide open arc
 * leaves round joins; a chord painted after a figure without an outline
 * must still get its mitred corners. */
TEST(Boxes, FiguresPaintedTogetherStartFromWhatTheContextHolds)
{
    auto drawChord = [](HDC dc, bool arcFirst) {
        PenRecord wide{0, 7, 7, 0};
        DUSelectObject(dc, DUCreatePen(dc, &wide));
        BrushRecord red{0, 0x00FF0000, 0};
        DUSelectObject(dc, DUCreateBrush(dc, &red));
        if (arcFirst) {
            ArcBox arc{2, 2, 30, 30, 30, 16, 16, 2};
            DUArc(dc, &arc);
        }
        return [dc] {
            DUSelectStockObject(dc, DU_STOCK_NULL_PEN);
            WQRect spot{2, 50, 10, 58};
            DUEllipse(dc, &spot);
            PenRecord wide{0, 7, 7, 0};
            DUSelectObject(dc, DUCreatePen(dc, &wide));
            ArcBox chord{42, 4, 84, 46, 84, 25, 63, 4};
            DUChord(dc, &chord);
        };
    };
    auto after = Target::image(90, 60);
    auto then = drawChord(after->hdc(), true);
    after->pixel(0, 0);   // the arc is painted, its joins left on the context
    then();
    auto alone = Target::image(90, 60);
    drawChord(alone->hdc(), false)();
    for (int y = 0; y < 60; y++)
        for (int x = 38; x < 90; x++)
            ASSERT_EQ(after->pixel(x, y), alone->pixel(x, y)) << x << "," << y;
}

} // namespace
