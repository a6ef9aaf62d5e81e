// Records under a transform: which are kept, moved, rewritten as another
// type or flattened into the poly object, what the rebuilt record holds, and
// where the current point is left.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "picta/records.h"
#include "shape_test.h"
#include "transform_test.h"

namespace {

using picta::test::Element;
using picta::test::rotate;
using picta::test::scale;
using picta::test::ShapeRig;
using picta::test::StoredRecord;
using picta::test::translate;

// Stored records take unsigned words. A negative coordinate wraps modulo 2^32, so -100 becomes
// 0xFFFFFF9C, and wqGetI32 reads it back as -100.
uint32_t u(int32_t v)
{
    return static_cast<uint32_t>(v);
}

// Pairs the two transform stacks with readers for what ApplyTransform leaves behind. An answer of
// 1 means the record was replaced: the new one is in rebuiltRecord and, when its type is
// SO_ENDPOLY, its points are in the poly buffer. An answer of 0 means the stored record is to be
// played. The readers look at the state of the last call, so read them before applying another
// record.
struct Rig : ShapeRig {
    void document(const std::vector<Element>& elements)
    {
        picta::test::pushElements(&vi(), &vi().documentStack, elements);
    }
    void group(const std::vector<Element>& elements)
    {
        picta::test::pushElements(&vi(), &vi().groupStack, elements);
    }
    // ApplyTransform's answer for the record.
    int16_t apply(const StoredRecord& r) { return ApplyTransform(hdc(), &vi(), r.header()); }
    uint16_t rebuiltType() { return vi().rebuiltRecord.type; }
    // Words are read as signed, because moved coordinates can fall below zero.
    std::vector<int32_t> rebuiltWords()
    {
        const WQBytes d = wqRecordBytes(&vi().rebuiltRecord);
        std::vector<int32_t> w;
        for (size_t i = 0; i + 4 <= d.size; i += 4)
            w.push_back(wqGetI32(d, i));
        return w;
    }
    std::vector<WQPoint> poly()
    {
        return std::vector<WQPoint>(vi().polyBuffer.points, vi().polyBuffer.points + vi().polyBuffer.used);
    }
};

// A quarter turn counter-clockwise about the origin maps (x, y) to (y, -x)
// on a picture whose y grows downward.
WQPoint quarterTurn(WQPoint p)
{
    // The point (1, 0), to the right of the origin, goes to (0, -1), which is above it on such a
    // picture.
    return {p.y, -p.x};
}

TEST(TransformWorker, AnArcIsMovedUnderATranslationAndFlattenedUnderARotation)
{
    // The words are the box's two corners, then the start point (100, 30) and the end point (0,
    // 30).
    const StoredRecord arc(SO_ARC, {0, 0, 100, 60, 100, 30, 0, 30});
    {
        Rig rig;
        rig.document({translate(10, 20)});
        ASSERT_EQ(rig.apply(arc), 1);
        EXPECT_EQ(rig.rebuiltType(), SO_ARC);
        EXPECT_EQ(rig.rebuiltWords(), (std::vector<int32_t>{10, 20, 110, 80, 110, 50, 10, 50}));
    }
    {
        Rig rig;
        rig.document({rotate(900)});
        ASSERT_EQ(rig.apply(arc), 1);
        EXPECT_EQ(rig.rebuiltType(), SO_ENDPOLY);
        EXPECT_EQ(rig.vi().polyRecord.kind, 1u);
        const std::vector<WQPoint> points = rig.poly();
        ASSERT_GT(points.size(), 4u);
        EXPECT_EQ(rig.vi().polyRecord.count, static_cast<int32_t>(points.size()));
        // The flattened arc starts at the start point, turned.
        Rig flat;
        ArcBox box = {0, 0, 100, 60, 100, 30, 0, 30};
        // A second rig without a transform flattens the same arc directly. Turning its points by
        // hand must give exactly the points of the rotated record, in the same order.
        ArcToPolyObject(&flat.vi(), &box, SO_ARC, 0);
        const std::vector<WQPoint> unturned = flat.poly();
        ASSERT_EQ(unturned.size(), points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            const WQPoint want = quarterTurn(unturned[i]);
            EXPECT_EQ(points[i].x, want.x) << i;
            EXPECT_EQ(points[i].y, want.y) << i;
        }
    }
}

TEST(TransformWorker, ARectangleIsAlwaysAClosedPolygonOfFivePoints)
{
    Rig rig;
    rig.document({translate(5, 7)});
    ASSERT_EQ(rig.apply(StoredRecord(SO_RECTANGLE, {10, 20, 30, 40})), 1);
    EXPECT_EQ(rig.rebuiltType(), SO_ENDPOLY);
    EXPECT_EQ(rig.vi().polyRecord.kind, 2u);
    // Even a plain translation gives a polygon. The corners run from (10, 20) along the top edge,
    // each moved by (5, 7), and the first is repeated to close the figure.
    EXPECT_EQ(picta::test::str(rig.poly()), "(15,27)(35,27)(35,47)(15,47)(15,27)");
    EXPECT_EQ(rig.vi().polyRecord.count, 5);
}

TEST(TransformWorker, AnEllipseStaysAnEllipseUnlessTurned)
{
    const StoredRecord ellipse(SO_ELLIPSE, {10, 20, 50, 40});
    {
        Rig rig;
        rig.document({scale(2, 1)});
        ASSERT_EQ(rig.apply(ellipse), 1);
        EXPECT_EQ(rig.rebuiltType(), SO_ELLIPSE);
        EXPECT_EQ(rig.rebuiltWords(), (std::vector<int32_t>{20, 20, 100, 40}));
        // The radii form keeps its form only under a translation.
        ASSERT_EQ(rig.apply(StoredRecord(SO_ELLIPSERADII, {30, 30, 50, 30, 30, 20})), 1);
        EXPECT_EQ(rig.rebuiltType(), SO_ENDPOLY);
    }
    {
        Rig rig;
        // Angles are in tenths of a degree, so 300 is 30 degrees. The ellipse's axes no longer lie
        // along x and y, which a box cannot express.
        rig.document({rotate(300)});
        ASSERT_EQ(rig.apply(ellipse), 1);
        EXPECT_EQ(rig.rebuiltType(), SO_ENDPOLY);
        EXPECT_EQ(rig.vi().polyRecord.kind, 4u);
        EXPECT_EQ(rig.poly().size(), 13u);
        EXPECT_EQ(rig.vi().polyRecord.count, 13);
    }
}

TEST(TransformWorker, ALineIsKeptOutsideAPathAndAPolylineInsideOne)
{
    const StoredRecord line(SO_LINE, {10, 0, 20, 0});
    {
        Rig rig;
        rig.document({rotate(900)});
        ASSERT_EQ(rig.apply(line), 1);
        EXPECT_EQ(rig.rebuiltType(), SO_LINE);
        // (10, 0) turns to (0, -10) and (20, 0) to (0, -20).
        EXPECT_EQ(rig.rebuiltWords(), (std::vector<int32_t>{0, -10, 0, -20}));
    }
    {
        // Inside a path even without a transform.
        Rig rig;
        rig.vi().pathDepth = 1;
        // The order is pathDepth, then SetupTransform, then the record. No elements are pushed
        // here, so the path alone makes the line a poly object and its points keep their values.
        SetupTransform(&rig.vi());
        ASSERT_EQ(rig.apply(line), 1);
        EXPECT_EQ(rig.rebuiltType(), SO_ENDPOLY);
        EXPECT_EQ(rig.vi().polyRecord.kind, 1u);
        EXPECT_EQ(picta::test::str(rig.poly()), "(10,0)(20,0)");
    }
}

TEST(TransformWorker, CurrentPointRecordsLeaveTheCurrentPointInSourceCoordinates)
{
    Rig rig;
    rig.document({translate(100, 0)});
    rig.vi().currentPoint = {5, 5};
    ASSERT_EQ(rig.apply(StoredRecord(SO_CPLINE, {50, 60})), 1);
    EXPECT_EQ(rig.rebuiltType(), SO_LINE);
    // The length counts data bytes without the header. It grows from the 8 stored bytes to 16, as
    // the start point is now written out.
    EXPECT_EQ(rig.vi().rebuiltRecord.length, 16);
    EXPECT_EQ(rig.rebuiltWords(), (std::vector<int32_t>{105, 5, 150, 60}));
    // The point is left at the unmoved (50, 60). Were it kept as (150, 60), the next record would
    // move it a second time.
    EXPECT_EQ(rig.vi().currentPoint.x, 50);
    EXPECT_EQ(rig.vi().currentPoint.y, 60);

    ASSERT_EQ(rig.apply(StoredRecord(SO_CPRECTANGLE, {70, 80})), 1);
    // The rectangle spans from the current point (50, 60) to (70, 80), then moves by 100. Unlike
    // the line, it leaves the current point where it was.
    EXPECT_EQ(picta::test::str(rig.poly()), "(150,60)(170,60)(170,80)(150,80)(150,60)");
    EXPECT_EQ(rig.vi().currentPoint.x, 50);
    EXPECT_EQ(rig.vi().currentPoint.y, 60);
}

TEST(TransformWorker, AClockwiseTripleIsAClockwiseArcAndCollinearPointsArePlayedAsStored)
{
    Rig rig;
    rig.document({translate(10, 20)});
    // From (100, 0) through (0, 100) to (-100, 0): clockwise as seen.
    ASSERT_EQ(rig.apply(StoredRecord(SO_ARCTRIPLE, {100, 0, 0, 100, u(-100), 0})), 1);
    EXPECT_EQ(rig.rebuiltType(), SO_ARCCLOCKWISE);
    EXPECT_EQ(rig.vi().rebuiltRecord.length, 32);
    // The circle through the three points has its centre at the origin and radius 100, so its box
    // from (-100, -100) to (100, 100) moves to (-90, -80) and (110, 120). The start (100, 0) and
    // end (-100, 0) follow, moved as well.
    EXPECT_EQ(rig.rebuiltWords(), (std::vector<int32_t>{-90, -80, 110, 120, 110, 20, -90, 20}));
    // Three points on one line determine no circle, so nothing is rebuilt and the answer is 0.
    EXPECT_EQ(rig.apply(StoredRecord(SO_ARCTRIPLE, {0, 0, 10, 10, 20, 20})), 0);
}

TEST(TransformWorker, APolyObjectDeclaredEmptyIsDrawnWithEveryPointMovedOnce)
{
    Rig rig;
    rig.document({translate(1, 2)});
    const WQPoint points[3] = {{0, 0}, {10, 0}, {10, 10}};
    rig.vi().polyRecord = {1, 0};
    // The points go into the buffer in source coordinates, while the declared count stays 0.
    // Applying SO_ENDPOLY must take the count from the buffer; going by the declared one would
    // move no point.
    AddPointsToPolyObject(&rig.vi(), 3, points);
    ASSERT_EQ(rig.apply(StoredRecord(SO_ENDPOLY, {})), 1);
    EXPECT_EQ(rig.vi().polyRecord.count, 3);
    EXPECT_EQ(picta::test::str(rig.poly()), "(1,2)(11,2)(11,12)");
}

TEST(TransformWorker, RecordsWithoutAWorkerArePlayedAsStoredAndMarkersMoveUpright)
{
    Rig rig;
    rig.document({rotate(900)});
    EXPECT_EQ(rig.apply(StoredRecord(SO_SELECTPEN, {0, 1, 0, 0})), 0);
    EXPECT_EQ(rig.apply(StoredRecord(SO_POINTS, {1, 2})), 0);
    // The marker's point turns with the picture; its size and shape words
    // are kept.
    std::vector<uint32_t> marker(11, 0);
    marker[0] = 0x4001;
    marker[1] = 30;
    marker[9] = 40;
    marker[10] = 10;
    ASSERT_EQ(rig.apply(StoredRecord(SO_MARKERATPOINT, marker)), 1);
    EXPECT_EQ(rig.rebuiltType(), SO_MARKERATPOINT);
    const std::vector<int32_t> w = rig.rebuiltWords();
    ASSERT_EQ(w.size(), 11u);
    EXPECT_EQ(w[1], 30);
    // Words 9 and 10 hold the point: (40, 10) turns to (10, -40).
    EXPECT_EQ(w[9], 10);
    EXPECT_EQ(w[10], -40);
}

TEST(TransformWorker, AGroupBoxIsTheBoxAroundAllFourTurnedCorners)
{
    Rig rig;
    rig.document({rotate(450)});
    ASSERT_EQ(rig.apply(StoredRecord(SO_BEGINGROUP, {0, 0, 0, 100, 100, 0})), 1);
    EXPECT_EQ(rig.rebuiltType(), SO_BEGINGROUP);
    const std::vector<int32_t> w = rig.rebuiltWords();
    ASSERT_EQ(w.size(), 6u);
    // The corners (0,0) and (100,100) alone turn onto one horizontal line
    // (y 0 to 0); the other two reach 70 above and below it.
    EXPECT_EQ(w[1], 0);
    // (100, 0) turns to about (70.7, -70.7) and (0, 100) to (70.7, 70.7). The expected 70 and -70
    // drop the fraction, where rounding to nearest would give 71 and -71.
    EXPECT_EQ(w[2], -70);
    EXPECT_EQ(w[3], 141);
    EXPECT_EQ(w[4], 70);
}

TEST(TransformWorker, AGroupWithMoreElementsThanAFixedBufferHoldsIsRebuiltWhole)
{
    Rig rig;
    rig.document({translate(10, 0)});
    const size_t n = 60; // 24 + 40 * 60 bytes: well over a kilobyte
    // Six words come before the elements: one word, the four of the box, and the element count.
    std::vector<uint32_t> words = {0, 0, 0, 100, 100, static_cast<uint32_t>(n)};
    std::vector<Element> elements(n, translate(1, 1));
    // The last element differs from the rest, so a copy cut short or filled with a repeated
    // element would be noticed.
    elements.back() = translate(7, 9);
    for (uint32_t w : picta::test::elementWords(elements))
        words.push_back(w);
    const StoredRecord group(SO_BEGINGROUP, words);
    ASSERT_EQ(rig.apply(group), 1);
    EXPECT_EQ(rig.vi().rebuiltRecord.length, group.header()->length);
    const std::vector<int32_t> w = rig.rebuiltWords();
    ASSERT_EQ(w.size(), words.size());
    EXPECT_EQ(w[1], 10);
    EXPECT_EQ(w[3], 110);
    // An element takes ten words with its offsets in the fourth and fifth, hence 7 and 6 words
    // from the end. They stay 7 and 9: the document's translation moves the group's box but is not
    // merged into its elements.
    EXPECT_EQ(w[w.size() - 7], 7);
    EXPECT_EQ(w[w.size() - 6], 9);
}

TEST(TransformWorker, TileSizesFollowTheScale)
{
    Rig rig;
    rig.document({scale(2, 3)});
    ASSERT_EQ(rig.apply(StoredRecord(SO_TILEINFO, {0, 10, 20, 4, 5})), 1);
    // Only the second and third words scale, 10 * 2 and 20 * 3; the others are kept.
    EXPECT_EQ(rig.rebuiltWords(), (std::vector<int32_t>{0, 20, 60, 4, 5}));
}

TEST(TransformWorker, TheGroupStackAppliesAfterTheDocumentStack)
{
    Rig rig;
    rig.document({scale(2, 2)});
    rig.group({translate(5, 0)});
    ASSERT_EQ(rig.apply(StoredRecord(SO_LINE, {1, 1, 2, 2})), 1);
    // (1, 1) is doubled to (2, 2), then moved to (7, 2). The opposite order would give x = (1 + 5)
    // * 2 = 12.
    EXPECT_EQ(rig.rebuiltWords(), (std::vector<int32_t>{7, 2, 9, 4}));
}

// The clockwise three-point arc played under a translation draws the same
// arc as without it, moved: its ends where they were given.
TEST(TransformWorker, AClockwiseTripleUnderATranslationDrawsTheArcMoved)
{
    auto arcOf = [](bool moved) {
        Rig rig;
        rig.selectPen(0);
        if (moved)
            rig.document({translate(10, 20)});
        // Clearing the trace first leaves only the calls made by this one record.
        rig.trace().clear();
        const StoredRecord r(SO_ARCTRIPLE, {100, 0, 0, 100, u(-100), 0});
        PlayVectorRecord(rig.hdc(), &rig.display(), &rig.vi(), r.header(), 0, nullptr);
        const auto arcs = rig.calls("DUArc(");
        // Anything but exactly one arc call gives an empty list, which the size checks below then
        // report.
        return arcs.size() == 1 ? picta::test::pointsOf(arcs[0]) : std::vector<WQPoint>{};
    };
    const std::vector<WQPoint> plain = arcOf(false), moved = arcOf(true);
    ASSERT_EQ(plain.size(), 4u);
    ASSERT_EQ(moved.size(), 4u);
    // Every point of the call must shift by the same offset, so ends exchanged by the transform
    // would show here.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(moved[i].x, plain[i].x + 10) << i;
        EXPECT_EQ(moved[i].y, plain[i].y + 20) << i;
    }
}

} // namespace
