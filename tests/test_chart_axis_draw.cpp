// Axis drawing: the axis line and tick vector by placement, major and minor
// tick positions on linear and logarithmic axes, marks in, out and across,
// gridlines in the first pass only, crossing at the value axis's zero,
// reversed axes, 3D edges and marks, and loops that end on any step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart_test.h"
#include "shape_test.h"

using picta::test::ChartModel;
using picta::test::ChartRig;
using picta::test::lineCall;
using picta::test::pointsOf;

namespace {

// Colours are 0x00BBGGRR, so kMark is blue. Marks and gridlines get different colours so that one
// pixel tells which pen drew it.
constexpr uint32_t kBlack = 0x00000000;
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kGrid = 0x00808080;
constexpr uint32_t kMark = 0x00FF0000;

// A linear value axis on the plot (100, 50, 500, 450), scaled by hand.
AxisInfo& valueAxis(ChartModel& m, double minimum, double maximum, double major, double minor,
                    uint32_t placement = SIDE_LEFT)
{
    // The plot is 400 units each way, so on a left axis from 0 to 100 a value v lies at y = 450 -
    // 4 * v; 20 gives 370. Both multipliers are set to 1 because the step is unit times multiplier
    // and a step of 0 draws no ticks. Marks and gridlines stay off until the caller sets them
    // through the returned reference, which refers to the model's own axis, so later changes apply
    // to the next draw.
    AxisInfo& a = m.axis(AXIS_VALUE, AXISKIND_VALUE);
    a.minimum = minimum;
    a.maximum = maximum;
    a.majorUnit = major;
    a.minorUnit = minor;
    a.majorMultiplier = 1;
    a.minorMultiplier = 1;
    a.placement = placement;
    return a;
}

std::vector<std::string> draw(ChartRig& rig, ChartModel& m, int32_t axis, uint32_t pass = 0)
{
    // Clearing first keeps the calls of earlier draws out, so index 0 of the result is the axis
    // line of this draw even when a test draws several times with one rig.
    rig.trace().clear();
    DrawAnAxis(rig.hdc(), rig.display(), rig.vi(), m.get(), axis, pass);
    return rig.drawing();
}

// The y of each line that starts at x (marks and gridlines of a left axis).
std::vector<int32_t> startsAt(const std::vector<std::string>& lines, int32_t x, int32_t endX)
{
    // The end x tells the kinds of line apart: on a left axis at x = 100 an outside mark ends at
    // 95, a gridline at 500, and an inside mark runs from 105 to 100. The result keeps the order
    // of drawing, so comparing it with a list checks the order of the ticks as well as their
    // places.
    std::vector<int32_t> ys;
    for (const std::string& l : lines) {
        const std::vector<WQPoint> p = pointsOf(l);
        if (p.size() == 2 && p[0].x == x && p[1].x == endX && p[0].y == p[1].y)
            ys.push_back(p[0].y);
    }
    return ys;
}

} // namespace

TEST(DrawAnAxis, LinesAndTickVectorByPlacement)
{
    struct Case {
        uint32_t placement;
        std::string line;
        std::string mark; // style 3 at the minimum
    } cases[] = {
        {SIDE_LEFT, lineCall(100, 450, 100, 50), lineCall(105, 450, 95, 450)},
        {SIDE_RIGHT, lineCall(500, 450, 500, 50), lineCall(495, 450, 505, 450)},
        {SIDE_TOP, lineCall(100, 50, 500, 50), lineCall(100, 55, 100, 45)},
        {SIDE_BOTTOM, lineCall(100, 450, 500, 450), lineCall(100, 445, 100, 455)},
    };
    for (const Case& c : cases) {
        ChartRig rig;
        ChartModel m(CHART_BAR);
        AxisInfo& a = valueAxis(m, 0, 100, 20, 10, c.placement);
        a.majorMarks = TICK_CROSS;
        const std::vector<std::string> d = draw(rig, m, AXIS_VALUE);
        // One axis line and six marks, at 0, 20, 40, 60, 80 and 100. The mark at the minimum comes
        // first, at index 1, and a crossing mark runs from its inner end to its outer end.
        ASSERT_EQ(d.size(), 7u) << c.placement;
        EXPECT_EQ(d[0], c.line);
        EXPECT_EQ(d[1], c.mark);
    }
    // A plot 79 wide has no room for a mark: it degenerates to a point.
    ChartRig rig;
    ChartModel m(CHART_BAR);
    // Only the width shrinks; the height is still 400. The mark collapses all the same, so the
    // length of a left axis's marks follows the width of the plot.
    m.plot(100, 50, 179, 450);
    valueAxis(m, 0, 100, 20, 10).majorMarks = TICK_CROSS;
    EXPECT_EQ(draw(rig, m, AXIS_VALUE)[1], lineCall(100, 450, 100, 450));
}

TEST(DrawAnAxis, MarksInsideOutsideAndAcross)
{
    struct Case {
        uint32_t style;
        std::string mark;
    } cases[] = {
        {TICK_INSIDE, lineCall(105, 370, 100, 370)},
        {TICK_OUTSIDE, lineCall(100, 370, 95, 370)},
        {TICK_CROSS, lineCall(105, 370, 95, 370)},
    };
    for (const Case& c : cases) {
        ChartRig rig;
        ChartModel m(CHART_BAR);
        valueAxis(m, 0, 100, 20, 10).majorMarks = c.style;
        // Index 2 is the second tick, value 20, at y = 450 - 80 = 370.
        EXPECT_EQ(draw(rig, m, AXIS_VALUE)[2], c.mark);
    }
    ChartRig rig;
    ChartModel m(CHART_BAR);
    valueAxis(m, 0, 100, 20, 10);
    EXPECT_EQ(draw(rig, m, AXIS_VALUE).size(), 1u); // the line alone
}

TEST(DrawAnAxis, MajorAndMinorTicksOfALinearAxis)
{
    ChartRig rig;
    ChartModel m(CHART_BAR);
    // Major steps of 2 on 0 to 10 are 80 units apart, minor steps of 1 are 40 apart.
    AxisInfo& a = valueAxis(m, 0, 10, 2, 1);
    a.majorMarks = TICK_OUTSIDE;
    a.minorMarks = TICK_INSIDE;
    const std::vector<std::string> d = draw(rig, m, AXIS_VALUE);
    EXPECT_EQ(startsAt(d, 100, 95), (std::vector<int32_t>{450, 370, 290, 210, 130, 50}));
    std::vector<int32_t> minor;
    for (int i = 0; i <= 10; ++i)
        minor.push_back(450 - 40 * i);
    // Minor ticks are drawn at the major positions too, so there are eleven of them. They take
    // indices 1 to 11, which puts the first major tick at index 12.
    EXPECT_EQ(startsAt(d, 105, 100), minor);
    // Minor ticks come first, then the major ones.
    EXPECT_EQ(d[1], lineCall(105, 450, 100, 450));
    EXPECT_EQ(d[12], lineCall(100, 450, 95, 450));

    // A sum just past the maximum still gets its tick.
    a.majorUnit = 2.0000001;
    a.minorMarks = TICK_NONE;
    EXPECT_EQ(startsAt(draw(rig, m, AXIS_VALUE), 100, 95).size(), 6u);
    // A multiplier of 0 leaves no major ticks.
    a.majorMultiplier = 0;
    EXPECT_EQ(draw(rig, m, AXIS_VALUE).size(), 1u);
    // The step is now 2 * 2.0000001, so ticks fall at about 0, 4 and 8; the next, at 12, is too
    // far past the maximum to count as a rounding error.
    a.majorMultiplier = 2;
    EXPECT_EQ(startsAt(draw(rig, m, AXIS_VALUE), 100, 95), (std::vector<int32_t>{450, 290, 130}));
}

TEST(DrawAnAxis, LogarithmicTicks)
{
    ChartRig rig;
    ChartModel m(CHART_LINE);
    AxisInfo& a = valueAxis(m, 1, 1000, 1, 0.1);
    a.flags = AXISF_LOG;
    a.majorMarks = TICK_OUTSIDE;
    a.minorMarks = TICK_INSIDE;
    const std::vector<std::string> d = draw(rig, m, AXIS_VALUE);
    // Decades 0 to 3 over 400 units.
    EXPECT_EQ(startsAt(d, 100, 95), (std::vector<int32_t>{450, 317, 184, 50}));
    std::vector<int32_t> minor;
    // Each decade has ticks at 1 to 10 times its start. Its tenth is the first of the next decade,
    // so later decades begin at 2 and no position is drawn twice: 10 + 9 + 9 = 28. For example, k
    // = 2 in decade 0 lies 40.1 units up, at y = 410.
    for (int decade = 0; decade < 3; ++decade)
        for (int k = decade == 0 ? 1 : 2; k <= 10; ++k)
            minor.push_back(450 + static_cast<int32_t>(-400.0 * (std::log10(k) + decade) / 3));
    EXPECT_EQ(startsAt(d, 105, 100), minor);
    EXPECT_EQ(minor.size(), 28u);

    // Limits in one decade span one decade: positions stay defined.
    a.minimum = 0;
    a.maximum = 1;
    const std::vector<std::string> one = draw(rig, m, AXIS_VALUE);
    EXPECT_EQ(startsAt(one, 100, 95), (std::vector<int32_t>{450, 50}));
}

TEST(DrawAnAxis, GridlinesInTheFirstPassOnly)
{
    ChartRig rig;
    ChartModel m(CHART_BAR);
    AxisInfo& a = valueAxis(m, 0, 100, 20, 10);
    a.gridlines = GRID_MAJOR | GRID_MINOR;
    const std::vector<std::string> first = draw(rig, m, AXIS_VALUE, 0);
    std::vector<int32_t> minor, major;
    for (int y = 450; y >= 50; y -= 40)
        minor.push_back(y);
    for (int y = 450; y >= 50; y -= 80)
        major.push_back(y);
    // All minor gridlines come before the major ones. Where both fall on the same y, the major
    // line is drawn later and so lies on top.
    std::vector<int32_t> both = minor;
    both.insert(both.end(), major.begin(), major.end());
    EXPECT_EQ(startsAt(first, 100, 500), both);
    EXPECT_EQ(draw(rig, m, AXIS_VALUE, 1).size(), 1u);
    EXPECT_EQ(draw(rig, m, AXIS_VALUE, 7).size(), 1u); // any pass but 0 is the second
}

TEST(DrawAnAxis, CategoryAxisCrossesTheValueAxisAtZero)
{
    ChartRig rig;
    ChartModel m(CHART_BAR);
    // The category axis takes its height from this axis: zero is 20 of 100 units above the
    // minimum, so 80 of 400 units above the bottom, at y = 370.
    valueAxis(m, -20, 80, 20, 10);
    AxisInfo& c = m.axis(AXIS_CATEGORY, AXISKIND_CATEGORY);
    c.minimum = 0;
    c.maximum = 4;
    c.majorUnit = 1;
    c.majorMultiplier = 1;
    c.placement = SIDE_BOTTOM;
    c.majorMarks = TICK_OUTSIDE;
    c.gridlines = GRID_MAJOR;
    const std::vector<std::string> d = draw(rig, m, AXIS_CATEGORY);
    // The zero line lies 80 above the bottom; the gridlines still span the plot.
    EXPECT_EQ(d[0], lineCall(100, 370, 500, 370));
    EXPECT_EQ(d[1], lineCall(100, 450, 100, 50));
    // At each category the gridline comes before the mark, so the two kinds alternate in the
    // trace. The mark starts on the moved axis line at 370, while the gridline starts at the
    // plot's bottom. Four categories over 400 units put the next gridline at x = 200.
    EXPECT_EQ(d[2], lineCall(100, 370, 100, 375));
    EXPECT_EQ(d[3], lineCall(200, 450, 200, 50));
}

TEST(DrawAnAxis, ReversedAxesRunFromTheEnd)
{
    ChartRig rig;
    ChartModel m(CHART_BAR);
    AxisInfo& a = valueAxis(m, 0, 100, 20, 10);
    a.flags = AXISF_REVERSED;
    a.majorMarks = TICK_OUTSIDE;
    a.gridlines = GRID_MAJOR;
    const std::vector<std::string> d = draw(rig, m, AXIS_VALUE);
    EXPECT_EQ(d[0], lineCall(100, 50, 100, 450));
    // Ticks still go from minimum to maximum; only their positions are mirrored, so the minimum is
    // drawn first, at the top.
    EXPECT_EQ(startsAt(d, 100, 95), (std::vector<int32_t>{50, 130, 210, 290, 370, 450}));
    EXPECT_EQ(d[1], lineCall(100, 50, 500, 50));
}

TEST(DrawAnAxis, AxesThatAreNotDrawn)
{
    struct Case {
        const char* name;
        int32_t axis;
        bool threeD;
        uint32_t present;
        uint32_t placement;
        double minimum, maximum;
    } cases[] = {
        {"absent", AXIS_VALUE, false, 0, SIDE_LEFT, 0, 1},
        {"hidden", AXIS_VALUE, false, 1, SIDE_HIDDEN, 0, 1},
        {"equal limits", AXIS_VALUE, false, 1, SIDE_LEFT, 5, 5},
        {"limits not numbers", AXIS_VALUE, false, 1, SIDE_LEFT, 0, std::numeric_limits<double>::quiet_NaN()},
        {"2D depth axis", AXIS_DEPTH, false, 1, SIDE_RIGHT, 0, 1},
        {"placement of no side", AXIS_VALUE, false, 1, 3, 0, 1},
        {"3D axis 1", AXIS_CATEGORY2, true, 1, SIDE_TOP, 0, 1},
        {"3D axis 5", AXIS_UNUSED, true, 1, SIDE_TOP, 0, 1},
    };
    for (const Case& c : cases) {
        ChartRig rig;
        ChartModel m(CHART_BAR, c.threeD ? CHARTF_3D : 0);
        m.series({1});
        // The 3D cases need a series and a prepared view before drawing; the 2D cases go through
        // the same steps.
        Init3DInfo(nullptr, nullptr, nullptr, m.get());
        AxisInfo& a = m.axis(c.axis, AXISKIND_VALUE);
        a.present = c.present;
        a.placement = c.placement;
        a.minimum = c.minimum;
        a.maximum = c.maximum;
        a.majorUnit = 0.5;
        a.majorMultiplier = 1;
        EXPECT_TRUE(draw(rig, m, c.axis).empty()) << c.name;
    }
    ChartRig rig;
    ChartModel m(CHART_BAR);
    // An index past either end of the axes returns without drawing.
    DrawAnAxis(rig.hdc(), rig.display(), rig.vi(), m.get(), 6, 0);
    DrawAnAxis(rig.hdc(), rig.display(), rig.vi(), m.get(), -1, 0);
    EXPECT_TRUE(rig.drawing().empty());
}

TEST(DrawAnAxis, TickLoopsEndOnAnyStep)
{
    // The main check is that each draw returns at all. Steps of zero, below zero or NaN never
    // reach the maximum by adding, and 1e-300 would need about 1e302 steps to cross 0 to 100. At
    // 1e300, and at 1e17 where neighbouring doubles are 16 apart, adding 1 leaves the sum
    // unchanged. In each case the axis line must still be drawn.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double minimum, maximum, major, minor;
        uint32_t minorMultiplier;
    } cases[] = {
        {0, 100, 20, 0, 1},       {0, 100, 20, -5, 1},   {0, 100, 20, nan, 1}, {0, 100, 20, 10, 0},
        {0, 100, -20, 10, 1},     {0, 100, nan, 10, 1},  {0, 100, 1e-300, 1e-300, 1},
        {1e300, 2e300, 1, 1, 1},  {1e17, 1e17 + 64, 1, 1, 1},
    };
    for (const Case& c : cases) {
        ChartRig rig;
        ChartModel m(CHART_BAR);
        AxisInfo& a = valueAxis(m, c.minimum, c.maximum, c.major, c.minor);
        a.minorMultiplier = c.minorMultiplier;
        a.majorMarks = TICK_OUTSIDE;
        a.minorMarks = TICK_INSIDE;
        a.gridlines = GRID_MAJOR | GRID_MINOR;
        const std::vector<std::string> d = draw(rig, m, AXIS_VALUE);
        EXPECT_EQ(d.front(), lineCall(100, 450, 100, 50)) << c.major << " " << c.minor;
    }
}

TEST(DrawAnAxis, ThreeDEdgesAndMarks)
{
    ChartRig rig;
    ChartModel m(CHART_BAR, CHARTF_3D);
    m.series({1});
    m->view3D.perspective = 20;
    // Init3DInfo has to run again after every change of rotation or elevation, before anything is
    // drawn or projected.
    auto setUp = [&](int32_t rotation, int32_t elevation) {
        m->view3D.rotation = rotation;
        m->view3D.elevation = elevation;
        Init3DInfo(nullptr, nullptr, nullptr, m.get());
    };
    // Projects a point of the cube from -1 to 1 on each axis with the model's current view, so
    // expected points must be computed after setUp, not kept from an earlier view.
    auto p = [&](double x, double y, double z) {
        const ProjectionPoint v = {x, y, z, 1};
        return ProjectPoint(m.get(), &v);
    };
    AxisInfo& a = valueAxis(m, 0, 100, 50, 10);
    a.majorMarks = TICK_INSIDE;

    // Rotation 45: the vertical edge x = -1, z = -1, marks along +z.
    setUp(45, 20);
    std::vector<std::string> d = draw(rig, m, AXIS_VALUE);
    WQPoint s = p(-1, -1, -1), e = p(-1, 1, -1);
    EXPECT_EQ(d[0], lineCall(s.x, s.y, e.x, e.y));
    // A 3D mark is 0.1 long in cube units, here from z = -1 to -0.9. As in 2D, an inside mark is
    // drawn from its inner end to the edge.
    WQPoint q = p(-1, -1, -1), w = p(-1, -1, -0.9);
    EXPECT_EQ(d[1], lineCall(q.x + (w.x - q.x), q.y + (w.y - q.y), q.x, q.y));

    // Rotation 135: the line stays, the marks move to x = +1, z = -1.
    setUp(135, 20);
    d = draw(rig, m, AXIS_VALUE);
    s = p(-1, -1, -1);
    e = p(-1, 1, -1);
    EXPECT_EQ(d[0], lineCall(s.x, s.y, e.x, e.y));
    q = p(1, -1, -1);
    // At this rotation the mark points along -x, from 1 to 0.9, and no longer along z.
    w = p(0.9, -1, -1);
    EXPECT_EQ(d[1], lineCall(w.x, w.y, q.x, q.y));

    // Axis 0 moves to the top edge between 90 and 270, its marks stay low.
    AxisInfo& c = m.axis(AXIS_CATEGORY, AXISKIND_CATEGORY);
    c.minimum = 0;
    c.maximum = 2;
    c.majorUnit = 1;
    c.majorMultiplier = 1;
    c.placement = SIDE_BOTTOM;
    c.gridlines = GRID_MAJOR;
    // The elevation is below zero because a positive one would remove the gridlines that are
    // checked next.
    setUp(135, -5);
    d = draw(rig, m, AXIS_CATEGORY);
    s = p(-1, 1, -1);
    e = p(1, 1, -1);
    EXPECT_EQ(d[0], lineCall(s.x, s.y, e.x, e.y));
    // Its first gridline runs from the tick on the back floor edge to the
    // far line, then back from the back line to the same end.
    const WQPoint t = p(-1, -1, 1), far = p(-1, 1, 1);
    EXPECT_EQ(d[1], lineCall(t.x, t.y, far.x, far.y));
    EXPECT_EQ(d[2], lineCall(t.x, t.y, far.x, far.y));

    // A positive elevation takes the gridlines of axes 0 and 4 away.
    setUp(135, 10);
    c.gridlines = GRID_MAJOR;
    draw(rig, m, AXIS_CATEGORY);
    // The flag is cleared in the model itself, not just passed over for this draw, so a later draw
    // from below has no gridlines unless they are set again.
    EXPECT_EQ(c.gridlines, 0u);
    a.gridlines = GRID_MAJOR;
    draw(rig, m, AXIS_VALUE);
    // The value axis is neither axis 0 nor axis 4, so its flag survives the same view.
    EXPECT_EQ(a.gridlines, static_cast<uint32_t>(GRID_MAJOR));
}

TEST(DrawAnAxis, MarksAndGridlinesWhereAPersonSeesThem)
{
    ChartRig rig(600, 500, true);
    ChartModel m(CHART_BAR);
    AxisInfo& a = valueAxis(m, -20, 80, 20, 10);
    a.gridlines = GRID_MAJOR;
    a.majorMarks = TICK_OUTSIDE;
    a.majorMarkPen = {0, 1, 0, kMark};
    a.majorGridPen = {0, 1, 0, kGrid};
    DrawAnAxis(rig.hdc(), rig.display(), rig.vi(), m.get(), AXIS_VALUE, 0);
    // -20 to 80 in steps of 20 over 400 units: y = 450, 370, ..., 50.
    for (int y = 450; y >= 50; y -= 80) {
        EXPECT_EQ(rig.pixel(300, y), kGrid) << y;
        // Gridlines are 80 apart and there are no minor ones, so 20 below each of them the surface
        // is blank. For y = 450 this reads 470, below the plot but still on the surface, which is
        // 500 high.
        EXPECT_EQ(rig.pixel(300, y + 20), kWhite) << y;
        // An outside mark covers x from 100 to 95, so 97 lies on the mark and clear of the axis
        // line.
        EXPECT_EQ(rig.pixel(97, y), kMark) << y;
    }
    // At y = 300 there is no tick, the nearest being at 290, so this pixel belongs to the axis
    // line alone.
    EXPECT_EQ(rig.pixel(100, 300), kBlack); // the axis line
    EXPECT_EQ(rig.pixel(90, 300), kWhite);
}
