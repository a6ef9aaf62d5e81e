/*
 * Checks how arcs, chords, pies and round rectangles become point lists, and how points and record
 * bytes are stored without overrunning their buffers. The outline tests run through a rig holding
 * a view state: a call fills that state's polygon buffer, and the test reads the points back from
 * it. Angles are in tenths of a degree. With y growing downward, a plain arc runs from (r, 0)
 * toward (0, -r), and the clockwise type runs the other way.
 */
#include <gtest/gtest.h>

#include <vector>

#include "primitives/primitives.h"
#include "geom_test.h"
#include "picta/records.h"

namespace {

struct Play : picta::test::GeomPlay {
    using GeomPlay::GeomPlay;
    // Flattens one shape and returns its outline. Calls on the same rig do not pile up: a pie
    // flattened after two 108-point arcs still gives exactly 110 points.
    std::vector<WQPoint> flatten(const ArcBox& box, uint16_t type, int32_t rotation = 0)
    {
        EXPECT_EQ(ArcToPolyObject(vi.get(), &box, type, rotation), 1);
        return poly();
    }
};

// A box centred on the origin, so a pie's centre is (0, 0). Start and end only give directions and
// need not lie on the circle.
ArcBox circle(int32_t r, WQPoint start, WQPoint end)
{
    return {-r, -r, r, r, start.x, start.y, end.x, end.y};
}

using picta::test::samePoint;

} // namespace

TEST(ArcFlattening, PointCountsOfTurnsSliversAndShortSweeps)
{
    struct Case {
        const char* what;
        ArcBox box;
        uint16_t type;
        // An arc steps by tenths up to one degree, by whole degrees, then by tenths again, leaving
        // out the end. A quarter gives 11 points (0 to 1.0), 88 (2 to 89) and 9 (89.1 to 89.9), so
        // 108; a full turn has 358 whole degrees, so 378. A chord adds the start again, and a pie
        // adds the centre and the start.
        size_t points;
        // 1 for the open arcs, 2 for the closed chords and pies.
        uint32_t kind;
    } cases[] = {
        {"full turn arc", circle(1000, {1000, 0}, {1000, 0}), SO_ARC, 378, 1},
        {"full turn chord", circle(1000, {1000, 0}, {1000, 0}), SO_CHORD, 379, 2},
        {"full turn pie", circle(1000, {1000, 0}, {1000, 0}), SO_PIE, 380, 2},
        {"full turn clockwise", circle(1000, {1000, 0}, {1000, 0}), SO_ARCCLOCKWISE, 378, 1},
        {"sliver ahead", circle(1000, {1000, 0}, {1000, -1}), SO_ARC, 2, 1},
        {"just behind", circle(1000, {1000, 0}, {1000, 1}), SO_ARC, 378, 1},
        {"clockwise sliver", circle(1000, {1000, -1000}, {1001, -1001}), SO_ARCCLOCKWISE, 2, 1},
        {"behind a clockwise arc", circle(1000, {1000, -1000}, {1001, -1001}), SO_ARC, 378, 1},
        {"pie sliver", circle(1000, {1000, 0}, {1000, -1}), SO_PIE, 4, 2},
        {"quarter", circle(1000, {1000, 0}, {0, -1000}), SO_ARC, 108, 1},
        {"quarter clockwise", circle(1000, {0, -1000}, {1000, 0}), SO_ARCCLOCKWISE, 108, 1},
        {"fifteen tenths", circle(10000, {10000, 0}, {10000, -253}), SO_ARC, 11, 1},
        {"five tenths", circle(10000, {10000, 0}, {10000, -79}), SO_ARC, 5, 1},
        {"from 3600 to 0", circle(10000, {10000, 9}, {10000, 0}), SO_ARC, 1, 1},
        {"far sliver", {-1000000000, -1000000000, 1000000000, 1000000000, 1000000000, 0, 1000000000, -40000},
         SO_ARC, 2, 1},
    };
    for (const Case& c : cases) {
        // A new rig for each case, so the kind checked below cannot be left over from the case
        // before.
        Play play;
        const std::vector<WQPoint> pts = play.flatten(c.box, c.type);
        EXPECT_EQ(pts.size(), c.points) << c.what;
        EXPECT_EQ(play.vi->polyRecord.kind, c.kind) << c.what;
        ASSERT_FALSE(pts.empty());
        // The start is passed through as given, not moved onto the circle: (1000, -1000) comes
        // back unchanged for radius 1000.
        EXPECT_TRUE(samePoint(pts[0], {c.box.startX, c.box.startY})) << "starts on the given start: " << c.what;
    }
}

TEST(ArcFlattening, StepsAndClosingPoints)
{
    Play play;
    const std::vector<WQPoint> quarter = play.flatten(circle(1000, {1000, 0}, {0, -1000}), SO_ARC);
    ASSERT_EQ(quarter.size(), 108u);
    // Coordinates are cut toward zero, not rounded: 1000 * sin(0.1 degrees) is about 1.7 and gives
    // 1.
    EXPECT_TRUE(samePoint(quarter[1], {999, -1})) << "a tenth of a degree on";
    EXPECT_TRUE(samePoint(quarter[10], {999, -17})) << "one degree on";
    EXPECT_TRUE(samePoint(quarter[11], {999, -34})) << "then whole degrees";
    EXPECT_TRUE(samePoint(quarter.back(), {1, -999})) << "the last a tenth before the end";

    const std::vector<WQPoint> back = play.flatten(circle(1000, {0, -1000}, {1000, 0}), SO_ARCCLOCKWISE);
    EXPECT_TRUE(samePoint(back[1], {1, -999})) << "clockwise walks downward";
    EXPECT_TRUE(samePoint(back.back(), {999, -1}));

    const std::vector<WQPoint> pie = play.flatten(circle(1000, {1000, 0}, {0, -1000}), SO_PIE);
    // Stops here on a wrong count, since the centre and closing point are read by fixed index.
    ASSERT_EQ(pie.size(), 110u);
    EXPECT_TRUE(samePoint(pie[108], {0, 0}));
    EXPECT_TRUE(samePoint(pie[109], pie[0]));
}

// The expected second points match a sine and cosine cut to four decimals: 300000 * 0.9999 =
// 299970 and 300000 * 0.0017 = 510. At radius 2000000000 the box is 4000000000 wide, more than a
// signed 32-bit value holds, so intermediate results need a wider type.
TEST(ArcFlattening, LargeSemiAxesKeepTheirPointsOnTheEllipse)
{
    struct Case {
        int32_t r;
        WQPoint second;
    } cases[] = {
        {300000, {299970, -510}},
        {2000000000, {1999800000, -3400000}},
    };
    for (const Case& c : cases) {
        Play play;
        const std::vector<WQPoint> pts = play.flatten(circle(c.r, {c.r, 0}, {c.r, 0}), SO_ARC);
        ASSERT_EQ(pts.size(), 378u) << c.r;
        EXPECT_TRUE(samePoint(pts[1], c.second)) << c.r << ": " << pts[1].x << "," << pts[1].y;
        for (const WQPoint& p : pts) {
            ASSERT_LE(p.x, c.r) << "no point leaves the ellipse's box";
            ASSERT_GE(p.x, -c.r);
            ASSERT_LE(p.y, c.r);
            ASSERT_GE(p.y, -c.r);
        }
    }
}

TEST(ArcFlattening, RotationTurnsEveryPlacedPoint)
{
    struct Case {
        int32_t r;
        uint16_t type;
    } cases[] = {{1000, SO_CHORD}, {1000000, SO_CHORD}, {1000, SO_PIE}};
    for (const Case& c : cases) {
        Play play;
        const ArcBox box = circle(c.r, {c.r, 0}, {0, -c.r});
        const std::vector<WQPoint> plain = play.flatten(box, c.type);
        // 900 tenths is a quarter turn, which takes (r, 0) to (0, -r). The centre of the box stays
        // where it is, so a pie's centre is still (0, 0).
        const std::vector<WQPoint> turned = play.flatten(box, c.type, 900);
        ASSERT_EQ(turned.size(), plain.size());
        EXPECT_TRUE(samePoint(turned[0], {0, -c.r})) << "the start turned a quarter: " << c.r;
        EXPECT_TRUE(samePoint(turned.back(), turned[0])) << "the closing point repeats the turned start";
        if (c.type == SO_PIE) {
            EXPECT_TRUE(samePoint(turned[turned.size() - 2], {0, 0}));
        }
    }
}

// Both angles passed are equal, so only the coordinates can tell a sliver from a nearly full turn.
// Which way is ahead depends on the direction: at 0 a plain arc goes to smaller y, at 900 to
// smaller x, at 1800 to larger y, at 2700 to larger x. Equal points are not a sliver but a full
// turn.
TEST(ArcShort, SliverOnlyWhenTheEndLiesAhead)
{
    struct Case {
        WQPoint start, end;
        uint16_t type;
        int32_t angle;
        int32_t shortArc;
    } cases[] = {
        {{1000, 0}, {1000, -1}, SO_ARC, 0, 1},
        {{1000, 0}, {1000, 1}, SO_ARC, 0, 0},
        {{1000, 0}, {1000, 1}, SO_ARCCLOCKWISE, 0, 1},
        {{1000, 0}, {1000, 0}, SO_ARC, 0, 0},
        {{0, -1000}, {-1, -1000}, SO_ARC, 900, 1},
        {{-1000, 0}, {-1000, 1}, SO_CHORD, 1800, 1},
        {{0, 1000}, {1, 1000}, SO_PIE, 2700, 1},
        {{0, 1000}, {-1, 1000}, SO_PIE, 2700, 0},
        {{1000000000, 0}, {1000000000, -40000}, SO_ARC, 0, 1},
    };
    Play play;
    for (const Case& c : cases) {
        const ArcBox box = circle(1000, c.start, c.end);
        EXPECT_EQ(ArcIsShort(play.vi.get(), &box, c.type, c.angle, c.angle), c.shortArc)
            << c.end.x << "," << c.end.y << " at " << c.angle;
    }
    // The same points would be a sliver with equal angles; differing angles alone make the answer
    // 0.
    const ArcBox box = circle(1000, {1000, 0}, {1000, -1});
    EXPECT_EQ(ArcIsShort(play.vi.get(), &box, SO_ARC, 0, 1), 0) << "directions differ";
}

TEST(ArcToPointsWalk, GridPointsFromStartToEnd)
{
    Play play;
    // The call is given no buffer size, so the caller must bring enough room; the longest walk
    // here writes 361 points.
    WQPoint out[450];
    const ArcBox within = circle(100, {100, 0}, {100, -100});
    // One point per whole degree with both ends included: 0 to 45 gives 46. Unlike the flattening
    // above, the ends are put on the circle, so (100, -100) comes out as (70, -70).
    ASSERT_EQ(ArcToPoints(play.vi.get(), &within, out), 46);
    EXPECT_TRUE(samePoint(out[0], {100, 0}));
    EXPECT_TRUE(samePoint(out[1], {99, -1}));
    EXPECT_TRUE(samePoint(out[45], {70, -70}));

    const ArcBox around = circle(100, {100, -100}, {100, 0});
    // The end at 0 counts as 360 when the start is past it: 360 - 45 + 1 = 316.
    ASSERT_EQ(ArcToPoints(play.vi.get(), &around, out), 316) << "start after end walks round";
    EXPECT_TRUE(samePoint(out[0], {70, -70}));
    EXPECT_TRUE(samePoint(out[315], {100, 0}));

    const ArcBox full = circle(100, {100, 0}, {100, 0});
    EXPECT_EQ(ArcToPoints(play.vi.get(), &full, out), 361) << "five quarters at most";
}

TEST(RoundRect, TwentyFivePointsAsAClosedBezier)
{
    struct Case {
        const char* what;
        // Two opposite corners, then the full width and height of the corner ellipse. 20 by 10
        // gives radii 10 and 5, so the outline starts at (10, 0). A size beyond the box is cut to
        // it (500 by 500 becomes 100 by 60), a negative one gives square corners, and swapped box
        // corners are put in order.
        int32_t rr[6];
        int32_t ys;
        // One start point plus three for each of eight curves, four corners and four sides; the
        // last point repeats the first. Sides that shrink to nothing keep their points, so the
        // count stays 25.
        std::vector<WQPoint> want;
    } cases[] = {
        {"corner 20 by 10",
         {0, 0, 100, 60, 20, 10},
         1,
         {{10, 0},  {5, 0},    {0, 2},    {0, 5},    {0, 5},    {0, 55},    {0, 55},   {0, 57},  {5, 60},
          {10, 60}, {10, 60},  {90, 60},  {90, 60},  {95, 60},  {100, 57},  {100, 55}, {100, 55}, {100, 5},
          {100, 5}, {100, 2},  {95, 0},   {90, 0},   {90, 0},   {10, 0},    {10, 0}}},
        {"corner larger than the box",
         {0, 0, 100, 60, 500, 500},
         1,
         {{50, 0},  {25, 0},   {0, 15},   {0, 30},   {0, 30},   {0, 30},    {0, 30},   {0, 45},  {25, 60},
          {50, 60}, {50, 60},  {50, 60},  {50, 60},  {75, 60},  {100, 45},  {100, 30}, {100, 30}, {100, 30},
          {100, 30}, {100, 15}, {75, 0},  {50, 0},   {50, 0},   {50, 0},    {50, 0}}},
        {"negative corner",
         {100, 60, 0, 0, -20, -10},
         1,
         {{0, 0},   {0, 0},    {0, 0},    {0, 0},    {0, 0},    {0, 60},    {0, 60},   {0, 60},  {0, 60},
          {0, 60},  {0, 60},   {100, 60}, {100, 60}, {100, 60}, {100, 60},  {100, 60}, {100, 60}, {100, 0},
          {100, 0}, {100, 0},  {100, 0},  {100, 0},  {100, 0},  {0, 0},     {0, 0}}},
        {"y axis up",
         {0, 0, 100, 60, 20, 10},
         -1,
         {{10, 60}, {5, 60},   {0, 57},   {0, 55},   {0, 55},   {0, 5},     {0, 5},    {0, 2},   {5, 0},
          {10, 0},  {10, 0},   {90, 0},   {90, 0},   {95, 0},   {100, 2},   {100, 5},  {100, 5}, {100, 55},
          {100, 55}, {100, 57}, {95, 60}, {90, 60},  {90, 60},  {10, 60},   {10, 60}}},
    };
    for (const Case& c : cases) {
        // The second argument is the sign of the y axis; with -1 the top edge is the larger y and
        // the outline starts at y 60.
        Play play(1, c.ys);
        EXPECT_EQ(AddRoundRectToBezier(c.rr, play.vi.get()), 1);
        const std::vector<WQPoint> got = play.poly();
        ASSERT_EQ(got.size(), 25u) << c.what;
        for (size_t i = 0; i < 25; ++i)
            EXPECT_TRUE(samePoint(got[i], c.want[i])) << c.what << " point " << i << ": " << got[i].x << "," << got[i].y;
    }
}

TEST(RoundRect, MakesRoomInsteadOfWritingPastTheBuffer)
{
    Play play;
    // Marks 120 points as used so that the 25 new ones have to make the buffer grow; they land at
    // 120 to 144.
    WQMSetUsedPoints(&play.vi->polyBuffer, 120);
    const int32_t rr[6] = {0, 0, 100, 60, 20, 10};
    EXPECT_EQ(AddRoundRectToBezier(rr, play.vi.get()), 1);
    EXPECT_EQ(play.vi->polyBuffer.used, 145);
    EXPECT_EQ(play.vi->polyBuffer.capacity, 256);
    EXPECT_TRUE(samePoint(play.vi->polyBuffer.points[144], {10, 0}));
}

TEST(PolyPoints, AppendAfterTheUsedPoints)
{
    Play play;
    const WQPoint a[3] = {{1, 2}, {3, 4}, {5, 6}};
    EXPECT_EQ(AddPointsToPolyObject(play.vi.get(), 3, a), 1);
    // A zero or negative count succeeds and adds nothing, so the total below is 3 + 200.
    EXPECT_EQ(AddPointsToPolyObject(play.vi.get(), 0, a), 1);
    EXPECT_EQ(AddPointsToPolyObject(play.vi.get(), -4, a), 1);
    std::vector<WQPoint> many(200, WQPoint{9, 9});
    EXPECT_EQ(AddPointsToPolyObject(play.vi.get(), 200, many.data()), 1);
    const std::vector<WQPoint> got = play.poly();
    ASSERT_EQ(got.size(), 203u);
    EXPECT_TRUE(samePoint(got[2], {5, 6}));
    EXPECT_TRUE(samePoint(got[202], {9, 9}));
}

TEST(RebuiltRecord, CopiesNoMoreThanItsBufferHolds)
{
    struct Case {
        uint16_t length;
        bool data;
        uint16_t copied;
    } cases[] = {{2000, true, 1024}, {1024, true, 1024}, {10, true, 10}, {0, true, 0}, {16, false, 0}};
    std::vector<uint8_t> src(2000);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = static_cast<uint8_t>(i * 7);
    for (const Case& c : cases) {
        // Eight bytes more than the limit passed to the copy, all preset to 0xEE, so a write past
        // the limit shows up.
        std::vector<uint8_t> area(1024 + 8, 0xEE);
        // A source without data copies nothing, and the resulting length is 0 even though its
        // header says 16.
        RecordHeader from = {0x310, c.length, c.data ? src.data() : nullptr};
        RecordHeader to = {0, 0, area.data()};
        CopyRecord(&to, 1024, &from);
        EXPECT_EQ(to.type, 0x310);
        EXPECT_EQ(to.length, c.copied) << "the length says what was copied";
        for (size_t i = 0; i < c.copied; ++i)
            ASSERT_EQ(area[i], src[i]) << i;
        for (size_t i = c.copied; i < area.size(); ++i)
            ASSERT_EQ(area[i], 0xEE) << "byte " << i << " is past the copy";
        // The target keeps its own buffer; the bytes are copied into it and the source's pointer
        // is not taken over.
        EXPECT_EQ(to.data, area.data());
    }
}
