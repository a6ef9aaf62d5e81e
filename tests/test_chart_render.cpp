// The standard renderer through the tracing drawing layer: point mapping,
// the drawing order of cells, lines, areas, XY and high-low data, markers,
// bars side by side, horizontal and stacked.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "chart/render/render.h"
#include "chart_test.h"

using picta::test::ChartModel;
using picta::test::ChartRig;

namespace {

// Axis i placed on a side with a range (as scaling leaves it).
AxisInfo& placeAxis(ChartModel& m, int32_t i, uint32_t kind, uint32_t side, double lo, double hi, double unit = 1.0)
{
    // The flags field is left alone, so a caller that needs flags sets them on the returned
    // reference, which is the model's own axis and not a copy.
    AxisInfo& a = m.axis(i, kind);
    a.placement = side;
    a.minimum = lo;
    a.maximum = hi;
    a.majorUnit = unit;
    return a;
}

// Per-category totals as the reader makes them at the chart end.
void totals(ChartModel& m)
{
    // A chart without categories has nowhere to keep totals. The empty chart of
    // NothingToDrawReturnsAtOnce comes through here by way of drawData.
    if (!m->categories)
        return;
    CategoryInfo& r = m->categories[0];
    // Frees the previous array first, so calling this again on the same model does not leak. The
    // old pointer must be null or come from the malloc family.
    std::free(r.totals);
    // calloc starts the sums at zero, which the += below relies on. Every series must hold at
    // least categoryCount values.
    r.totals = static_cast<double*>(std::calloc(m->categoryCount, sizeof(double)));
    for (int32_t s = 0; s < m->seriesCount; ++s)
        for (int32_t c = 0; c < m->categoryCount; ++c)
            r.totals[c] += m->series[s].values[c];
}

// Both passes of the data, as DrawGraph runs them (defaults and totals first).
void drawData(ChartRig& rig, ChartModel& m)
{
    // Runs before the sums because the loop below reads each series' type, and before the trace is
    // cleared, so nothing it draws shows up in the expected calls.
    CheckDefaults(rig.hdc(), rig.display(), rig.vi(), m.get());
    totals(m);
    for (int32_t s = 0; s < m->seriesCount; ++s) {
        SeriesInfo& S = m->series[s];
        S.total = 0;
        // Pie series sum magnitudes, so {3, -1} gives 4; other series keep the sign and give 2.
        // The category totals above are signed for every type.
        for (int32_t c = 0; c < m->categoryCount; ++c)
            S.total += S.type == SERIES_PIE ? std::fabs(S.values[c]) : S.values[c];
    }
    // From here the trace holds the calls of both passes in order. A three by four bar chart still
    // yields 12 rectangles, so a bar is traced in one of the passes and not in both.
    rig.trace().clear();
    m->ShapePass = 1;
    DrawStandardGraph(rig.hdc(), rig.display(), rig.vi(), m.get());
    m->ShapePass = 0;
    DrawStandardGraph(rig.hdc(), rig.display(), rig.vi(), m.get());
}

std::vector<std::string> calls(ChartRig& rig, const char* prefix)
{
    // Callers pass the name with its opening parenthesis, so that a longer function name with the
    // same beginning does not match.
    return rig.trace().matching(prefix);
}

std::string rect(int l, int t, int r, int b)
{
    std::string s = "DURectangle(";
    for (int v : {l, t, r, b}) {
        s += std::to_string(v);
        s += ',';
    }
    // The loop leaves a comma after the last number; it is overwritten here, so 1, 2, 3, 4 becomes
    // DURectangle(1,2,3,4).
    s.back() = ')';
    return s;
}

// The chart of the bar measurements: plot (100, 50, 500, 350), categories
// 0 to 4 at the bottom, values 0 to 100 at the left, gap 50, overlap 0.
void barChart(ChartModel& m, uint32_t flags = 0)
{
    // Replaces any flags given to the model's constructor, so a chart built with this helper must
    // pass its flags here.
    m->chartFlags = flags;
    m.plot(100, 50, 500, 350);
    m.series({40, 10, 20, 30});
    m.series({50, 60, 70, 80});
    m.series({5, 15, 25, 35});
    // A horizontal chart swaps the sides: categories run up the left and values run along the
    // bottom. The ranges stay the same.
    const bool horizontal = (flags & CHARTF_HORIZONTAL) != 0;
    placeAxis(m, AXIS_CATEGORY, AXISKIND_CATEGORY, horizontal ? SIDE_LEFT : SIDE_BOTTOM, 0, 4);
    placeAxis(m, AXIS_VALUE, AXISKIND_VALUE, horizontal ? SIDE_BOTTOM : SIDE_LEFT, 0, 100, 20);
    m->bar.gap = 50;
    m->bar.overlap = 0;
    // A count of -1 makes the renderer count the bar series itself; SideBySideEdgesAndHeights
    // expects to find 3 here after drawing.
    m->bar.sideBySide = -1;
}

} // namespace

TEST(DPtToSPt, MapsThroughPlacementAndFlags)
{
    // The plot is 400 wide and 300 high with y growing downwards. Upright, x 2.5 of 10 gives 100 +
    // 100 = 200 and y 40 of 100 gives 350 - 120 = 230. Reversed, y is measured from the top: 50 +
    // 120 = 170. Horizontal, the two swap: value 40 gives x = 100 + 160 = 260 and category 2.5
    // gives y = 350 - 75 = 275.
    struct Case {
        const char* name;
        uint32_t xSide, ySide, xFlags, yFlags;
        double yLo, yHi;
        // The total matters for percent axes: 30 of 120 is 0.25, so y = 350 - 75 = 275, while a
        // total of 0 must land on the bottom instead of dividing. On the log axis, 100 lies two of
        // three decades up, so y = 350 - 200 = 150; zero and negative values, which have no
        // logarithm, go to the bottom.
        double x, y, total;
        // Two cases differ in this field alone: x 12.5 on an axis ending at 10 is held at the
        // right edge, 500, with index 0, but lands at 516 with index 1.
        uint16_t index;
        int32_t wantX, wantY;
    } cases[] = {
        {"upright", SIDE_BOTTOM, SIDE_LEFT, 0, 0, 0, 100, 2.5, 40, 0, 0, 200, 230},
        {"reversed y", SIDE_BOTTOM, SIDE_LEFT, 0, AXISF_REVERSED, 0, 100, 2.5, 40, 0, 0, 200, 170},
        {"clamped y", SIDE_BOTTOM, SIDE_LEFT, 0, 0, 0, 100, 2.5, 150, 0, 0, 200, 50},
        {"horizontal", SIDE_LEFT, SIDE_BOTTOM, 0, 0, 0, 100, 2.5, 40, 0, 0, 260, 275},
        {"percent", SIDE_BOTTOM, SIDE_LEFT, 0, AXISF_PERCENT, 0, 1, 2.5, 30, 120, 0, 200, 275},
        {"log y", SIDE_BOTTOM, SIDE_LEFT, 0, AXISF_LOG, 1, 1000, 2.5, 100, 0, 0, 200, 150},
        {"log y of 0 at the bottom", SIDE_BOTTOM, SIDE_LEFT, 0, AXISF_LOG, 1, 1000, 2.5, 0, 0, 0, 200, 350},
        {"log y of a negative", SIDE_BOTTOM, SIDE_LEFT, 0, AXISF_LOG, 1, 1000, 2.5, -5, 0, 0, 200, 350},
        {"index beyond the axis", SIDE_BOTTOM, SIDE_LEFT, 0, 0, 0, 100, 12.5, 0, 0, 1, 516, 350},
        {"value beyond the axis clamps", SIDE_BOTTOM, SIDE_LEFT, 0, 0, 0, 100, 12.5, 0, 0, 0, 500, 350},
        {"percent of a zero total", SIDE_BOTTOM, SIDE_LEFT, 0, AXISF_PERCENT, 0, 1, 2.5, 30, 0, 0, 200, 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartModel m(CHART_BAR);
        m.plot(100, 50, 500, 350);
        m.categories(10);
        placeAxis(m, 0, AXISKIND_CATEGORY, c.xSide, 0, 10).flags = c.xFlags;
        placeAxis(m, 2, AXISKIND_VALUE, c.ySide, c.yLo, c.yHi).flags = c.yFlags;
        // The 0 and 2 are the indices of the two axes placed just above, first the one for x, then
        // the one for y.
        const SPt p = DPtToSPt(m.get(), c.x, c.y, c.total, 0, 2, c.index);
        EXPECT_EQ(p.x, c.wantX);
        EXPECT_EQ(p.y, c.wantY);
    }
}

TEST(DPtToSPt, AnAxisWithoutRangeOrIndexPlacesSafely)
{
    ChartModel m(CHART_BAR);
    m.plot(100, 50, 500, 350);
    // Minimum and maximum are equal, so scaling by the range would divide by zero. The point is
    // expected at the left edge of the plot.
    placeAxis(m, 0, AXISKIND_CATEGORY, SIDE_BOTTOM, 3, 3);
    placeAxis(m, 2, AXISKIND_VALUE, SIDE_LEFT, 0, 100);
    EXPECT_EQ(DPtToSPt(m.get(), 3, 50, 0, 0, 2, 0).x, 100);
    // Neither 7 nor -1 is an axis placed here. Both coordinates fall back to the plot's left and
    // top, so y is 50 and not the 200 that value 50 has on the real axis.
    const SPt none = DPtToSPt(m.get(), 3, 50, 0, 7, -1, 0);
    EXPECT_EQ(none.x, 100);
    EXPECT_EQ(none.y, 50);
}

TEST(TestZDir, FacesByCrossProductAndAxisSigns)
{
    ChartRig rig;
    DisplayInfo* d = rig.display();
    d->axisSignX = 1;
    d->axisSignY = 1;
    // The cross product is 10 * 10 - 0 * 0 = 100, and a positive one gives 0. Parallel edges give
    // zero, which counts with the negative ones as 1. Turning the sign of one axis turns the
    // answer for the same edges.
    EXPECT_EQ(TestZDir(d, {10, 0}, {0, 10}), 0);
    EXPECT_EQ(TestZDir(d, {10, 0}, {10, 0}), 1);
    EXPECT_EQ(TestZDir(d, {0, 10}, {10, 0}), 1);
    d->axisSignY = -1;
    EXPECT_EQ(TestZDir(d, {10, 0}, {0, 10}), 1);
    // Edges beyond 16 bits still give the sign of the true cross product.
    d->axisSignY = 1;
    // The product is 4,900,000,000, beyond the 2,147,483,647 of a signed 32-bit integer, yet the
    // answer must be the one for (10, 0) and (0, 10).
    EXPECT_EQ(TestZDir(d, {70000, 0}, {0, 70000}), 0);
}

TEST(DrawOrder, WalkTablesAndBarSlots)
{
    struct Case {
        // In a combination the areas come first, then the bars, then the lines, and XY series are
        // left out of the walk. Bar slots count bar series, not series indices: series 1 and 3 get
        // slots 0 and 1, and the slot goes to -1 once the bars are over.
        const char* name;
        int32_t chartType;
        std::vector<int32_t> types;
        int32_t categories;
        std::string want; // s:c, then '*' at a row end, then the bar slot
    } cases[] = {
        {"2D bar 3 by 4", CHART_BAR, {SERIES_BAR, SERIES_BAR, SERIES_BAR}, 4,
         "0:0/0 0:1/0 0:2/0 0:3*/0 1:0/1 1:1/1 1:2/1 1:3*/1 2:0/2 2:1/2 2:2/2 2:3*/2 end/-1"},
        {"2D line", CHART_LINE, {SERIES_LINE, SERIES_LINE}, 3, "0:0/9 0:1/9 0:2*/9 1:0/9 1:1/9 1:2*/9 end/9"},
        {"combination by type", CHART_COMBINATION,
         {SERIES_LINE, SERIES_BAR, SERIES_AREA, SERIES_BAR, SERIES_LINE, SERIES_XY}, 2,
         "2:0/9 2:1*/9 1:0/0 1:1*/0 3:0/1 3:1*/1 0:0/-1 0:1*/-1 4:0/-1 4:1*/-1 end/-1"},
        {"combination without areas", CHART_COMBINATION, {SERIES_LINE, SERIES_BAR}, 1,
         "1:0*/0 0:0*/-1 end/-1"},
        {"combination of lines only", CHART_COMBINATION, {SERIES_LINE, SERIES_LINE, SERIES_XY}, 1,
         "0:0*/9 1:0*/9 end/-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartModel m(c.chartType);
        m.categories(c.categories);
        for (int32_t t : c.types)
            m.series(std::vector<double>(c.categories, 1.0), t);
        // 9 is a mark that no walk here produces, so a 9 in the result shows that the walk left
        // the slot untouched, as it does throughout a 2D line chart.
        m->BarSlot = 9;
        int32_t s = GetFirstSeries(m.get());
        int32_t cat = GetFirstCat(m.get());
        // The walk sets the slot when it moves on, so when the very first cell is a bar the
        // starting slot has to be set here.
        if (m->series[s].type == SERIES_BAR)
            m->BarSlot = 0;
        // GetNextIndices reports a row end for the cell it moves to. The first cell is not reached
        // that way, and with a single category it already ends its row.
        uint16_t rowEnd = c.categories == 1 ? 1 : 0;
        std::string got;
        // The longest case has 12 cells. The limit turns a walk that fails to end into a failed
        // comparison instead of a hang.
        for (int guard = 0; guard < 100; ++guard) {
            got += std::to_string(s);
            got += ':';
            got += std::to_string(cat);
            got += rowEnd ? "*/" : "/";
            got += std::to_string(m->BarSlot);
            got += ' ';
            // A nonzero result means there is no further cell. The slot is recorded once more
            // because ending the walk can change it, as in the case of lines only, where 9 becomes
            // -1.
            if (GetNextIndices(m.get(), &s, &cat, &rowEnd)) {
                got += "end/";
                got += std::to_string(m->BarSlot);
                break;
            }
        }
        EXPECT_EQ(got, c.want);
    }
}

TEST(DrawOrder, ThreeDStackedBarsWalkCategoryByCategory)
{
    ChartModel m(CHART_BAR, CHARTF_3D | CHARTF_STACKED);
    m.series({1, 1});
    m.series({1, 1});
    int32_t s = GetFirstSeries(m.get());
    int32_t c = GetFirstCat(m.get());
    uint16_t rowEnd = 0;
    std::string got;
    do {
        got += ' ';
        got += std::to_string(s);
        got += ':';
        got += std::to_string(c);
    } while (!GetNextIndices(m.get(), &s, &c, &rowEnd));
    // The series is the inner step here, so all pieces of one column come out before the next
    // column starts. The 2D bar walk goes the other way and finishes a series first.
    EXPECT_EQ(got, " 0:0 1:0 0:1 1:1");
}

// With perspective the first series of a 3D bar walk is that of the first
// cell of the largest depth; it is found without visiting every cell (the
// walk asks at every step), and must be the series the visit finds, at
// every view, also where rounding makes rows of equal depth.
TEST(DrawOrder, ThePerspectiveWalkStartsAtTheDeepestCellsSeries)
{
    // The digits matter. At rotation 90 and elevation 0, this value, slightly above the true pi,
    // makes cos(r) about -1e-13 instead of 0, and that hair decides that series 0 is the deepest.
    // Other digits could turn the choice.
    const double pi = 3.14159265359;
    for (int32_t rotation : {0, 30, 89, 90, 91, 180, 269, 270, 271, 359})
        for (int32_t elevation : {0, 15, 90, -90})
            for (int32_t series : {1, 2, 7, 300})
                for (int32_t categories : {1, 5, 40}) {
                    ChartModel m(CHART_BAR, CHARTF_3D);
                    m.categories(categories);
                    for (int32_t k = 0; k < series; ++k)
                        m.series(std::vector<double>(categories, 1.0), SERIES_BAR);
                    m->view3D.perspective = 1;
                    m->view3D.rotation = rotation;
                    m->view3D.elevation = elevation;
                    const double e = elevation * pi / 180.0, r = rotation * pi / 180.0;
                    // Lower than any depth that can occur, so the first cell is always taken as
                    // the starting best.
                    double best = -1.7e308;
                    int32_t want = 0;
                    for (int32_t s = 0; s < series; ++s)
                        for (int32_t c = 0; c < categories; ++c) {
                            // At rotation 0 and elevation 0 the depth is simply s, so with 300
                            // series the walk must start at series 299; at rotation 180 it is
                            // about -s and the walk starts at series 0.
                            const double d = s * (std::cos(r) * std::cos(e)) - c * (std::sin(r) * std::cos(e));
                            // The strict comparison keeps the first cell among equal depths, which
                            // in this loop order is the one with the lowest series.
                            if (d > best) {
                                best = d;
                                want = s;
                            }
                        }
                    EXPECT_EQ(GetFirstSeries(m.get()), want)
                        << rotation << " " << elevation << " " << series << "x" << categories;
                }
}

TEST(StandardGraph, LinePolylineAtPredictedPoints)
{
    ChartRig rig;
    ChartModel m(CHART_LINE);
    m.plot(100, 50, 500, 350);
    m.series({10, 20, 30, 40}, SERIES_LINE);
    // The range starts at 1, so the first category sits on the left edge and the steps are 400 / 3
    // units wide. The third point, at 366.67, is truncated to 366. Values take 3 units each, so 10
    // gives 350 - 30 = 320.
    placeAxis(m, AXIS_CATEGORY, AXISKIND_CATEGORY, SIDE_BOTTOM, 1, 4);
    placeAxis(m, AXIS_VALUE, AXISKIND_VALUE, SIDE_LEFT, 0, 100);
    m->series[0].marker.shape = MARKER_NONE;
    drawData(rig, m);
    EXPECT_EQ(calls(rig, "DUPolyline("),
              std::vector<std::string>{"DUPolyline((100,320),(233,290),(366,260),(500,230))"});
}

TEST(StandardGraph, AreaPolygonClosedOnItsFirstPoint)
{
    ChartRig rig;
    ChartModel m(CHART_AREA);
    m.plot(100, 50, 500, 350);
    m.series({10, 20, 30}, SERIES_AREA);
    placeAxis(m, AXIS_CATEGORY, AXISKIND_CATEGORY, SIDE_BOTTOM, 1, 3);
    placeAxis(m, AXIS_VALUE, AXISKIND_VALUE, SIDE_LEFT, 0, 100);
    m->series[0].marker.shape = MARKER_NONE;
    m->series[0].frontBrush = {0, 0xFF, 0};
    drawData(rig, m);
    const std::vector<std::string> polys = calls(rig, "DUPolygon(");
    ASSERT_EQ(polys.size(), 1u);
    // The outline starts on the zero line under the last category, runs back to the first, then
    // follows the values forward and closes: three base points, three value points and the
    // repeated start.
    EXPECT_EQ(polys[0], "DUPolygon((500,350),(300,350),(100,350),(100,320),(300,290),(500,260),(500,350))");
}

TEST(StandardGraph, StackedAreasShareTheirBoundary)
{
    ChartRig rig;
    ChartModel m(CHART_AREA, CHARTF_STACKED);
    m.plot(100, 50, 500, 350);
    m.series({10, 20}, SERIES_UNSET);
    m.series({30, 10}, SERIES_UNSET);
    placeAxis(m, AXIS_CATEGORY, AXISKIND_CATEGORY, SIDE_BOTTOM, 1, 2);
    placeAxis(m, AXIS_VALUE, AXISKIND_VALUE, SIDE_LEFT, 0, 100);
    for (int s = 0; s < 2; ++s)
        m->series[s].marker.shape = MARKER_NONE;
    drawData(rig, m);
    const std::vector<std::string> polys = calls(rig, "DUPolygon(");
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(polys[0], "DUPolygon((500,350),(100,350),(100,320),(500,290),(500,350))");
    // The base of the second area is the top of the first walked backwards. Its own top lies at
    // the sums 20 + ... is 10 + 30 = 40, so y 230, and 20 + 10 = 30, so y 260.
    EXPECT_EQ(polys[1], "DUPolygon((500,290),(100,320),(100,230),(500,260),(500,290))");
}

TEST(StandardGraph, HighLowSegmentsAtHalfCategories)
{
    ChartRig rig;
    ChartModel m(CHART_HIGHLOW);
    m.plot(100, 50, 500, 350);
    m.series({80, 90}); // high-low end
    m.series({20, 30}); // high-low line
    placeAxis(m, AXIS_CATEGORY, AXISKIND_CATEGORY, SIDE_BOTTOM, 0, 2);
    placeAxis(m, AXIS_VALUE, AXISKIND_VALUE, SIDE_LEFT, 0, 100);
    m->highLow = {{0, 1, 1, 0}, 0, -1, -1, -1, -1, 0};
    drawData(rig, m);
    // Two categories share 400 units, so their middles lie at 200 and 400. The first segment runs
    // from value 20 at y 290 to value 80 at y 110, from the line series to the end series.
    EXPECT_EQ(calls(rig, "DUDrawLine("),
              (std::vector<std::string>{"DUDrawLine((200,290),(200,110))", "DUDrawLine((400,260),(400,80))"}));
    EXPECT_EQ(m->highLow.firstEndSeries, 0);
    EXPECT_EQ(m->highLow.firstLineSeries, 1);
}

TEST(StandardGraph, HighLowWithoutAnEndSeriesOrWithOneOutOfRangeDrawsNoSegments)
{
    // There is one series, so -1 names none and 7 points past the array. Neither may be used to
    // look up a high value.
    for (int32_t end : {-1, 7}) {
        ChartRig rig;
        ChartModel m(CHART_HIGHLOW);
        m.series({20, 30}, SERIES_HIGHLOW_LINE);
        m.standardAxes();
        m->highLow.firstEndSeries = end;
        m->highLow.firstLineSeries = -1;
        drawData(rig, m);
        EXPECT_TRUE(calls(rig, "DUDrawLine(").empty());
    }
}

TEST(StandardGraph, XYMarkersOfPredictedHalfSizeAndAutomaticShape)
{
    ChartRig rig;
    ChartModel m(CHART_XY);
    m.plot(100, 50, 500, 350);
    m.xValues({2, 4});
    m.series({50, 100}, SERIES_XY);
    m.series({0, 0}, SERIES_XY);
    placeAxis(m, AXIS_CATEGORY, AXISKIND_XVALUE, SIDE_BOTTOM, 0, 10);
    placeAxis(m, AXIS_VALUE, AXISKIND_VALUE, SIDE_LEFT, 0, 100);
    m->series[0].marker.shape = MARKER_SQUARE;
    drawData(rig, m);
    // 400 units along x, 0 along y: a half size of 400 / 70 = 5.
    const std::vector<std::string> rects = calls(rig, "DURectangle(");
    // The size is asserted before indexing, and as a lower bound, because just the two squares of
    // series 0 are of interest.
    ASSERT_GE(rects.size(), 2u);
    // x 2 of 10 gives 180 and value 50 gives 200; the half size, 5.71 truncated to 5, is taken off
    // and added on both sides. The second marker is centred on (260, 50) and may reach above the
    // plot.
    EXPECT_EQ(rects[0], rect(175, 195, 185, 205));
    EXPECT_EQ(rects[1], rect(255, 45, 265, 55));
    EXPECT_EQ(m->series[1].marker.shape, MARKER_FILLED | 4u);
    // The shape number starts at 3 and wraps after 15 series: index 14 gives 2 and index 15 gives
    // 3 again, now with an extra flag. The flag changes every 15 indices, and at 60 the whole
    // sequence starts over.
    EXPECT_EQ(AutomaticMarkerShape(0), MARKER_FILLED | 3u);
    EXPECT_EQ(AutomaticMarkerShape(14), MARKER_FILLED | 2u);
    EXPECT_EQ(AutomaticMarkerShape(15), MARKER_FILLED | MARKER_RECT_FIRST | 3u);
    EXPECT_EQ(AutomaticMarkerShape(30), MARKER_FILLED | MARKER_ELLIPSE_FIRST | 3u);
    EXPECT_EQ(AutomaticMarkerShape(45), MARKER_FILLED | MARKER_FLIP | 3u);
    EXPECT_EQ(AutomaticMarkerShape(60), MARKER_FILLED | 3u);
}

TEST(StandardGraph, XYWithoutXValuesStandsAtOneToN)
{
    ChartRig rig;
    ChartModel m(CHART_XY);
    m.plot(100, 50, 500, 350);
    m.series({50, 50, 50}, SERIES_XY);
    placeAxis(m, AXIS_CATEGORY, AXISKIND_XVALUE, SIDE_BOTTOM, 0, 4);
    placeAxis(m, AXIS_VALUE, AXISKIND_VALUE, SIDE_LEFT, 0, 100);
    drawData(rig, m);
    // The x values did not exist before drawing; they are filled in on the way as 1, 2, 3. The
    // assertion stops the test before the pointer is read below.
    ASSERT_NE(m->categories[0].values, nullptr);
    EXPECT_EQ(m->categories[0].valueCount, 3);
    EXPECT_EQ(m->categories[0].values[2], 3.0);
    EXPECT_EQ(calls(rig, "DUPolyline("), std::vector<std::string>{"DUPolyline((200,200),(300,200),(400,200))"});
}

TEST(StandardGraph, XYValuesShorterThanTheCategoriesUseCPlusOne)
{
    ChartRig rig;
    ChartModel m(CHART_XY);
    m.plot(100, 50, 500, 350);
    m.xValues({3});
    m.series({50, 50, 50}, SERIES_XY);
    // Set after the series is added, so that three categories face a single x value. The first
    // point uses the given 3, the others fall back to 2 and 3, and the line runs from x 400 back
    // to 300 and again to 400.
    m->categories[0].valueCount = 1;
    placeAxis(m, AXIS_CATEGORY, AXISKIND_XVALUE, SIDE_BOTTOM, 0, 4);
    placeAxis(m, AXIS_VALUE, AXISKIND_VALUE, SIDE_LEFT, 0, 100);
    drawData(rig, m);
    EXPECT_EQ(calls(rig, "DUPolyline("), std::vector<std::string>{"DUPolyline((400,200),(300,200),(400,200))"});
}

TEST(StandardGraph, SeriesMarkerBoxFromTheCategoryUnit)
{
    ChartRig rig;
    ChartModel m(CHART_LINE);
    m.plot(100, 50, 500, 350);
    m.series({50, 50, 50, 50, 50}, SERIES_LINE).marker.shape = MARKER_SQUARE;
    m.series({50, 50, 50, 50, 50}, SERIES_RIGHT_TICK);
    // One major unit of 0.5 categories spans 40 units: d = 40 / 20 = 2,
    // and 10 for a tick series.
    placeAxis(m, AXIS_CATEGORY, AXISKIND_CATEGORY, SIDE_BOTTOM, 0, 5, 0.5);
    placeAxis(m, AXIS_VALUE, AXISKIND_VALUE, SIDE_LEFT, 0, 100);
    drawData(rig, m);
    const std::vector<std::string> rects = calls(rig, "DURectangle(");
    ASSERT_FALSE(rects.empty());
    // Category 1 of 5 lies at 100 + 80 = 180 and value 50 at 200. With d = 2 the square reaches
    // one unit to each side of that centre.
    EXPECT_EQ(rects[0], rect(179, 199, 181, 201));
    EXPECT_EQ(m->series[1].marker.shape, 16u);
}

TEST(StandardGraph, OneCategoryStillEndsItsRow)
{
    ChartRig rig;
    ChartModel m(CHART_LINE);
    m.plot(100, 50, 500, 350);
    m.series({50}, SERIES_LINE).marker.shape = MARKER_NONE;
    placeAxis(m, AXIS_CATEGORY, AXISKIND_CATEGORY, SIDE_BOTTOM, 1, 2);
    placeAxis(m, AXIS_VALUE, AXISKIND_VALUE, SIDE_LEFT, 0, 100);
    drawData(rig, m);
    // A polyline is expected even for a single point, which requires the first cell to be
    // recognised as the end of its row.
    EXPECT_EQ(calls(rig, "DUPolyline("), std::vector<std::string>{"DUPolyline((100,200))"});
}

TEST(StandardGraph, NothingToDrawReturnsAtOnce)
{
    ChartRig rig;
    {
        ChartModel m(CHART_LINE); // no series, no categories
        drawData(rig, m);
        EXPECT_TRUE(rig.trace().lines().empty());
    }
    {
        ChartModel m(CHART_BAR);
        m.series({1, 2});
        m.standardAxes();
        // The series keep their values while the count says there are none. The drawing call is
        // made directly, without the defaults and totals of drawData.
        m->categoryCount = 0;
        rig.trace().clear();
        m->ShapePass = 1;
        DrawStandardGraph(rig.hdc(), rig.display(), rig.vi(), m.get());
        EXPECT_TRUE(rig.trace().lines().empty());
    }
}

TEST(StandardGraph, SeriesOnAnAxisOutOfRangeIsNotDrawn)
{
    ChartRig rig;
    ChartModel m(CHART_BAR);
    barChart(m);
    // Of the 12 bars of three series, the eight of series 1 and 2 must vanish, leaving the four of
    // series 0.
    m->series[1].valueAxis = 9;
    m->series[2].categoryAxis = -3;
    drawData(rig, m);
    EXPECT_EQ(calls(rig, "DURectangle(").size(), 4u);
}

TEST(Bars, SideBySideEdgesAndHeights)
{
    ChartRig rig;
    ChartModel m(CHART_BAR);
    barChart(m);
    drawData(rig, m);
    // Each bar is (1 - 0.5) / 3 of a category of 100 units wide; the
    // category starts a quarter in.
    const std::vector<std::string> got = calls(rig, "DURectangle(");
    // Bars are traced series by series, so series s at category c is entry 4 * s + c.
    ASSERT_EQ(got.size(), 12u);
    // Category 0 spans 100 to 200. A gap of 50 leaves 25 units free at each end, and the three
    // bars share 50 units: the edges 125, 141.67 and 158.33 are truncated, and neighbours use the
    // same truncated edge, so no hole opens between them.
    EXPECT_EQ(got[0], rect(125, 230, 141, 350)); // value 40: 120 units tall
    EXPECT_EQ(got[1], rect(225, 320, 241, 350));
    EXPECT_EQ(got[4], rect(141, 200, 158, 350)); // series 1 beside series 0
    // Series 2 ends at 0.25 + 3 / 6, which in doubles falls just short of
    // 0.75 and truncates to 174.
    EXPECT_EQ(got[8], rect(158, 335, 174, 350));
    EXPECT_EQ(m->bar.sideBySide, 3);
}

TEST(Bars, HorizontalSwapsTheExtents)
{
    ChartRig rig;
    ChartModel m(CHART_BAR);
    barChart(m, CHARTF_HORIZONTAL);
    drawData(rig, m);
    const std::vector<std::string> got = calls(rig, "DURectangle(");
    ASSERT_EQ(got.size(), 12u);
    // Categories up the 300 units of the left side, values 400 units along.
    EXPECT_EQ(got[0], rect(100, 319, 260, 332));
    // A category takes 75 units, of which a bar gets 12.5. Distances are truncated before they are
    // taken from the bottom: 18.75, 31.25 and 43.75 become 18, 31 and 43, hence the edges 332, 319
    // and 307.
    EXPECT_EQ(got[4], rect(100, 307, 300, 319));
}

TEST(Bars, StackedSegmentsAbutWithNegativesBelowZero)
{
    ChartRig rig;
    ChartModel m(CHART_BAR, CHARTF_STACKED);
    m.plot(100, 50, 500, 350);
    m.series({20, 10});
    m.series({-10, 10});
    m.series({30, 10});
    placeAxis(m, AXIS_CATEGORY, AXISKIND_CATEGORY, SIDE_BOTTOM, 0, 2);
    placeAxis(m, AXIS_VALUE, AXISKIND_VALUE, SIDE_LEFT, -50, 100);
    m->bar.gap = 50;
    drawData(rig, m);
    const std::vector<std::string> got = calls(rig, "DURectangle(");
    ASSERT_EQ(got.size(), 6u);
    // Zero lies at 350 - 300 * 50 / 150 = 250; 2 units a value.
    EXPECT_EQ(got[0], rect(150, 210, 250, 250)); // [0, 20]
    // Positive and negative values pile up separately from zero: the -10 hangs below the line, and
    // the 30 of the next series still starts at 20, not at 10.
    EXPECT_EQ(got[2], rect(150, 250, 250, 270)); // [-10, 0] below zero
    EXPECT_EQ(got[4], rect(150, 150, 250, 210)); // [20, 50] on the first
    EXPECT_EQ(got[5], rect(350, 190, 450, 210)); // [20, 30]
}

TEST(Bars, PercentStackingDividesByTheCategoryTotal)
{
    ChartRig rig;
    ChartModel m(CHART_BAR, CHARTF_STACKED);
    m.plot(100, 50, 500, 350);
    m.series({25});
    m.series({75});
    placeAxis(m, AXIS_CATEGORY, AXISKIND_CATEGORY, SIDE_BOTTOM, 0, 1);
    // A percent axis runs over fractions, 0 to 1. The category total is 100, so 25 fills the
    // lowest quarter, 75 of 300 units, and the two bars together fill the plot.
    placeAxis(m, AXIS_VALUE, AXISKIND_VALUE, SIDE_LEFT, 0, 1).flags = AXISF_PERCENT;
    drawData(rig, m);
    const std::vector<std::string> got = calls(rig, "DURectangle(");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], rect(100, 275, 500, 350));
    EXPECT_EQ(got[1], rect(100, 50, 500, 275));
}

TEST(Bars, StackedLinesRunOnTheTotals)
{
    ChartRig rig;
    ChartModel m(CHART_LINE, CHARTF_STACKED);
    m.plot(100, 50, 500, 350);
    // Unlike stacked bars, lines use one running sum with its sign: 20, then 10, then 40, which
    // gives y 290, 320 and 230. The second line therefore lies below the first.
    for (double v : {20.0, -10.0, 30.0})
        m.series({v, v}).marker.shape = MARKER_NONE;
    placeAxis(m, AXIS_CATEGORY, AXISKIND_CATEGORY, SIDE_BOTTOM, 1, 2);
    placeAxis(m, AXIS_VALUE, AXISKIND_VALUE, SIDE_LEFT, 0, 100);
    drawData(rig, m);
    EXPECT_EQ(calls(rig, "DUPolyline("),
              (std::vector<std::string>{"DUPolyline((100,290),(500,290))", "DUPolyline((100,320),(500,320))",
                                        "DUPolyline((100,230),(500,230))"}));
}

TEST(Bars, CountsGapAndOverlapNeverGiveANegativeOrInfiniteWidth)
{
    struct Case {
        const char* name;
        int32_t chartType, sideBySide, gap, overlap;
        int32_t wantCount;
        // Value 50 puts the top at 200, and a lone bar without a gap fills the category from 100
        // to 500. A gap of 100 leaves no width, and the bar shrinks to the middle, 300 to 300,
        // without its edges crossing.
        std::string want;
    } cases[] = {
        {"combination without bar series counts one", CHART_COMBINATION, -1, 0, 0, 1, rect(100, 200, 500, 350)},
        {"count 0 is counted", CHART_BAR, 0, 0, 0, 1, rect(100, 200, 500, 350)},
        {"a negative count is counted", CHART_BAR, -7, 0, 0, 1, rect(100, 200, 500, 350)},
        {"overlap beyond 100 is 100", CHART_BAR, 1, 0, 400, 1, rect(100, 200, 500, 350)},
        {"overlap below -100 is -100", CHART_BAR, 1, 0, -300, 1, rect(100, 200, 500, 350)},
        {"a negative gap is 0", CHART_BAR, 1, -80, 0, 1, rect(100, 200, 500, 350)},
        {"a gap beyond 100 is 100", CHART_BAR, 1, 250, 0, 1, rect(300, 200, 300, 350)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartRig rig;
        ChartModel m(c.chartType);
        m.plot(100, 50, 500, 350);
        m.series({50}, SERIES_UNSET);
        m->series[0].type = SERIES_UNSET; // a bar of type 0, never counted
        placeAxis(m, AXIS_CATEGORY, AXISKIND_CATEGORY, SIDE_BOTTOM, 0, 1);
        placeAxis(m, AXIS_VALUE, AXISKIND_VALUE, SIDE_LEFT, 0, 100);
        m->bar = {c.gap, c.overlap, {}, c.sideBySide};
        m->BarSlot = 0;
        // This test does not go through drawData: the shape pass runs alone and without
        // CheckDefaults, so the settings above reach the renderer as they stand, and the totals
        // have to be made by hand.
        totals(m);
        m->series[0].frontBkMode = 2;
        m->ShapePass = 1;
        DrawStandardGraph(rig.hdc(), rig.display(), rig.vi(), m.get());
        EXPECT_EQ(calls(rig, "DURectangle("), std::vector<std::string>{c.want});
        EXPECT_EQ(m->bar.sideBySide, c.wantCount);
    }
}

TEST(Bars, PixelsOfTheClusteredStackedAndHorizontalCharts)
{
    const uint32_t colours[3] = {0x00C00000, 0x0000A000, 0x000000C0};
    struct Case {
        const char* name;
        uint32_t flags;
        double value1; // series 1 at category 0
        // probes: x, y, series (-1 the page)
        std::vector<std::array<int, 3>> probes;
    } cases[] = {
        // Series 0 at category 0: x 125 to 141, value 40 from 350 up to 230.
        {"clustered", 0, 50, {{126, 232, 0}, {139, 348, 0}, {126, 227, -1}, {123, 300, -1}, {143, 300, 1},
                              {143, 202, 1}, {143, 198, -1}, {156, 300, 1}, {160, 340, 2}, {176, 345, -1}}},
        // Stacked over the whole slot less the gap (125 to 175): 40, then 50
        // on it up to 80 (to y 80 of 350 - 3 * 90), the third on top.
        {"stacked", CHARTF_STACKED, 50, {{150, 232, 0}, {150, 227, 1}, {150, 82, 1}, {150, 78, 2}, {174, 300, 0},
                                         {176, 300, -1}}},
        // Series 1 negative: a segment below zero.  Plot values -50 to 100.
        {"stacked negative", CHARTF_STACKED, -25, {{150, 252, 1}, {150, 297, 1}, {150, 303, -1}, {150, 248, 0}}},
        // Horizontal: categories up the left side (0.25 of 75 units in from the
        // bottom), values along x: series 0 reaches x 260.
        {"horizontal", CHARTF_HORIZONTAL, 50, {{102, 330, 0}, {258, 330, 0}, {262, 330, -1}, {102, 317, 1},
                                               {298, 317, 1}, {302, 317, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartRig rig(600, 400, true);
        ChartModel m(CHART_BAR);
        barChart(m, c.flags);
        m->series[1].values[0] = c.value1;
        // The axis has to reach below zero before drawing. With 150 values on 300 units, zero lies
        // at y 250 and -25 reaches down to 300, which the probes at 297 and 303 enclose.
        if (c.value1 < 0)
            m->axes[AXIS_VALUE].minimum = -50;
        for (int s = 0; s < 3; ++s) {
            m->series[s].frontBrush = {0, colours[s], 0};
            m->series[s].pen = {5, 0, 0, 0};
        }
        drawData(rig, m);
        for (const auto& p : c.probes) {
            SCOPED_TRACE(testing::Message() << "at " << p[0] << "," << p[1]);
            // Probes come in pairs just inside and just outside an edge, for instance y 232 and
            // 227 around the top at 230, so a bar shifted by a few pixels fails. A series of -1
            // expects the white page.
            EXPECT_EQ(rig.pixel(p[0], p[1]), p[2] < 0 ? 0x00FFFFFFu : colours[p[2]]);
        }
    }
}
