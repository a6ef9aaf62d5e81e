// Lines, arcs and polylines with their line ends: directions, pull-backs and
// the figures at the ends, as the drawing layer's trace records them.
#include <gtest/gtest.h>

#include "shape_test.h"
#include "host/util/util_controls.h"

namespace {

using picta::test::lineEnd;
using picta::test::ShapeRig;
using picta::test::str;

const uint32_t kArrow = 1, kOpenArrow = 2;

// The points of a traced polyline or polygon.
std::string polyPoints(const std::string& line)
{
    return str(picta::test::pointsOf(line));
}

std::string linePoints(const std::string& line)
{
    return str(picta::test::pointsOf(line));
}

TEST(Line, PulledBackByTheArrowAndTheArrowAtTheTip)
{
    struct Case {
        WQPoint to;
        const char* drawn;
        const char* figure;
    } cases[] = {
        // 55 units shorter: the arrow's length with a 1-unit pen.
        {{1000, 0}, "(0,0)(945,0)", "(946,-36)(1000,0)(946,36)"},
        // 55 x 55 is not less than 50 x 50: the line keeps its length.
        {{50, 0}, "(0,0)(50,0)", "(-4,-36)(50,0)(-4,36)"},
    };
    for (const Case& c : cases) {
        ShapeRig rig;
        rig.selectPen(1);
        rig.setEnd(lineEnd(kArrow, LE_PULL_BACK));
        const WQPoint line[2] = {{0, 0}, c.to};
        rig.trace().clear();
        VUDrawLineExt(rig.hdc(), &rig.display(), &rig.vi(), line);
        const auto lines = rig.calls("DUDrawLine(");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(linePoints(lines[0]), c.drawn);
        const auto figures = rig.calls("DUPolygon(");
        ASSERT_EQ(figures.size(), 1u);
        EXPECT_EQ(polyPoints(figures[0]), c.figure);
        EXPECT_EQ(line[1].x, c.to.x) << "the caller's line is not changed";
    }
}

TEST(Line, ReversedAxesKeepThePullBackInsideTheLine)
{
    // Directions are measured with the axis signs, and the placement turns
    // with them: in coordinates the result is the same line and arrow.
    for (int32_t xs : {1, -1}) {
        ShapeRig rig;
        rig.vi().axisSignX = xs;
        rig.display().axisSignX = xs;
        rig.selectPen(1);
        rig.setEnd(lineEnd(kArrow, LE_PULL_BACK));
        const WQPoint line[2] = {{0, 0}, {1000, 0}};
        VUDrawLineExt(rig.hdc(), &rig.display(), &rig.vi(), line);
        EXPECT_EQ(linePoints(rig.calls("DUDrawLine(").at(0)), "(0,0)(945,0)") << xs;
        EXPECT_EQ(polyPoints(rig.calls("DUPolygon(").at(0)), "(946,-36)(1000,0)(946,36)") << xs;
    }
}

TEST(Line, UpwardYAxisTurnsTheFigureWithIt)
{
    // y grows upward: the end at (0, 1000) is the top, and the arrow's back
    // lies below its tip.
    ShapeRig rig;
    rig.vi().axisSignY = -1;
    rig.display().axisSignY = -1;
    rig.selectPen(0);
    rig.setEnd(lineEnd(kArrow, LE_PULL_BACK));
    const WQPoint line[2] = {{0, 0}, {0, 1000}};
    VUDrawLineExt(rig.hdc(), &rig.display(), &rig.vi(), line);
    EXPECT_EQ(linePoints(rig.calls("DUDrawLine(").at(0)), "(0,0)(0,946)");
    EXPECT_EQ(polyPoints(rig.calls("DUPolygon(").at(0)), "(36,946)(0,1000)(-36,946)");
}

TEST(Line, TickShortensByThePenWidth)
{
    ShapeRig rig;
    rig.selectPen(2);
    rig.setEnd(lineEnd(11, LE_PULL_BACK | LE_OUTLINE));
    const WQPoint line[2] = {{0, 0}, {100, 0}};
    VUDrawLineExt(rig.hdc(), &rig.display(), &rig.vi(), line);
    EXPECT_EQ(linePoints(rig.calls("DUDrawLine(").at(0)), "(0,0)(98,0)");
    // The tick stands across the end point, 74 units long.
    EXPECT_EQ(polyPoints(rig.calls("DUPolyline(").at(0)), "(100,37)(100,-37)");
}

TEST(Line, EachEndPointsAwayFromTheLine)
{
    ShapeRig rig;
    rig.selectPen(0);
    rig.setStart(lineEnd(kArrow, 0));
    rig.setEnd(lineEnd(kArrow, 0));
    const WQPoint line[2] = {{100, 100}, {100, 300}};
    VUDrawLineExt(rig.hdc(), &rig.display(), &rig.vi(), line);
    const auto figures = rig.calls("DUPolygon(");
    ASSERT_EQ(figures.size(), 2u);
    // Start: pointing up (toward smaller y), its back below the tip.
    EXPECT_EQ(polyPoints(figures[0]), "(64,154)(100,100)(136,154)");
    // End: pointing down.
    EXPECT_EQ(polyPoints(figures[1]), "(136,246)(100,300)(64,246)");
}

TEST(Line, ReversedEndPointsBackButStillPullsIntoTheLine)
{
    ShapeRig rig;
    rig.selectPen(0);
    rig.setEnd(lineEnd(kArrow, LE_PULL_BACK | LE_REVERSED));
    // The start setting's reversal has no effect.
    rig.setStart(lineEnd(0, LE_REVERSED));
    const WQPoint line[2] = {{0, 0}, {1000, 0}};
    VUDrawLineExt(rig.hdc(), &rig.display(), &rig.vi(), line);
    EXPECT_EQ(linePoints(rig.calls("DUDrawLine(").at(0)), "(0,0)(946,0)");
    // Tip at the end point, figure reaching beyond the line's end.
    EXPECT_EQ(polyPoints(rig.calls("DUPolygon(").at(0)), "(1054,36)(1000,0)(1054,-36)");
}

TEST(Line, SettingsWithoutAShapeOfTheTableDoNothing)
{
    for (uint32_t shape : {0u, 15u, 0xFFFFFFFFu}) {
        ShapeRig rig;
        rig.selectPen(1);
        rig.setStart(lineEnd(shape, LE_PULL_BACK));
        rig.setEnd(lineEnd(shape, LE_PULL_BACK));
        rig.trace().clear();
        const WQPoint line[2] = {{0, 0}, {1000, 0}};
        VUDrawLineExt(rig.hdc(), &rig.display(), &rig.vi(), line);
        ASSERT_EQ(rig.trace().lines().size(), 1u) << shape;
        EXPECT_EQ(linePoints(rig.trace().lines()[0]), "(0,0)(1000,0)") << shape;
    }
}

TEST(Line, DisabledEndWithPullBackReportsTheBailOut)
{
    ShapeRig rig;
    rig.selectPen(1);
    rig.setEnd(lineEnd(kArrow, LE_PULL_BACK | LE_DISABLED));
    picta::ut::resetBailOut();
    const WQPoint line[2] = {{0, 0}, {1000, 0}};
    VUDrawLineExt(rig.hdc(), &rig.display(), &rig.vi(), line);
    EXPECT_EQ(picta::ut::lastBailOut(), 17);
    EXPECT_TRUE(rig.calls("DUPolygon(").empty()) << "a disabled end is never drawn";
    EXPECT_EQ(linePoints(rig.calls("DUDrawLine(").at(0)), "(0,0)(1000,0)");
    picta::ut::resetBailOut();
}

TEST(Polyline, PullBackDropsOrMovesTheEndPoints)
{
    struct Case {
        std::vector<WQPoint> points;
        bool start, end;
        const char* drawn;
        const char* after;  // the caller's array afterwards
    } cases[] = {
        // The first segment is shorter than the arrow: its first point is dropped.
        {{{0, 0}, {30, 0}, {100, 0}}, true, false, "(30,0)(100,0)", "(0,0)(30,0)(100,0)"},
        // Long enough: the first point is pulled back in the caller's array.
        {{{0, 0}, {300, 0}, {400, 0}}, true, false, "(55,0)(300,0)(400,0)", "(55,0)(300,0)(400,0)"},
        {{{0, 0}, {300, 0}, {400, 300}}, false, true, "(0,0)(300,0)(383,248)", "(0,0)(300,0)(383,248)"},
        // One short segment and both ends: nothing is left to stroke.
        {{{0, 0}, {40, 0}}, true, true, "", "(0,0)(40,0)"},
        // A segment exactly as long as the end is pulled back, not dropped.
        {{{0, 0}, {55, 0}, {100, 0}}, true, false, "(55,0)(55,0)(100,0)", "(55,0)(55,0)(100,0)"},
    };
    for (const Case& c : cases) {
        ShapeRig rig;
        rig.selectPen(1);
        if (c.start)
            rig.setStart(lineEnd(kArrow, LE_PULL_BACK));
        if (c.end)
            rig.setEnd(lineEnd(kArrow, LE_PULL_BACK));
        std::vector<WQPoint> points = c.points;
        const std::vector<WQPoint> given = c.points;
        rig.trace().clear();
        VUPolylineExt(rig.hdc(), &rig.display(), &rig.vi(), points.data(), static_cast<int32_t>(points.size()));
        const auto strokes = rig.calls("DUPolyline(");
        ASSERT_EQ(strokes.size(), 1u) << str(given);
        EXPECT_EQ(polyPoints(strokes[0]), c.drawn) << str(given);
        EXPECT_EQ(str(points), c.after) << str(given);
        // The figures are drawn at the unshortened ends.
        const auto figures = rig.calls("DUPolygon(");
        ASSERT_EQ(figures.size(), static_cast<size_t>(c.start) + static_cast<size_t>(c.end)) << str(given);
        if (c.start) {
            const auto tip = picta::test::pointsOf(figures[0]).at(1);
            EXPECT_EQ(tip.x, given.front().x);
            EXPECT_EQ(tip.y, given.front().y);
        }
    }
}

TEST(Polyline, DroppedFirstPointStillGetsItsArrowPointingOut)
{
    ShapeRig rig;
    rig.selectPen(1);
    rig.setStart(lineEnd(kArrow, LE_PULL_BACK));
    WQPoint points[3] = {{0, 0}, {30, 0}, {100, 0}};
    VUPolylineExt(rig.hdc(), &rig.display(), &rig.vi(), points, 3);
    // Pointing toward -x: the back corners lie at +x of the tip.
    EXPECT_EQ(polyPoints(rig.calls("DUPolygon(").at(0)), "(54,36)(0,0)(54,-36)");
}

TEST(Polyline, TooFewPointsAreDrawnWithoutEnds)
{
    ShapeRig rig;
    rig.selectPen(1);
    rig.setStart(lineEnd(kArrow, LE_PULL_BACK));
    rig.setEnd(lineEnd(kOpenArrow, LE_PULL_BACK | LE_OUTLINE));
    WQPoint one[1] = {{5, 7}};
    rig.trace().clear();
    VUPolylineExt(rig.hdc(), &rig.display(), &rig.vi(), one, 1);
    ASSERT_EQ(rig.trace().lines().size(), 1u) << rig.trace().text();
    EXPECT_EQ(polyPoints(rig.trace().lines()[0]), "(5,7)");
    EXPECT_EQ(one[0].x, 5);

    rig.trace().clear();
    VUPolylineExt(rig.hdc(), &rig.display(), &rig.vi(), one, 0);
    VUPolylineExt(rig.hdc(), &rig.display(), &rig.vi(), nullptr, 0);
    EXPECT_TRUE(rig.trace().lines().empty()) << rig.trace().text();
}

TEST(Arc, StartPulledAlongTheTangentInBothDirections)
{
    struct Case {
        int16_t clockwise;
        ArcBox box;
        const char* drawn;   // the box's start and end ray points as drawn
        const char* figure;  // the start figure
    } cases[] = {
        // Counter-clockwise from (100, 0): the start figure points down (2700)
        // and the start ray turns to (100, -55).
        {0, {-100, -100, 100, 100, 100, 0, 0, -100}, "(100,-55)(0,-100)", "(136,-54)(100,0)(64,-54)"},
        // Clockwise: the arc's own start is the box's end ray point; its
        // figure points up (900) and the ray point becomes (100, 55).
        {1, {-100, -100, 100, 100, 0, -100, 100, 0}, "(0,-100)(100,55)", "(64,54)(100,0)(136,54)"},
    };
    for (const Case& c : cases) {
        ShapeRig rig;
        rig.selectPen(1);
        rig.setStart(lineEnd(kArrow, LE_PULL_BACK));
        const ArcBox given = c.box;
        VUArcExt(rig.hdc(), &rig.display(), &rig.vi(), &c.box, c.clockwise);
        const auto arcs = rig.calls("DUArc(");
        ASSERT_EQ(arcs.size(), 1u);
        const auto p = picta::test::pointsOf(arcs[0]);
        ASSERT_EQ(p.size(), 4u) << arcs[0];
        EXPECT_EQ(str({p[0], p[1]}), "(-100,-100)(100,100)") << "the box is kept";
        EXPECT_EQ(str({p[2], p[3]}), c.drawn) << c.clockwise;
        EXPECT_EQ(polyPoints(rig.calls("DUPolygon(").at(0)), c.figure) << c.clockwise;
        EXPECT_EQ(c.box.startX, given.startX) << "the caller's box is not changed";
    }
}

TEST(Arc, EndFigureOfACounterClockwiseArcPointsAlongItsTravel)
{
    ShapeRig rig;
    rig.selectPen(0);
    rig.setEnd(lineEnd(kArrow, 0));
    // From (100, 0) counter-clockwise to (0, -100): at the top the arc
    // travels toward -x.
    const ArcBox box = {-100, -100, 100, 100, 100, 0, 0, -100};
    VUArcExt(rig.hdc(), &rig.display(), &rig.vi(), &box, 0);
    EXPECT_EQ(polyPoints(rig.calls("DUPolygon(").at(0)), "(54,-64)(0,-100)(54,-136)");
}

} // namespace

namespace {

TEST(LinePixels, FilledArrowCoversTheShortenedStroke)
{
    // A 6-unit red line ending in a filled, outlined arrow: the stroke stops
    // inside the arrow, the arrow's tip lies on the end point.
    ShapeRig rig(200, 100, true);
    const uint32_t red = 0x00FF0000, white = 0x00FFFFFF;
    rig.selectPen(6, red);
    rig.setEnd(lineEnd(kArrow, LE_PULL_BACK | LE_OUTLINE | LE_PEN_FILL, 0x10002, 0x10002));
    const WQPoint line[2] = {{20, 50}, {180, 50}};
    VUDrawLineExt(rig.hdc(), &rig.display(), &rig.vi(), line);
    struct Probe {
        int x, y;
        uint32_t rgb;
    } probes[] = {
        {60, 50, red},     // the stroke
        {170, 50, red},    // inside the arrow, near its tip
        {172, 43, red},    // inside the arrow, off the line
        {186, 50, white},  // beyond the tip
        {150, 30, white},  // beside the arrow
    };
    for (const Probe& p : probes)
        EXPECT_EQ(rig.target().pixel(p.x, p.y), p.rgb) << p.x << "," << p.y;
}

} // namespace
