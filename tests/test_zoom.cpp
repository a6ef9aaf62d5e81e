// The rubber band, the selection and zooming, over a hand-filled DisplayInfo
// whose window surface is a traced drawing target.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "picta/bytes.h"
#include "picta/host/chunk_file.h"
#include "picta/deproc.h"
#include "primitives/primitives.h"
#include "picta/host/draw_target.h"
#include "picta/harness.h"
#include "shape_test.h"
#include "picta/host/host_view.h"
#include "engine/view/view.h"
#include "picta/source.h"
#include "log_lines.h"
#include "view_test.h"

namespace {

using picta::test::hostMessageLine;
using picta::test::logLine;
using picta::du::Target;

// A view without a document: the fields the band and zoom code read are set
// by hand, and every callback is logged.
struct BandView : picta::HostView {
    std::unique_ptr<Target> target;
    DisplayInfo d{};
    std::vector<std::string> log;
    std::vector<uint32_t> zoomCommandWrites;
    int drawDepth = 0;

    explicit BandView(int width = 400, int height = 300, bool image = false)
    {
        target = image ? Target::image(width, height) : Target::null(width, height);
        target->setTracing(true);
        d.hostData = static_cast<picta::HostView*>(this);
        d.outputInfo = target->output();
        d.beginDraw = [](DisplayInfo* di) { of(di).drawDepth++; };
        d.endDraw = [](DisplayInfo* di) { of(di).drawDepth--; };
        d.prepareInvert = [](DisplayInfo* di) { of(di).log.push_back("prepareInvert"); };
        d.writeOption = [](DisplayInfo* di, uint32_t id, uint32_t, const void* src) {
            uint32_t v = 0;
            std::memcpy(&v, src, 4);
            of(di).log.push_back("writeOption(" + std::to_string(id) + ")");
            if (id == OPT_ZOOM_COMMAND)
                of(di).zoomCommandWrites.push_back(v);
        };
        d.readOption = [](DisplayInfo*, uint32_t, uint32_t, void*) {};
        d.hostMessage = [](DisplayInfo* di, int32_t msg, uint32_t w, intptr_t l) {
            of(di).log.push_back("hostMessage(" + std::to_string(msg) + "," + std::to_string(w) + "," +
                                 std::to_string(l) + ")");
        };
        d.scrollContents = [](DisplayInfo* di, int32_t dx, int32_t dy, int32_t) {
            of(di).log.push_back("scrollContents(" + std::to_string(dx) + "," + std::to_string(dy) + ")");
        };
        d.requestRepaint = [](DisplayInfo* di, int32_t, int32_t) { of(di).log.push_back("requestRepaint"); };
        d.clientWidth = width;
        d.clientHeight = height;
        d.visibleWidth = width;
        d.visibleHeight = height;
        d.deviceWidth = 2000;
        d.deviceHeight = 1500;
        d.hScrollRange = d.deviceWidth - width;
        d.vScrollRange = d.deviceHeight - height;
        d.axisSignX = 1;
        d.axisSignY = 1;
    }

    static BandView& of(DisplayInfo* di) { return *static_cast<BandView*>(static_cast<picta::HostView*>(di->hostData)); }
    void vScrollPos(int16_t) override {}
    void vScrollRange(int16_t, int16_t) override {}

    // Starts a band at window point (x, y) as button down does.
    void anchor(int32_t x, int32_t y)
    {
        d.bandActive = 1;
        for (auto& p : d.bandPoints)
            p = {x, y};
    }
    std::vector<std::string> polylines() const { return target->trace().matching("DUPolyline("); }
    std::string band() const { return picta::test::str({std::begin(d.bandPoints), std::end(d.bandPoints)}); }
};

TEST(Band, MouseMoveOutlinesTheBandAndErasesTheOldOne)
{
    BandView v;
    v.d.scrollX = 100;
    v.d.scrollY = 50;
    v.anchor(10, 10);
    WQMHandleMouseMove(&v.d, 0, 40, 30);
    EXPECT_EQ(v.band(), "(10,10)(40,10)(40,30)(10,30)(10,10)");
    // The old band (a point) is drawn again to erase it, then the new band.
    const auto lines = v.polylines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "DUPolyline((10,10),(10,10),(10,10),(10,10),(10,10))");
    EXPECT_EQ(lines[1], "DUPolyline((10,10),(40,10),(40,30),(10,30),(10,10))");
    EXPECT_EQ(v.target->trace().matching("DUSetROP2(6)").size(), 2u);
    EXPECT_EQ(v.log, std::vector<std::string>{"prepareInvert"});
    EXPECT_EQ(v.drawDepth, 0);
    EXPECT_EQ(v.d.flags & DF_DRAGGING, 0);
}

TEST(Band, BandIsDrawnInDevicePixelsAtTheClientOrigin)
{
    BandView v;
    v.d.clientOriginX = 7;
    v.d.clientOriginY = 9;
    v.anchor(0, 0);
    // A zoom step may have left the scaled mapping on the window surface.
    DUSetMapMode(v.target->hdc(), 2);
    DUSetWindowOrg(v.target->hdc(), 500, 500);
    v.target->trace().clear();
    WQMHandleMouseMove(&v.d, 0, 7 + 20, 9 + 20);
    const auto& lines = v.target->trace().lines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "DUSetMapMode(1)");
    EXPECT_EQ(lines[1], "DUSetWindowOrg(0,0)");
    EXPECT_EQ(lines[2], "DUSetViewportOrg(7,9)");
    EXPECT_EQ(lines[3], "DUSetROP2(6)");
    EXPECT_EQ(v.band(), "(0,0)(20,0)(20,20)(0,20)(0,0)");
}

TEST(Band, MovesWithoutAnActiveBandOrToTheSameCornerDrawNothing)
{
    BandView v;
    WQMHandleMouseMove(&v.d, 0, 40, 30);
    EXPECT_TRUE(v.target->trace().lines().empty());
    v.anchor(10, 10);
    WQMHandleMouseMove(&v.d, 0, 40, 30);
    v.target->trace().clear();
    WQMHandleMouseMove(&v.d, 0, 40, 30);
    EXPECT_TRUE(v.target->trace().lines().empty());
}

// The corner clamp at the window's edges and the auto-scroll it asks for.
struct EdgeCase {
    const char* name;
    int32_t moveX, moveY;       // window coordinates of the move (client origin 0)
    int32_t scrollX, scrollY;   // before the move
    int32_t cornerX, cornerY;   // corner expected, before any scroll shift of the band
    int32_t newScrollX, newScrollY;
    bool dragging;
};

class BandEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(BandEdge, ClampsTheCornerAndScrollsWhileTheViewCan)
{
    const EdgeCase& c = GetParam();
    BandView v(300, 200);   // visible 300 x 200, device 2000 x 1500
    v.d.scrollX = c.scrollX;
    v.d.scrollY = c.scrollY;
    v.anchor(100, 100);
    WQMHandleMouseMove(&v.d, 0, c.moveX, c.moveY);
    EXPECT_EQ(v.d.bandPoints[2].x, c.cornerX);
    EXPECT_EQ(v.d.bandPoints[2].y, c.cornerY);
    EXPECT_EQ(v.d.scrollX, c.newScrollX);
    EXPECT_EQ(v.d.scrollY, c.newScrollY);
    EXPECT_EQ((v.d.flags & DF_DRAGGING) != 0, c.dragging);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BandEdge,
    ::testing::Values(
        EdgeCase{"RightPastEdgeScrolls", 350, 50, 0, 0, 299, 50, 50, 0, true},
        EdgeCase{"RightOnEdgeStays", 300, 50, 0, 0, 300, 50, 0, 0, false},
        EdgeCase{"RightAtEndOfPicture", 350, 50, 1700, 0, 299, 50, 1700, 0, false},
        EdgeCase{"LeftAtStartDoesNotScroll", -20, 50, 0, 0, 0, 50, 0, 0, false},
        EdgeCase{"LeftScrollsBack", -20, 50, 40, 0, 0, 50, 20, 0, true},
        EdgeCase{"DownPastEdgeScrolls", 50, 230, 0, 0, 50, 199, 0, 30, true},
        EdgeCase{"UpScrollsBack", 50, -15, 0, 100, 50, 0, 0, 85, true},
        EdgeCase{"CornerScrollsBothWays", 330, 210, 0, 0, 299, 199, 30, 10, true},
        EdgeCase{"FarLeftScrollsToTheStart", -32768, 50, 40, 0, 0, 50, 0, 0, true},
        EdgeCase{"FarUpScrollsToTheStart", 50, -32768, 0, 40, 50, 0, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Band, AutoScrollShiftsTheAnchorWithTheContents)
{
    BandView v(300, 200);
    v.anchor(100, 100);
    WQMHandleMouseMove(&v.d, 0, 350, 50);
    // The view scrolled 50 to the right: the anchor moved 50 to the left.
    EXPECT_EQ(v.d.bandPoints[0].x, 50);
    EXPECT_EQ(v.band(), "(50,100)(299,100)(299,50)(50,50)(50,100)");
}

TEST(Selection, SelectAllCoversTheWholeScaledPicture)
{
    BandView v;
    v.d.scrollX = 100;
    v.d.scrollY = 50;
    v.d.deviceWidth = 800;
    v.d.deviceHeight = 600;
    WQMSelectAll(&v.d);
    EXPECT_EQ(v.band(), "(-100,-50)(699,-50)(699,549)(-100,549)(-100,-50)");
    EXPECT_EQ(v.d.selection.left, 0);
    EXPECT_EQ(v.d.selection.top, 0);
    EXPECT_EQ(v.d.selection.right, 800);
    EXPECT_EQ(v.d.selection.bottom, 600);
    EXPECT_EQ(v.d.selectionExists, 1);
    EXPECT_EQ(v.d.bandActive, 0);
    EXPECT_NE(v.d.flags & DF_ALL_SELECTED, 0);
    EXPECT_EQ(v.zoomCommandWrites, std::vector<uint32_t>{0});
    EXPECT_EQ(v.log.back(), hostMessageLine(HM_SELECTION_STATE, 1, 0));
    EXPECT_EQ(v.polylines().size(), 1u);
    EXPECT_EQ(v.drawDepth, 0);
}

TEST(Selection, SelectAllErasesTheBandBeingDragged)
{
    BandView v;
    v.anchor(10, 10);
    WQMHandleMouseMove(&v.d, 0, 40, 30);
    v.target->trace().clear();
    WQMSelectAll(&v.d);
    const auto lines = v.polylines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "DUPolyline((10,10),(40,10),(40,30),(10,30),(10,10))");
}

TEST(Selection, ClearWithoutSelectionDoesNothing)
{
    BandView v;
    WQMClearSelection(&v.d);
    EXPECT_TRUE(v.log.empty());
    EXPECT_TRUE(v.target->trace().lines().empty());
}

TEST(Selection, ClearErasesTheBandAndTellsTheHost)
{
    BandView v;
    WQMSelectAll(&v.d);
    v.log.clear();
    v.zoomCommandWrites.clear();
    const std::string before = v.band();
    WQMClearSelection(&v.d);
    EXPECT_EQ(v.d.selectionExists, 0);
    EXPECT_EQ(v.d.flags & DF_ALL_SELECTED, 0);
    EXPECT_EQ(v.zoomCommandWrites, std::vector<uint32_t>{0});
    EXPECT_EQ(v.log, (std::vector<std::string>{logLine("writeOption", {OPT_ZOOM_COMMAND}), hostMessageLine(HM_SELECTION_STATE, 0, 0), "prepareInvert"}));
    ASSERT_EQ(v.polylines().size(), 2u);
    EXPECT_EQ(v.band(), before);
}

// Drawing a band and clearing it gives back the window's pixels exactly,
// whatever they were, and leaves the surface drawing normally.
TEST(Selection, DragAndClearRestoresThePixels)
{
    BandView v(120, 90, true);
    Target& t = *v.target;
    HDC hdc = t.hdc();
    for (int i = 0; i < 6; ++i) {
        const BrushRecord brush{0, uint32_t(0x203040 * (i + 1)) & 0xFFFFFF, 0};
        HOBJ b = DUCreateBrush(hdc, &brush);
        HOBJ old = DUSelectObject(hdc, b);
        const WQRect r{i * 17, i * 11, i * 17 + 40, i * 11 + 30};
        DURectangle(hdc, &r);
        DUSelectObject(hdc, old);
        DUDeleteObject(hdc, b);
    }
    const std::vector<unsigned char> before(t.data(), t.data() + t.stride() * t.height());

    v.anchor(5, 6);
    for (int step = 1; step <= 8; ++step)
        WQMHandleMouseMove(&v.d, 0, 5 + step * 13, 6 + step * 9);
    EXPECT_NE(std::vector<unsigned char>(t.data(), t.data() + t.stride() * t.height()), before);
    v.d.bandActive = 0;
    v.d.selectionExists = 1;
    WQMClearSelection(&v.d);
    EXPECT_EQ(std::vector<unsigned char>(t.data(), t.data() + t.stride() * t.height()), before);
    EXPECT_NE(DUSetROP2(hdc, 13), 6);
}

TEST(Position, AnswersItsKindsFromTheBasePosition)
{
    BandView v;
    for (uint32_t i = 0; i < 4; ++i)
        v.d.basePosition[i] = 100 + i;
    for (uint32_t kind = 0; kind <= 9; ++kind) {
        PositionRecord record{};
        record.kind = kind;
        for (auto& w : record.position)
            w = 0xEEEEEEEE;
        const bool answered = kind == 1 || kind == 2 || (kind >= 5 && kind <= 8);
        EXPECT_EQ(WQMFindPosition(&v.d, 0, &record), answered ? 0 : 25) << kind;
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(record.position[i], answered ? 100 + i : 0xEEEEEEEE) << kind;
    }
}

// The pointer query prefers the host's hook and needs an X window otherwise.
TEST(Pointer, QueryUsesTheHostHookOrFails)
{
    BandView v;
    WQPoint p{-1, -1};
    v.d.outputInfo->xDisplay = nullptr;
    EXPECT_EQ(WQMQueryPointerNP(&v.d, &p), 0);
    v.d.outputInfo->queryPointer = [](OutputInfo*, int32_t* x, int32_t* y) -> int32_t {
        *x = 321;
        *y = -4;
        return 1;
    };
    EXPECT_EQ(WQMQueryPointerNP(&v.d, &p), 1);
    EXPECT_EQ(p.x, 321);
    EXPECT_EQ(p.y, -4);
    v.d.outputInfo->queryPointer = [](OutputInfo*, int32_t*, int32_t*) -> int32_t { return 0; };
    EXPECT_EQ(WQMQueryPointerNP(&v.d, &p), 0);
    v.d.outputInfo->queryPointer = nullptr;
}

// Zooming over the real scaling and scroll-bar code: a 640 x 480 picture at
// 72 units per inch on a 96 dpi device (natural size 853 x 640) in a 400 x 300
// window, hosted by the harness, which reports the scaled size back at once.
struct ZoomView {
    std::unique_ptr<Target> target = Target::null(400, 300);
    picta::View view{nullptr, target->output(), 400, 300};
    DisplayInfo& d = view.display();

    ZoomView()
    {
        d.headerPending = 0;
        d.setupPending = 0;
        d.pictureWidth = 640;
        d.pictureHeight = 480;
        d.pictureBounds = {0, 0, 640, 480};
        d.axisSignX = 1;
        d.axisSignY = 1;
        d.unitsPerInchX = 72;
        d.unitsPerInchY = 72;
        d.dpiX = 96;
        d.dpiY = 96;
        d.scalingMode = SCALE_KEEP;
        d.zoomAction = ZOOM_NONE;
        d.clientWidth = 400;
        d.clientHeight = 300;
        d.flags = DF_COMPLETE;
        WQMSetImageScaling(&d);
        WQMSetupScrollBars(&d);
        // As the first paint leaves them.
        d.visibleWidth = 400;
        d.visibleHeight = 300;
    }
    void scrollTo(int32_t x, int32_t y)
    {
        d.scrollX = x;
        d.scrollY = y;
    }
    // The picture point (logical units) shown at a window point.
    WQPoint logicalAt(int32_t x, int32_t y) const
    {
        return {int32_t(int64_t(d.scrollX + x) * d.pictureWidth / d.scaledWidth),
                int32_t(int64_t(d.scrollY + y) * d.pictureHeight / d.scaledHeight)};
    }
};

TEST(Zoom, StartsAtTheNaturalSize)
{
    ZoomView v;
    EXPECT_EQ(v.d.scaledWidth, 853);
    EXPECT_EQ(v.d.scaledHeight, 640);
    EXPECT_EQ(v.d.deviceWidth, 853);
    EXPECT_EQ(v.d.deviceHeight, 640);
}

// A drag through the message procedure: button down, moves, button up.
TEST(Zoom, DragWithScrollPositionsMakesTheSelection)
{
    struct {
        WQPoint from, to;
        int32_t scrollX, scrollY;
        WQRect selection;
    } cases[] = {
        {{10, 10}, {40, 30}, 100, 50, {110, 60, 141, 81}},
        {{40, 30}, {10, 10}, 100, 50, {110, 60, 141, 81}},
        {{0, 0}, {399, 299}, 0, 0, {0, 0, 400, 300}},
    };
    for (const auto& c : cases) {
        ZoomView v;
        v.scrollTo(c.scrollX, c.scrollY);
        v.view.send(DE_BUTTON_DOWN, 0, DEPackPoint(c.from.x, c.from.y));
        v.view.send(DE_MOUSE_MOVE, 0, DEPackPoint((c.from.x + c.to.x) / 2, c.from.y));
        v.view.send(DE_MOUSE_MOVE, 0, DEPackPoint(c.to.x, c.to.y));
        v.view.send(DE_BUTTON_UP, 0, DEPackPoint(c.to.x, c.to.y));
        EXPECT_EQ(v.d.selectionExists, 1);
        EXPECT_EQ(v.d.selection.left, c.selection.left);
        EXPECT_EQ(v.d.selection.top, c.selection.top);
        EXPECT_EQ(v.d.selection.right, c.selection.right);
        EXPECT_EQ(v.d.selection.bottom, c.selection.bottom);
        EXPECT_EQ(v.d.bandPoints[0].x, c.from.x);
        EXPECT_EQ(v.d.bandPoints[2].x, c.to.x);
        ASSERT_EQ(v.view.hostMessages(HM_SELECTION_STATE).size(), 1u);
        EXPECT_EQ(v.view.hostMessages(HM_SELECTION_STATE)[0].args[1], 1);
    }
}

TEST(Zoom, InAtAPointInsideTheSelectionZoomsToTheSelection)
{
    ZoomView v;
    v.scrollTo(40, 20);
    v.d.selectionExists = 1;
    v.d.selection = {100, 100, 200, 175};   // 100 x 75 pixels of the scaled picture
    const WQPoint centre = {int32_t(150 * 640 / 853), int32_t(137 * 480 / 640)};
    const WQPoint click = {150 - 40, 130 - 20};
    WQMMagnifyDisplay(&v.d, &click, ZOOM_IN);
    // The selection fills the window: 853 x 300 / 75 by 640 x 300 / 75.
    EXPECT_EQ(v.d.scaledWidth, 3412);
    EXPECT_EQ(v.d.scaledHeight, 2560);
    EXPECT_EQ(v.d.deviceWidth, 3412);
    EXPECT_EQ(v.d.zoomAction, ZOOM_NONE);
    EXPECT_NE(v.d.flags & DF_ZOOMED, 0);
    EXPECT_EQ(v.d.selectionExists, 0);
    const WQPoint shown = v.logicalAt(200, 150);
    EXPECT_NEAR(shown.x, centre.x, 1);
    EXPECT_NEAR(shown.y, centre.y, 1);
    EXPECT_EQ(v.view.scaledSizeOption(), (std::array<uint32_t, 4>{3412, 853, 2560, 640}));
}

// All four edges of the selection belong to it, the right and bottom ones
// included: a click on any of them zooms to the selection, a click a pixel
// past them zooms about the point.
TEST(Zoom, TheSelectionsEdgesAreInsideIt)
{
    const struct {
        const char* where;
        int32_t x, y;   // pixels of the scaled picture
        bool toSelection;
    } cases[] = {
        {"left edge", 100, 130, true},          {"top edge", 150, 100, true},
        {"right edge", 200, 130, true},         {"bottom edge", 150, 175, true},
        {"bottom-right corner", 200, 175, true}, {"past the right edge", 201, 130, false},
        {"past the bottom edge", 150, 176, false}, {"before the left edge", 99, 130, false},
    };
    for (const auto& c : cases) {
        ZoomView v;
        v.scrollTo(40, 20);
        v.d.selectionExists = 1;
        v.d.selection = {100, 100, 200, 175};
        const WQPoint click = {c.x - 40, c.y - 20};
        WQMMagnifyDisplay(&v.d, &click, ZOOM_IN);
        if (c.toSelection) {
            EXPECT_EQ(v.d.scaledWidth, 3412) << c.where;   // the selection fills the window
        } else {
            EXPECT_EQ(v.d.scaledWidth, 1279) << c.where;   // one step in, 853 x 1.5
        }
        EXPECT_EQ(v.d.selectionExists, 0) << c.where;
    }
}

// Zooming about a point puts that picture point in the window's centre, as
// far as the picture's edges allow.
struct AboutCase {
    const char* name;
    int32_t action;
    bool atCentre;                // zoom about the window centre (no point)
    int32_t clickX, clickY;
    int32_t scrollX, scrollY;
    int32_t scaledWidth, scaledHeight;
    int32_t expectX, expectY;     // -1: the zoom point is kept in the window's centre
};

class ZoomAbout : public ::testing::TestWithParam<AboutCase> {};

TEST_P(ZoomAbout, KeepsThePointInTheCentreOrClampsAtTheEdges)
{
    const AboutCase& c = GetParam();
    ZoomView v;
    v.scrollTo(c.scrollX, c.scrollY);
    const WQPoint click = c.atCentre ? WQPoint{200, 150} : WQPoint{c.clickX, c.clickY};
    const WQPoint before = v.logicalAt(click.x, click.y);
    WQMMagnifyDisplay(&v.d, c.atCentre ? nullptr : &click, c.action);
    EXPECT_EQ(v.d.scaledWidth, c.scaledWidth);
    EXPECT_EQ(v.d.scaledHeight, c.scaledHeight);
    if (c.expectX < 0) {
        const WQPoint shown = v.logicalAt(200, 150);
        EXPECT_NEAR(shown.x, before.x, 1);
        EXPECT_NEAR(shown.y, before.y, 1);
    } else {
        EXPECT_EQ(v.d.scrollX, c.expectX);
        EXPECT_EQ(v.d.scrollY, c.expectY);
    }
    EXPECT_LE(v.d.scrollX, v.d.hScrollRange);
    EXPECT_LE(v.d.scrollY, v.d.vScrollRange);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoomAbout,
    ::testing::Values(AboutCase{"OutAboutTheCentre", ZOOM_OUT, true, 0, 0, 300, 200, 568, 426, -1, -1},
                      AboutCase{"OutClampedAtLeftAndTop", ZOOM_OUT, true, 0, 0, 0, 0, 568, 426, 0, 0},
                      AboutCase{"OutClampedAtRightAndBottom", ZOOM_OUT, true, 0, 0, 453, 340, 568, 426, 168, 126},
                      AboutCase{"InAboutAClick", ZOOM_IN, false, 300, 250, 200, 100, 1279, 960, -1, -1},
                      AboutCase{"InAboutAClickNearTheCorner", ZOOM_IN, false, 10, 10, 0, 0, 1279, 960, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Zoom, OffKeepsThePictureCornerAtTheWindowCorner)
{
    struct {
        int32_t scrollX, scrollY;   // while zoomed in to 1279 x 960
        int32_t expectX, expectY;
    } cases[] = {{600, 400, 400, 266}, {879, 660, 453, 340}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        ZoomView v;
        WQMMagnifyDisplay(&v.d, nullptr, ZOOM_IN);
        ASSERT_EQ(v.d.scaledWidth, 1279);
        v.scrollTo(c.scrollX, c.scrollY);
        WQMTurnOffZoom(&v.d);
        EXPECT_EQ(v.d.scaledWidth, 853);
        EXPECT_EQ(v.d.flags & DF_ZOOMED, 0);
        EXPECT_EQ(v.d.zoomAction, ZOOM_NONE);
        EXPECT_NEAR(v.d.scrollX, c.expectX, 1) << c.scrollX;
        EXPECT_NEAR(v.d.scrollY, c.expectY, 1) << c.scrollY;
    }
}

// With the y axis reversed (bounds from 480 at the top to 0 at the bottom)
// the conversions give the same distances from the picture's top-left corner.
TEST(Zoom, ReversedAxisKeepsThePointInTheCentre)
{
    ZoomView v;
    v.d.pictureBounds = {0, 480, 640, 0};
    v.d.axisSignY = -1;
    v.d.header.flags = 0x4;
    WQMSetImageScaling(&v.d);
    ASSERT_EQ(v.d.logicalHeight, -480);
    ASSERT_EQ(v.d.deviceHeight, 640);
    v.scrollTo(300, 200);
    const WQPoint before = v.logicalAt(200, 150);
    WQMMagnifyDisplay(&v.d, nullptr, ZOOM_OUT);
    const WQPoint shown = v.logicalAt(200, 150);
    EXPECT_NEAR(shown.x, before.x, 1);
    EXPECT_NEAR(shown.y, before.y, 1);
    WQMTurnOffZoom(&v.d);
    EXPECT_EQ(v.d.scaledHeight, 640);
    EXPECT_GE(v.d.scrollY, 0);
    EXPECT_LE(v.d.scrollY, v.d.vScrollRange);
}

// A picture wider than 32767 units still zooms about its point: the edge
// test uses the whole extent.
TEST(Zoom, WidePictureKeepsItsZoomPoint)
{
    ZoomView v;
    v.d.pictureWidth = 40000;
    v.d.pictureHeight = 30000;
    v.d.pictureBounds = {0, 0, 40000, 30000};
    v.d.unitsPerInchX = 4000;
    v.d.unitsPerInchY = 4000;
    WQMSetImageScaling(&v.d);   // natural 960 x 720
    ASSERT_EQ(v.d.scaledWidth, 960);
    v.scrollTo(300, 200);
    const WQPoint before = v.logicalAt(200, 150);
    WQMMagnifyDisplay(&v.d, nullptr, ZOOM_IN);
    const WQPoint shown = v.logicalAt(200, 150);
    EXPECT_NEAR(shown.x, before.x, 50);
    EXPECT_NEAR(shown.y, before.y, 50);
    EXPECT_GT(v.d.scrollX, 0);
}

// The lookup of an embedded graphic object for the double-click message.
TEST(EmbeddedObject, ReadsTheObjectAndConvertsItsRectangle)
{
    const std::string zeros(164 * 2, '0');
    const std::string source = "section\nheader 0 0 400 300 upi=96\n"
                               "obj: entry 13 hex:" + zeros + " i32:10 i32:20 i32:110 i32:70\n"
                               "good: item 26 @obj 0 0\n"
                               "host: item 25 7 0 0\n"
                               "stray: item 26 999 0 0\n"
                               "ctl 2\n";
    picta::ChunkDocument doc;
    std::string error;
    ASSERT_TRUE(picta::compileSource(source, "objects", doc, error)) << error;
    CHFileRec file(doc);
    auto idOf = [&](uint32_t type, uint32_t a) {
        for (uint32_t i = 0; i < doc.items().size(); ++i)
            if (doc.items()[i].type == type && (a == WQ_NO_ITEM || doc.items()[i].a == a))
                return i;
        return WQ_NO_ITEM;
    };
    BandView v;
    v.d.chunkFile = file.handle();
    HDC hdc = v.target->hdc();
    DUSetMapMode(hdc, 2);
    DUSetWindowExt(hdc, 100, 100);
    DUSetViewportExt(hdc, 200, 200);
    DUSetViewportOrg(hdc, 5, 5);

    GraphicObject object{};
    ASSERT_EQ(WQMGetEmbeddedObject(hdc, &v.d, &object, idOf(26, WQ_NO_ITEM)), 0);
    WQRect target{};
    ASSERT_TRUE(wqRect(wqBytes(object.bytes, sizeof object.bytes), GO_TARGET_RECT, &target));
    EXPECT_EQ(target.left, 25);
    EXPECT_EQ(target.top, 45);
    EXPECT_EQ(target.right, 225);
    EXPECT_EQ(target.bottom, 145);

    struct {
        const char* name;
        uint32_t itemId;
        int32_t result;
    } failures[] = {
        {"another kind of item", idOf(25, WQ_NO_ITEM), -1},
        {"no such item", 5000, CH_ERR_NOITEM},
        {"no such object", idOf(26, 999), CH_ERR_NOITEM},
    };
    for (const auto& f : failures) {
        GraphicObject untouched{};
        untouched.bytes[GO_TARGET_RECT] = 0x5A;
        EXPECT_EQ(WQMGetEmbeddedObject(hdc, &v.d, &untouched, f.itemId), f.result) << f.name;
        EXPECT_EQ(untouched.bytes[GO_TARGET_RECT], 0x5A) << f.name;
    }
}

// A selection's band on a view that scrolls: the moved contents keep the band
// and the strip that the scroll uncovered is painted by a play clipped to it;
// the band shown afterwards is whole, in the synchronous paint of a drag as
// in the background paint.
TEST(BandAndPaint, BandStaysWholeWhenAScrolledStripIsPainted)
{
    const std::string source = R"(
section
header 0 0 800 600 upi=96 page=0x00FFFFFF
palette
rec SO_SELECTPEN pen:5,0,0
rec SO_SELECTBRUSH brush:0,0x3060C0,0
rec SO_RECTANGLE rect:0,0,400,300
rec SO_SELECTBRUSH brush:0,0xC06030,0
rec SO_RECTANGLE rect:400,300,800,600
ctl 2
)";
    for (bool dragging : {false, true}) {
        picta::test::TestView withBand(source, 300, 200), plain(source, 300, 200);
        for (auto* t : {&withBand, &plain}) {
            t->view().open();
            ASSERT_TRUE(t->view().paintUntilComplete());
        }
        withBand.view().send(DE_BUTTON_DOWN, 0, DEPackPoint(50, 40));
        withBand.view().send(DE_MOUSE_MOVE, 0, DEPackPoint(150, 120));
        withBand.view().send(DE_BUTTON_UP, 0, DEPackPoint(150, 120));
        ASSERT_EQ(withBand.d().selectionExists, 1);
        for (auto* t : {&withBand, &plain}) {
            if (dragging)
                t->d().flags |= DF_DRAGGING;   // paints play at once on the window
            t->view().send(DE_VSCROLL, SB_LINE_DOWN, 0);
            t->view().send(DE_HSCROLL, SB_LINE_DOWN, 0);
            ASSERT_TRUE(t->view().paintUntilComplete());
            t->d().flags &= uint16_t(~DF_DRAGGING);
        }
        // The band moved 8 up and left with the contents.
        const WQRect band{42, 32, 142, 112};
        Target& a = withBand.target();
        Target& b = plain.target();
        int inverted = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) {
                const bool onOutline = ((x == band.left || x == band.right) && y >= band.top && y <= band.bottom) ||
                                       ((y == band.top || y == band.bottom) && x >= band.left && x <= band.right);
                if (onOutline) {
                    inverted += a.pixel(x, y) == (~b.pixel(x, y) & 0xFFFFFF) ? 1 : 0;
                } else if (a.pixel(x, y) != b.pixel(x, y)) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " changed, dragging " << dragging;
                    return;
                }
            }
        EXPECT_EQ(inverted, 2 * 101 + 2 * 79) << "dragging " << dragging;
    }
}

// While the band is dragged past the window's edge, every idle message asks
// where the pointer is and feeds it back as a mouse move, so the view goes on
// scrolling while the mouse stands still.
TEST(AutoScroll, IdleFeedsThePointerBackUntilTheButtonIsReleased)
{
    ZoomView v;   // device 853 x 640 in a 400 x 300 window: ranges 453 and 340
    v.view.send(DE_BUTTON_DOWN, 0, DEPackPoint(100, 100));
    v.view.setPointer(500, 150);   // 100 past the right edge
    v.view.send(DE_MOUSE_MOVE, 0, DEPackPoint(500, 150));
    EXPECT_NE(v.d.flags & DF_DRAGGING, 0);
    EXPECT_EQ(v.d.scrollX, 100);
    const int32_t expected[] = {200, 300, 400, 453, 453};
    for (int32_t scroll : expected) {
        v.view.send(DE_IDLE);
        EXPECT_EQ(v.d.scrollX, scroll);
        EXPECT_EQ(v.d.scrollY, 0);
    }
    EXPECT_EQ(v.view.count("queryPointer"), 5u);
    EXPECT_EQ(v.d.bandPoints[2].x, 399);
    // The anchor moved with the contents: 100 - 453.
    EXPECT_EQ(v.d.bandPoints[0].x, -353);
    v.view.send(DE_BUTTON_UP, 0, DEPackPoint(500, 150));
    EXPECT_EQ(v.d.flags & DF_DRAGGING, 0);
    EXPECT_EQ(v.d.selection.left, 100);
    EXPECT_EQ(v.d.selection.right, 853);
    v.view.send(DE_IDLE);
    EXPECT_EQ(v.view.count("queryPointer"), 5u);
}

// A pointer query that fails posts nothing: the band stays where it was.
TEST(AutoScroll, FailedPointerQueryPostsNothing)
{
    ZoomView v;
    v.view.send(DE_BUTTON_DOWN, 0, DEPackPoint(100, 100));
    v.view.send(DE_MOUSE_MOVE, 0, DEPackPoint(500, 150));
    ASSERT_EQ(v.d.scrollX, 100);
    v.view.clearPointer();
    v.view.send(DE_IDLE);
    v.view.send(DE_IDLE);
    EXPECT_EQ(v.d.scrollX, 100);
    EXPECT_EQ(v.view.count("queryPointer"), 2u);
    EXPECT_EQ(v.view.count("messageEntry"), 0u);
}

} // namespace
