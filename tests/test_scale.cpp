// Scaling: natural size, every scaling mode, zoom steps and their limits,
// the clamp below 32767 and the report of option 0x528A4.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "picta/host/draw_target.h"
#include "fake_host.h"
#include "engine/view/view.h"

using picta::test::FakeHost;

namespace {

// A view of a 640 x 480 picture at 96 dpi and 72 units per inch.
void setPicture(DisplayInfo& d, int32_t w = 640, int32_t h = 480)
{
    d.pictureWidth = w;
    d.pictureHeight = h;
    d.pictureBounds = {0, 0, w, h};
    d.axisSignX = 1;
    d.axisSignY = 1;
    d.unitsPerInchX = 72;
    d.unitsPerInchY = 72;
    d.dpiX = 96;
    d.dpiY = 96;
    d.clientWidth = 500;
    d.clientHeight = 500;
    d.zoomAction = ZOOM_NONE;
    d.scalingMode = SCALE_KEEP;
}

struct Size {
    int32_t w, h;
};

Size scaled(const DisplayInfo& d)
{
    return {d.scaledWidth, d.scaledHeight};
}

} // namespace

TEST(Scale, NaturalSizeFromResolutionAndUnitsPerInch)
{
    FakeHost host;
    DisplayInfo& d = host.display;
    setPicture(d);
    WQMSetScaleValues(&d);
    EXPECT_EQ(d.naturalWidth, 853);
    EXPECT_EQ(d.naturalHeight, 640);
    EXPECT_EQ(d.scaledWidth, 853);
    EXPECT_EQ(d.scaledHeight, 640);
    EXPECT_EQ(d.baseWidth, 853);
    EXPECT_EQ(d.baseHeight, 640);
    EXPECT_EQ(d.zoomAction, ZOOM_NONE);
}

TEST(Scale, UnitsPerInchOfZeroCountAs72)
{
    FakeHost host;
    DisplayInfo& d = host.display;
    setPicture(d);
    d.unitsPerInchX = 0;
    d.unitsPerInchY = 0;
    WQMSetScaleValues(&d);
    EXPECT_EQ(d.naturalWidth, 853);
    EXPECT_EQ(d.naturalHeight, 640);
}

TEST(Scale, EveryScalingModeGivesItsBaseSize)
{
    struct Case {
        uint32_t mode;
        int32_t clientW, clientH;
        Size expected;
    };
    const Case cases[] = {
        {SCALE_KEEP, 500, 500, {853, 640}},
        {SCALE_FIT, 500, 500, {500, 375}},      // the width binds
        {SCALE_FIT, 800, 300, {400, 300}},      // the height binds
        // Exact aspect: the window's size, whichever side binds (the two give
        // the same size at every aspect the clamp to 32767 leaves).
        {SCALE_FIT, 640, 480, {640, 480}},
        {SCALE_FIT_HEIGHT, 500, 300, {400, 300}},
        {SCALE_FIT_WIDTH, 320, 900, {320, 240}},
        {SCALE_STRETCH, 123, 456, {123, 456}},
        {0, 500, 500, {853, 640}},              // unknown modes show the natural size
        {99, 500, 500, {853, 640}},
    };
    for (const Case& c : cases) {
        FakeHost host;
        DisplayInfo& d = host.display;
        setPicture(d);
        d.scalingMode = c.mode;
        d.clientWidth = c.clientW;
        d.clientHeight = c.clientH;
        WQMSetScaleValues(&d);
        EXPECT_EQ(d.scaledWidth, c.expected.w) << "mode " << c.mode << " in " << c.clientW << "x" << c.clientH;
        EXPECT_EQ(d.scaledHeight, c.expected.h) << "mode " << c.mode << " in " << c.clientW << "x" << c.clientH;
        EXPECT_EQ(d.baseWidth, c.expected.w);
        EXPECT_EQ(d.baseHeight, c.expected.h);
    }
}

TEST(Scale, ZoomStepsAndTheirLimits)
{
    struct Case {
        uint16_t action;
        Size from;
        Size expected;
    };
    const Case cases[] = {
        {ZOOM_IN, {853, 640}, {1279, 960}},
        {ZOOM_OUT, {853, 640}, {568, 426}},
        {ZOOM_OUT, {7, 9}, {7, 9}},       // the new width 4 is not above 4
        {ZOOM_OUT, {8, 9}, {5, 6}},
        {ZOOM_OUT, {9, 8}, {9, 8}},       // the new height 5 is not above 5
        {ZOOM_IN, {30000, 100}, {32767, 109}},   // zoom in past the clamp
        {ZOOM_NONE, {300, 200}, {300, 200}},
    };
    for (const Case& c : cases) {
        FakeHost host;
        DisplayInfo& d = host.display;
        setPicture(d);
        d.flags = DF_ZOOMED; // the scaling mode is not applied: the steps act on the current size
        d.scaledWidth = c.from.w;
        d.scaledHeight = c.from.h;
        d.zoomAction = c.action;
        WQMSetScaleValues(&d);
        EXPECT_EQ(d.scaledWidth, c.expected.w) << "action " << c.action << " from " << c.from.w << "x" << c.from.h;
        EXPECT_EQ(d.scaledHeight, c.expected.h) << "action " << c.action << " from " << c.from.w << "x" << c.from.h;
        EXPECT_EQ(d.zoomAction, ZOOM_NONE);
    }
}

TEST(Scale, ClampHoldsTheLongerSideBelow32767KeepingTheAspect)
{
    struct Case {
        Size from;
        Size expected;
    };
    const Case cases[] = {
        {{40000, 20000}, {32767, 16383}},
        {{20000, 40000}, {16383, 32767}},
        {{32766, 32766}, {32766, 32766}},
        {{32767, 10}, {32767, 10}},
        {{40000, 40000}, {32767, 32767}},
        // Products that pass 32 bits: 2000000 x 32767 needs 64.
        {{2000000, 1000000}, {32767, 16383}},
    };
    for (const Case& c : cases) {
        FakeHost host;
        DisplayInfo& d = host.display;
        setPicture(d);
        d.scalingMode = SCALE_STRETCH;
        d.clientWidth = c.from.w;
        d.clientHeight = c.from.h;
        WQMSetScaleValues(&d);
        EXPECT_EQ(d.scaledWidth, c.expected.w) << c.from.w << "x" << c.from.h;
        EXPECT_EQ(d.scaledHeight, c.expected.h) << c.from.w << "x" << c.from.h;
    }
}

TEST(Scale, ZoomToSelection)
{
    struct Case {
        WQRect selection;
        Size expected;
        uint16_t zoomActionAfter;
    };
    const Case cases[] = {
        // 250 x 100 of a 500 x 500 client: the width binds (100*500 < 250*500).
        {{0, 0, 250, 100}, {1706, 1280}, ZOOM_NONE},
        // 100 x 250: the height binds.
        {{10, 10, 110, 260}, {1706, 1280}, ZOOM_NONE},
        // A selection of zero width or height changes nothing.
        {{5, 5, 5, 100}, {853, 640}, ZOOM_NONE},
        {{5, 5, 100, 5}, {853, 640}, ZOOM_NONE},
        // Tiny selection: clamped.
        {{0, 0, 1, 1}, {32767, 24584}, ZOOM_NONE},
    };
    for (const Case& c : cases) {
        FakeHost host;
        DisplayInfo& d = host.display;
        setPicture(d);
        d.flags = DF_ZOOMED;
        d.scaledWidth = 853;
        d.scaledHeight = 640;
        d.selection = c.selection;
        d.zoomAction = ZOOM_TO_SELECTION;
        WQMSetScaleValues(&d);
        EXPECT_EQ(scaled(d).w, c.expected.w) << c.selection.right - c.selection.left;
        EXPECT_EQ(scaled(d).h, c.expected.h) << c.selection.bottom - c.selection.top;
        EXPECT_EQ(d.zoomAction, c.zoomActionAfter);
    }
}

TEST(Scale, ZoomedViewKeepsItsBaseSizeOnAClientChange)
{
    FakeHost host;
    DisplayInfo& d = host.display;
    setPicture(d);
    d.scalingMode = SCALE_FIT;
    WQMSetScaleValues(&d);
    ASSERT_EQ(d.baseWidth, 500);
    d.flags = DF_ZOOMED;
    d.scaledWidth = 750;
    d.scaledHeight = 562;
    d.clientWidth = 200;
    d.clientHeight = 200;
    WQMSetScaleValues(&d);
    EXPECT_EQ(d.baseWidth, 500);
    EXPECT_EQ(d.baseHeight, 375);
    EXPECT_EQ(d.scaledWidth, 750);
    EXPECT_EQ(d.scaledHeight, 562);
}

TEST(Scale, LogicalExtentCarriesTheAxisSigns)
{
    FakeHost host;
    DisplayInfo& d = host.display;
    setPicture(d);
    d.axisSignX = -1;
    d.axisSignY = 1;
    WQMSetScaleValues(&d);
    EXPECT_EQ(d.logicalWidth, -640);
    EXPECT_EQ(d.logicalHeight, 480);
}

TEST(Scale, ImageScalingResetsTheScrollAndReportsTheSizes)
{
    FakeHost host;
    DisplayInfo& d = host.display;
    setPicture(d);
    d.scrollX = 40;
    d.scrollY = 70;
    WQMSetImageScaling(&d);
    EXPECT_EQ(d.scrollX, 0);
    EXPECT_EQ(d.scrollY, 0);
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_EQ(host.events[0], "writeOption(" + std::to_string(OPT_SCALED_SIZE) + ",853,853,640,640)");
}

TEST(Scale, SizeReportOfAHugePictureStaysBelow32767WithoutOverflow)
{
    // 30000000 units at 96 dpi and 1 unit per inch: the natural size is
    // 2.88e9 pixels, which passes 32 bits; the report holds every word
    // below 32767 and keeps the aspect.
    FakeHost host;
    DisplayInfo& d = host.display;
    setPicture(d, 30000000, 15000000);
    d.unitsPerInchX = 1;
    d.unitsPerInchY = 1;
    WQMSetImageScaling(&d);
    EXPECT_EQ(host.scaledSize[0], 32767u);
    EXPECT_EQ(host.scaledSize[1], 32767u);
    EXPECT_EQ(host.scaledSize[2], 16383u);
    EXPECT_EQ(host.scaledSize[3], 16383u);
}

TEST(Scale, ZoomOutLimitComparesWholeSizes)
{
    // Stretched into a client 3001 x 98307, zoom out gives 2000 x 65538,
    // whose height passes the limit although its low 16 bits (2) would not;
    // the step applies and the clamp then gives 999 x 32767 (without the
    // step: 1000 x 32767).
    FakeHost host;
    DisplayInfo& d = host.display;
    setPicture(d);
    d.scalingMode = SCALE_STRETCH;
    d.clientWidth = 3001;
    d.clientHeight = 98307;
    d.zoomAction = ZOOM_OUT;
    WQMSetScaleValues(&d);
    EXPECT_EQ(d.scaledWidth, 999);
    EXPECT_EQ(d.scaledHeight, 32767);
}

// ---- the mapping of a surface --------------------------------------------------------

namespace {

// A view on a traced null target of its client size.
struct MappedView {
    MappedView(int32_t clientW, int32_t clientH) : target(picta::du::Target::null(clientW, clientH))
    {
        target->setTracing(true);
        setPicture(d());
        d().outputInfo = target->output();
        d().clientWidth = clientW;
        d().clientHeight = clientH;
    }
    ~MappedView() { picta::du::setCurrentTrace(nullptr); }
    DisplayInfo& d() { return host.display; }
    std::vector<std::string> mapping()
    {
        std::vector<std::string> out;
        for (const std::string& line : target->trace().lines())
            if (line.rfind("DUSet", 0) == 0 || line.rfind("DULPtoDP", 0) == 0)
                out.push_back(line.substr(0, line.find('=')));
        return out;
    }
    FakeHost host;
    std::unique_ptr<picta::du::Target> target;
};

} // namespace

TEST(Scale, ScaledImageSizeIsTheDeviceSizeOfTheLogicalExtent)
{
    struct Case {
        int32_t signX, signY;
    };
    for (const Case c : {Case{1, 1}, Case{-1, 1}, Case{1, -1}, Case{-1, -1}}) {
        MappedView v(500, 400);
        v.d().axisSignX = c.signX;
        v.d().axisSignY = c.signY;
        v.d().pictureBounds = {c.signX > 0 ? 0 : 640, c.signY > 0 ? 0 : 480, c.signX > 0 ? 640 : 0,
                               c.signY > 0 ? 480 : 0};
        WQMSetScaleValues(&v.d());
        WQMSetScaledImageSize(&v.d());
        // A reversed axis turns its window extent over; the device size of
        // the extent stays the scaled size.
        EXPECT_EQ(v.d().deviceWidth, 853) << c.signX << "," << c.signY;
        EXPECT_EQ(v.d().deviceHeight, 640) << c.signX << "," << c.signY;
        const std::vector<std::string> expected = {
            "DUSetMapMode(2)",
            "DUSetWindowExt(" + std::to_string(640 * c.signX) + "," + std::to_string(480 * c.signY) + ")",
            "DUSetViewportExt(853,640)",
            "DULPtoDP((" + std::to_string(640 * c.signX) + "," + std::to_string(480 * c.signY) + "))",
        };
        EXPECT_EQ(v.mapping(), expected);
        EXPECT_EQ(v.host.events, (std::vector<std::string>{"beginDraw()", "endDraw()"}));
    }
}

TEST(Scale, ScaledDrawMapsThePictureIntoTheWindowAtTheScrollPosition)
{
    MappedView v(500, 400);
    v.d().pictureBounds = {-20, 30, 620, 510};
    v.d().clientOriginX = 7;
    v.d().clientOriginY = 9;
    v.d().scrollX = 100;
    v.d().scrollY = 50;
    WQMSetScaleValues(&v.d());
    WQSetupScaledDraw(v.target->hdc(), &v.d());
    const std::vector<std::string> expected = {
        "DUSetMapMode(2)",          "DUSetWindowExt(640,480)", "DUSetViewportExt(853,640)",
        "DULPtoDP((640,480))",      "DUSetWindowOrg(-20,30)",  "DUSetViewportOrg(-93,-41)",
    };
    EXPECT_EQ(v.mapping(), expected);
    EXPECT_EQ(v.d().visibleWidth, 500);
    EXPECT_EQ(v.d().visibleHeight, 400);
    // The picture's top left lands at the client origin less the scroll.
    WQPoint p = {-20, 30};
    DULPtoDP(v.target->hdc(), &p, 1);
    EXPECT_EQ(p.x, -93);
    EXPECT_EQ(p.y, -41);
}

TEST(Scale, VisibleSizeIsTheSmallerOfDeviceAndClientSizes)
{
    MappedView v(500, 400);
    v.d().pictureWidth = 300;
    v.d().pictureHeight = 900;
    v.d().scalingMode = SCALE_STRETCH; // scaled size = client size; then a device size of 300 x 900
    v.d().clientWidth = 300;
    v.d().clientHeight = 900;
    WQMSetScaleValues(&v.d());
    v.d().clientWidth = 500;
    v.d().clientHeight = 400;
    WQSetupScaledDraw(v.target->hdc(), &v.d());
    EXPECT_EQ(v.d().visibleWidth, 300);
    EXPECT_EQ(v.d().visibleHeight, 400);
}
