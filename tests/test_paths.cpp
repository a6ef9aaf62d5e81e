// Paths: shapes collected into sub-paths, closing, growth of the counts,
// stroking, filling and both, pen changes along a stroke, and the path and
// group records that open and close them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fixture.h"
#include "picta/records.h"
#include "shape_test.h"
#include "transform_test.h"

namespace {

using picta::test::ShapeRig;
using picta::test::StoredRecord;
using picta::test::translate;

// Plays records through the shape router and reads the path back from the view. points() and
// counts() return copies, so a result stays usable after the path grows or is drawn.
struct Rig : ShapeRig {
    // A poly object of the points, played through the router.
    void poly(uint32_t kind, const std::vector<WQPoint>& points)
    {
        // The number of points goes out here, ahead of the points themselves, so it must equal
        // half the number of words in the SO_POINTS record that follows.
        play(StoredRecord(SO_STARTPOLY, {kind, static_cast<uint32_t>(points.size())}));
        std::vector<uint32_t> words;
        for (WQPoint p : points) {
            // Signed coordinates travel as unsigned words, and x and y alternate: (0,0)(10,5)
            // becomes 0, 0, 10, 5.
            words.push_back(static_cast<uint32_t>(p.x));
            words.push_back(static_cast<uint32_t>(p.y));
        }
        play(StoredRecord(SO_POINTS, words));
        play(StoredRecord(SO_ENDPOLY, {}));
    }
    // The last of the six words is the element count. Zero means the path brings no transform of
    // its own; a test that wants one builds the record by hand.
    void beginPath() { play(StoredRecord(SO_BEGINPATH, {0, 0, 0, 0, 0, 0})); }
    void endPath() { play(StoredRecord(SO_ENDPATH, {})); }
    std::vector<WQPoint> points() { return std::vector<WQPoint>(vi().path.points, vi().path.points + vi().path.total); }
    std::vector<uint32_t> counts()
    {
        // The length is the number of closed sub-paths, so a sub-path that is still open has no
        // entry in the result.
        return std::vector<uint32_t>(vi().path.counts, vi().path.counts + vi().path.closedSubPaths);
    }
    // The traced calls that start with one of the names, in order.
    std::vector<std::string> drawing(std::initializer_list<const char*> names)
    {
        // A line matches when it begins with the name. Callers include the opening bracket, so
        // "DUPolyline(" cannot match a longer call name that starts the same way. The result keeps
        // the order of the trace, not that of the names.
        std::vector<std::string> out;
        for (const std::string& line : trace().lines())
            for (const char* name : names)
                if (line.rfind(name, 0) == 0)
                    out.push_back(line);
        return out;
    }
};

// Calls CloseSubPath directly while the path is still open, so the points and the state can be
// checked without an end-path record taking part.
TEST(Path, CloseSubPathAddsTheFirstPointOnlyWhenTheSubPathIsOpen)
{
    struct Case {
        const char* what;
        std::vector<WQPoint> points;
        int16_t close;
        const char* after;
    };
    // Three points asked to close become four, because the first is repeated. Four points that
    // already end on the first stay four, and three points with a close argument of 0 stay three.
    // All three cases count as one finished sub-path.
    const Case cases[] = {
        {"open triangle, closed", {{0, 0}, {10, 0}, {10, 10}}, 1, "(0,0)(10,0)(10,10)(0,0)"},
        {"already closed", {{0, 0}, {10, 0}, {10, 10}, {0, 0}}, 1, "(0,0)(10,0)(10,10)(0,0)"},
        {"ended without closing", {{0, 0}, {10, 0}, {10, 10}}, 0, "(0,0)(10,0)(10,10)"},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.beginPath();
        rig.poly(1, c.points);
        CloseSubPath(&rig.vi(), c.close);
        EXPECT_EQ(picta::test::str(rig.points()), c.after) << c.what;
        EXPECT_EQ(rig.vi().path.closedSubPaths, 1) << c.what;
        EXPECT_EQ(rig.vi().pathState, 0) << c.what;
        // No sub-path open now: a second close only clears the state.
        CloseSubPath(&rig.vi(), 1);
        EXPECT_EQ(rig.vi().path.closedSubPaths, 1) << c.what;
        EXPECT_EQ(picta::test::str(rig.points()), c.after) << c.what;
    }
}

// The end of a poly object does not end the sub-path: 3 points of kind 1 and 4 points of kind 2
// give a single count of 7, entered when the path ends.
TEST(Path, TwoPolyObjectsContinueOneSubPath)
{
    Rig rig;
    rig.beginPath();
    rig.poly(1, {{0, 0}, {1, 0}, {2, 0}});
    rig.poly(2, {{3, 0}, {4, 0}, {5, 0}, {6, 0}});
    rig.endPath();
    EXPECT_EQ(rig.counts(), (std::vector<uint32_t>{7}));
    EXPECT_EQ(rig.vi().path.total, 7u);
}

TEST(Path, TheCountsGrowTenSubPathsAtATime)
{
    Rig rig;
    rig.beginPath();
    std::vector<uint32_t> sizes;
    for (int i = 0; i < 21; ++i) {
        rig.poly(1, {{i, 0}, {i, 5}});
        // The size is read while sub-path i is still open, before the record that ends it. Entry 9
        // of sizes therefore belongs to the tenth sub-path, entry 10 to the eleventh.
        sizes.push_back(rig.vi().path.countsSize);
        rig.play(StoredRecord(SO_ENDSUBPATH, {}));
    }
    // The size is in bytes: ten 4-byte counts make 40. The eleventh sub-path needs a second block
    // of ten, giving 80, and the twenty-first a third, giving 120.
    EXPECT_EQ(sizes[9], 40u);
    EXPECT_EQ(sizes[10], 80u);
    EXPECT_EQ(sizes[19], 80u);
    EXPECT_EQ(sizes[20], 120u);
    EXPECT_EQ(rig.counts(), std::vector<uint32_t>(21, 2));
}

TEST(Path, NestedPathsAddToOnePathAndOnlyTheOutermostEndCountsTheOpenSubPath)
{
    Rig rig;
    rig.beginPath();
    rig.poly(1, {{0, 0}, {10, 0}});
    rig.beginPath();
    rig.poly(1, {{20, 0}, {30, 0}});
    rig.endPath();
    // The inner end leaves the sub-path open: bit 0 of pathState stays set and nothing is counted
    // until the outer end.
    EXPECT_EQ(rig.vi().path.closedSubPaths, 0);
    EXPECT_EQ(rig.vi().pathState & 1, 1);
    rig.endPath();
    EXPECT_EQ(rig.vi().path.closedSubPaths, 1);
    EXPECT_EQ(rig.vi().pathState & 1, 0);
    EXPECT_EQ(rig.vi().path.total, 4u);
    // Clearing here leaves the calls made by the close record alone in the trace.
    rig.trace().clear();
    rig.play(StoredRecord(SO_CLOSEPATH, {1}));
    const auto lines = rig.drawing({"DUPolyline("});
    ASSERT_EQ(lines.size(), 1u) << rig.trace().text();
    // One polyline through all four points shows that the inner begin neither restarted the path
    // nor split the sub-path at (20,0).
    EXPECT_EQ(picta::test::str(picta::test::pointsOf(lines[0])), "(0,0)(10,0)(20,0)(30,0)");
}

// Mode 3 asks for a fill and a stroke. A polygon call outlines its shape back to the first point,
// which is right for a closed sub-path but would add an edge to an open one. The open one is
// therefore filled without an outline and stroked separately as a polyline.
TEST(Path, FillAndStrokeOfOneSubPath)
{
    struct Case {
        const char* what;
        std::vector<WQPoint> points;
        bool nullPen; // the fill is drawn without the outline
        size_t strokes;
    };
    const Case cases[] = {
        {"closed: the fill draws the outline", {{0, 0}, {20, 0}, {20, 20}, {0, 0}}, false, 0},
        {"open: filled with the null pen, then stroked", {{0, 0}, {20, 0}, {20, 20}}, true, 1},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.selectPen(1);
        rig.beginPath();
        rig.poly(1, c.points);
        rig.endPath();
        rig.trace().clear();
        rig.play(StoredRecord(SO_CLOSEPATH, {3}));
        EXPECT_EQ(rig.drawing({"DUPolygon("}).size(), 1u) << c.what << rig.trace().text();
        EXPECT_EQ(rig.drawing({"DUSelectStockObject(2)"}).size(), c.nullPen ? 1u : 0u) << c.what;
        EXPECT_EQ(rig.drawing({"DUPolyline("}).size(), c.strokes) << c.what;
    }
}

TEST(Path, SeveralSubPathsFillTogetherAndAnOpenOneIsNotDrawn)
{
    Rig rig;
    rig.selectPen(1);
    rig.beginPath();
    // Both rings already repeat their first point at the end, and the second lies inside the
    // first. They have to reach the host in one poly-polygon call to be filled together.
    rig.poly(2, {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}});
    rig.play(StoredRecord(SO_CLOSESUBPATH, {}));
    rig.poly(2, {{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}});
    rig.play(StoredRecord(SO_CLOSESUBPATH, {}));
    // Left open when the path is drawn.
    rig.poly(1, {{50, 50}, {60, 60}});
    rig.trace().clear();
    // DrawPath is called directly because an outermost end-path record would count the open
    // sub-path, and then it would be drawn.
    DrawPath(rig.hdc(), &rig.display(), &rig.vi(), 3);
    const auto fills = rig.drawing({"DUPolyPolygon("});
    ASSERT_EQ(fills.size(), 1u) << rig.trace().text();
    EXPECT_EQ(fills[0].find("50,50"), std::string::npos);
    rig.trace().clear();
    // The same path is drawn a second time, now with mode 1. Drawing leaves the sub-paths in
    // place, and the stroke takes one polyline for each of the two closed ones.
    DrawPath(rig.hdc(), &rig.display(), &rig.vi(), 1);
    EXPECT_EQ(rig.drawing({"DUPolyline("}).size(), 2u);
    EXPECT_EQ(rig.trace().text().find("(50,50)"), std::string::npos);
}

// Pens are read back from the document by their item ids: two pens of a
// small document (items 3 and 4).
struct PenRig : Rig {
    PenRig()
    {
        file = picta::test::chunkFromSource(R"(
section
header 0 0 100 100
palette
pen 0 1 0x00AA0000
pen 0 1 0x000000BB
ctl 2
)");
        // A fatal gtest assertion cannot be used in a constructor, so a source that fails to parse
        // leaves file null and the check is left to the test body.
        if (file)
            display().chunkFile = file->handle();
    }
    // This body runs before the file member is destroyed, while the display in the base class
    // lives on. Without the reset the display would briefly hold the handle of a destroyed file.
    ~PenRig() { display().chunkFile = nullptr; }
    // The segments drawn and the pens selected, in order: "A", "B" or the
    // segment's two points.
    std::vector<std::string> strokes()
    {
        std::vector<std::string> out;
        for (const std::string& line : trace().lines()) {
            if (line.rfind("DUDrawLine(", 0) == 0)
                out.push_back(picta::test::str(picta::test::pointsOf(line)));
            else if (line.rfind("DUCreatePen(", 0) == 0)
                out.push_back(line.find("AA0000") != std::string::npos ? "A" : "B");
        }
        return out;
    }
    std::unique_ptr<picta::ChunkFile> file;
};

// The points zigzag, (0,0)(10,1)(20,0) and so on, so no two segments share the same text and a
// missing or repeated one shows in the comparison.
std::vector<WQPoint> ninePoints()
{
    std::vector<WQPoint> p;
    for (int i = 0; i < 9; ++i)
        p.push_back({10 * i, i % 2});
    return p;
}

// The segment from point i to point i + 1 of ninePoints(), as str() gives it.
std::string seg(int i)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%d,%d)(%d,%d)", 10 * i, i % 2, 10 * (i + 1), (i + 1) % 2);
    return text;
}

// A pen change is stored with the number of points the path has at that moment. Pen 3 is added at
// point 0 and pen 4 at point 4, which gives the stretches 0 to 3 and 4 to 8.
TEST(PenChanges, EachStretchIsStrokedWithItsPenAndTheStepBetweenIsLeftOut)
{
    PenRig rig;
    ASSERT_NE(rig.file, nullptr);
    rig.beginPath();
    const std::vector<WQPoint> p = ninePoints();
    rig.vi().penChangesEnabled = 1;
    AddPenChange(&rig.vi(), 3);
    rig.poly(1, {p.begin(), p.begin() + 4});
    AddPenChange(&rig.vi(), 4);
    rig.poly(1, {p.begin() + 4, p.end()});
    rig.endPath();
    // Two changes were added, yet the finished path has three entries. The last one carries index
    // 9, the point total, and marks where the second pen's stretch ends.
    ASSERT_EQ(rig.vi().penChangeCount, 3u);
    EXPECT_EQ(rig.vi().penChanges[2].pointIndex, 9u);
    rig.trace().clear();
    rig.play(StoredRecord(SO_CLOSEPATH, {1}));
    // seg(3), from (30,1) to (40,0), is absent: it joins the last point of one stretch to the
    // first point of the next and belongs to neither pen.
    EXPECT_EQ(rig.strokes(), (std::vector<std::string>{"A", seg(0), seg(1), seg(2), "B", seg(4), seg(5), seg(6),
                                                       seg(7)}))
        << rig.trace().text();
    // Stroking uses the list up: the pointer is null and the recorded flag is cleared afterwards.
    EXPECT_EQ(rig.vi().penChanges, nullptr);
    EXPECT_EQ(rig.vi().penChangesRecorded, 0);
}

TEST(PenChanges, TwoPensAtOnePointLeaveTheLaterAndPenRecordsInAPathAreRecorded)
{
    PenRig rig;
    rig.vi().penChangesEnabled = 1;
    rig.beginPath();
    // Both pen records arrive before the path has a point, so both fall on point 0 and share one
    // entry.
    rig.play(StoredRecord(SO_SELECTPEN, {0, 1, 0, 0xAA0000}));
    rig.play(StoredRecord(SO_SELECTPEN, {0, 1, 0, 0xBB}));
    ASSERT_EQ(rig.vi().penChangeCount, 1u);
    EXPECT_EQ(rig.vi().penChanges[0].pointIndex, 0u);
}

// With a pen list present the stroke is made of separate line calls, not a polyline: three open
// points give two segments in either mode. Mode 3 adds the polygon for the fill.
TEST(PenChanges, AFillAndAStrokeOnlyCloseBothStrokePenByPen)
{
    for (uint32_t mode : {3u, 1u}) {
        PenRig rig;
        rig.vi().penChangesEnabled = 1;
        rig.beginPath();
        AddPenChange(&rig.vi(), 3);
        rig.poly(1, {{0, 0}, {10, 0}, {10, 10}});
        rig.endPath();
        rig.trace().clear();
        rig.play(StoredRecord(SO_CLOSEPATH, {mode}));
        EXPECT_EQ(rig.drawing({"DUDrawLine("}).size(), 2u) << mode << rig.trace().text();
        EXPECT_EQ(rig.drawing({"DUPolygon("}).size(), mode == 3 ? 1u : 0u) << mode;
    }
}

TEST(PenChanges, TheWalkStopsAtTheLastPointAndANewPathStartsAFreshList)
{
    PenRig rig;
    rig.vi().penChangesEnabled = 1;
    rig.beginPath();
    rig.poly(1, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}, {70, 0}, {80, 0}});
    // Changes recorded for a longer path that was never stroked.
    rig.vi().path.total = 50;
    AddPenChange(&rig.vi(), 3);
    rig.vi().path.total = 9;
    ASSERT_EQ(rig.vi().penChangeCount, 1u);
    rig.endPath();
    // The outermost begin-path starts over: no entry names the old points.
    rig.beginPath();
    EXPECT_EQ(rig.vi().penChangeCount, 0u);
    EXPECT_EQ(rig.vi().penChangesRecorded, 0);
    rig.endPath();

    // A list whose entry lies past the points draws up to the last point.
    rig.beginPath();
    rig.poly(1, {{0, 0}, {10, 0}, {20, 0}});
    AddPenChange(&rig.vi(), 3);
    // Moves the change back from point 3 to the start, so its pen covers the whole path. It also
    // frees point 3: two changes at one point would share an entry, and the next step needs a
    // second one.
    rig.vi().penChanges[0].pointIndex = 0;
    rig.vi().path.total = 3;
    AddPenChange(&rig.vi(), 0xFFFFFFFFu);
    // The second entry now claims a stretch up to point 1000 of a path with three points. The walk
    // has to stop at the total, which leaves two segments.
    rig.vi().penChanges[1].pointIndex = 1000;
    rig.endPath();
    rig.trace().clear();
    DrawPathWithPenChanges(rig.hdc(), &rig.display(), &rig.vi());
    EXPECT_EQ(rig.drawing({"DUDrawLine("}).size(), 2u) << rig.trace().text();
}

TEST(PathRecords, AGroupInsideAPathPopsOnlyItsOwnTransform)
{
    Rig rig;
    // The last 1 is the element count, and the words of that one element follow. The group record
    // below has the same layout, with its box in the second to fifth words.
    std::vector<uint32_t> path = {0, 0, 0, 0, 0, 1};
    for (uint32_t w : picta::test::elementWords({translate(100, 0)}))
        path.push_back(w);
    std::vector<uint32_t> group = {0, 0, 0, 10, 10, 1};
    for (uint32_t w : picta::test::elementWords({translate(0, 50)}))
        group.push_back(w);
    rig.play(StoredRecord(SO_BEGINPATH, path));
    rig.play(StoredRecord(SO_BEGINGROUP, group));
    rig.play(StoredRecord(SO_LINE, {0, 0, 1, 0}));
    rig.play(StoredRecord(SO_ENDGROUP, {}));
    // The path and the group each pushed one element. The group's end takes its own off and leaves
    // the path's.
    EXPECT_EQ(rig.vi().groupStack.depth, 1);
    // Still under the path's own transform.
    rig.play(StoredRecord(SO_LINE, {2, 0, 3, 0}));
    rig.endPath();
    EXPECT_EQ(rig.vi().groupStack.depth, 0);
    EXPECT_EQ(rig.vi().groupDepth, 0);
    // The first line gets both moves, so (0,0) becomes (100,50). The second is played after the
    // group's end and gets the path's move alone, so (2,0) becomes (102,0).
    EXPECT_EQ(picta::test::str(rig.points()), "(100,50)(101,50)(102,0)(103,0)");
}

// A path collects shapes, but a record that sets an attribute has to take effect at once. The tile
// is therefore checked before the path ends.
TEST(PathRecords, AttributesRebuiltInsideAPathAreStillPlayed)
{
    Rig rig;
    rig.beginPath();
    rig.play(StoredRecord(SO_TILEINFO, {0, 10, 20, 4, 5}));
    EXPECT_EQ(rig.vi().tile.width, 10);
    EXPECT_EQ(rig.vi().tile.height, 20);
    rig.endPath();
}

TEST(PathRecords, EndsWithoutTheirBeginPopNothing)
{
    Rig rig;
    // Puts an element on the stack with no group or path open. An end that popped without looking
    // at its depth counter would remove it, or take the counter to -1.
    picta::test::pushElements(&rig.vi(), &rig.vi().groupStack, {translate(1, 1)});
    rig.play(StoredRecord(SO_ENDGROUP, {}));
    rig.endPath();
    EXPECT_EQ(rig.vi().groupStack.depth, 1);
    EXPECT_EQ(rig.vi().groupDepth, 0);
    EXPECT_EQ(rig.vi().pathDepth, 0);
}

TEST(GroupRecords, AGroupOutsideTheClipIsCulledWithTheGroupsInsideIt)
{
    Rig rig;
    // The region covers 0 to 50 both ways. The box of the outside group, 100 to 150, misses it
    // completely, while the inside group lies within it.
    rig.vi().baseClipRegion = DUCreateRectRgn(0, 0, 50, 50);
    const StoredRecord outside(SO_BEGINGROUP, {0, 100, 100, 150, 150, 0});
    const StoredRecord inside(SO_BEGINGROUP, {0, 10, 10, 20, 20, 0});
    const StoredRecord end(SO_ENDGROUP, {});
    rig.play(inside);
    EXPECT_EQ(rig.vi().culledGroupLevel, 0);
    rig.play(end);
    rig.play(outside);
    // culledGroupLevel holds the depth at which culling began, not a plain flag. The nested group
    // raises groupDepth to 2 while the level stays 1, so the first end closes the nested group and
    // the second, back at the recorded level, stops the culling.
    EXPECT_EQ(rig.vi().culledGroupLevel, 1);
    // The nested group is not tested, and its end leaves the culling.
    rig.play(inside);
    EXPECT_EQ(rig.vi().groupDepth, 2);
    EXPECT_EQ(rig.vi().culledGroupLevel, 1);
    rig.play(end);
    EXPECT_EQ(rig.vi().culledGroupLevel, 1);
    rig.play(end);
    EXPECT_EQ(rig.vi().culledGroupLevel, 0);
    EXPECT_EQ(rig.vi().groupDepth, 0);

    // Without an update region nothing is culled.
    Rig whole;
    whole.play(outside);
    EXPECT_EQ(whole.vi().culledGroupLevel, 0);
    whole.play(end);
}

TEST(GroupRecords, ATurnedGroupIsCulledByTheBoxAroundAllOfIt)
{
    // Turned an eighth about the origin, the box 0..100 reaches 70 above and
    // below the x axis; its two given corners alone lie on it.
    Rig rig;
    rig.vi().baseClipRegion = DUCreateRectRgn(40, 40, 60, 60);
    // The angle is in tenths of a degree, so 450 is 45 degrees.
    picta::test::pushElements(&rig.vi(), &rig.vi().documentStack, {picta::test::rotate(450)});
    rig.play(StoredRecord(SO_BEGINGROUP, {0, 0, 0, 100, 100, 0}));
    // The corners (0,0) and (100,100) land on the axis at 0 and about 141, a box without height
    // that would miss the region 40 to 60. The other two corners reach about 70 to either side, so
    // the box around all four meets the region and the group is kept.
    EXPECT_EQ(rig.vi().culledGroupLevel, 0);
}

TEST(PathRecords, ElementCountsAreBoundByTheRecord)
{
    // 40 times this count wraps to 24 in 32 bits: the record would seem to
    // hold its elements.
    const uint32_t wraps = 107374183;
    std::vector<uint32_t> words = {0, 0, 0, 10, 10, wraps};
    // Six words follow the six of the header. They are the 24 bytes that the wrapped product would
    // ask for, so a 32-bit length check would accept the record.
    words.resize(6 + 6, 0);
    for (uint16_t type : {uint16_t(SO_BEGINGROUP), uint16_t(SO_BEGINPATH)}) {
        Rig rig;
        rig.play(StoredRecord(type, words));
        // The whole record is refused, not just its elements: neither a group nor a path is
        // opened.
        EXPECT_EQ(rig.vi().groupDepth + rig.vi().pathDepth, 0) << type;
        EXPECT_EQ(rig.vi().groupStack.depth, 0) << type;
    }
    Rig rig;
    rig.play(StoredRecord(SO_TRANSFORM, {wraps, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(rig.vi().documentStack.depth, 0);

    // A count the record holds, but more than a stack's 32767 bytes: the
    // group opens without a transform, and its end closes it.
    const size_t many = 820;
    std::vector<uint32_t> big = {0, 0, 0, 10, 10, static_cast<uint32_t>(many)};
    for (uint32_t w : picta::test::elementWords(std::vector<picta::test::Element>(many, translate(1, 0))))
        big.push_back(w);
    rig.play(StoredRecord(SO_BEGINGROUP, big));
    EXPECT_EQ(rig.vi().groupDepth, 1);
    EXPECT_EQ(rig.vi().transformActive, 0);
    // The begin pushed nothing, so the end must lower groupDepth without popping the stack.
    rig.play(StoredRecord(SO_ENDGROUP, {}));
    EXPECT_EQ(rig.vi().groupDepth, 0);
    EXPECT_EQ(rig.vi().groupStack.depth, 0);
}

} // namespace
