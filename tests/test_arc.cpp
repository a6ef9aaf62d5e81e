/*
 * Checks the integer geometry beneath arcs, pies and ellipses against worked numbers. The first
 * tests pin sines, directions, distances and a determinant; the later ones pin the conversion of
 * record points, radii and angles into a bounding box with start and end points. Angles are in
 * tenths of a degree throughout. The tables of conversion cases build a fresh play state for each
 * case, since some conversions move its current point or rewrite its polygon buffer.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "primitives/primitives.h"
#include "geom_test.h"

namespace {

using Play = picta::test::GeomPlay;

// The expected ArcBox in the order left, top, right, bottom, start point, end point, so that a
// case can write it as eight plain numbers.
struct Box {
    int32_t l, t, r, b, sx, sy, ex, ey;
};

// Compares field by field, so that a failure names the index of the field: 0 to 3 are the sides, 4
// and 5 the start point, 6 and 7 the end point.
void expectBox(const ArcBox& got, const Box& want, const char* what)
{
    const int32_t g[8] = {got.left, got.top, got.right, got.bottom, got.startX, got.startY, got.endX, got.endY};
    const int32_t w[8] = {want.l, want.t, want.r, want.b, want.sx, want.sy, want.ex, want.ey};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(g[i], w[i]) << what << " field " << i;
}

} // namespace

TEST(ArcGeometry, SineAndCosineInTenthsOfADegree)
{
    // Results are scaled by 10000 and cut off, not rounded: the cosine of a tenth of a degree is
    // 9999.98 and reads 9999. Negative angles and angles beyond a full turn are accepted, so 4500
    // gives the same as 900.
    struct Case {
        int32_t angle, sin, cos;
    } cases[] = {
        {0, 0, 10000},     {900, 10000, 0},   {1800, 0, -10000}, {2700, -10000, 0},   {3600, 0, 10000},
        {300, 5000, 8660}, {1, 17, 9999},     {-900, -10000, 0}, {450, 7071, 7071},   {4500, 10000, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sinval(c.angle), c.sin) << c.angle;
        EXPECT_EQ(cosval(c.angle), c.cos) << c.angle;
    }
}

TEST(ArcGeometry, DirectionsInWholeDegreesAndTenths)
{
    // GetAngle rounds to whole degrees and GetAngle2 to tenths, both in tenths: (2, -1) lies at
    // 26.57 degrees, giving 270 and 266. With the sign +1 a smaller y is upward, so (0, -5) is
    // 900; with -1 it is (0, 5). A direction just under the positive x axis gives 3600, not 0.
    struct Case {
        int32_t ys;
        WQPoint to;
        int32_t angle, angle2;
    } cases[] = {
        {1, {0, 0}, 0, 0},          {1, {5, 0}, 0, 0},           {1, {0, -5}, 900, 900},
        {1, {-5, 0}, 1800, 1800},   {1, {0, 5}, 2700, 2700},     {1, {2, -1}, 270, 266},
        {1, {4, -3}, 370, 369},     {1, {1, 1}, 3150, 3150},     {1, {1, -1}, 450, 450},
        {1, {10000, 9}, 3600, 3600}, {1, {10000, -9}, 0, 0},     {-1, {0, 5}, 900, 900},
        {-1, {2, 1}, 270, 266},     {1, {2000000000, -2000000000}, 450, 450},
    };
    for (const Case& c : cases) {
        Play play(1, c.ys);
        EXPECT_EQ(GetAngle(play.vi.get(), {0, 0}, c.to), c.angle) << c.to.x << "," << c.to.y;
        EXPECT_EQ(GetAngle2(play.vi.get(), {0, 0}, c.to), c.angle2) << c.to.x << "," << c.to.y;
    }
    Play play;
    // Wrapped to 32 bits, the x difference would be +1 and the angle 0 instead of 1800.
    EXPECT_EQ(GetAngle(play.vi.get(), {INT32_MAX, 0}, {INT32_MIN, 0}), 1800) << "the difference is wider than 32 bits";
}

TEST(ArcGeometry, DistancesAtEveryScale)
{
    // Distances are cut off to whole units: 50000 by 50000 gives 70710 from 70710.68. The squares
    // there already exceed 32 bits, and the last case, about 6.07e9 long, is held at INT32_MAX.
    struct Case {
        WQPoint a, b;
        int32_t d;
    } cases[] = {
        {{0, 0}, {3, 4}, 5},
        {{10, 10}, {10, 10}, 0},
        {{0, 0}, {50000, 50000}, 70710},
        {{-1000000000, 0}, {1000000000, 0}, 2000000000},
        {{0, 0}, {1073741823, 1073741823}, 1518500248},
        {{0, 0}, {2000000000, 1}, 2000000000},
        {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, INT32_MAX},
    };
    Play play;
    for (const Case& c : cases)
        EXPECT_EQ(GetDistance(play.vi.get(), c.a, c.b), c.d) << c.b.x;
}

TEST(ArcGeometry, DeterminantOfThreePoints)
{
    // The arguments are three points as x, y pairs, and the result is twice the signed area of
    // their triangle: swapping the first two points turns 1 into -1, and points on one line give
    // 0.
    EXPECT_EQ(Matrix3x3(0, 0, 1, 0, 0, 1), 1);
    EXPECT_EQ(Matrix3x3(1, 0, 0, 0, 0, 1), -1);
    EXPECT_EQ(Matrix3x3(0, 0, 50, 50, 100, 100), 0);
    // The exact value is 100000 * 100000 = 10000000000.
    EXPECT_EQ(Matrix3x3(100000, 0, 0, 100000, 0, 0), INT32_MAX) << "clamped, not wrapped";
}

TEST(ArcTriple, CentreOnAGridOfTenAndTheSense)
{
    // The result tells the sense, 2 through the bottom and 1 through the top with y downward. The
    // centre is kept on multiples of ten, and the radius is its distance to the first point. Off
    // the grid the centre is (120, 120), the distance to (255, 130) is 135.37, cut to 135, and the
    // box runs from -15 to 255. The start and end points stay exactly as given.
    struct Case {
        const char* what;
        WQPoint p[3];
        int32_t result;
        Box box;
    } cases[] = {
        {"through the bottom", {{100, 0}, {0, 100}, {-100, 0}}, 2, {-100, -100, 100, 100, 100, 0, -100, 0}},
        {"through the top", {{100, 0}, {0, -100}, {-100, 0}}, 1, {-100, -100, 100, 100, 100, 0, -100, 0}},
        {"on the grid", {{250, 130}, {130, 250}, {10, 130}}, 2, {10, 10, 250, 250, 250, 130, 10, 130}},
        {"off the grid", {{255, 130}, {130, 255}, {5, 130}}, 2, {-15, -15, 255, 255, 255, 130, 5, 130}},
        {"P2 beyond P3", {{100, 0}, {0, 100}, {0, -100}}, 2, {-100, -100, 100, 100, 100, 0, 0, -100}},
        {"far points", {{1000000, 0}, {0, -1000000}, {-1000000, 0}}, 1,
         {-1000000, -1000000, 1000000, 1000000, 1000000, 0, -1000000, 0}},
    };
    for (const Case& c : cases) {
        Play play;
        ArcBox box;
        EXPECT_EQ(ArcTripleToPoints(play.vi.get(), c.p, &box), c.result) << c.what;
        expectBox(box, c.box, c.what);
        EXPECT_EQ((box.left + box.right) / 2 % 10, 0) << c.what;
    }
}

TEST(ArcTriple, CollinearLeavesTheBoxAlone)
{
    Play play;
    ArcBox box;
    // The fill pattern shows whether a refused triple wrote to the box; 0 must leave the fields as
    // they were.
    std::memset(&box, 0x5A, sizeof box);
    const WQPoint p[3] = {{0, 0}, {50, 50}, {100, 100}};
    EXPECT_EQ(ArcTripleToPoints(play.vi.get(), p, &box), 0);
    EXPECT_EQ(box.left, 0x5A5A5A5A);
    EXPECT_EQ(box.endY, 0x5A5A5A5A);
    const WQPoint grid[3] = {{0, 0}, {5, 3}, {9, 9}};
    EXPECT_EQ(ArcTripleToPoints(play.vi.get(), grid, &box), 0) << "divided by ten, the points coincide";
}

TEST(ArcTriple, NearlyCollinearFarPointsStaySane)
{
    Play play;
    ArcBox box;
    // A rise of 10 over a chord of 2000000000 needs a radius of about 5e16, far outside 32 bits.
    // The sense is left open here, but the end points must survive and the top must clamp rather
    // than wrap.
    const WQPoint p[3] = {{0, 0}, {1000000000, 10}, {2000000000, 0}};
    const int32_t r = ArcTripleToPoints(play.vi.get(), p, &box);
    EXPECT_TRUE(r == 1 || r == 2);
    EXPECT_EQ(box.startX, 0);
    EXPECT_EQ(box.endX, 2000000000);
    EXPECT_LE(box.top, 0) << "the centre lies far above, clamped to the range";
    EXPECT_EQ(box.top, INT32_MIN);
}

TEST(CurrentPointArc, RadiusFromTheCurrentPoint)
{
    // The data are the centre, absolute or relative to the current point, and a sweep added to the
    // direction in which the arc starts. From straight above, 900 plus -900 is 0, so the arc of
    // radius 60 ends at (160, 100), to the right of the centre.
    struct Case {
        const char* what;
        int16_t relative;
        WQPoint current;
        int32_t data[3];
        Box box;
    } cases[] = {
        {"quarter", 0, {200, 100}, {100, 100, 900}, {0, 0, 200, 200, 200, 100, 100, 0}},
        {"relative centre", 1, {200, 100}, {-100, 0, 900}, {0, 0, 200, 200, 200, 100, 100, 0}},
        {"from straight above", 0, {100, 40}, {100, 100, -900}, {40, 40, 160, 160, 100, 40, 160, 100}},
        {"negative end angle", 0, {160, 100}, {100, 100, -900}, {40, 40, 160, 160, 160, 100, 100, 160}},
        {"far", 0, {1000000, 0}, {0, 0, 900}, {-1000000, -1000000, 1000000, 1000000, 1000000, 0, 0, -1000000}},
    };
    for (const Case& c : cases) {
        Play play;
        play.vi->relativeCoords = c.relative;
        play.vi->currentPoint = c.current;
        ArcBox box;
        CpArcToPoints(play.vi.get(), c.data, &box);
        expectBox(box, c.box, c.what);
        // The current point ends at the centre, not at the end of the arc.
        EXPECT_EQ(play.vi->currentPoint.x, (c.box.l + c.box.r) / 2) << "moved to the centre: " << c.what;
        EXPECT_EQ(play.vi->currentPoint.y, (c.box.t + c.box.b) / 2) << c.what;
    }
}

TEST(CurrentPointPie, CentredOnTheCurrentPoint)
{
    // The data are two radii, a start angle and a sweep. Start 900 with sweep -1800 runs from the
    // top to the bottom, (100, 70) to (100, 130); read as an end angle, -1800 would point left. A
    // negative radius or axis sign swaps the sides of the box instead of being normalised.
    struct Case {
        int32_t ys;
        int32_t data[4];
        Box box;
    } cases[] = {
        {1, {50, 30, 0, 900}, {50, 70, 150, 130, 150, 100, 100, 70}},
        {1, {-50, 30, 0, 900}, {150, 70, 50, 130, 50, 100, 100, 70}},
        {-1, {50, 30, 0, 900}, {50, 130, 150, 70, 150, 100, 100, 130}},
        {1, {50, 30, 900, -1800}, {50, 70, 150, 130, 100, 70, 100, 130}},
    };
    for (const Case& c : cases) {
        Play play(1, c.ys);
        play.vi->currentPoint = {100, 100};
        ArcBox box;
        CpPieToPoints(play.vi.get(), c.data, &box);
        expectBox(box, c.box, "pie");
        EXPECT_EQ(play.vi->currentPoint.x, 100);
    }
}

TEST(RadiiEllipse, RotatedOnlyWhenTheFirstRadiusTurns)
{
    // The points are the centre and the ends of two radii. A first radius that lies along the x
    // axis, either way, needs no turning; any other direction in the table does.
    struct Case {
        WQPoint a;
        int32_t result;
    } cases[] = {{{150, 100}, 0}, {{50, 100}, 0}, {{100, 50}, 1}, {{100, 150}, 1}, {{140, 70}, 1}};
    for (const Case& c : cases) {
        Play play;
        // Kind 1 and five used points stand for a polygon already begun. An unturned ellipse must
        // leave both alone, while a turned one replaces them with kind 4 and 13 points.
        play.vi->polyRecord.kind = 1;
        WQMSetUsedPoints(&play.vi->polyBuffer, 5);
        const WQPoint pts[3] = {{100, 100}, c.a, {100, 70}};
        WQRect box;
        EXPECT_EQ(EllipseRadiiToPoints(play.vi.get(), pts, &box), c.result) << c.a.x << "," << c.a.y;
        // The box is that of the ellipse before turning, so the first radius counts by its length:
        // for (140, 70) it is 50 and the box runs from 50 to 150.
        const int32_t r1 = GetDistance(play.vi.get(), pts[0], c.a);
        EXPECT_EQ(box.left, 100 - r1);
        EXPECT_EQ(box.top, 130) << "top is the larger y";
        EXPECT_EQ(box.right, 100 + r1);
        EXPECT_EQ(box.bottom, 70);
        EXPECT_EQ(play.vi->polyRecord.kind, c.result ? 4u : 1u);
        EXPECT_EQ(play.vi->polyBuffer.used, c.result ? 13 : 5);
    }
    Play play;
    // The first radius points up, a quarter turn. The top middle of the unturned box is (100,
    // 130), 30 below the centre on screen, and a quarter turn carries it to (130, 100).
    const WQPoint up[3] = {{100, 100}, {100, 50}, {130, 100}};
    WQRect box;
    EllipseRadiiToPoints(play.vi.get(), up, &box);
    const WQPoint first = play.vi->polyBuffer.points[0];
    EXPECT_EQ(first.x, 130) << "the top middle of the box, turned a quarter";
    EXPECT_EQ(first.y, 100);
}

TEST(RadiiArc, EndsTurnIntoTheEllipsesOwnFrame)
{
    // The box lies along the axis signs, as the flattening reads it: where y
    // grows upward (and x to the right) the larger y is the top.
    struct Case {
        const char* what;
        int32_t xs, ys;
        WQPoint points[5];
        int32_t rotation;
        Box box;
    } cases[] = {
        {"axis-aligned, y down", 1, 1, {{100, 100}, {150, 100}, {100, 70}, {3, 4}, {5, 6}}, 0,
         {50, 70, 150, 130, 3, 4, 5, 6}},
        {"axis-aligned, y up", 1, -1, {{100, 100}, {150, 100}, {100, 70}, {3, 4}, {5, 6}}, 0,
         {50, 130, 150, 70, 3, 4, 5, 6}},
        {"axis-aligned, x leftward", -1, 1, {{100, 100}, {150, 100}, {100, 70}, {3, 4}, {5, 6}}, 0,
         {150, 70, 50, 130, 3, 4, 5, 6}},
        {"a quarter turn, y down", 1, 1, {{0, 0}, {0, -100}, {50, 0}, {0, -100}, {-100, 0}}, 900,
         {-100, -50, 100, 50, 100, 0, 0, -100}},
        {"turned three quarters, y up", 1, -1, {{0, 0}, {0, -100}, {50, 0}, {0, -100}, {-100, 0}}, 2700,
         {-100, 50, 100, -50, 100, 0, 0, -100}},
    };
    for (const Case& c : cases) {
        Play play(c.xs, c.ys);
        play.vi->polyRecord.kind = 1;
        WQMSetUsedPoints(&play.vi->polyBuffer, 5);
        ArcBox box;
        // The result is the direction of the first radius. In the quarter turn case it is 900, so
        // the start (0, -100) is turned back by that much to (100, 0) and the end (-100, 0) to (0,
        // -100). Without a turn the two points pass through unchanged.
        EXPECT_EQ(ArcRadiiToPoints(play.vi.get(), c.points, &box), c.rotation) << c.what;
        expectBox(box, c.box, c.what);
        // Only a turned ellipse starts a polygon.
        EXPECT_EQ(play.vi->polyRecord.kind, c.rotation ? 2u : 1u) << c.what;
        // A turned arc empties the buffer for the points to come; otherwise the five earlier ones
        // remain.
        EXPECT_EQ(play.vi->polyBuffer.used, c.rotation ? 0 : 5) << c.what;
    }
}
