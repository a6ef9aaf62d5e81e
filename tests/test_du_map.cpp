// Mapping between logical and device units.
#include <gtest/gtest.h>

#include <unistd.h>

#include "picta/deproc.h"
#include "picta/host/draw_target.h"
#include "scratch.h"

using picta::du::Target;

namespace {

// One row of the mapping table: the state to set up, a logical point and the device point it must
// become. In mode 1 just the origins count; in mode 2 the extents scale as well.
struct MapCase {
    const char* name;
    int32_t mode;
    WQPoint windowOrg, windowExt, viewportOrg, viewportExt;
    WQPoint logical;
    WQPoint device;
};

// The setters' results are not checked here; a setting that did not take shows up as a wrong
// mapped point in the caller.
void applyMapping(HDC dc, const MapCase& c)
{
    DUSetMapMode(dc, c.mode);
    DUSetWindowOrg(dc, c.windowOrg.x, c.windowOrg.y);
    DUSetWindowExt(dc, c.windowExt.x, c.windowExt.y);
    DUSetViewportOrg(dc, c.viewportOrg.x, c.viewportOrg.y);
    DUSetViewportExt(dc, c.viewportExt.x, c.viewportExt.y);
}

const MapCase kCases[] = {
    {"device pixels", 1, {0, 0}, {1, 1}, {0, 0}, {1, 1}, {17, -4}, {17, -4}},
    {"device pixels keep the origins", 1, {10, 20}, {5, 5}, {100, 200}, {50, 50}, {15, 25}, {105, 205}},
    {"device pixels ignore the extents", 1, {0, 0}, {1000, 1000}, {0, 0}, {10, 10}, {300, 400}, {300, 400}},
    {"halving", 2, {0, 0}, {200, 200}, {0, 0}, {100, 100}, {50, 90}, {25, 45}},
    {"doubling with origins", 2, {100, 100}, {10, 10}, {5, 7}, {20, 20}, {103, 104}, {11, 15}},
    {"rounds half away from zero", 2, {0, 0}, {2, 2}, {0, 0}, {1, 1}, {3, -3}, {2, -2}},
    {"rounds to nearest", 2, {0, 0}, {3, 3}, {0, 0}, {1, 1}, {4, 5}, {1, 2}},
    {"negative window extent turns x over", 2, {0, 0}, {-100, 100}, {0, 0}, {100, 100}, {30, 30}, {-30, 30}},
    {"negative viewport extent turns y over", 2, {0, 0}, {100, 100}, {0, 500}, {100, -100}, {30, 30}, {30, 470}},
    {"both extents negative keep the direction", 2, {0, 0}, {-50, -50}, {0, 0}, {-100, -100}, {10, -10}, {20, -20}},
    {"upward picture onto a window", 2, {0, 1000}, {1000, -1000}, {0, 0}, {500, 500}, {200, 0}, {100, 500}},
    {"zero window extent maps one to one", 2, {10, 10}, {0, 0}, {1, 2}, {300, 300}, {15, 20}, {6, 12}},
    {"zero viewport extent maps one to one", 2, {0, 0}, {100, 100}, {0, 0}, {0, 50}, {40, 40}, {40, 20}},
    {"large values use 64-bit products", 2, {0, 0}, {1000000, 1000000}, {0, 0}, {2000000, 2000000},
     {1000000000, -1000000000}, {2000000000, -2000000000}},
    {"results saturate at 32 bits", 2, {0, 0}, {1, 1}, {0, 0}, {1000, 1000}, {2000000000, -2000000000},
     {INT32_MAX, INT32_MIN}},
    // The widest offsets times the widest extents, landing back in range.
    {"widest offsets and extents round exactly", 2, {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN},
     {INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX - 6}, {INT32_MAX - 4, INT32_MIN + 3}, {-2147483646, 2147483630}},
    {"equal extents move by the origins alone", 2, {INT32_MIN, 0}, {INT32_MIN, 7}, {INT32_MIN, 3}, {INT32_MIN, 7},
     {INT32_MAX, -5}, {INT32_MAX, -2}},
};

class MapTable : public ::testing::TestWithParam<MapCase> {};

TEST_P(MapTable, LogicalToDevice)
{
    const MapCase& c = GetParam();
    // A fresh target for each row, so no mapping carries over from another.
    auto t = Target::null(640, 480);
    applyMapping(t->hdc(), c);
    // DULPtoDP converts in place, and the row is const, so a copy is mapped.
    WQPoint p = c.logical;
    DULPtoDP(t->hdc(), &p, 1);
    EXPECT_EQ(p.x, c.device.x) << c.name;
    EXPECT_EQ(p.y, c.device.y) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, MapTable, ::testing::ValuesIn(kCases));

// The scale is one half with y turned over: 300,500 goes to (300 - 100) / 2 + 10 = 110 and (500 -
// 1000) / -2 + 20 = 270. Each offset from the window origin is even, so no rounding loses anything
// on the way back.
TEST(Mapping, DeviceToLogicalInvertsExactScales)
{
    auto t = Target::null(640, 480);
    HDC dc = t->hdc();
    DUSetMapMode(dc, 2);
    DUSetWindowOrg(dc, 100, 1000);
    DUSetWindowExt(dc, 1000, -1000);
    DUSetViewportOrg(dc, 10, 20);
    DUSetViewportExt(dc, 500, 500);
    WQPoint pts[3] = {{100, 1000}, {300, 500}, {1100, 0}};
    WQPoint orig[3] = {pts[0], pts[1], pts[2]};
    DULPtoDP(dc, pts, 3);
    EXPECT_EQ(pts[0].x, 10);
    EXPECT_EQ(pts[0].y, 20);
    EXPECT_EQ(pts[1].x, 110);
    EXPECT_EQ(pts[1].y, 270);
    DUDPtoLP(dc, pts, 3);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(pts[i].x, orig[i].x);
        EXPECT_EQ(pts[i].y, orig[i].y);
    }
}

TEST(Mapping, UnknownModeIsRefusedAndKeepsTheMapping)
{
    auto t = Target::null(100, 100);
    HDC dc = t->hdc();
    EXPECT_EQ(DUSetMapMode(dc, 2), 1);
    DUSetWindowExt(dc, 10, 10);
    DUSetViewportExt(dc, 20, 20);
    // Had the refused call fallen back to device pixels, 3,4 would stay as it is; the doubling 20
    // / 10 must survive and give 6,8.
    EXPECT_EQ(DUSetMapMode(dc, 7), 0);
    WQPoint p{3, 4};
    DULPtoDP(dc, &p, 1);
    EXPECT_EQ(p.x, 6);
    EXPECT_EQ(p.y, 8);
}

TEST(Mapping, PrivateSurfacesStartWithDevicePixelsAndKeepTheirOwnMapping)
{
    auto t = Target::null(100, 100);
    DUSetMapMode(t->hdc(), 2);
    DUSetViewportExt(t->hdc(), 3, 3);
    // The private surface is a different HDC for the same output, and the mode 2 mapping set on
    // the target's own HDC must not reach it.
    HDC priv = DUGetDC(t->output());
    ASSERT_NE(priv, nullptr);
    EXPECT_NE(priv, t->hdc());
    EXPECT_EQ(DUGetOutputInfo(priv), t->output());
    WQPoint p{5, 5};
    DULPtoDP(priv, &p, 1);
    EXPECT_EQ(p.x, 5);
    DUReleaseDC(priv);

    t->setPrivateSurfaces(false);
    EXPECT_EQ(DUGetDC(t->output()), nullptr);
    // An OutputInfo that belongs to no target gets no surface.
    OutputInfo stranger{};
    EXPECT_EQ(DUGetDC(&stranger), nullptr);
    EXPECT_EQ(DUGetOutputInfo(nullptr), nullptr);
}

TEST(Mapping, TargetsDescribeTheirDevice)
{
    auto image = Target::image(20, 10);
    EXPECT_EQ(image->output()->deviceKind, DEVICE_WINDOW);
    EXPECT_EQ(image->output()->dpiX, 96);
    EXPECT_EQ(image->output()->hdc, image->hdc());
    EXPECT_EQ(DUGetOutputInfo(image->hdc()), image->output());
    std::string path = picta::test::scratchPath("du_map.pdf");
    auto pdf = Target::pdf(path, 200, 100);
    EXPECT_EQ(pdf->output()->deviceKind, DEVICE_PRINTER);
    EXPECT_EQ(pdf->output()->dpiX, 72);
    // The target is destroyed before its file is removed, since Cairo finishes a PDF when its
    // surface goes.
    pdf.reset();
    std::remove(path.c_str());
}

} // namespace
