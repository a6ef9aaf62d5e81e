// The trace of DU calls, as the tests of exact behaviour read it.
#include <gtest/gtest.h>

#include "picta/deproc.h"
#include "picta/host/draw_target.h"

using picta::du::Target;

namespace {

TEST(Trace, RecordsEveryCallWithItsArgumentsInOrder)
{
    // A null target suffices: handles, mapping and return values work without pixels.
    auto t = Target::null(100, 100);
    t->setTracing(true);
    HDC dc = t->hdc();
    DisplayInfo display{};
    // The palette calls take a DisplayInfo instead of a surface; this links it to the output of t.
    display.outputInfo = t->output();

    DUSetMapMode(dc, 2);
    DUSetWindowOrg(dc, 0, 1000);
    DUSetWindowExt(dc, 1000, -1000);
    DUSetViewportExt(dc, 500, 500);
    WQPoint pts[2] = {{0, 1000}, {1000, 0}};
    // Converts in place under the mapping set just above: (0,1000) gives (0,0), and (1000,0) gives
    // x = 1000*500/1000 and y = (0-1000)*500/-1000, both 500. The trace line shows the points
    // before and after.
    DULPtoDP(dc, pts, 2);
    PenRecord pr{1, 3, 3, 0x00FF0000};
    HOBJ pen = DUCreatePen(dc, &pr);
    // Selecting returns the object that was selected before, here the default pen, traced as
    // stock3.
    DUSelectObject(dc, pen);
    BrushRecord br{2, 0x0000FF00, 4};
    HOBJ brush = DUCreateBrush(dc, &br);
    DUSelectObject(dc, brush);
    // Puts the default brush back, so this call returns brush#1.
    DUSelectStockObject(dc, DU_STOCK_BRUSH);
    DUSetROP2(dc, 6);
    DUSetBkMode(dc, 1);
    DUSetBkColor(dc, 0x00123456);
    DUSetPolyFillMode(dc, 2);
    DUSetTextColor(t->output(), 0x01000002);
    WQRect r{10, 20, 30, 40};
    DURectangle(dc, &r);
    int32_t rr[6] = {1, 2, 3, 4, 5, 6};
    DURoundRect(dc, rr);
    DUEllipse(dc, &r);
    WQPoint tri[3] = {{0, 0}, {10, 0}, {10, 10}};
    DUPolygon(dc, tri, 3);
    // The counts 3 and 3 split the six points, and the trace puts each figure in its own brackets.
    WQPoint two[6] = {{0, 0}, {10, 0}, {10, 10}, {20, 20}, {30, 20}, {30, 30}};
    int32_t counts[2] = {3, 3};
    DUPolyPolygon(dc, two, counts, 2);
    // A count of 2 uses, and traces, just the first two points of the triangle.
    DUPolyline(dc, tri, 2);
    DUDrawLine(dc, tri);
    ArcBox a{0, 0, 100, 100, 100, 50, 50, 0};
    DUArc(dc, &a);
    DUChord(dc, &a);
    DUPie(dc, &a);
    DUSetPixel(dc, 5, 6, 0x00ABCDEF);
    HRGN rgn = DUCreateRectRgn(0, 0, 10, 10);
    HRGN other = DUCreatePolygonRgn(tri, 3, 1);
    // Destination and first source are the same region, which the call must allow.
    DUCombineRgn(other, other, rgn, DU_RGN_AND);
    DUSelectClipRgn(dc, rgn);
    DUDeleteRgn(rgn);
    DUDeleteRgn(other);
    uint32_t colours[2] = {0x00FF0000, 0x0000FF00};
    PaletteBlock block{2, colours};
    // Filled in by DUCreatePalette; the trace shows the return value 0 followed by the new handle.
    HPALETTE pal = nullptr;
    DUCreatePalette(&display, &block, &pal);
    DUSelectPalette(&display, pal);
    // The low part of the colour word is the index: 1 picks the second entry, 0x0000FF00.
    DUGetColorRGBValue(pal, 0x01000001);
    DUDeletePalette(&display, pal);
    HDC priv = DUGetDC(t->output());
    DUReleaseDC(priv);
    DUDeleteObject(dc, pen);
    DUDeleteObject(dc, brush);

    // Handles appear as a kind and a number, not as addresses, so the text is the same in each
    // run. Each kind counts from 1 by itself. A call added above needs its line at the same place
    // here.
    const std::vector<std::string> want = {
        "DUSetMapMode(2)",
        "DUSetWindowOrg(0,1000)",
        "DUSetWindowExt(1000,-1000)",
        "DUSetViewportExt(500,500)",
        "DULPtoDP((0,1000),(1000,0))=(0,0),(500,500)",
        "DUCreatePen(1,3,3,0x00FF0000)=pen#1",
        "DUSelectObject(pen#1)=stock3",
        "DUCreateBrush(2,0x0000FF00,4)=brush#1",
        "DUSelectObject(brush#1)=stock4",
        "DUSelectStockObject(4)=brush#1",
        "DUSetROP2(6)",
        "DUSetBkMode(1)",
        "DUSetBkColor(0x00123456)",
        "DUSetPolyFillMode(2)",
        "DUSetTextColor(0x01000002)",
        "DURectangle(10,20,30,40)",
        "DURoundRect(1,2,3,4,5,6)",
        "DUEllipse(10,20,30,40)",
        "DUPolygon((0,0),(10,0),(10,10))",
        "DUPolyPolygon([(0,0),(10,0),(10,10)],[(20,20),(30,20),(30,30)])",
        "DUPolyline((0,0),(10,0))",
        "DUDrawLine((0,0),(10,0))",
        "DUArc(0,0,100,100,100,50,50,0)",
        "DUChord(0,0,100,100,100,50,50,0)",
        "DUPie(0,0,100,100,100,50,50,0)",
        "DUSetPixel(5,6,0x00ABCDEF)",
        "DUCreateRectRgn(0,0,10,10)=rgn#1",
        "DUCreatePolygonRgn((0,0),(10,0),(10,10),1)=rgn#2",
        "DUCombineRgn(rgn#2,rgn#2,rgn#1,1)=3",
        "DUSelectClipRgn(rgn#1)",
        "DUDeleteRgn(rgn#1)",
        "DUDeleteRgn(rgn#2)",
        "DUCreatePalette(2)=0,pal#1",
        "DUSelectPalette(pal#1)",
        "DUGetColorRGBValue(pal#1,0x01000001)=0x0000FF00",
        "DUDeletePalette(pal#1)",
        "DUGetDC()=dc#1",
        "DUReleaseDC(dc#1)",
        "DUDeleteObject(pen#1)",
        "DUDeleteObject(brush#1)",
    };
    EXPECT_EQ(t->trace().lines(), want);
    // Both background calls fit the text and come back in call order.
    EXPECT_EQ(t->trace().matching("DUSetBk"),
              (std::vector<std::string>{"DUSetBkMode(1)", "DUSetBkColor(0x00123456)"}));
}

TEST(Trace, OffByDefaultAndClearable)
{
    auto t = Target::image(10, 10);
    WQRect r{0, 0, 5, 5};
    // Drawn before tracing is on, so it must leave no line, now or later.
    DURectangle(t->hdc(), &r);
    EXPECT_TRUE(t->trace().lines().empty());
    t->setTracing(true);
    DURectangle(t->hdc(), &r);
    // text() ends each line with a newline. One line shows that the earlier rectangle was not
    // recorded.
    EXPECT_EQ(t->trace().text(), "DURectangle(0,0,5,5)\n");
    EXPECT_EQ(t->pixel(0, 0), 0u);   // drawing goes on while tracing
    t->trace().clear();
    EXPECT_TRUE(t->trace().lines().empty());
    t->setTracing(false);
    // Switching off the target whose trace was current leaves no current trace at all.
    EXPECT_EQ(picta::du::currentTrace(), nullptr);
}

TEST(Trace, CallsWithoutASurfaceGoToTheCurrentTrace)
{
    auto a = Target::null(10, 10);
    auto b = Target::null(10, 10);
    a->setTracing(true);
    b->setTracing(true);   // b is current now
    // Region calls take no surface, so the current trace is the only place they can be recorded.
    HRGN r = DUCreateRectRgn(0, 0, 1, 1);
    DUDeleteRgn(r);
    EXPECT_TRUE(a->trace().lines().empty());
    EXPECT_EQ(b->trace().lines().size(), 2u);

    picta::du::Trace mine;
    picta::du::setCurrentTrace(&mine);
    // Numbered rgn#1 again, although b has already recorded a region: each trace counts its own
    // handles.
    r = DUCreateRectRgn(0, 0, 1, 1);
    DUDeleteRgn(r);
    picta::du::traceCall(nullptr, "DUCreateFont(x)");
    // A call with a surface goes to that surface's trace, even while another one is current.
    picta::du::traceCall(a->hdc(), "DUTextOut(a)");
    EXPECT_EQ(mine.lines(),
              (std::vector<std::string>{"DUCreateRectRgn(0,0,1,1)=rgn#1", "DUDeleteRgn(rgn#1)", "DUCreateFont(x)"}));
    EXPECT_EQ(a->trace().lines(), (std::vector<std::string>{"DUTextOut(a)"}));
    // Must happen before mine goes out of scope, or the current trace would point to a destroyed
    // object and later region calls would write to it.
    picta::du::setCurrentTrace(nullptr);
}

TEST(Trace, DestroyedTargetIsNoLongerCurrent)
{
    {
        auto t = Target::null(10, 10);
        t->setTracing(true);
        EXPECT_NE(picta::du::currentTrace(), nullptr);
    }
    // The destructor has to withdraw the target's trace, because a plain pointer to it would
    // outlive the target.
    EXPECT_EQ(picta::du::currentTrace(), nullptr);
    HRGN r = DUCreateRectRgn(0, 0, 1, 1);   // no trace to write to: fine
    DUDeleteRgn(r);
}

TEST(Trace, RefusedSurfaceIsTraced)
{
    auto t = Target::null(10, 10);
    t->setTracing(true);
    t->setPrivateSurfaces(false);
    // With private surfaces switched off the call returns null, and the trace writes 0 in place of
    // a handle.
    EXPECT_EQ(DUGetDC(t->output()), nullptr);
    EXPECT_EQ(t->trace().lines(), (std::vector<std::string>{"DUGetDC()=0"}));
}

} // namespace
