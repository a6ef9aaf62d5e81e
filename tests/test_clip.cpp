// Clip modes and path clipping: the clip-mode word, the combine operations,
// the stored path clip region and clipping to a tagged path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"
#include "picta/records.h"
#include "shape_test.h"

namespace {

using picta::test::ShapeRig;
using picta::test::StoredRecord;

// The tests' common base: a clip word, a path and a probe point. Because the base runs from 20 to
// 60, a square starting at 0 leaves a part of each shape outside the other, which is what tells
// the combine operations apart.
struct Rig : ShapeRig {
    // The play's clip: 20..60 both ways.
    Rig() { vi().baseClipRegion = DUCreateRectRgn(20, 20, 60, 60); }
    // A path of one closed square sub-path.
    void square(int32_t l, int32_t t, int32_t r, int32_t b)
    {
        // Every call starts from a freed path, so a test that calls this twice clips to the second
        // square alone and not to both.
        FreePath(&vi());
        play(StoredRecord(SO_BEGINPATH, {0, 0, 0, 0, 0, 0}));
        play(StoredRecord(SO_RECTANGLE, {static_cast<uint32_t>(l), static_cast<uint32_t>(t), static_cast<uint32_t>(r),
                                         static_cast<uint32_t>(b)}));
        play(StoredRecord(SO_ENDPATH, {}));
    }
    // The word goes in by address with all 32 bits, which lets a test set bits above the low
    // sixteen.
    int32_t clip(uint32_t word) { return SetClipMode(hdc(), &word, &vi(), &display()); }
    // False also when no region is stored, so an expected false does not by itself prove that a
    // region was made.
    bool inClip(int x, int y) { return vi().pathClipRegion && XPointInRegion(vi().pathClipRegion, x, y); }
};

// Three probes separate the operations: 10 lies only in the path, 30 in both shapes and 50 only in
// the base. DIFF is the path minus the base, so it keeps 10 and drops 50; COPY ignores the base
// and keeps 10 and 30. The word 0x21 combines like 1, yet the stored mode must be the full 0x21.
TEST(ClipMode, EachCombineOperationOfThePathWithTheBase)
{
    struct Case {
        uint32_t mode;
        const char* what;
        bool pathOnly, both, baseOnly;
    };
    // The path's square is 0..40, the base 20..60.
    const Case cases[] = {
        {1, "AND", false, true, false}, {2, "OR", true, true, true},    {3, "XOR", true, false, true},
        {4, "DIFF", true, false, false}, {5, "COPY", true, true, false}, {0x21, "AND, high bits", false, true, false},
    };
    for (const Case& c : cases) {
        // A new rig for each case, so that no earlier region is stored and the single select call
        // counted below belongs to this case.
        Rig rig;
        rig.square(0, 0, 40, 40);
        ASSERT_EQ(rig.clip(c.mode), 1);
        EXPECT_EQ(rig.inClip(10, 10), c.pathOnly) << c.what;
        EXPECT_EQ(rig.inClip(30, 30), c.both) << c.what;
        EXPECT_EQ(rig.inClip(50, 50), c.baseOnly) << c.what;
        EXPECT_EQ(rig.vi().clipMode, c.mode) << c.what;
        EXPECT_EQ(rig.calls("DUSelectClipRgn(").size(), 1u) << c.what;
    }
}

// 65536 is 0x10000, whose low sixteen bits are 0, so it must act as mode 0: the stored region goes
// and one select call is made for the return to the base.
TEST(ClipMode, TheHighWordDoesNotCountAndZeroReturnsToTheBase)
{
    Rig rig;
    rig.square(0, 0, 40, 40);
    rig.clip(1);
    ASSERT_NE(rig.vi().pathClipRegion, nullptr);
    // Drops the select call of the first clip, which would otherwise make the count two.
    rig.trace().clear();
    ASSERT_EQ(rig.clip(65536), 1);
    EXPECT_EQ(rig.vi().clipMode, 0);
    EXPECT_EQ(rig.vi().pathClipRegion, nullptr);
    EXPECT_EQ(rig.calls("DUSelectClipRgn(").size(), 1u);
}

TEST(ClipMode, Bit0x10CombinesWithThePathClipWhileAClipModeIsInForce)
{
    struct Case {
        const char* what;
        uint16_t storedMode;
        bool withPathClip; // the new square is combined with the stored 0..30 region
    };
    const Case cases[] = {
        {"stored mode 1", 1, true},
        {"stored mode 0", 0, false},
    };
    for (const Case& c : cases) {
        Rig rig;
        // Region and mode are set by hand instead of through clip(), since the second case needs a
        // stored region together with mode 0.
        rig.vi().pathClipRegion = DUCreateRectRgn(0, 0, 30, 30);
        rig.vi().clipMode = c.storedMode;
        rig.square(10, 10, 40, 40);
        rig.clip(0x11);
        // With the path clip: 10..30; with the base: 20..40.
        EXPECT_EQ(rig.inClip(15, 15), c.withPathClip) << c.what;
        EXPECT_EQ(rig.inClip(35, 35), !c.withPathClip) << c.what;
    }
    // No path clip region: with the base, by the operation.
    Rig rig;
    // With nothing stored, 0x11 falls back to AND with the base: 0..40 and 20..60 leave 20..40, so
    // 10 is out and 30 is in.
    rig.square(0, 0, 40, 40);
    rig.clip(0x11);
    EXPECT_FALSE(rig.inClip(10, 10));
    EXPECT_TRUE(rig.inClip(30, 30));
}

// No square is played, so the path has no points. The call still reports 1 and records the mode,
// but the region must stay the very same handle and nothing is selected.
TEST(ClipMode, AnEmptyPathStoresTheModeAndLeavesTheClip)
{
    Rig rig;
    HRGN kept = DUCreateRectRgn(0, 0, 5, 5);
    rig.vi().pathClipRegion = kept;
    ASSERT_EQ(rig.clip(1), 1);
    EXPECT_EQ(rig.vi().clipMode, 1);
    EXPECT_EQ(rig.vi().pathClipRegion, kept);
    EXPECT_TRUE(rig.calls("DUSelectClipRgn(").empty());
}

// Handles are compared, not shapes. The same path gives 20..40 again and must keep the first
// handle; the larger square gives 20..50, and the probe at 45 lies only in that new region.
TEST(ClipMode, AnEqualRegionKeepsTheStoredOneAndADifferentPathReplacesIt)
{
    Rig rig;
    rig.square(0, 0, 40, 40);
    rig.clip(1);
    const HRGN first = rig.vi().pathClipRegion;
    ASSERT_NE(first, nullptr);
    rig.clip(1);
    EXPECT_EQ(rig.vi().pathClipRegion, first);
    rig.square(0, 0, 50, 50);
    rig.clip(1);
    EXPECT_NE(rig.vi().pathClipRegion, first);
    EXPECT_TRUE(rig.inClip(45, 45));
}

// 65540 cut to sixteen bits is 4, and the first four points all lie at the origin, so a short copy
// would enclose nothing and both probes would fail.
TEST(ClipMode, ThePathsWholePointTotalIsCopied)
{
    // One sub-path of 65540 points: 65536 at the origin, then the corners of
    // a square.  Sixteen bits of the total would copy 4 of them.
    Rig rig;
    const uint32_t total = 65540;
    VectorPath& path = rig.vi().path;
    path.counts = static_cast<uint32_t*>(std::calloc(10, 4));
    path.countsSize = 40;
    path.counts[0] = total;
    path.closedSubPaths = 1;
    // The zeroed memory supplies the 65536 origin points; only the last four entries are written
    // afterwards.
    path.points = static_cast<WQPoint*>(std::calloc(total + 1, sizeof(WQPoint)));
    path.total = total;
    const WQPoint corners[4] = {{40, 0}, {40, 40}, {0, 40}, {0, 0}};
    std::memcpy(path.points + total - 4, corners, sizeof corners);
    // Mode 5 takes the path alone, so the probe at (10, 30) is inside although the base starts at
    // 20.
    rig.clip(5);
    EXPECT_TRUE(rig.inClip(30, 30));
    EXPECT_TRUE(rig.inClip(10, 30));
}

// A document with a tagged circle path, a tagged block of another kind whose
// rectangle must never be played for a clip path, and a block that clips to
// itself.
const char* const kTagged = R"(
section
header 0 0 100 100
palette
circle: begin 0x00150000
rec SO_BEGINPATH u32:0 u32:0 u32:0 u32:0 u32:0 u32:0
ellipse 0 0 40 40
rec SO_ENDPATH
end
tag path @circle 1
itself: begin 0x00150000
rec SO_CLIPPATHTAG 3 1
end
tag path @itself 3
other: begin 0x00150000
rectangle 0 0 90 90
end
tag frame @other 2
ctl 2
)";

// The display only borrows the handle of the file owned here. The destructor clears it before the
// file member is destroyed, so the display never holds a dead handle. The file can be null, hence
// the check that opens each test.
struct TagRig : Rig {
    TagRig()
    {
        file = picta::test::chunkFromSource(kTagged);
        if (file)
            display().chunkFile = file->handle();
    }
    ~TagRig() { display().chunkFile = nullptr; }
    std::unique_ptr<picta::ChunkFile> file;
};

// The record holds the tag id, then the mode word. The point (20, 20) is the circle's centre,
// while (70, 70) lies in the rig's own square, so it would be inside if the current path were used
// instead of the tagged one.
TEST(ClipPathTag, ClipsToTheTaggedPathAndPutsThePathAndModeBack)
{
    TagRig rig;
    ASSERT_NE(rig.file, nullptr);
    rig.square(50, 50, 90, 90);
    rig.vi().clipMode = 2;
    // Points and counts are copied out, since playing the tagged block may replace the arrays; the
    // comparison is by content and not by pointer.
    const std::vector<WQPoint> before(rig.vi().path.points, rig.vi().path.points + rig.vi().path.total);
    const std::vector<uint32_t> counts(rig.vi().path.counts, rig.vi().path.counts + 10);
    rig.trace().clear();
    rig.play(StoredRecord(SO_CLIPPATHTAG, {1, 5}));
    EXPECT_EQ(rig.calls("DUSelectClipRgn(").size(), 1u) << rig.trace().text();
    EXPECT_TRUE(rig.inClip(20, 20));
    EXPECT_FALSE(rig.inClip(70, 70));
    EXPECT_EQ(rig.vi().clipMode, 2);
    EXPECT_EQ(picta::test::str(std::vector<WQPoint>(rig.vi().path.points, rig.vi().path.points + rig.vi().path.total)),
              picta::test::str(before));
    EXPECT_EQ(std::vector<uint32_t>(rig.vi().path.counts, rig.vi().path.counts + 10), counts);
    EXPECT_EQ(rig.vi().path.closedSubPaths, 1);
    EXPECT_EQ(rig.vi().pathDepth, 0);
}

// The block behind id 2 holds a rectangle, so a rectangle call in the trace would show that the
// tag's kind had been ignored.
TEST(ClipPathTag, NoPathTaggedWithTheIdMeansNoClipAndNothingPlayed)
{
    // Id 2 names a frame tag, and id 9 no tag at all.
    for (uint32_t id : {2u, 9u}) {
        TagRig rig;
        ASSERT_NE(rig.file, nullptr);
        rig.play(StoredRecord(SO_CLIPPATHTAG, {id, 5}));
        EXPECT_TRUE(rig.calls("DURectangle(").empty()) << id;
        EXPECT_TRUE(rig.calls("DUSelectClipRgn(").empty()) << id;
        EXPECT_EQ(rig.vi().pathClipRegion, nullptr) << id;
        EXPECT_EQ(rig.vi().clipMode, 0) << id;
    }
}

// Block 3 holds a clip record for id 3, so without a stop the playing would never return.
// Afterwards the depth must be back at 0, and the mode too, although every nested record asks for
// mode 1.
TEST(ClipPathTag, ABlockThatClipsToItselfStops)
{
    TagRig rig;
    ASSERT_NE(rig.file, nullptr);
    rig.play(StoredRecord(SO_CLIPPATHTAG, {3, 1}));
    EXPECT_EQ(rig.vi().clipTagDepth, 0);
    EXPECT_EQ(rig.vi().clipMode, 0);
    EXPECT_EQ(rig.vi().path.total, 0u);
}

} // namespace
