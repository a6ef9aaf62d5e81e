/*
 * Checks the integer geometry of curves against exact points: angles turned into ray points,
 * splines into Bezier control points, Beziers into short polylines and ellipses into Bezier
 * outlines. The spline and ellipse conversions work in the point buffer of a play's view, so their
 * cases take a new play each and read the result back with poly(). Arc conversion and flattening
 * write to storage passed in by the test. Several inputs reach the ends of the 32-bit range, where
 * a sum or difference no longer fits in 32 bits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "primitives/primitives.h"
#include "geom_test.h"

namespace {

using Play = picta::test::GeomPlay;

// A size mismatch returns from this helper before the loop can index past the shorter list; the
// calling test carries on.
void expectPoints(const std::vector<WQPoint>& got, const std::vector<WQPoint>& want, const char* what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].x, want[i].x) << what << " point " << i;
        EXPECT_EQ(got[i].y, want[i].y) << what << " point " << i;
    }
}

} // namespace

// Angles are tenths of a degree, counted from the right-hand side with 900 at the top. In the box
// 5 wide, the results 5 and -1 lie 3 either side of 2, so a point may fall one unit outside an odd
// box. 2700 and -900 name the same ray, and the last box is 4000000000 wide, more than 32 bits
// hold.
TEST(ArcInfo, AnglesBecomeRayPointsOfTheBox)
{
    struct Case {
        WQRect rect;
        int32_t a0, a1;
        WQPoint start, end;
    } cases[] = {
        {{0, 0, 100, 50}, 0, 900, {100, 25}, {50, 0}},
        {{0, 0, 5, 0}, 0, 1800, {5, 0}, {-1, 0}},
        {{-100, -100, 100, 100}, 2700, -900, {0, 100}, {0, 100}},
        {{-2000000000, -2000000000, 2000000000, 2000000000}, 1800, 900, {-2000000000, 0}, {0, -2000000000}},
    };
    for (const Case& c : cases) {
        const ArcAngleRecord rec = {c.rect, c.a0, c.a1};
        ArcBox box;
        EXPECT_EQ(ArcInfoToPoints(nullptr, &rec, &box), &box);
        EXPECT_EQ(box.left, c.rect.left);
        EXPECT_EQ(box.bottom, c.rect.bottom);
        EXPECT_EQ(box.startX, c.start.x) << c.a0;
        EXPECT_EQ(box.startY, c.start.y) << c.a0;
        EXPECT_EQ(box.endX, c.end.x) << c.a1;
        EXPECT_EQ(box.endY, c.end.y) << c.a1;
    }
}

// The fuse values match (c - a) / 6, so b has no part: -7 / 6 gives -1, not -2. The end values
// match (3a - 4b + c) / 6: for -7, 99, 0 that is -417 / 6, cut to -69. The last case comes to
// 2863311530 and is held at INT32_MAX.
TEST(Spline, FuseAndEndTruncateTowardZero)
{
    struct Case {
        int32_t a, b, c, fuse, end;
    } cases[] = {
        {-7, 99, 0, 1, -69},
        {0, 99, -7, -1, -67},
        {0, 30, 60, 10, -10},
        {INT32_MIN, 0, INT32_MAX, 715827882, -715827882},
        {INT32_MAX, INT32_MIN, INT32_MAX, 0, INT32_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplineFuse(c.a, c.b, c.c), c.fuse) << c.a << " " << c.c;
        EXPECT_EQ(SplineEnd(c.a, c.b, c.c), c.end) << c.a << " " << c.b << " " << c.c;
    }
}

// n points become 3n - 2, with two control points between neighbours, and kinds 5 and 6 become 3
// and 4. An inner point's controls lie one fuse either side: in the last case (60, 0) has fuse
// (10, 10), giving (50, -10) and (70, 10). The outer controls subtract the end value: in the
// second case x is 0 - (-20) = 20 and y is 0 - (-40) = 40.
TEST(Spline, ThroughItsPointsWithParabolicEnds)
{
    struct Case {
        uint32_t kind, after;
        std::vector<WQPoint> in, out;
    } cases[] = {
        {5, 3, {{0, 0}, {30, 0}, {60, 0}}, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}}},
        {6, 4, {{0, 0}, {60, 60}, {120, 0}},
         {{0, 0}, {20, 40}, {40, 60}, {60, 60}, {80, 60}, {100, 40}, {120, 0}}},
        {5, 3, {{0, 0}, {60, 0}, {60, 60}, {0, 60}},
         {{0, 0}, {30, -10}, {50, -10}, {60, 0}, {70, 10}, {70, 50}, {60, 60}, {50, 70}, {30, 70}, {0, 60}}},
    };
    for (const Case& c : cases) {
        Play play;
        std::copy(c.in.begin(), c.in.end(), play.vi->polyBuffer.points);
        // The copy fills only the storage; the used count has to be set separately to match the
        // record's count.
        WQMSetUsedPoints(&play.vi->polyBuffer, static_cast<int16_t>(c.in.size()));
        PolyRecord poly = {c.kind, static_cast<int32_t>(c.in.size())};
        EXPECT_EQ(WQMSplineToBezier(play.vi.get(), &poly, nullptr), 0);
        EXPECT_EQ(poly.kind, c.after);
        expectPoints(play.poly(), c.out, "spline");
    }
}

TEST(Spline, TooLongToConvertIsLeftAsItIs)
{
    Play play;
    WQMGetPoints(&play.vi->polyBuffer, 11000);
    WQMSetUsedPoints(&play.vi->polyBuffer, 11000);
    PolyRecord poly = {5, 11000};
    // The return value goes unchecked here; a refusal shows in the kind and the used count both
    // keeping their old values.
    WQMSplineToBezier(play.vi.get(), &poly, nullptr);
    EXPECT_EQ(poly.kind, 5u) << "33001 points do not fit a point buffer";
    EXPECT_EQ(play.vi->polyBuffer.used, 11000);
}

// Two points are enough only when both control points coincide with their ends. Otherwise sixteen
// points make fifteen steps; with evenly spaced controls the steps are equal, so 45 / 15 gives 3 a
// point. At the extremes of the range only the two ends are checked, and they must be exact.
TEST(Bezier, FlattensToSixteenPointsOrTwo)
{
    WQPoint out[16];
    EXPECT_EQ(WQMBezierCurve(0, 0, 0, 0, 30, 0, 30, 0, out, 16), 2);
    EXPECT_EQ(out[0].x, 0);
    EXPECT_EQ(out[1].x, 30);
    EXPECT_EQ(WQMBezierCurve(0, 0, 0, 0, 10, 0, 30, 0, out, 16), 16) << "only one pair coincides";
    ASSERT_EQ(WQMBezierCurve(0, 0, 15, 0, 30, 0, 45, 0, out, 16), 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(out[i].x, 3 * i) << i;
        EXPECT_EQ(out[i].y, 0) << i;
    }
    ASSERT_EQ(WQMBezierCurve(0, 0, 3000000, 0, 6000000, 0, 9000000, 0, out, 16), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(out[i].x, 600000 * i) << "far coordinates need wide products, point " << i;
    ASSERT_EQ(WQMBezierCurve(INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX,
                             out, 16),
              16);
    EXPECT_EQ(out[0].x, INT32_MIN);
    EXPECT_EQ(out[0].y, INT32_MAX);
    EXPECT_EQ(out[15].x, INT32_MAX);
    EXPECT_EQ(out[15].y, INT32_MAX);
}

// The first call has both control pairs coinciding and the second has not, so the two-point
// shortcut and the full curve must each refuse a count below 2. The sevens show that the buffer
// was not touched.
TEST(Bezier, TooFewPointsAskedWritesNothing)
{
    for (int32_t n : {1, 0, -1}) {
        WQPoint out[2] = {{7, 7}, {7, 7}};
        EXPECT_EQ(WQMBezierCurve(0, 0, 0, 0, 30, 0, 30, 0, out, n), 0) << n;
        EXPECT_EQ(WQMBezierCurve(0, 0, 5, 5, 30, 0, 40, 0, out, n), 0) << n;
        EXPECT_EQ(out[0].x, 7);
        EXPECT_EQ(out[1].x, 7);
    }
}

// One start point and three for each of four quarters make 13, the last repeating the first. They
// run top, left, bottom, right, with controls half a half-axis away: 50 - 25 = 25.
TEST(EllipseBezier, ThirteenPointsAroundTheBox)
{
    Play play;
    WQMSetUsedPoints(&play.vi->polyBuffer, 2);
    const WQRect r = {0, 0, 100, 60};
    EXPECT_EQ(AddEllipseToBezier(&r, play.vi.get(), 0), 1);
    std::vector<WQPoint> got = play.poly();
    got.erase(got.begin(), got.begin() + 2);
    expectPoints(got,
                 {{50, 0}, {25, 0}, {0, 15}, {0, 30}, {0, 45}, {25, 60}, {50, 60}, {75, 60}, {100, 45}, {100, 30},
                  {100, 15}, {75, 0}, {50, 0}},
                 "appended after the used points");
}

// 900 is a quarter turn. About the centre (50, 30) the top (50, 0) moves to (20, 30); with the y
// sign reversed the turn goes the other way, to (80, 30).
TEST(EllipseBezier, TurnsEveryPointAboutTheCentre)
{
    struct Case {
        WQRect r;
        int32_t ys;
        WQPoint top, left, bottom, right;
    } cases[] = {
        {{0, 0, 100, 60}, 1, {20, 30}, {50, 80}, {80, 30}, {50, -20}},
        {{0, 0, 100, 60}, -1, {80, 30}, {50, -20}, {20, 30}, {50, 80}},
        {{-1000000, -500000, 1000000, 500000}, 1, {-500000, 0}, {0, 1000000}, {500000, 0}, {0, -1000000}},
    };
    for (const Case& c : cases) {
        Play play;
        play.vi->axisSignY = c.ys;
        AddEllipseToBezier(&c.r, play.vi.get(), 900);
        const std::vector<WQPoint> got = play.poly();
        ASSERT_EQ(got.size(), 13u);
        // Every third point lies on the outline; those between are controls and are not compared.
        expectPoints({got[0], got[3], got[6], got[9], got[12]}, {c.top, c.left, c.bottom, c.right, c.top},
                     "a quarter turn");
    }
}
