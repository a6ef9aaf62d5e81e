// Surface charts and the 3D mapping they stand on: data points through the
// three axes into the projection (a missing or empty depth axis, ranges of no
// extent), the painter's order of a grid against a search of the whole grid,
// value bands, and the triangles back to front in the trace and in pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "chart/render/render.h"
#include "chart_test.h"
#include "shape_test.h"

using picta::test::ChartModel;
using picta::test::ChartRig;
using picta::test::tracedPolygons;

namespace {

constexpr uint32_t kRed = 0x000000FF;
constexpr uint32_t kGreen = 0x0000FF00;
constexpr uint32_t kBlue = 0x00FF0000;
constexpr uint32_t kGrey = 0x00808080;

// A 3D surface of these rows on the plot (100, 50, 500, 450): categories 1
// to nC, values 0 to 100 in five major units, series rows 0 to nS - 1.
void surface(ChartModel& m, const std::vector<std::vector<double>>& rows, int32_t elevation = 30,
             int32_t rotation = 20, int32_t perspective = 0)
{
    m->chartFlags |= CHARTF_3D;
    const uint32_t colours[] = {kRed, kGreen, kBlue, kGrey, kRed, kGreen};
    for (size_t s = 0; s < rows.size(); ++s) {
        SeriesInfo& series = m.series(rows[s]);
        const uint32_t colour = colours[s % 6];
        series.pen = {5, 0, 0, 0}; // no outline: pixels show the fill
        series.frontBrush = {0, colour, 0};
        series.sideBrush = {0, colour, 0};
    }
    AxisInfo& x = m.axis(AXIS_CATEGORY, AXISKIND_CATEGORY);
    x.minimum = 1;
    x.maximum = static_cast<double>(m->categoryCount);
    AxisInfo& y = m.axis(AXIS_VALUE, AXISKIND_VALUE);
    y.minimum = 0;
    y.maximum = 100;
    y.majorCount = 5;
    AxisInfo& z = m.axis(AXIS_DEPTH, AXISKIND_SERIES);
    z.minimum = 0;
    z.maximum = static_cast<double>(rows.size()) - 1;
    m->view3D.elevation = elevation;
    m->view3D.rotation = rotation;
    m->view3D.perspective = perspective;
    m->view3D.viewerDistance = 0;
    Init3DInfo(nullptr, nullptr, nullptr, m.get());
}

void draw(ChartRig& rig, ChartModel& m, uint16_t pass = 1)
{
    rig.trace().clear();
    m->ShapePass = pass;
    DrawSurfaceGraph(rig.hdc(), rig.display(), rig.vi(), m.get());
}

// The painter's step as a search of the whole grid: the deepest cell not
// deeper than the current one, ties after it in (series, category) order.
bool scanStep(const ChartInfo* chart, int32_t rows, int32_t cols, int32_t* s, int32_t* c)
{
    const double cur = (*s < 0 || *c < 0) ? 1.7e308 : PaintersDepth(chart, *s, *c);
    double best = -1.7e308;
    int32_t bs = -1, bc = -1;
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t j = 0; j < cols; ++j) {
            const double d = PaintersDepth(chart, i, j);
            if (!(d <= cur && d > best))
                continue;
            if (d < cur || i > *s || (i == *s && j > *c)) {
                best = d;
                bs = i;
                bc = j;
            }
        }
    *s = bs;
    *c = bc;
    return bs == -1 || bc == -1;
}

} // namespace

TEST(ThreeDPtToSPt, AxesDepthAndRangesOfNoExtent)
{
    ChartModel m(CHART_BAR, CHARTF_3D);
    m.series({1, 2, 3});
    m.series({1, 2, 3});
    m.series({1, 2, 3});
    m.series({1, 2, 3});
    AxisInfo& x = m.axis(AXIS_CATEGORY, AXISKIND_CATEGORY);
    x.minimum = 0;
    x.maximum = 4;
    AxisInfo& y = m.axis(AXIS_VALUE, AXISKIND_VALUE);
    y.minimum = 0;
    y.maximum = 100;
    m->view3D.elevation = 15;
    m->view3D.rotation = 20;
    Init3DInfo(nullptr, nullptr, nullptr, m.get());
    const auto projected = [&](double tx, double ty, double tz) {
        const ProjectionPoint v = {tx, ty, tz, 1.0};
        const WQPoint p = ProjectPoint(m.get(), &v);
        return std::to_string(p.x) + "," + std::to_string(p.y);
    };
    const auto mapped = [&](const AxisInfo* z, double px, double py, double pz, double total = 0) {
        const ChartPoint3D p = {px, py, pz};
        const WQPoint q = ThreeDPtToSPt(m.get(), &x, &y, z, total, &p);
        return std::to_string(q.x) + "," + std::to_string(q.y);
    };
    // 25 on 0 to 100 is -0.5; four rows without a depth axis: z 1 is -0.5.
    EXPECT_EQ(mapped(nullptr, 2, 25, 1), projected(0, -0.5, -0.5));
    // A depth axis that is absent or spans nothing counts as none.
    AxisInfo& z = m->axes[AXIS_DEPTH];
    z.minimum = 3;
    z.maximum = 3;
    z.present = 1;
    EXPECT_EQ(mapped(&z, 2, 25, 1), projected(0, -0.5, -0.5));
    z.maximum = 5;
    z.present = 0;
    EXPECT_EQ(mapped(&z, 2, 25, 1), projected(0, -0.5, -0.5));
    z.present = 1;
    EXPECT_EQ(mapped(&z, 2, 25, 4), projected(0, -0.5, 0));
    // Stacked: one row, z 0.5 is the middle.
    m->chartFlags |= CHARTF_STACKED;
    EXPECT_EQ(mapped(nullptr, 2, 25, 0.5), projected(0, -0.5, 0));
    m->chartFlags &= ~static_cast<uint32_t>(CHARTF_STACKED);
    // No rows at all (every series one stacked group): finite.
    m->stackedDepthTerm = 4;
    EXPECT_EQ(mapped(nullptr, 2, 25, 1), projected(0, -0.5, 1));
    m->stackedDepthTerm = 0;
    // A value axis of no extent and a percent axis over a total of 0 lie at
    // the start of the axis; a logarithmic value at or below 0 too.
    y.maximum = 0;
    EXPECT_EQ(mapped(nullptr, 2, 25, 1), projected(0, -1, -0.5));
    y.maximum = 1;
    y.flags = AXISF_PERCENT;
    EXPECT_EQ(mapped(nullptr, 2, 25, 1, 0), projected(0, -1, -0.5));
    EXPECT_EQ(mapped(nullptr, 2, 25, 1, 100), projected(0, -0.5, -0.5));
    y.flags = AXISF_LOG;
    y.minimum = 1;
    y.maximum = 1000;
    EXPECT_EQ(mapped(nullptr, 2, -3, 1), projected(0, -1, -0.5));
    EXPECT_EQ(mapped(nullptr, 2, 10, 1), projected(0, -1 + 2.0 / 3, -0.5));
}

TEST(PaintersStep, SortedOrderEqualsTheSearchOfTheWholeGrid)
{
    std::mt19937 random(20);
    for (int trial = 0; trial < 300; ++trial) {
        ChartModel m(CHART_SURFACE, CHARTF_3D);
        const int32_t rows = static_cast<int32_t>(random() % 7);
        const int32_t cols = static_cast<int32_t>(random() % 7);
        // Angles with many ties among them: 0, 45, 90 and 180 degrees.
        const int32_t rotations[] = {0, 45, 90, 135, 180, 270, static_cast<int32_t>(random() % 360)};
        const int32_t elevations[] = {0, 90, -90, 30, static_cast<int32_t>(random() % 181) - 90};
        m->view3D.rotation = rotations[random() % 7];
        m->view3D.elevation = elevations[random() % 5];
        std::string want, got;
        int32_t s = -1, c = -1;
        for (int64_t n = 0; n <= int64_t{rows} * cols; ++n) {
            const bool done = scanStep(m.get(), rows, cols, &s, &c);
            want += std::to_string(s) + ":" + std::to_string(c) + " ";
            if (done)
                break;
        }
        s = -1;
        c = -1;
        for (int64_t n = 0; n <= int64_t{rows} * cols; ++n) {
            const bool done = PaintersStep(m.get(), rows, cols, &s, &c) != 0;
            got += std::to_string(s) + ":" + std::to_string(c) + " ";
            if (done)
                break;
        }
        ASSERT_EQ(got, want) << rows << "x" << cols << " rotation " << m->view3D.rotation << " elevation "
                             << m->view3D.elevation;
    }
    // A step from a cell the walk did not just return finds its place too.
    ChartModel m(CHART_SURFACE, CHARTF_3D);
    m->view3D.rotation = 20;
    m->view3D.elevation = 15;
    for (int32_t s0 = 0; s0 < 3; ++s0)
        for (int32_t c0 = 0; c0 < 4; ++c0) {
            int32_t s = s0, c = c0, rs = s0, rc = c0;
            PaintersStep(m.get(), 3, 4, &s, &c);
            scanStep(m.get(), 3, 4, &rs, &rc);
            EXPECT_EQ(s, rs);
            EXPECT_EQ(c, rc);
        }
}

TEST(Surface, BandsFromTheValueAxis)
{
    struct Case {
        double majorCount;
        int32_t nS;
        double minimum, maximum;
        double mean;
        int32_t band;
    } cases[] = {
        {5, 3, 0, 100, 20, 0},
        {5, 3, 0, 100, 60, 1},
        {5, 3, 0, 100, 70, 2},
        {4, 6, 0, 100, 99, 3},
        {4, 6, 0, 100, 100, 4},
        {4, 6, 0, 100, -5, 0},
        // At and beyond the maximum with one band per series: the last.
        {5, 3, 0, 100, 100, 2},
        {5, 3, 0, 100, 1e300, 2},
        // A range of no extent, a mean that is not a number, no major units.
        {5, 3, 50, 50, 70, 0},
        {5, 3, 0, 100, std::nan(""), 0},
        {0, 3, 0, 100, 99, 0},
        {-2, 3, 0, 100, 99, 0},
    };
    for (const Case& c : cases) {
        ChartModel m(CHART_SURFACE, CHARTF_3D);
        for (int32_t s = 0; s < c.nS; ++s)
            m.series({1, 2});
        AxisInfo& a = m.axis(AXIS_VALUE, AXISKIND_VALUE);
        a.minimum = c.minimum;
        a.maximum = c.maximum;
        a.majorCount = c.majorCount;
        EXPECT_EQ(SurfaceBand(m.get(), c.mean), c.band) << c.mean << " of " << c.minimum << " to " << c.maximum;
    }
}

TEST(Surface, TwelveTrianglesBackToFront)
{
    ChartRig rig;
    ChartModel m(CHART_SURFACE);
    surface(m, {{10, 20, 30, 40}, {40, 50, 60, 70}, {70, 80, 90, 95}});
    draw(rig, m);
    const std::vector<std::vector<WQPoint>> t = tracedPolygons(rig);
    ASSERT_EQ(t.size(), 12u);
    // Patches by decreasing depth: the walk's order, two triangles each.
    std::vector<std::vector<WQPoint>> want;
    int32_t s = -1, c = -1;
    while (!PaintersStep(m.get(), 2, 3, &s, &c)) {
        const ChartPoint3D corners[4] = {{c + 1.0, m->series[s].values[c], double(s)},
                                         {c + 2.0, m->series[s].values[c + 1], double(s)},
                                         {c + 1.0, m->series[s + 1].values[c], s + 1.0},
                                         {c + 2.0, m->series[s + 1].values[c + 1], s + 1.0}};
        const auto q = [&](int k) {
            return ThreeDPtToSPt(m.get(), &m->axes[AXIS_CATEGORY], &m->axes[AXIS_VALUE], &m->axes[AXIS_DEPTH], 0,
                                 &corners[k]);
        };
        want.push_back({q(0), q(1), q(2)});
        want.push_back({q(1), q(3), q(2)});
    }
    ASSERT_EQ(want.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        ASSERT_GE(t[i].size(), 3u);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(t[i][k].x, want[i][k].x) << i << " " << k;
            EXPECT_EQ(t[i][k].y, want[i][k].y) << i << " " << k;
        }
    }
}

TEST(Surface, EachTriangleInTheColourOfItsBand)
{
    ChartRig rig(600, 500, true);
    ChartModel m(CHART_SURFACE);
    const std::vector<std::vector<double>> rows = {{10, 20, 30, 40}, {40, 50, 60, 70}, {70, 80, 90, 95}};
    surface(m, rows, 60, 20);
    draw(rig, m);
    const std::vector<std::vector<WQPoint>> t = tracedPolygons(rig);
    ASSERT_EQ(t.size(), 12u);
    const uint32_t colours[] = {kRed, kGreen, kBlue};
    int32_t s = -1, c = -1;
    size_t i = 0;
    while (!PaintersStep(m.get(), 2, 3, &s, &c)) {
        const double v00 = rows[s][c], v01 = rows[s][c + 1], v10 = rows[s + 1][c], v11 = rows[s + 1][c + 1];
        // Bands of 100 / 3: a mean's band is its third of the axis.
        for (const double mean : {(v00 + v01 + v10) / 3, (v01 + v11 + v10) / 3}) {
            const std::vector<WQPoint>& p = t[i++];
            const int cx = (p[0].x + p[1].x + p[2].x) / 3;
            const int cy = (p[0].y + p[1].y + p[2].y) / 3;
            EXPECT_EQ(rig.pixel(cx, cy), colours[static_cast<int>(mean * 3 / 100)])
                << "patch " << s << "," << c << " mean " << mean;
        }
    }
}

TEST(Surface, FrontAndBackBrushesByWinding)
{
    std::vector<bool> fronts;
    for (const int32_t elevation : {60, -60}) {
        ChartRig rig(600, 500, true);
        ChartModel m(CHART_SURFACE);
        // Elevation turns the view in perspective only.
        surface(m, {{50, 50}, {50, 50}}, elevation, 20, 30);
        for (int32_t s = 0; s < 2; ++s) {
            m->series[s].frontBrush = {0, kRed, 0};
            m->series[s].sideBrush = {0, kBlue, 0};
            m->series[s].frontBkColour = 0x111111;
            m->series[s].sideBkColour = 0x222222;
        }
        rig.vi()->bkColour = 0x333333;
        draw(rig, m);
        const std::vector<std::vector<WQPoint>> t = tracedPolygons(rig);
        ASSERT_EQ(t.size(), 2u);
        const int cx = (t[0][0].x + t[0][1].x + t[0][2].x) / 3;
        const int cy = (t[0][0].y + t[0][1].y + t[0][2].y) / 3;
        const SPt a = {t[0][2].x - t[0][0].x, t[0][2].y - t[0][0].y};
        const SPt b = {t[0][1].x - t[0][0].x, t[0][1].y - t[0][0].y};
        const bool front = static_cast<int64_t>(a.x) * b.y - static_cast<int64_t>(a.y) * b.x <= 0;
        fronts.push_back(front);
        EXPECT_EQ(rig.pixel(cx, cy), front ? kRed : kBlue) << elevation;
        EXPECT_EQ(rig.vi()->bkColour, 0x333333u); // set back
    }
    // Seen from above and from below: one side each.
    EXPECT_NE(fronts[0], fronts[1]);
}

TEST(Surface, NothingToDrawDrawsNothing)
{
    struct Case {
        const char* name;
        std::vector<std::vector<double>> rows;
        uint16_t pass;
        bool threeD;
    } cases[] = {
        {"labels pass", {{1, 2}, {3, 4}}, 0, true},
        {"one series", {{1, 2, 3}}, 1, true},
        {"one category", {{1}, {2}, {3}}, 1, true},
        {"not 3D", {{1, 2}, {3, 4}}, 1, false},
    };
    for (const Case& c : cases) {
        ChartRig rig;
        ChartModel m(CHART_SURFACE);
        surface(m, c.rows);
        if (!c.threeD)
            m->chartFlags &= ~static_cast<uint32_t>(CHARTF_3D);
        draw(rig, m, c.pass);
        EXPECT_TRUE(tracedPolygons(rig).empty()) << c.name;
        if (c.pass == 0) {
            EXPECT_TRUE(rig.trace().lines().empty()) << c.name;
        }
    }
    ChartRig rig;
    ChartModel m(CHART_SURFACE);
    surface(m, {{1, 2}, {3, 4}});
    draw(rig, m);
    EXPECT_EQ(tracedPolygons(rig).size(), 2u);
}
