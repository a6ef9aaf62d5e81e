// 3D bars, ribbons and slabs: the faces of a box that turn toward the
// viewer, box by box back to front, the nearer series over the farther one
// in pixels; the walk of 3D bars without perspective; a ribbon of one quad
// fewer than its categories with its side brush when turned over; a slab's
// top, caps and faces.
#include <gtest/gtest.h>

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
constexpr uint32_t kYellow = 0x0000FFFF;
constexpr uint32_t kGrey = 0x00808080;

// A 3D chart of these rows on the plot (100, 50, 500, 450), value axis 0
// to 100, categories 0 to nC (bars) or 1 to nC (lines and areas).
void threeD(ChartModel& m, const std::vector<std::vector<double>>& rows, int32_t rotation, int32_t elevation,
            int32_t perspective, double categoryMinimum)
{
    m->chartFlags |= CHARTF_3D;
    const uint32_t colours[] = {kRed, kGreen, kBlue};
    for (size_t s = 0; s < rows.size(); ++s) {
        SeriesInfo& series = m.series(rows[s]);
        const uint32_t colour = colours[s % 3];
        series.pen = {5, 0, 0, 0}; // no outline: pixels show the fill
        series.frontBrush = {0, colour, 0};
        series.sideBrush = {0, colour, 0};
        series.topBrush = {0, colour, 0};
        series.categoryAxis = AXIS_CATEGORY;
        series.valueAxis = AXIS_VALUE;
    }
    AxisInfo& x = m.axis(AXIS_CATEGORY, AXISKIND_CATEGORY);
    x.minimum = categoryMinimum;
    x.maximum = static_cast<double>(m->categoryCount);
    AxisInfo& y = m.axis(AXIS_VALUE, AXISKIND_VALUE);
    y.minimum = 0;
    y.maximum = 100;
    m->view3D.rotation = rotation;
    m->view3D.elevation = elevation;
    m->view3D.perspective = perspective;
    m->view3D.viewerDistance = 0;
    Init3DInfo(nullptr, nullptr, nullptr, m.get());
}

bool passes(ChartRig& rig, const SPt p[4])
{
    const SPt a = {p[1].x - p[0].x, p[1].y - p[0].y};
    const SPt b = {p[1].x - p[2].x, p[1].y - p[2].y};
    return TestZDir(rig.display(), a, b) == 1;
}

} // namespace

TEST(Bars3D, EachBoxShowsTheFacesTurnedTowardTheViewer)
{
    for (const int32_t perspective : {0, 30}) {
        ChartRig rig;
        ChartModel m(CHART_BAR);
        threeD(m, {{40, 60, 80, 20}, {30, 50, 70, 90}, {10, 20, 30, 40}}, 20, 15, perspective, 0);
        m->bar.gap = 50;
        m->view3D.depthGap = 50;
        m->ShapePass = 1;
        // The walk the renderer takes: back to front.
        int32_t s = GetFirstSeries(m.get()), c = GetFirstCat(m.get());
        uint16_t rowEnd = 0;
        std::vector<std::vector<WQPoint>> want;
        std::vector<std::pair<int32_t, int32_t>> cells;
        do {
            cells.push_back({s, c});
            const SeriesInfo& S = m->series[s];
            static const uint32_t faces[] = {0, 2, 3, 4, 1, 5};
            for (const uint32_t f : faces) {
                SPt p[4];
                GetBarPoints(rig.hdc(), rig.display(), rig.vi(), m.get(), m->series, 0, S.values[c], s, c, f, 0, p);
                if (passes(rig, p))
                    want.push_back({p[0], p[1], p[2], p[3]});
            }
        } while (!GetNextIndices(m.get(), &s, &c, &rowEnd));
        ASSERT_EQ(cells.size(), 12u) << perspective;
        // With perspective by decreasing depth; oblique row by row, the
        // rows (series) by decreasing depth, each row's categories ascending.
        for (size_t i = 1; i < cells.size(); ++i) {
            const auto& [s0, c0] = cells[i - 1];
            const auto& [s1, c1] = cells[i];
            if (perspective)
                EXPECT_GE(PaintersDepth(m.get(), s0, c0), PaintersDepth(m.get(), s1, c1)) << "cell " << i;
            else
                EXPECT_TRUE(s1 < s0 || (s1 == s0 && c1 == c0 + 1)) << "cell " << i;
        }
        // Oblique, every box shows its front, its top and one side; in
        // perspective the boxes before the viewer show no side.
        if (perspective == 0)
            EXPECT_EQ(want.size(), 36u);
        else
            EXPECT_LT(want.size(), 36u);

        rig.trace().clear();
        DrawStandardGraph(rig.hdc(), rig.display(), rig.vi(), m.get());
        const std::vector<std::vector<WQPoint>> got = tracedPolygons(rig);
        ASSERT_EQ(got.size(), want.size()) << perspective << "\n" << rig.trace().text();
        for (size_t i = 0; i < got.size(); ++i) {
            ASSERT_GE(got[i].size(), 4u);
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(got[i][k].x, want[i][k].x) << perspective << " face " << i;
                EXPECT_EQ(got[i][k].y, want[i][k].y) << perspective << " face " << i;
            }
        }
    }
}

TEST(Bars3D, TheNearerSeriesCoversTheFartherOne)
{
    ChartRig rig(600, 500, true);
    ChartModel m(CHART_BAR);
    // Series 0 is the nearest row; series 2's tall bars stand behind it.
    threeD(m, {{30, 30, 30, 30}, {60, 60, 60, 60}, {90, 90, 90, 90}}, 20, 15, 0, 0);
    m->view3D.depthGap = 0;
    m->bar.gap = 0;
    m->ShapePass = 1;
    DrawStandardGraph(rig.hdc(), rig.display(), rig.vi(), m.get());
    // The middle of the front face of series 0 at category 1, where the
    // boxes of series 1 and 2 lie behind it.
    SPt p[4];
    GetBarPoints(rig.hdc(), rig.display(), rig.vi(), m.get(), m->series, 0, 30, 0, 1, 1, 0, p);
    const int cx = (p[0].x + p[2].x) / 2, cy = (p[0].y + p[2].y) / 2;
    EXPECT_EQ(rig.pixel(cx, cy), kRed);
    // Above series 0's box, series 1's front face (z = 1) shows at 50.
    const ChartPoint3D front1 = {1.5, 50, 1};
    const SPt q = ThreeDPtToSPt(m.get(), &m->axes[AXIS_CATEGORY], &m->axes[AXIS_VALUE], &m->axes[AXIS_DEPTH], 0,
                                &front1);
    EXPECT_EQ(rig.pixel(q.x, q.y), kGreen);
}

TEST(Bars3D, WalkWithoutPerspectiveByRotation)
{
    struct Case {
        int32_t rotation;
        const char* order;
    } cases[] = {
        {20, "2:0 2:1 2:2 1:0 1:1 1:2 0:0 0:1 0:2"},
        {100, "0:2 0:1 0:0 1:2 1:1 1:0 2:2 2:1 2:0"},
        {300, "2:2 2:1 2:0 1:2 1:1 1:0 0:2 0:1 0:0"},
    };
    for (const Case& c : cases) {
        ChartModel m(CHART_BAR);
        threeD(m, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}, c.rotation, 15, 0, 0);
        int32_t s = GetFirstSeries(m.get()), k = GetFirstCat(m.get());
        uint16_t rowEnd = 0;
        std::string order;
        for (int n = 0; n < 20; ++n) {
            if (!order.empty())
                order += ' ';
            order += std::to_string(s);
            order += ':';
            order += std::to_string(k);
            if (GetNextIndices(m.get(), &s, &k, &rowEnd))
                break;
        }
        EXPECT_EQ(order, c.order) << c.rotation;
    }
}

namespace {

// The row buffer of one series in its depth slot s to s + 1.
std::vector<ChartPoint3D> rowOf(const std::vector<double>& values, double s)
{
    const size_t n = values.size();
    std::vector<ChartPoint3D> row(4 * n);
    for (size_t c = 0; c < n; ++c) {
        const double x = static_cast<double>(c) + 1;
        row[c] = {x, 0, s + 1};
        row[n + c] = {x, 0, s};
        row[2 * n + c] = {x, values[c], s};
        row[3 * n + c] = {x, values[c], s + 1};
    }
    return row;
}

} // namespace

TEST(Lines3D, ARibbonHasOneQuadFewerThanItsCategories)
{
    std::vector<uint32_t> seen;
    for (const int32_t elevation : {30, -30}) {
        ChartRig rig(600, 500, true);
        ChartModel m(CHART_LINE);
        // The first quad lies flat: seen from above or from below.
        threeD(m, {{50, 50, 60, 40}}, 20, elevation, 30, 1);
        SeriesInfo& S = m->series[0];
        S.type = SERIES_LINE;
        S.frontBrush = {0, kYellow, 0};
        S.sideBrush = {0, kGrey, 0};
        const std::vector<ChartPoint3D> row = rowOf({50, 50, 60, 40}, 0);
        rig.trace().clear();
        Draw3DLine(rig.hdc(), rig.display(), rig.vi(), m.get(), m->series, row.data(), 0, 0);
        const std::vector<std::vector<WQPoint>> q = tracedPolygons(rig);
        ASSERT_EQ(q.size(), 3u) << elevation;
        const WQPoint* p = q[0].data();
        const SPt a = {p[1].x - p[0].x, p[1].y - p[0].y};
        const SPt b = {p[3].x - p[0].x, p[3].y - p[0].y};
        const int cx = (p[0].x + p[1].x + p[2].x + p[3].x) / 4, cy = (p[0].y + p[1].y + p[2].y + p[3].y) / 4;
        EXPECT_EQ(rig.pixel(cx, cy), TestZDir(rig.display(), a, b) ? kYellow : kGrey) << elevation;
        seen.push_back(rig.pixel(cx, cy));
    }
    // Seen from the other side of the ribbon, the other brush.
    EXPECT_NE(seen[0], seen[1]);
    ChartRig rig;
    ChartModel m(CHART_LINE);
    threeD(m, {{50}}, 20, 30, 0, 1);
    m->series[0].type = SERIES_LINE;
    const std::vector<ChartPoint3D> row = rowOf({50}, 0);
    Draw3DLine(rig.hdc(), rig.display(), rig.vi(), m.get(), m->series, row.data(), 0, 0);
    EXPECT_TRUE(tracedPolygons(rig).empty());
    // An XY row draws no 3D shape.
    ChartModel xy(CHART_XY);
    threeD(xy, {{20, 60, 40}}, 20, 30, 0, 1);
    xy->series[0].type = SERIES_XY;
    const std::vector<ChartPoint3D> xyRow = rowOf({20, 60, 40}, 0);
    rig.trace().clear();
    Draw3DLine(rig.hdc(), rig.display(), rig.vi(), xy.get(), xy->series, xyRow.data(), 0, 0);
    EXPECT_TRUE(tracedPolygons(rig).empty());
}

TEST(Lines3D, ASlabHasItsTopOneCapAndOneFace)
{
    ChartRig rig(600, 500, true);
    ChartModel m(CHART_AREA);
    threeD(m, {{20, 60, 40, 80}}, 20, 30, 0, 1);
    SeriesInfo& S = m->series[0];
    S.type = SERIES_AREA;
    S.topBrush = {0, kBlue, 0};
    S.sideBrush = {0, kGrey, 0};
    S.frontBrush = {0, kYellow, 0};
    const std::vector<ChartPoint3D> row = rowOf({20, 60, 40, 80}, 0);
    Draw3DLine(rig.hdc(), rig.display(), rig.vi(), m.get(), m->series, row.data(), 0, 0);
    const std::vector<std::vector<WQPoint>> q = tracedPolygons(rig);
    // Three top quads, one of the two caps, one of the near and far faces
    // (a polygon of 2 * 4 points).
    ASSERT_EQ(q.size(), 5u) << rig.trace().text();
    EXPECT_EQ(q[4].size() >= 8u, true);
    // The near face at category 2, halfway up its value of 40.
    const ChartPoint3D mid = {3, 20, 0};
    const SPt p = ThreeDPtToSPt(m.get(), &m->axes[AXIS_CATEGORY], &m->axes[AXIS_VALUE], &m->axes[AXIS_DEPTH], 0, &mid);
    EXPECT_EQ(rig.pixel(p.x, p.y), kYellow);
}
