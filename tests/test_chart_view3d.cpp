// The 3D view of a chart: viewer distances, the oblique and perspective
// matrices, depth scaling, the truncating projection, the normalised
// rotation with the walls it shows, and the floor by elevation.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "chart_test.h"
#include "shape_test.h"

using picta::test::ChartModel;
using picta::test::ChartRig;
using picta::test::pointsOf;

namespace {

// The wall brushes are filled with these values and the pixels are compared with the same values,
// so the test needs brushes and pixel() to share one channel order.
constexpr uint32_t kRed = 0x00FF0000;
constexpr uint32_t kGreen = 0x0000FF00;
constexpr uint32_t kBlue = 0x000000FF;
constexpr uint32_t kWhite = 0x00FFFFFF;

// The device arguments are null, so the set-up can draw on the chart alone. The view fields and
// the series must be in place before this call, because the matrix and the viewer distance are
// worked out from them here.
void init(ChartModel& m)
{
    Init3DInfo(nullptr, nullptr, nullptr, m.get());
}

// Takes a point of the model cube, whose faces lie at -1 and 1, with a fourth coordinate of 1, and
// returns whole device units.
WQPoint project(ChartModel& m, double x, double y, double z)
{
    const ProjectionPoint v = {x, y, z, 1};
    return ProjectPoint(m.get(), &v);
}

// Builds the line the trace holds for a polygon, so a comparison is exact down to corner order and
// punctuation. The corners go through the chart's own projection, which leaves the choice of face
// and its corner order as the things tested.
std::string face(ChartModel& m, std::initializer_list<std::initializer_list<double>> corners)
{
    std::string s = "DUPolygon(";
    bool first = true;
    for (auto c : corners) {
        const double* p = c.begin();
        const WQPoint q = project(m, p[0], p[1], p[2]);
        s += (first ? "(" : ",(") + std::to_string(q.x) + "," + std::to_string(q.y) + ")";
        first = false;
    }
    return s + ")";
}

// The corners start at x -1, y -1 and go along the bottom before the top. Another starting corner
// or direction would give a different string for the same wall.
std::string back(ChartModel& m, double z)
{
    return face(m, {{-1, -1, z}, {1, -1, z}, {1, 1, z}, {-1, 1, z}});
}
std::string side(ChartModel& m, double x)
{
    return face(m, {{x, -1, -1}, {x, -1, 1}, {x, 1, 1}, {x, 1, -1}});
}
std::string floorFace(ChartModel& m)
{
    return face(m, {{-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1}});
}

} // namespace

// For positive input the distance falls from 50 at 1 to 7 at 30 and stays at 2 from 200 up to
// INT_MAX. On the negative side -3 and -4 give 250, while -5 and INT_MIN give 2. The matrix must
// be finite at both integer limits, since one infinite cell would spoil the points projected with
// it.
TEST(Init3DInfo, ViewerDistanceByPerspective)
{
    struct Case {
        int32_t perspective;
        int32_t want;
    } cases[] = {{1, 50}, {30, 7}, {200, 2}, {-3, 250}, {-5, 2}, {-4, 250}, {INT_MIN, 2}, {INT_MAX, 2}};
    for (const Case& c : cases) {
        ChartModel m(CHART_BAR, CHARTF_3D);
        m.series({1});
        m->view3D.perspective = c.perspective;
        init(m);
        EXPECT_EQ(m->view3D.viewerDistance, c.want) << c.perspective;
        for (const auto& row : m->projection)
            for (double cell : row)
                EXPECT_TRUE(std::isfinite(cell)) << c.perspective;
    }
}

// The scale of 97.631 holds at all three elevations, so elevation has no part in these two cells
// of the oblique matrix. A bottom row with 0 for z and 1 for the constant keeps the divisor at 1,
// which means depth shifts a point without shrinking it.
TEST(Init3DInfo, ObliqueViewOfAPlot400Wide)
{
    for (int32_t elevation : {0, 20, -10}) {
        ChartModel m(CHART_BAR, CHARTF_3D);
        m.plot(100, 50, 500, 450);
        m.series({1});
        // An arbitrary marker: it must still be there after the set-up, which shows that the
        // oblique view leaves the field alone.
        m->view3D.viewerDistance = 77;
        m->view3D.elevation = elevation;
        init(m);
        EXPECT_NEAR(m->projection[0][0], 97.631, 0.001);
        EXPECT_NEAR(m->projection[1][1], -97.631, 0.001); // the plot's bottom is the larger y
        EXPECT_EQ(m->projection[3][3], 1.0);
        EXPECT_EQ(m->projection[3][2], 0.0);
        EXPECT_EQ(m->view3D.viewerDistance, 77); // not written
        EXPECT_DOUBLE_EQ(m->projectionOffsetX, 300);
        EXPECT_DOUBLE_EQ(m->projectionOffsetY, 250);
    }
}

// The plot's centre is ((100 + 500) / 2, (50 + 450) / 2) = (300, 250). The offsets may differ from
// it by rounding, but the projected origin must match exactly, and since projection truncates, a
// result of 299.999 would read as 299 and fail.
TEST(Init3DInfo, SymmetricPerspectiveEndsAtThePlotCentre)
{
    ChartModel m(CHART_BAR, CHARTF_3D);
    m.plot(100, 50, 500, 450);
    m.series({1});
    m->view3D.perspective = 30;
    init(m);
    EXPECT_NEAR(m->projectionOffsetX, 300, 1e-9);
    EXPECT_NEAR(m->projectionOffsetY, 250, 1e-9);
    const WQPoint c = project(m, 0, 0, 0);
    EXPECT_EQ(c.x, 300);
    EXPECT_EQ(c.y, 250);
    // The front face fills the plot less a sixth: corners inside the plot.
    const WQPoint a = project(m, -1, -1, -1);
    // Model y points up and device y points down, so the corner at y 1 has to land above the
    // centre, at a device y below 250.
    const WQPoint b = project(m, 1, 1, 1);
    EXPECT_GT(a.x, 100);
    EXPECT_LT(a.x, 300);
    EXPECT_GT(b.y, 50);
    EXPECT_LT(b.y, 250);
}

// In the three bar cases without the chart's stacked flag the factor is a tenth of the series
// count less the term: (4 - 0) / 10 = 0.4, (1 + 1) / 10 = 0.2 and (3 - 1) / 10 = 0.2. A stacked
// chart takes 0.25 and a surface keeps its full depth.
TEST(Init3DInfo, DepthScalingBySeriesLayout)
{
    struct Case {
        int32_t type;
        uint32_t chartFlags;
        std::vector<uint32_t> seriesFlags;
        int32_t term;
        double factor; // of the z column, against the unscaled one
    } cases[] = {
        {CHART_BAR, 0, {0, 0, 0, 0}, 0, 0.4},
        {CHART_BAR, 0, {0}, -1, 0.2},
        {CHART_BAR, 0, {CHARTF_STACKED, CHARTF_STACKED, 0}, 1, 0.2},
        {CHART_BAR, CHARTF_STACKED, {0, 0, 0}, 99, 0.25},
        {CHART_SURFACE, 0, {0, 0, 0}, 99, 1.0},
    };
    for (const Case& c : cases) {
        // The surface chart supplies the unscaled z column that the factors are measured against.
        ChartModel flat(CHART_SURFACE, CHARTF_3D);
        flat.series({1});
        init(flat);
        ChartModel m(c.type, CHARTF_3D | c.chartFlags);
        for (uint32_t f : c.seriesFlags)
            m.series({1}, SERIES_UNSET, f);
        // Still 99 afterwards means the set-up did not write the term, as expected for the stacked
        // chart and the surface.
        m->stackedDepthTerm = 99;
        init(m);
        EXPECT_EQ(m->stackedDepthTerm, c.term);
        EXPECT_NEAR(m->projection[0][2], flat->projection[0][2] * c.factor, 1e-9);
        EXPECT_NEAR(m->projection[1][2], flat->projection[1][2] * c.factor, 1e-9);
    }
}

// With ones on the diagonal the input comes straight back, so the cases show the conversion to
// integers alone. Values beyond the int32_t range stop at its limits, and a NaN in x clears y as
// well, although y was 3.
TEST(ProjectPoint, TruncatesTowardZeroAndSaturates)
{
    ChartModel m(CHART_BAR, CHARTF_3D);
    for (int i = 0; i < 4; ++i)
        m->projection[i][i] = 1;
    struct Case {
        double x, y;
        int32_t wx, wy;
    } cases[] = {
        {12.7, -12.7, 12, -12}, {0.99, -0.99, 0, 0}, {1e20, -1e20, INT_MAX, INT_MIN}, {NAN, 3, 0, 0},
    };
    for (const Case& c : cases) {
        const WQPoint p = project(m, c.x, c.y, 0);
        EXPECT_EQ(p.x, c.wx);
        EXPECT_EQ(p.y, c.wy);
    }
    // A projection that was never set up: no point, but no fault either.
    ChartModel flat(CHART_BAR);
    const WQPoint p = project(flat, 1, 1, 1);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
}

// The rotation is brought into 0 to 359: 725 becomes 5, -30 becomes 330 and INT_MIN, whose
// remainder is -128, becomes 232. Each quarter turn selects its own pair of walls, with the change
// between 89 and 90. The floor is drawn from elevation 0 upwards and left out at -1.
TEST(Draw3DFrame, RotationChoosesTheWallsElevationTheFloor)
{
    struct Case {
        int32_t rotation;
        int32_t elevation;
        int32_t stored;
        const char* first;
        const char* second;
        bool floor;
    } cases[] = {
        {30, 20, 30, "z1", "x-1", true},    {120, 20, 120, "x-1", "z-1", true},
        {210, 20, 210, "z-1", "x1", true},  {300, 20, 300, "x1", "z1", true},
        {-30, 0, 330, "x1", "z1", true},    {725, -1, 5, "z1", "x-1", false},
        {360, -10, 0, "z1", "x-1", false},  {-360, 20, 0, "z1", "x-1", true},
        {89, 5, 89, "z1", "x-1", true},     {90, 5, 90, "x-1", "z-1", true},
        {INT_MIN, 5, 232, "z-1", "x1", true},
    };
    for (const Case& c : cases) {
        ChartRig rig;
        ChartModel m(CHART_BAR, CHARTF_3D);
        m.series({1});
        m->view3D.rotation = c.rotation;
        m->view3D.elevation = c.elevation;
        m->view3D.perspective = 20;
        init(m);
        Draw3DFrame(rig.hdc(), rig.display(), rig.vi(), m.get());
        EXPECT_EQ(m->view3D.rotation, c.stored) << c.rotation;
        // Wall codes are an axis letter and the plane's coordinate on it: "x-1" is the side wall
        // at x = -1.
        auto wall = [&](const std::string& w) {
            const double n = std::stod(w.substr(1));
            return w[0] == 'z' ? back(m, n) : side(m, n);
        };
        std::vector<std::string> want = {wall(c.first), wall(c.second)};
        if (c.floor)
            want.push_back(floorFace(m));
        // The order of the list counts, and so does its length: a third wall or a floor at a
        // negative elevation would fail here.
        EXPECT_EQ(rig.drawing(), want) << "rotation " << c.rotation << " elevation " << c.elevation;
    }
}

TEST(Draw3DFrame, WallsAndFloorWhereAPersonSeesThem)
{
    for (int32_t elevation : {20, -10}) {
        ChartRig rig(600, 500, true);
        ChartModel m(CHART_BAR, CHARTF_3D);
        m.plot(100, 50, 500, 450);
        m.series({1});
        m->view3D.rotation = 30;
        m->view3D.elevation = elevation;
        m->view3D.perspective = 10;
        m->view3D.backWallBrush = {0, kRed, 0};
        m->view3D.sideWallBrush = {0, kGreen, 0};
        m->view3D.floorBrush = {0, kBlue, 0};
        for (PenRecord* p : {&m->view3D.backWallPen, &m->view3D.sideWallPen, &m->view3D.floorPen})
            *p = {5, 0, 0, 0};
        // init is not called in this test, so DrawGraphFrame has to set up the projection itself;
        // the sample points below are computed from the matrix it leaves.
        DrawGraphFrame(rig.hdc(), rig.display(), rig.vi(), m.get());

        // The mean of the four projected corners lies inside the face, away from its edges. The
        // sums are 64-bit because projected coordinates can reach the int32_t limits.
        auto centre = [&](std::initializer_list<std::initializer_list<double>> corners) {
            int64_t x = 0, y = 0;
            for (auto c : corners) {
                const WQPoint p = project(m, c.begin()[0], c.begin()[1], c.begin()[2]);
                x += p.x;
                y += p.y;
            }
            return WQPoint{static_cast<int32_t>(x / 4), static_cast<int32_t>(y / 4)};
        };
        const WQPoint b = centre({{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}});
        const WQPoint s = centre({{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}});
        const WQPoint f = centre({{-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1}});
        SCOPED_TRACE(elevation);
        EXPECT_EQ(rig.pixel(b.x, b.y), kRed);
        EXPECT_EQ(rig.pixel(s.x, s.y), kGreen);
        if (elevation >= 0)
            EXPECT_EQ(rig.pixel(f.x, f.y), kBlue);
        else
            EXPECT_NE(rig.pixel(f.x, f.y), kBlue);
        // The plot starts at (100, 50), so this pixel lies outside it and must keep the
        // background.
        EXPECT_EQ(rig.pixel(5, 5), kWhite);
    }
}
