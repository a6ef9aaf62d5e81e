#include <gtest/gtest.h>

#include <vector>

#include "primitives/primitives.h"
#include "geom_test.h"
#include "shape_test.h"
#include "host/util/util_controls.h"

namespace {

struct Play : picta::test::GeomPlay {
    Play() { picta::ut::resetBailOut(); }

    void setPoly(uint32_t kind, const std::vector<WQPoint>& pts)
    {
        vi->polyRecord = {kind, static_cast<int32_t>(pts.size())};
        WQMSetUsedPoints(&vi->polyBuffer, 0);
        WQMGetPoints(&vi->polyBuffer, static_cast<int32_t>(pts.size()));
        std::copy(pts.begin(), pts.end(), WQMLockPoints(&vi->polyBuffer));
        WQMSetUsedPoints(&vi->polyBuffer, static_cast<int16_t>(pts.size()));
    }
    /* Flattens the poly object for a path (draw 0). */
    std::vector<WQPoint> flatten()
    {
        WQMPolyObject(nullptr, nullptr, vi.get(), &vi->polyRecord, &vi->polyBuffer, 0);
        return flat();
    }
};

using picta::test::samePoint;

} // namespace

TEST(PointBuffer, GrowsInStepsOf128AndKeepsItsPoints)
{
    PointBuffer b;
    WQMInitializePoints(&b);
    EXPECT_EQ(WQMGetPoints(&b, 0), 0) << "nothing asked, nothing allocated";
    EXPECT_EQ(b.points, nullptr);
    struct Case {
        int32_t ask, capacity;
    } cases[] = {{25, 128}, {127, 128}, {128, 128}, {129, 256}, {256, 256}, {300, 384}, {32512, 32640}, {32640, 32640}};
    for (const Case& c : cases) {
        EXPECT_EQ(WQMGetPoints(&b, c.ask), c.capacity) << c.ask;
        EXPECT_EQ(WQMMaxPoints(&b), c.capacity) << c.ask;
        if (c.ask == 128) {
            WQPoint* p = WQMLockPoints(&b);
            for (int i = 0; i < 128; ++i)
                p[i] = {i, -i};
            WQMUnlockPoints(&b);
        }
    }
    const WQPoint* p = WQMLockPoints(&b);
    for (int i = 0; i < 128; ++i)
        ASSERT_TRUE(samePoint(p[i], {i, -i})) << i;
    WQMFreePoints(&b);
    EXPECT_EQ(b.points, nullptr);
    EXPECT_EQ(WQMMaxPoints(&b), 0);
    EXPECT_EQ(WQMUsedPoints(&b), 0);
}

TEST(PointBuffer, RefusesWhatItCannotHoldThroughTheBailOut)
{
    PointBuffer b;
    WQMInitializePoints(&b);
    picta::ut::resetBailOut();
    picta::ut::failAllocation(1);
    EXPECT_EQ(WQMGetPoints(&b, 10), 0);
    EXPECT_EQ(picta::ut::lastBailOut(), 30);
    EXPECT_EQ(b.points, nullptr);
    EXPECT_EQ(WQMMaxPoints(&b), 0);

    ASSERT_EQ(WQMGetPoints(&b, 10), 128);
    WQPoint* kept = b.points;
    picta::ut::resetBailOut();
    for (int32_t ask : {255 * 128 + 1, 100000, INT32_MAX}) {
        EXPECT_EQ(WQMGetPoints(&b, ask), 0) << ask;
        EXPECT_EQ(picta::ut::lastBailOut(), 30);
        EXPECT_EQ(b.points, kept) << "a refused request keeps the old storage";
        EXPECT_EQ(WQMMaxPoints(&b), 128);
    }
    WQMFreePoints(&b);
}

TEST(PointBuffer, CountsStayWithinTheStorage)
{
    PointBuffer b;
    WQMInitializePoints(&b);
    EXPECT_EQ(WQMSetUsedPoints(&b, 5), 0) << "no storage, no points";
    WQMGetPoints(&b, 1);
    EXPECT_EQ(WQMSetUsedPoints(&b, 5), 5);
    EXPECT_EQ(WQMAddUsedPoints(&b, 3), 8);
    EXPECT_EQ(WQMAddUsedPoint(&b), 9);
    EXPECT_EQ(WQMUsedPoints(&b), 9);
    EXPECT_EQ(WQMAddUsedPoints(&b, 200), 128) << "a count past the storage would read past it";
    EXPECT_EQ(WQMAddUsedPoints(&b, -300), 0);
    EXPECT_EQ(WQMSetUsedPoints(&b, -1), 0);
    WQMSetUsedPoints(&b, 7);
    WQPoint* p = b.points;
    WQMClearPoints(&b);
    EXPECT_EQ(WQMUsedPoints(&b), 0);
    EXPECT_EQ(WQMMaxPoints(&b), 128);
    EXPECT_EQ(WQMLockPoints(&b), p);
    WQMFreePoints(&b);
}

TEST(PolyObject, OpenBezierFlattensSegmentsEndToEnd)
{
    struct Case {
        size_t points, flattened;
    } cases[] = {{4, 16}, {5, 16}, {6, 16}, {7, 32}, {10, 48}};
    for (const Case& c : cases) {
        Play play;
        std::vector<WQPoint> pts;
        for (size_t i = 0; i < c.points; ++i)
            pts.push_back({static_cast<int32_t>(i * 30), static_cast<int32_t>(i % 2 ? 40 : 0)});
        play.setPoly(3, pts);
        const std::vector<WQPoint> flat = play.flatten();
        ASSERT_EQ(flat.size(), c.flattened) << c.points;
        EXPECT_TRUE(samePoint(flat.front(), pts[0]));
        for (size_t s = 0; s < c.flattened / 16; ++s) {
            EXPECT_TRUE(samePoint(flat[16 * s], pts[3 * s])) << "segment " << s << " starts on its first point";
            EXPECT_TRUE(samePoint(flat[16 * s + 15], pts[3 * s + 3])) << "and ends on its last";
        }
        EXPECT_EQ(play.vi->polyRecord.kind, 3u);
    }
}

TEST(PolyObject, ClosedBezierIsClosedOnlyWhenOpen)
{
    const std::vector<WQPoint> open = {{0, 0}, {10, 40}, {50, 40}, {60, 0}, {70, -40}, {100, -40}, {110, 0}};
    std::vector<WQPoint> closed = open;
    closed.back() = closed.front();
    Play a;
    a.setPoly(4, open);
    std::vector<WQPoint> flat = a.flatten();
    ASSERT_EQ(flat.size(), 33u);
    EXPECT_TRUE(samePoint(flat.back(), flat.front()));
    EXPECT_TRUE(samePoint(flat[15], flat[16])) << "segments share their end point";
    Play b;
    b.setPoly(4, closed);
    EXPECT_EQ(b.flatten().size(), 32u);
}

TEST(PolyObject, StraightSegmentGivesItsEndPoints)
{
    Play play;
    play.setPoly(3, {{0, 0}, {0, 0}, {30, 0}, {30, 0}});
    const std::vector<WQPoint> flat = play.flatten();
    ASSERT_EQ(flat.size(), 2u);
    EXPECT_TRUE(samePoint(flat[0], {0, 0}));
    EXPECT_TRUE(samePoint(flat[1], {30, 0}));
}

TEST(PolyObject, SplineBecomesBezierForLaterReaders)
{
    Play play;
    play.setPoly(5, {{0, 0}, {30, 0}, {60, 0}});
    const std::vector<WQPoint> flat = play.flatten();
    EXPECT_EQ(flat.size(), 32u) << "three spline points make two segments";
    EXPECT_EQ(play.vi->polyRecord.kind, 3u);
    const std::vector<WQPoint> bez = play.poly();
    ASSERT_EQ(bez.size(), 7u);
    const int32_t xs[] = {0, 10, 20, 30, 40, 50, 60};
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(samePoint(bez[i], {xs[i], 0})) << i;

    Play closed;
    closed.setPoly(6, {{0, 0}, {60, 0}, {30, 60}});
    EXPECT_EQ(closed.flatten().size(), 33u);
    EXPECT_EQ(closed.vi->polyRecord.kind, 4u);
}

TEST(PolyObject, ShortCurvesNeverReadPastTheirPoints)
{
    /* Two spline points are a line; fewer, and closed Beziers of fewer than
     * four control points, give nothing. */
    struct Case {
        uint32_t kind;
        std::vector<WQPoint> pts;
        std::vector<WQPoint> flat;
        uint32_t kindAfter;
    } cases[] = {
        {5, {{10, 20}, {90, 50}}, {{10, 20}, {90, 50}}, 3},
        {6, {{10, 20}, {90, 50}}, {{10, 20}, {90, 50}, {10, 20}}, 4},
        {5, {{10, 20}}, {}, 3},
        {6, {}, {}, 4},
        {4, {{0, 0}, {10, 10}, {20, 0}}, {}, 4},
        {4, {{0, 0}}, {}, 4},
        {3, {{0, 0}, {10, 10}, {20, 0}}, {}, 3},
    };
    for (const Case& c : cases) {
        Play play;
        /* The points sit at the very start of the storage, with stale values after. */
        WQPoint* raw = WQMLockPoints(&play.vi->polyBuffer);
        for (int i = 0; i < 128; ++i)
            raw[i] = {999, 999};
        play.setPoly(c.kind, c.pts);
        const std::vector<WQPoint> flat = play.flatten();
        ASSERT_EQ(flat.size(), c.flat.size()) << c.kind << " of " << c.pts.size();
        for (size_t i = 0; i < flat.size(); ++i)
            EXPECT_TRUE(samePoint(flat[i], c.flat[i])) << c.kind << " point " << i;
        EXPECT_EQ(play.vi->polyRecord.kind, c.kindAfter);
    }
}

TEST(PolyObject, LinesAndUnknownKindsAreLeftAloneWhenNotDrawn)
{
    for (uint32_t kind : {1u, 2u, 7u, 8u, 0u, 9u, 0xFFFFFFFFu}) {
        Play play;
        play.setPoly(kind, {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
        WQMGetPoints(&play.vi->flatBuffer, 3);
        WQMSetUsedPoints(&play.vi->flatBuffer, 3);
        play.flatten();
        EXPECT_EQ(WQMUsedPoints(&play.vi->flatBuffer), 3) << kind;
        EXPECT_EQ(play.poly().size(), 4u);
        EXPECT_EQ(play.vi->polyRecord.kind, kind);
    }
}

TEST(PolyObject, LongCurveStopsWhenTheFlatteningBufferIsFull)
{
    /* 2200 segments would need 35200 flattened points, more than a buffer holds. */
    Play play;
    std::vector<WQPoint> pts;
    for (int i = 0; i < 3 * 2200 + 1; ++i)
        pts.push_back({i, (i % 3) * 10});
    play.setPoly(3, pts);
    const std::vector<WQPoint> flat = play.flatten();
    EXPECT_EQ(flat.size(), 2040u * 16);
    EXPECT_EQ(picta::ut::lastBailOut(), 30);
}

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000;

/* A poly object drawn onto an image through WQMPolyObject, pen black and
 * one pixel wide, brush solid red; logical units are pixels. */
struct Drawn {
    picta::test::ShapeRig rig{64, 64, true};

    explicit Drawn(uint32_t kind, const std::vector<WQPoint>& pts)
    {
        rig.selectPen(1, kBlack);
        rig.selectBrush(0, kRed);
        VectorInfo& vi = rig.vi();
        vi.polyRecord = {kind, static_cast<int32_t>(pts.size())};
        WQMGetPoints(&vi.polyBuffer, static_cast<int32_t>(pts.size()));
        std::copy(pts.begin(), pts.end(), WQMLockPoints(&vi.polyBuffer));
        WQMSetUsedPoints(&vi.polyBuffer, static_cast<int16_t>(pts.size()));
        WQMPolyObject(rig.hdc(), &rig.display(), &vi, &vi.polyRecord, &vi.polyBuffer, 1);
    }
    uint32_t at(int x, int y) { return rig.target().pixel(x, y); }
};

} // namespace

TEST(PolyObjectPixels, EveryKindDrawsWhereItsPointsSay)
{
    struct Probe {
        int x, y;
        uint32_t rgb;
    };
    struct Case {
        const char* what;
        uint32_t kind;
        std::vector<WQPoint> pts;
        std::vector<Probe> probes;
    } cases[] = {
        {"open polyline", 1, {{5, 5}, {50, 5}, {50, 40}},
         {{20, 5, kBlack}, {50, 20, kBlack}, {50, 40, kBlack}, {20, 20, kWhite}}},
        {"closed polyline", 1, {{10, 10}, {50, 10}, {50, 50}, {10, 50}, {10, 10}},
         {{30, 10, kBlack}, {10, 30, kBlack}, {30, 50, kBlack}, {30, 30, kWhite}}},
        {"polygon", 2, {{10, 10}, {50, 10}, {50, 50}, {10, 50}},
         {{30, 30, kRed}, {10, 30, kBlack}, {50, 30, kBlack}, {5, 5, kWhite}, {55, 55, kWhite}}},
        {"open Bezier", 3, {{5, 40}, {5, 5}, {55, 5}, {55, 40}},
         {{5, 40, kBlack}, {55, 40, kBlack}, {30, 25, kWhite}, {30, 5, kWhite}}},
        {"closed Bezier", 4, {{10, 30}, {10, 10}, {50, 10}, {50, 30}, {50, 50}, {10, 50}, {10, 30}},
         {{30, 30, kRed}, {20, 20, kRed}, {10, 30, kBlack}, {2, 2, kWhite}, {12, 12, kWhite}}},
        {"open spline", 5, {{5, 30}, {30, 10}, {55, 30}},
         {{5, 30, kBlack}, {30, 10, kBlack}, {55, 30, kBlack}, {30, 25, kWhite}}},
        {"closed spline", 6, {{10, 30}, {30, 10}, {50, 30}, {30, 50}},
         {{30, 30, kRed}, {30, 10, kBlack}, {10, 30, kBlack}, {30, 50, kBlack}, {5, 5, kWhite}}},
        {"two-point spline", 5, {{5, 60}, {60, 60}}, {{5, 60, kBlack}, {30, 60, kBlack}, {60, 60, kBlack}}},
        {"short closed Bezier", 4, {{5, 5}, {60, 5}, {60, 60}}, {{30, 5, kWhite}, {60, 30, kWhite}}},
    };
    for (const Case& c : cases) {
        Drawn d(c.kind, c.pts);
        for (const Probe& p : c.probes)
            EXPECT_EQ(d.at(p.x, p.y), p.rgb) << c.what << " at " << p.x << "," << p.y;
    }
}

TEST(PolyObjectPixels, BezierRunsThroughItsFlattenedPoints)
{
    const std::vector<WQPoint> pts = {{5, 40}, {5, 5}, {55, 5}, {55, 40}};
    WQPoint flat[16];
    ASSERT_EQ(WQMBezierCurve(5, 40, 5, 5, 55, 5, 55, 40, flat, 16), 16);
    Drawn d(3, pts);
    for (const WQPoint& p : flat)
        EXPECT_EQ(d.at(p.x, p.y), kBlack) << p.x << "," << p.y;
    EXPECT_EQ(flat[7].y, 13) << "46800 / 3375, truncated";
}

TEST(PolyObjectPixels, RelativePointsDrawFromTheCurrentPoint)
{
    /* The points of a relative poly object are made absolute before it is
     * drawn; the current point is its first point. */
    for (uint32_t kind : {7u, 8u}) {
        picta::test::GeomPlay play;
        VectorInfo& vi = *play.vi;
        vi.relativeCoords = 1;
        vi.currentPoint = {10, 10};
        std::vector<WQPoint> pts = {{10, 10}, {40, 0}, {0, 40}, {-40, 0}};
        RelatePoints(&vi, pts.data() + 1, 3);
        Drawn d(kind, pts);
        EXPECT_EQ(d.at(30, 10), kBlack) << kind;
        EXPECT_EQ(d.at(50, 30), kBlack) << kind;
        EXPECT_EQ(d.at(30, 50), kBlack) << kind;
        EXPECT_EQ(d.at(10, 30), kind == 8 ? kBlack : kWhite) << "closed only as a polygon";
        EXPECT_EQ(d.at(30, 30), kind == 8 ? kRed : kWhite) << kind;
    }
}

TEST(PolyObjectTrace, SegmentsReachTheDrawingLayerAsTheyShould)
{
    struct Case {
        const char* what;
        uint32_t kind;
        size_t points;
        std::vector<size_t> polylines, polygons;
    } cases[] = {
        {"one segment", 3, 4, {16}, {}},
        {"two segments", 3, 7, {16, 16}, {}},
        {"extra points ignored", 3, 6, {16}, {}},
        {"closed, last differs", 4, 7, {}, {33}},
        {"spline", 5, 3, {16, 16}, {}},
        {"polyline", 1, 5, {5}, {}},
        {"polygon", 8, 5, {}, {5}},
        {"unknown kind", 9, 5, {}, {}},
    };
    for (const Case& c : cases) {
        picta::test::ShapeRig rig;
        VectorInfo& vi = rig.vi();
        vi.polyRecord = {c.kind, static_cast<int32_t>(c.points)};
        WQPoint* p = WQMLockPoints(&vi.polyBuffer);
        for (size_t i = 0; i < c.points; ++i)
            p[i] = {static_cast<int32_t>(10 * i), static_cast<int32_t>(i % 2 ? 30 : 0)};
        WQMSetUsedPoints(&vi.polyBuffer, static_cast<int16_t>(c.points));
        WQMPolyObject(rig.hdc(), &rig.display(), &vi, &vi.polyRecord, &vi.polyBuffer, 1);
        const auto lines = rig.calls("DUPolyline(");
        const auto gons = rig.calls("DUPolygon(");
        ASSERT_EQ(lines.size(), c.polylines.size()) << c.what;
        ASSERT_EQ(gons.size(), c.polygons.size()) << c.what;
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(picta::test::pointsOf(lines[i]).size(), c.polylines[i]) << c.what << ": " << lines[i];
        for (size_t i = 0; i < gons.size(); ++i)
            EXPECT_EQ(picta::test::pointsOf(gons[i]).size(), c.polygons[i]) << c.what << ": " << gons[i];
        EXPECT_EQ(WQMUsedPoints(&vi.flatBuffer), c.kind == 4 ? 33 : 0) << "drawn open segments leave nothing behind";
    }
}
