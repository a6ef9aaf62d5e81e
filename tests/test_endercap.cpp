// Drawing one line end: placement, scaling, turning, the pen and brush of
// the figure, the guard, and the oval and figure buffers.
#include <gtest/gtest.h>

#include <string>

#include "shape_test.h"
#include "host/util/util_controls.h"

namespace {

using picta::test::ShapeRig;
using picta::test::str;

// Draws line ends through a tracing rig and checks the host calls they leave behind. The EndCap
// tests go through drawEnd to SetupAndDrawEndCap, so they cover placement, flags and the guard
// together. The EnderProgram tests hand RunEnderProgram small hand-built step lists to reach
// buffer and ordering cases. A test selects its pen first and then clears the trace, so that only
// calls made by the drawing itself are counted; points are compared as text parsed out of the
// traced line.
std::string polyPoints(const std::string& line)
{
    return str(picta::test::pointsOf(line));
}

// Both ratios pack a numerator in the high 16 bits and a denominator in the low 16: 0x10001 is
// 1:1, 0x20001 is 2:1 and 0x10002 is 1:2. The angle is in tenths of a degree and comes before the
// ratios here, but last in SetupAndDrawEndCap.
void drawEnd(ShapeRig& rig, WQPoint at, uint32_t shape, uint32_t flags, int32_t angle, uint32_t widthRatio = 0x10001,
             uint32_t lengthRatio = 0x10001)
{
    SetupAndDrawEndCap(&rig.display(), &rig.vi(), at.x, at.y, shape, flags, widthRatio, lengthRatio, angle);
}

TEST(EndCap, ArrowPlacedScaledAndTurned)
{
    // The arrow's unscaled points relative to the line end are (-54,-36), (0,0) and (-54,36). An
    // 8-unit pen scales them by 80/72, so 54 becomes 60 and 36 becomes 40. The width ratio scales
    // both axes, while the length ratio scales only the direction along the line: halving it turns
    // 54 into 27 and leaves 36 alone.
    struct Case {
        const char* what;
        int32_t pen;
        uint32_t shape, flags;
        int32_t angle;
        uint32_t widthRatio, lengthRatio;
        const char* figure;
    } cases[] = {
        {"table size with a 0-width pen", 0, 1, 0, 0, 0x10001, 0x10001, "(946,464)(1000,500)(946,536)"},
        {"8-unit pen: 80:72", 8, 1, 0, 0, 0x10001, 0x10001, "(940,460)(1000,500)(940,540)"},
        {"no pen scaling", 8, 1, LE_NO_PEN_SCALE, 0, 0x10001, 0x10001, "(946,464)(1000,500)(946,536)"},
        {"twice as wide and long", 0, 1, 0, 0, 0x20001, 0x10001, "(892,428)(1000,500)(892,572)"},
        {"half as long", 0, 1, 0, 0, 0x10001, 0x10002, "(973,464)(1000,500)(973,536)"},
        {"pointing up", 0, 1, 0, 900, 0x10001, 0x10001, "(964,554)(1000,500)(1036,554)"},
        {"no rotation keeps the table's direction", 0, 1, LE_NO_ROTATION, 900, 0x10001, 0x10001,
         "(946,464)(1000,500)(946,536)"},
        {"shift moves the arrow beyond the point", 0, 1, LE_SHIFT, 0, 0x10001, 0x10001,
         "(982,464)(1036,500)(982,536)"},
        {"shift centres the square", 0, 6, LE_SHIFT, 0, 0x10001, 0x10001, "(964,536)(1036,536)(1036,464)(964,464)"},
        {"triangle apex across the line", 0, 7, 0, 0, 0x10001, 0x10001, "(964,536)(1000,464)(928,464)"},
    };
    for (const Case& c : cases) {
        // A new rig for each case keeps one case's pen, placement stack and guard from reaching
        // the next.
        ShapeRig rig;
        rig.selectPen(c.pen);
        rig.trace().clear();
        drawEnd(rig, {1000, 500}, c.shape, c.flags, c.angle, c.widthRatio, c.lengthRatio);
        const auto figures = rig.calls("DUPolygon(");
        // This must be fatal, because figures[0] is read next.
        ASSERT_EQ(figures.size(), 1u) << c.what << "\n" << rig.trace().text();
        EXPECT_EQ(polyPoints(figures[0]), c.figure) << c.what;
        EXPECT_EQ(rig.vi().lineEndStack.depth, 0) << "the placement is popped";
        EXPECT_EQ(rig.vi().endCapGuard, 0);
    }
}

TEST(EndCap, PenAndBrushOfTheFigure)
{
    const uint32_t red = 0x000000FF;
    // Either of the two "no fill" flags cancels LE_PEN_FILL, and neither touches the outline, as
    // the last row shows.
    struct Case {
        uint32_t flags;
        bool outline, penFill;
    } cases[] = {
        {0, false, false},
        {LE_OUTLINE, true, false},
        {LE_PEN_FILL, false, true},
        {LE_OUTLINE | LE_PEN_FILL, true, true},
        {LE_PEN_FILL | LE_NO_PEN_FILL, false, false},
        {LE_OUTLINE | LE_PEN_FILL | LE_NO_PEN_FILL2, true, false},
    };
    for (const Case& c : cases) {
        ShapeRig rig;
        rig.selectPen(3, red, 2);  // a dashed pen: the outline is solid all the same
        rig.trace().clear();
        drawEnd(rig, {100, 100}, 1, c.flags, 0);
        const std::string t = rig.trace().text();
        // The stock object is selected exactly when no outline pen is created, so the two checks
        // exclude each other.
        EXPECT_EQ(rig.calls("DUSelectStockObject(2)").size(), c.outline ? 0u : 1u) << c.flags << "\n" << t;
        const auto pens = rig.calls("DUCreatePen(");
        ASSERT_EQ(pens.size(), c.outline ? 1u : 0u) << c.flags << "\n" << t;
        if (c.outline) {
            const auto a = picta::test::argsOf(pens[0]);
            ASSERT_GE(a.size(), 2u);
            EXPECT_EQ(a[0], 0) << "solid";
            EXPECT_EQ(a[1], 3) << "the current pen's width";
        }
        EXPECT_EQ(rig.calls("DUCreateBrush(").size(), c.penFill ? 1u : 0u) << c.flags << "\n" << t;
        // What was created is deleted again.
        EXPECT_EQ(rig.calls("DUDeleteObject(").size(), (c.outline ? 1u : 0u) + (c.penFill ? 1u : 0u)) << t;
        EXPECT_EQ(rig.calls("DUPolygon(").size(), 1u);
    }
}

TEST(EndCap, TickArrowDrawsAnOpenTickThenAClosedArrow)
{
    ShapeRig rig;
    rig.selectPen(0);
    rig.trace().clear();
    drawEnd(rig, {100, 100}, 8, LE_OUTLINE | LE_PEN_FILL, 0);
    const auto& lines = rig.trace().lines();
    std::vector<std::string> shapes;
    // The whole trace is walked because rig.calls filters on one prefix and would lose the order
    // between the polyline and the polygon.
    for (const std::string& l : lines)
        if (l.rfind("DUPolyline(", 0) == 0 || l.rfind("DUPolygon(", 0) == 0)
            shapes.push_back(l);
    ASSERT_EQ(shapes.size(), 2u) << rig.trace().text();
    EXPECT_EQ(shapes[0].rfind("DUPolyline(", 0), 0u);
    EXPECT_EQ(polyPoints(shapes[0]), "(100,136)(100,64)");
    EXPECT_EQ(shapes[1].rfind("DUPolygon(", 0), 0u);
    EXPECT_EQ(polyPoints(shapes[1]), "(46,64)(100,100)(46,136)");
    // Each figure has its own pen selection: two outline pens.
    EXPECT_EQ(rig.calls("DUCreatePen(").size(), 2u);
}

TEST(EndCap, OvalIsAnEllipseUnlessTurned)
{
    ShapeRig rig;
    rig.selectPen(0);
    rig.trace().clear();
    drawEnd(rig, {100, 100}, 5, LE_SHIFT, 0);
    const auto ellipses = rig.calls("DUEllipse(");
    ASSERT_EQ(ellipses.size(), 1u) << rig.trace().text();
    // The unshifted box runs from x 28 to 100, ending at the line end; the shift adds 36, which
    // gives 64 to 136 about x 100.
    EXPECT_EQ(str(picta::test::pointsOf(ellipses[0])), "(136,136)(64,64)") << "centred by the shift";

    rig.trace().clear();
    // 450 is 45 degrees. An ellipse call takes only the corners of an upright box, so a tilted
    // oval has to be drawn as a polygon.
    drawEnd(rig, {100, 100}, 5, 0, 450);
    EXPECT_TRUE(rig.calls("DUEllipse(").empty());
    const auto polygons = rig.calls("DUPolygon(");
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(picta::test::pointsOf(polygons[0]).size(), 64u);
}

TEST(EndCap, GuardDisabledAndNoShapeDrawNothing)
{
    ShapeRig rig;
    rig.selectPen(0);
    rig.trace().clear();
    rig.vi().endCapGuard = 1;
    drawEnd(rig, {100, 100}, 1, 0, 0);
    EXPECT_EQ(rig.vi().endCapGuard, 1) << "the guard stays set for its owner";
    // The guard is cleared so that the next calls are stopped by their own flag or shape number.
    // The trace is not cleared between the four calls, so the single check below covers them all.
    rig.vi().endCapGuard = 0;
    drawEnd(rig, {100, 100}, 1, LE_DISABLED, 0);
    drawEnd(rig, {100, 100}, 0, 0, 0);
    drawEnd(rig, {100, 100}, 15, 0, 0);
    EXPECT_TRUE(rig.trace().lines().empty()) << rig.trace().text();
    EXPECT_EQ(rig.vi().lineEndStack.depth, 0);
}

TEST(EndCap, HugePenKeepsTheFigureInProportion)
{
    // (40001 + 72) : 72 does not fit 16 bits; halved it stays
    // about 556 times the table size instead of wrapping.
    ShapeRig rig;
    rig.selectPen(40001);
    rig.trace().clear();
    drawEnd(rig, {0, 0}, 1, 0, 0);
    const auto p = picta::test::pointsOf(rig.calls("DUPolygon(").at(0));
    ASSERT_EQ(p.size(), 3u);
    // The expected x is -54 * 40073 / 72, about -30055. The tolerance is a thousandth of that,
    // about 30 units, which leaves room for the bit lost in halving but not for a wrapped value.
    EXPECT_NEAR(p[0].x, -54.0 * 40073 / 72, 54.0 * 40073 / 72 / 1000);
    EXPECT_NEAR(p[2].y, 36.0 * 40073 / 72, 36.0 * 40073 / 72 / 1000);
}

TEST(EnderProgram, FigureBufferHoldsTheLongestArcWalk)
{
    // A point list that fills the buffer to just under one growth step below
    // its capacity, then an arc whose walk passes that step.
    std::vector<WQPoint> many(ENDER_BUFFER_POINTS - ENDER_ARC_GROWTH - 1, WQPoint{0, 0});
    // A tall arc: offsets from the centre wrap in 16 bits, and the walk runs
    // on past where a small arc of the same directions would stop.
    static const ArcBox wide = {-19561, -194110, 19561, 194110, -46778, 136774, -29405, 87557};
    // The steps hold plain pointers to the points and the arc box, so both must outlive the run.
    const EnderElement program[] = {
        {ENDER_BEGIN_OPEN, ENDER_KIND_POINTS, static_cast<uint16_t>(many.size()), many.data()},
        {ENDER_CONTINUE, ENDER_KIND_ARC, 0, &wide},
        {ENDER_DRAW, ENDER_KIND_POINTS, 0, nullptr},
    };
    // The first field matches the number of steps in the program and must change with it.
    const EnderShape row = {3, 0, program};
    ShapeRig rig;
    rig.selectPen(0);
    WQPoint probe[ARC_TO_POINTS_MAX + 8];
    // The arc is walked separately first, so the expected point count is measured instead of
    // written down.
    const int32_t walk = ArcToPoints(&rig.vi(), &wide, probe);
    // With more than ENDER_ARC_GROWTH + 1 arc points added to the list, the figure holds more than
    // ENDER_BUFFER_POINTS points in total.
    ASSERT_GT(walk, ENDER_ARC_GROWTH + 1) << "the arc must walk past one growth step";
    ASSERT_LE(walk, ARC_TO_POINTS_MAX);
    rig.trace().clear();
    RunEnderProgram(&rig.display(), &rig.vi(), &row, 0);
    const auto lines = rig.calls("DUPolyline(");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(picta::test::pointsOf(lines[0]).size(), many.size() + walk);
}

TEST(EnderProgram, StrayStepsAtTheStart)
{
    static const WQPoint two[] = {{0, 0}, {-10, 0}};
    const EnderElement program[] = {
        {ENDER_DRAW, ENDER_KIND_POINTS, 0, nullptr},      // nothing begun: nothing drawn
        {ENDER_CONTINUE, ENDER_KIND_POINTS, 2, two},      // begins an open figure
        {ENDER_DRAW, ENDER_KIND_POINTS, 0, nullptr},
        {0x42, ENDER_KIND_POINTS, 2, two},                // unknown op: skipped
    };
    const EnderShape row = {4, 0, program};
    ShapeRig rig;
    rig.selectPen(0);
    rig.trace().clear();
    RunEnderProgram(&rig.display(), &rig.vi(), &row, 0);
    EXPECT_TRUE(rig.calls("DUPolygon(").empty());
    // Exactly one polyline shows that the first draw was ignored and that the unknown step, though
    // it carries valid points, drew nothing.
    ASSERT_EQ(rig.calls("DUPolyline(").size(), 1u) << rig.trace().text();
}

TEST(EnderProgram, FailedBufferIsReportedAndDrawsNothing)
{
    ShapeRig rig;
    rig.selectPen(0);
    rig.trace().clear();
    // The recorded code is reset before and after, so that neither an earlier failure nor this one
    // is mistaken for another test's.
    picta::ut::resetBailOut();
    picta::ut::failAllocation(1);
    RunEnderProgram(&rig.display(), &rig.vi(), &enders[0], 0);
    picta::ut::failAllocation(0);
    EXPECT_EQ(picta::ut::lastBailOut(), 30);
    EXPECT_TRUE(rig.calls("DUPolygon(").empty());
    picta::ut::resetBailOut();
}

} // namespace
