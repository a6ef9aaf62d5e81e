// The drawing sequence of a chart: the per-series defaults, the series
// totals, the pie geometry and the multiple-pie grid, the two data passes,
// and the order in which the plot area and the two axis passes reach the
// drawing layer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart_test.h"
#include "log_lines.h"

using picta::test::ChartModel;
using picta::test::ChartRig;
using picta::test::lineCall;

namespace {

// The defaults work from the chart model alone, so these tests pass null for the device, display
// and view arguments and need no ChartRig.
void defaults(ChartModel& m)
{
    CheckDefaults(nullptr, nullptr, nullptr, m.get());
}

// Reads the types back from the model in series order, so a type that the defaults or the drawing
// changed shows at its series' index.
std::vector<int32_t> types(ChartModel& m)
{
    std::vector<int32_t> out;
    for (int32_t s = 0; s < m->seriesCount; ++s)
        out.push_back(m->series[s].type);
    return out;
}

} // namespace

// Runs the defaults over a table of charts and compares what they leave in the model: the series
// types, the chart type and the pie count.
TEST(CheckDefaults, SeriesTypesByChartType)
{
    struct Case {
        const char* name;
        int32_t chartType;
        uint32_t chartFlags;
        // A 0 is a series without a type. A nonzero type may stay, as in the 2D bar, or be
        // replaced, as in the 3D bar, where SERIES_LINE becomes SERIES_BAR.
        std::vector<int32_t> given;
        std::vector<int32_t> want;
        // Differs from chartType in one case: the 3D combination whose first series is an area
        // becomes CHART_AREA.
        int32_t wantChartType;
        // How far the count grows, not its final value: a doughnut of three series goes from 2 to
        // 2 + 3 = 5, a pie from 2 to 3 whatever its number of series.
        int32_t pieCountAdded;
    } cases[] = {
        {"pie: only series 0", CHART_PIE, 0, {0, 0, 0}, {SERIES_PIE, 0, 0}, CHART_PIE, 1},
        {"doughnut: a ring a series", CHART_DOUGHNUT, 0, {0, 0, 0}, {SERIES_PIE, SERIES_PIE, SERIES_PIE},
         CHART_DOUGHNUT, 3},
        {"high-low", CHART_HIGHLOW, 0, {0, 0, 0, 0, 0, 0}, {0x104, 0x105, 0x106, 0x107, 0x108, SERIES_LINE},
         CHART_HIGHLOW, 0},
        {"2D combination", CHART_COMBINATION, 0, {0, SERIES_LINE, 0}, {SERIES_BAR, SERIES_LINE, SERIES_BAR},
         CHART_COMBINATION, 0},
        {"3D bar draws a line series as bars", CHART_BAR, CHARTF_3D, {SERIES_LINE, 0}, {SERIES_BAR, SERIES_BAR},
         CHART_BAR, 0},
        {"3D combination follows its first series", CHART_COMBINATION, CHARTF_3D, {SERIES_AREA, SERIES_LINE, 0},
         {SERIES_AREA, SERIES_AREA, SERIES_AREA}, CHART_AREA, 0},
        {"3D XY keeps given types", CHART_XY, CHARTF_3D, {SERIES_LINE, 0}, {SERIES_LINE, SERIES_XY}, CHART_XY, 0},
        {"2D bar keeps given types", CHART_BAR, 0, {SERIES_LINE, 0}, {SERIES_LINE, SERIES_BAR}, CHART_BAR, 0},
        {"multiple pie", CHART_MULTIPIE, 0, {0, SERIES_PIE}, {CHART_MULTIPIE, SERIES_PIE}, CHART_MULTIPIE, 0},
    };
    for (const Case& c : cases) {
        ChartModel m(c.chartType, c.chartFlags);
        // Starting from 2 instead of 0 tells a count that is added to from one that is
        // overwritten.
        m->pie.pieCount = 2;
        for (int32_t t : c.given)
            m.series({1, 2}, t, 0);
        defaults(m);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(types(m), c.want);
        EXPECT_EQ(m->chartType, c.wantChartType);
        EXPECT_EQ(m->pie.pieCount, 2 + c.pieCountAdded);
    }
}

// Covers what the defaults fill in beside the types, and that values set beforehand survive them.
TEST(CheckDefaults, FlagsAndBackgroundModes)
{
    ChartModel m(CHART_LINE, CHARTF_STACKED);
    SeriesInfo& a = m.series({1});
    // One of the three background modes is set in advance: it has to stay 1 while the front and
    // top modes, left alone, become 2.
    a.sideBkMode = 1;
    m.series({1}, SERIES_BAR, 0x10);
    defaults(m);
    // Untyped series take the chart's flags; typed ones keep their own.
    EXPECT_EQ(m->series[0].flags, static_cast<uint32_t>(CHARTF_STACKED));
    EXPECT_EQ(m->series[1].flags, 0x10u);
    EXPECT_EQ(m->series[0].frontBkMode, 2u);
    EXPECT_EQ(m->series[0].sideBkMode, 1u);
    EXPECT_EQ(m->series[0].topBkMode, 2u);
    // A bar block no record filled counts its series.
    EXPECT_EQ(m->bar.sideBySide, -1);

    // A count set beforehand is kept, here 3 on a chart that has no series at all.
    ChartModel given(CHART_BAR);
    given->bar.sideBySide = 3;
    defaults(given);
    EXPECT_EQ(given->bar.sideBySide, 3);

    ChartModel none(CHART_BAR);
    defaults(none); // no series array: nothing to default
    EXPECT_EQ(none->series, nullptr);
}

// The values 3, -2, 5 tell two ways of summing apart: with their signs they give 6, by magnitude 3
// + 2 + 5 = 10. The pie and the 3D area expect the magnitudes, the 2D area and the 3D bar the
// signed sum.
TEST(DrawGraph, SeriesTotals)
{
    struct Case {
        int32_t chartType;
        uint32_t flags;
        int32_t seriesType;
        double want;
    } cases[] = {
        {CHART_PIE, 0, SERIES_PIE, 10},
        {CHART_AREA, 0, SERIES_AREA, 6},
        {CHART_AREA, CHARTF_3D, SERIES_AREA, 10},
        {CHART_BAR, CHARTF_3D, SERIES_BAR, 6},
    };
    for (const Case& c : cases) {
        ChartRig rig;
        ChartModel m(c.chartType, c.flags);
        m.series({3, -2, 5}, c.seriesType);
        // A stale total: the draw has to replace it, since adding to it would give 105 or 109.
        m->series[0].total = 99;
        DrawGraph(rig.hdc(), rig.display(), rig.vi(), m.get());
        EXPECT_DOUBLE_EQ(m->series[0].total, c.want) << "type " << c.chartType << " flags " << c.flags;
        EXPECT_EQ(m->ShapePass, 0);
    }
}

// The centre is the middle of the plot and the radius three eighths of its shorter side, both cut
// toward zero: 400 by 300 gives 300 * 3 / 8 = 112, and the 7 by 7 plot ending at 0 gives a centre
// of -3 and a radius of 2.
TEST(DrawGraph, PieGeometryFromThePlot)
{
    ChartRig rig;
    struct Case {
        WQRect plot;
        int32_t xs, ys;
        int32_t cx, cy, radius;
    } cases[] = {
        {{0, 0, 400, 300}, 1, 1, 200, 150, 112},
        {{100, 50, 500, 450}, 1, 1, 300, 250, 150},
        // Against the axis signs: the magnitudes size the pie.
        {{0, 0, 400, 300}, -1, 1, 200, 150, 112},
        {{0, 300, 400, 0}, 1, 1, 200, 150, 112},
        {{-7, -7, 0, 0}, 1, 1, -3, -3, 2},
    };
    for (const Case& c : cases) {
        ChartModel m(CHART_PIE);
        m.plot(c.plot.left, c.plot.top, c.plot.right, c.plot.bottom);
        m.series({1, 2}, SERIES_PIE);
        // The rig is shared by the cases, so both signs are set again for each. The last case
        // leaves them at 1 for the given pie below.
        rig.display()->axisSignX = c.xs;
        rig.display()->axisSignY = c.ys;
        DrawGraph(rig.hdc(), rig.display(), rig.vi(), m.get());
        EXPECT_EQ(m->pie.centreX, c.cx);
        EXPECT_EQ(m->pie.centreY, c.cy);
        EXPECT_EQ(m->pie.radius, c.radius) << c.plot.right << " xs " << c.xs;
        // Geometry worked out from the plot must not be marked as given, or a later draw with
        // another plot would keep the old centre and radius.
        EXPECT_EQ(m->pie.flags & PIEF_GIVEN, 0u);
    }
    // A given centre and radius stay.
    ChartModel m(CHART_DOUGHNUT);
    m->pie = {10, 20, 30, 0, PIEF_GIVEN, 50, -1, -1, 1};
    m.series({1}, SERIES_PIE);
    DrawGraph(rig.hdc(), rig.display(), rig.vi(), m.get());
    EXPECT_EQ(m->pie.centreX, 10);
    EXPECT_EQ(m->pie.radius, 30);
}

// Five pies share one plot, and the model's single pie block is used for them in turn, so after
// the draw it holds the geometry of the last one.
TEST(DrawGraph, MultiplePieGrid)
{
    ChartRig rig;
    ChartModel m(CHART_MULTIPIE);
    m.plot(0, 0, 600, 400);
    for (int i = 0; i < 5; ++i)
        m.series({1, 2}, SERIES_PIE);
    // A series of another type among the pies: it takes no cell of the grid and keeps its type.
    m.series({1, 2}, SERIES_LINE);
    m->pie.pieCount = 5;
    DrawGraph(rig.hdc(), rig.display(), rig.vi(), m.get());
    // 3 columns and 2 rows of 200 by 200: the fifth pie sits in the second
    // row, second column, and its centre is what the grid leaves.
    EXPECT_EQ(m->pie.centreX, 300);
    EXPECT_EQ(m->pie.centreY, 300);
    // Three eighths of a 200 wide cell, the same share as for a single pie.
    EXPECT_EQ(m->pie.radius, 75);
    EXPECT_EQ(m->pie.pieCount, 5);
    EXPECT_NE(m->pie.flags & PIEF_GIVEN, 0u);
    EXPECT_EQ(types(m), (std::vector<int32_t>{0x100, 0x100, 0x100, 0x100, 0x100, SERIES_LINE}));
    EXPECT_EQ(m->ShapePass, 0);

    // Without a positive count there is no grid to divide the plot by: the count stays as it was
    // and no radius is set.
    for (int32_t count : {0, -3}) {
        ChartModel none(CHART_MULTIPIE);
        none.series({1}, SERIES_PIE);
        none->pie.pieCount = count;
        DrawGraph(rig.hdc(), rig.display(), rig.vi(), none.get());
        EXPECT_EQ(none->pie.pieCount, count);
        EXPECT_EQ(none->pie.radius, 0);
    }
}

// Compares the whole list of drawing calls, so a missing, extra or reordered call fails: box,
// category axis, value axis, bars, then both axes again.
TEST(DrawChart, PlotAreaThenAxesWithGridlinesInTheFirstPassOnly)
{
    ChartRig rig;
    ChartModel m(CHART_BAR);
    m->plotArea.fill = {0, 0x00FFFF00, 0};
    m.standardAxes();
    m->axes[AXIS_VALUE].gridlines = GRID_MAJOR;
    m->axes[AXIS_VALUE].majorMarks = TICK_OUTSIDE;
    m->axes[AXIS_CATEGORY].majorMarks = TICK_NONE;
    m.series({10, 50, 100});
    DrawChart(rig.hdc(), rig.display(), rig.vi(), m.get());

    // 0 to 100 in steps of 20 on the left of (100, 50, 500, 450): ticks at
    // y = 450, 370, 290, 210, 130, 50.
    std::vector<std::string> pass0, pass1;
    pass0.push_back(lineCall(100, 450, 100, 50));
    pass1.push_back(lineCall(100, 450, 100, 50));
    // Five steps of 20 over a height of 400 put the ticks 80 apart. At each tick the first pass
    // draws the gridline before the mark; the second pass comes after the bars and leaves the
    // gridline out, so the gridlines stay behind the data.
    for (int y = 450; y >= 50; y -= 80) {
        pass0.push_back(lineCall(100, y, 500, y));
        pass0.push_back(lineCall(100, y, 95, y));
        pass1.push_back(lineCall(100, y, 95, y));
    }
    // With neither marks nor gridlines this axis is a single line, the same in both passes, and it
    // comes before the value axis in each.
    std::vector<std::string> category;
    category.push_back(lineCall(100, 450, 500, 450));

    std::vector<std::string> want = {"DURectangle(100,50,500,450)"};
    want.insert(want.end(), category.begin(), category.end());
    want.insert(want.end(), pass0.begin(), pass0.end());
    // The data between the two axis passes: three bars filling their
    // categories (gap 0, one series).
    want.push_back("DURectangle(100,410,233,450)");
    want.push_back("DURectangle(233,250,366,450)");
    want.push_back("DURectangle(366,50,500,450)");
    want.insert(want.end(), category.begin(), category.end());
    want.insert(want.end(), pass1.begin(), pass1.end());
    EXPECT_EQ(rig.drawing(), want);
    // The numbers beyond the left axis's marks grow it to the left only.
    EXPECT_LT(m->OccupiedRect.left, 95);
    EXPECT_EQ(m->OccupiedRect.bottom, 450);
    EXPECT_EQ(m->ShapePass, 0);
}

TEST(DrawChart, TypesWithoutAxesOrBoxDrawNeither)
{
    // A braced list in a range-for needs one element type, hence the int32_t around the constants.
    // 15 and -1 are tried as plain numbers.
    for (int32_t type : {int32_t{CHART_NONE2}, int32_t{CHART_NONE3}, int32_t{CHART_NONE14}, int32_t{CHART_PIE},
                         int32_t{15}, int32_t{-1}}) {
        ChartRig rig;
        ChartModel m(type);
        // The same fill gives the bar chart above its rectangle, so an empty drawing here means
        // the box was skipped, not that it had nothing to paint.
        m->plotArea.fill = {0, 0x00FFFF00, 0};
        m.standardAxes();
        m.series({1, 2, 3});
        DrawChart(rig.hdc(), rig.display(), rig.vi(), m.get());
        EXPECT_TRUE(rig.drawing().empty()) << "type " << type;
        EXPECT_EQ(m->OccupiedRect.right, 500) << "type " << type;
        EXPECT_EQ(m->axes[AXIS_VALUE].maximum, 0.0) << "type " << type; // never scaled
    }
    // A radar has no box and none of the general axes: its own axis draws
    // the spokes (here 3, no marks) and scales the value axis alone.
    ChartRig rig;
    ChartModel m(CHART_RADAR);
    m->plotArea.fill = {0, 0x00FFFF00, 0};
    m.standardAxes();
    m.series({1, 2, 3});
    DrawChart(rig.hdc(), rig.display(), rig.vi(), m.get());
    std::vector<std::string> lines;
    for (const std::string& l : rig.drawing())
        if (l.rfind("DUDrawLine(", 0) == 0)
            lines.push_back(l);
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.size(), rig.drawing().size()); // no box
    EXPECT_EQ(m->axes[AXIS_VALUE].maximum, 3.0);
    EXPECT_EQ(m->axes[AXIS_CATEGORY].maximum, 0.0);
}

// Crosses three chart flags, three axis flags and five data sets, 45 charts in all. It asks for a
// usable value scale and some output, not for exact positions.
TEST(DrawChart, DegenerateDataDrawASaneSkeleton)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Equal values have no spread, NaN gives no value to scale by, negative ones have no
    // logarithm, and 1.7e308 - -1.7e308 overflows a double to infinity.
    const std::vector<std::vector<double>> data = {
        {5, 5, 5}, {nan, nan, nan}, {-3, -80, -7}, {1e-300, 1e300}, {-1.7e308, 1.7e308},
    };
    for (uint32_t flags : {0u, static_cast<uint32_t>(CHARTF_3D), static_cast<uint32_t>(CHARTF_STACKED)})
        for (uint32_t axisFlags : {0u, static_cast<uint32_t>(AXISF_LOG), static_cast<uint32_t>(AXISF_PERCENT)})
            for (const std::vector<double>& values : data) {
                ChartRig rig;
                ChartModel m(CHART_LINE, flags);
                m.standardAxes();
                m.axis(AXIS_DEPTH, AXISKIND_SERIES);
                for (int i = 0; i < CHART_AXIS_COUNT; ++i) {
                    m->axes[i].gridlines = GRID_MAJOR | GRID_MINOR;
                    m->axes[i].majorMarks = TICK_CROSS;
                    m->axes[i].minorMarks = TICK_INSIDE;
                }
                m->axes[AXIS_VALUE].flags = axisFlags;
                m->view3D.elevation = -10;
                m->view3D.perspective = 30;
                m.series(values);
                // The same values a second time make stacking matter: 1.7e308 on top of 1.7e308 is
                // beyond a double as well.
                m.series(values);
                DrawChart(rig.hdc(), rig.display(), rig.vi(), m.get());
                const AxisInfo& a = m->axes[AXIS_VALUE];
                // The strict comparison also rules out a range of zero width, which {5, 5, 5}
                // would give if its own minimum and maximum were used.
                EXPECT_TRUE(std::isfinite(a.minimum) && std::isfinite(a.maximum) && a.minimum < a.maximum)
                    << a.minimum << " " << a.maximum;
                EXPECT_FALSE(rig.drawing().empty());
            }
}
