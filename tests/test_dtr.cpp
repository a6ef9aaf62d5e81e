// The draw-to-rectangle service over a hand-filled DisplayInfo: the mapping
// of source onto destination, the selection's conversion, the option words,
// and the steps that leave a view's display alone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "wqmbytes.h"
#include "wqmdisplay.h"
#include "wqmdu.h"
#include "wqmhostview.h"
#include "wqmproc.h"

namespace {

using picta::du::Target;

struct DtrView : picta::HostView {
    std::unique_ptr<Target> target = Target::null(500, 400);
    DisplayInfo d{};
    uint32_t setting = 0;       // option 0x528A1
    uint16_t setting2 = 0;      // option 0x528A2
    std::vector<uint32_t> reads;

    DtrView()
    {
        target->setTracing(true);
        d.hostData = static_cast<picta::HostView*>(this);
        d.outputInfo = target->output();
        d.outputInfo->deviceKind = DEVICE_NONE;
        d.beginDraw = [](DisplayInfo*) {};
        d.endDraw = [](DisplayInfo*) {};
        d.readOption = [](DisplayInfo* di, uint32_t id, uint32_t size, void* out) {
            DtrView& v = of(di);
            v.reads.push_back(id);
            auto* bytes = static_cast<uint8_t*>(out);
            if (id == OPT_DTR_SETTING && size == 4)
                wqPutU32(bytes, v.setting);
            if (id == OPT_DTR_SETTING2 && size == 2)
                wqPutU16(bytes, v.setting2);
        };
        d.pictureBounds = {0, 0, 2000, 1000};
        d.pictureWidth = 2000;
        d.pictureHeight = 1000;
        d.axisSignX = 1;
        d.axisSignY = 1;
    }
    static DtrView& of(DisplayInfo* di) { return *static_cast<DtrView*>(static_cast<picta::HostView*>(di->hostData)); }
    void vScrollPos(int16_t) override {}
    void vScrollRange(int16_t, int16_t) override {}

    std::vector<std::string> mapping() const
    {
        std::vector<std::string> out;
        for (const auto& line : target->trace().lines())
            if (line.rfind("DUSetWindow", 0) == 0 || line.rfind("DUSetViewport", 0) == 0 ||
                line.rfind("DUSetMapMode", 0) == 0)
                out.push_back(line);
        return out;
    }
};

DrawToRectParams params(int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    DrawToRectParams p{};
    p.wholePicture = 1;
    p.destTop = top;
    p.destLeft = left;
    p.destBottom = bottom;
    p.destRight = right;
    return p;
}

struct MappingCase {
    const char* name;
    WQRect bounds;                    // picture bounds: left, top, right, bottom
    int32_t top, left, bottom, right; // destination
    std::vector<std::string> expected;
};

class DtrMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(DtrMapping, MapsTheSourceOntoTheDestination)
{
    const MappingCase& c = GetParam();
    DtrView v;
    v.d.pictureBounds = c.bounds;
    DrawToRectParams p = params(c.top, c.left, c.bottom, c.right);
    EXPECT_EQ(WQMMapDrawToRect(&v.d, &p), 1);
    EXPECT_EQ(p.sourceLeft, c.bounds.left);
    EXPECT_EQ(p.sourceTop, c.bounds.top);
    EXPECT_EQ(p.sourceRight, c.bounds.right);
    EXPECT_EQ(p.sourceBottom, c.bounds.bottom);
    v.target->trace().clear();
    EXPECT_EQ(WQMDrawToRect(&v.d, &p), 1);   // device kind 3: mapped, nothing drawn
    EXPECT_EQ(v.mapping(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DtrMapping,
    ::testing::Values(
        MappingCase{"Plain", {0, 0, 2000, 1000}, 100, 50, 300, 450,
                    {"DUSetMapMode(2)", "DUSetWindowOrg(0,0)", "DUSetViewportOrg(50,100)",
                     "DUSetWindowExt(2000,1000)", "DUSetViewportExt(400,200)"}},
        MappingCase{"ReversedY", {-100, 500, 300, -500}, 0, 0, 768, 1024,
                    {"DUSetMapMode(2)", "DUSetWindowOrg(-100,500)", "DUSetViewportOrg(0,0)",
                     "DUSetWindowExt(400,-1000)", "DUSetViewportExt(1024,768)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Bounds whose left equals their right (or top their bottom) take the header
// read's guarded extent in place of a zero window extent.
TEST(Dtr, ZeroSourceExtentUsesTheGuardedPictureExtent)
{
    DtrView v;
    v.d.pictureBounds = {40, 70, 40, 70};
    v.d.pictureWidth = 100;
    v.d.pictureHeight = 100;
    v.d.axisSignY = -1;
    DrawToRectParams p = params(0, 0, 100, 200);
    WQMMapDrawToRect(&v.d, &p);
    v.target->trace().clear();
    WQMDrawToRect(&v.d, &p);
    EXPECT_EQ(v.target->trace().matching("DUSetWindowExt("), std::vector<std::string>{"DUSetWindowExt(100,-100)"});
}

TEST(Dtr, SelectionIsConvertedFromWindowCoordinates)
{
    DtrView v;
    v.d.selectionExists = 1;
    v.d.selection = {60, 40, 160, 140};
    v.d.clientOriginX = 10;
    v.d.clientOriginY = 20;
    v.d.scrollX = 30;
    v.d.scrollY = 5;
    DrawToRectParams p = params(0, 0, 100, 100);
    p.wholePicture = 0;
    EXPECT_EQ(WQMMapDrawToRect(&v.d, &p), 1);
    const auto conversions = v.target->trace().matching("DUDPtoLP(");
    ASSERT_EQ(conversions.size(), 1u);
    EXPECT_EQ(conversions[0].substr(0, conversions[0].find('=')), "DUDPtoLP((40,55),(140,155))");
    // The converted corners land in the block: left, top, right, bottom.
    WQPoint r[2] = {{40, 55}, {140, 155}};
    HDC probe = DUGetDC(v.d.outputInfo);
    WQSetupScaledDraw(probe, &v.d);
    DUDPtoLP(probe, r, 2);
    DUReleaseDC(probe);
    EXPECT_EQ(p.sourceLeft, r[0].x);
    EXPECT_EQ(p.sourceTop, r[0].y);
    EXPECT_EQ(p.sourceRight, r[1].x);
    EXPECT_EQ(p.sourceBottom, r[1].y);
}

// Without a selection (always so on a private display) the selection asked
// for is the whole picture, not a stale rectangle.
TEST(Dtr, SelectionAskedWithoutOneMapsTheWholePicture)
{
    DtrView v;
    v.d.selection = {-77, -77, 9999, 9999};   // left over from an old selection
    DrawToRectParams p = params(0, 0, 100, 100);
    p.wholePicture = 0;
    WQMMapDrawToRect(&v.d, &p);
    EXPECT_TRUE(v.target->trace().matching("DUDPtoLP(").empty());
    EXPECT_EQ(p.sourceLeft, 0);
    EXPECT_EQ(p.sourceTop, 0);
    EXPECT_EQ(p.sourceRight, 2000);
    EXPECT_EQ(p.sourceBottom, 1000);
}

TEST(Dtr, MapFillsTheTwoSettingWords)
{
    struct {
        uint32_t option;
        uint16_t option2;
        uint32_t setting;
    } cases[] = {{2, 7, 3}, {0, 0, 2}, {1, 0xFFFF, 2}, {3, 1, 2}, {0x00020000, 2, 2}};
    for (const auto& c : cases) {
        DtrView v;
        v.setting = c.option;
        v.setting2 = c.option2;
        DrawToRectParams p = params(0, 0, 10, 10);
        WQMMapDrawToRect(&v.d, &p);
        EXPECT_EQ(p.setting, c.setting) << c.option;
        EXPECT_EQ(p.setting2, c.option2) << c.option;
    }
}

TEST(Dtr, OwnDisplayInitialiseAndDeinitialiseLeaveItAlone)
{
    DtrView v;
    v.d.scrollX = 12;
    v.d.headerPending = 0;
    v.d.flags = DF_COMPLETE;
    DisplayInfo before;
    std::memcpy(&before, &v.d, sizeof before);
    DrawToRectParams p = params(0, 0, 10, 10);
    EXPECT_EQ(WQMInitDrawToRect(&v.d, &p), 1);
    EXPECT_EQ(WQMDeInitDrawToRect(&v.d, &p), 0);
    EXPECT_EQ(std::memcmp(&before, &v.d, sizeof before), 0);
    EXPECT_TRUE(v.target->trace().lines().empty());
    EXPECT_TRUE(v.reads.empty());
}

TEST(Dtr, DeviceKindNoneDrawsNothingAndLeavesThePaletteWord)
{
    DtrView v;
    DrawToRectParams p = params(0, 0, 10, 10);
    WQMMapDrawToRect(&v.d, &p);
    p.palette = reinterpret_cast<HPALETTE>(uintptr_t(0x1234));
    v.target->trace().clear();
    EXPECT_EQ(WQMDrawToRect(&v.d, &p), 1);
    EXPECT_EQ(p.palette, reinterpret_cast<HPALETTE>(uintptr_t(0x1234)));
    EXPECT_EQ(v.mapping().size(), v.target->trace().lines().size());
    EXPECT_EQ(v.d.flags, 0);
}

} // namespace
