/*
 * Exercises the transform stacks, the current point and the mapping of points through the state of
 * a play. Elements are packed into the byte form of a record, pushed onto one of three stacks, and
 * then read back from that stack's storage or applied to points. A refused push still counts as a
 * level, so it takes its own pop. SetupTransform runs after the pushes because it derives the
 * flags and the rotation from what the group and document stacks then hold; the tests check the
 * line-end stack separately, through CheckTransform.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "primitives/primitives.h"
#include "geom_test.h"
#include "shape_test.h"
#include "host/util/util_controls.h"

namespace {

struct Ratio {
    int16_t num, den;
};

/* One element as a record stores it: 40 bytes, big-endian. */
struct Stored {
    // The bits decide which fields count: 0x1 makes the element inactive, 0x2 selects the angle,
    // 0x4 and 0x8 keep dx and dy, and 0x10, 0x20 and 0x40 keep m11, m22 and m12. The origin is
    // kept without a bit of its own.
    uint32_t flags = 0;
    int32_t ox = 0, oy = 0, dx = 0, dy = 0;
    // The order is diagonal first, then m12 and m21, and the brace lists in the tables below
    // depend on it. A ratio left out is 0/0, so it is usable only if its flag is clear or an angle
    // replaces it.
    Ratio m11{0, 0}, m22{0, 0}, m12{0, 0}, m21{0, 0};
    // Tenths of a degree: 900 is a quarter turn.
    int32_t angle = 0;
};

std::vector<uint8_t> store(const std::vector<Stored>& elements)
{
    // Five 32-bit fields, four ratios of two 16-bit halves and the angle make 20 + 16 + 4 = 40
    // bytes. An empty list gives an empty buffer, which the tests use to push a group without
    // elements.
    std::vector<uint8_t> bytes(40 * elements.size());
    uint8_t* p = bytes.data();
    for (const Stored& e : elements) {
        wqPutU32(p, e.flags);
        wqPutU32(p + 4, static_cast<uint32_t>(e.ox));
        wqPutU32(p + 8, static_cast<uint32_t>(e.oy));
        wqPutU32(p + 12, static_cast<uint32_t>(e.dx));
        wqPutU32(p + 16, static_cast<uint32_t>(e.dy));
        const Ratio r[4] = {e.m11, e.m22, e.m12, e.m21};
        // Numerators go to offsets 20, 24, 28 and 32, each denominator two bytes after its
        // numerator. The casts keep the bit pattern of negative values.
        for (int i = 0; i < 4; ++i) {
            wqPutU16(p + 20 + 4 * i, static_cast<uint16_t>(r[i].num));
            wqPutU16(p + 22 + 4 * i, static_cast<uint16_t>(r[i].den));
        }
        wqPutU32(p + 36, static_cast<uint32_t>(e.angle));
        p += 40;
    }
    return bytes;
}

struct Play : picta::test::GeomPlay {
    using GeomPlay::GeomPlay;
    int32_t push(TransformStack* stack, const std::vector<Stored>& elements)
    {
        // The buffer lives only for this call, so checks made afterwards go to the stack's own
        // storage.
        const std::vector<uint8_t> bytes = store(elements);
        return PushTransform(vi.get(), stack, static_cast<int32_t>(elements.size()),
                             wqBytes(bytes.data(), bytes.size()));
    }
};

/* The element at index i of the top group (elements follow a 4-byte count). */
TransformElement topElement(const TransformStack& s, int groupOffset, int i)
{
    TransformElement e;
    // groupOffset is the byte offset of the group's count, 0 for the first group on a stack. The
    // copy avoids reading a structure in place from a byte buffer at an offset of 4.
    std::memcpy(&e, s.storage + groupOffset + 4 + 40 * i, sizeof e);
    return e;
}

void expectRatios(const TransformElement& e, Ratio m11, Ratio m22, Ratio m12, Ratio m21)
{
    EXPECT_EQ(e.m11Num, m11.num);
    EXPECT_EQ(e.m11Den, m11.den);
    EXPECT_EQ(e.m22Num, m22.num);
    EXPECT_EQ(e.m22Den, m22.den);
    EXPECT_EQ(e.m12Num, m12.num);
    EXPECT_EQ(e.m12Den, m12.den);
    EXPECT_EQ(e.m21Num, m21.num);
    EXPECT_EQ(e.m21Den, m21.den);
}

} // namespace

TEST(TransformStack, PushNormalisesWhatTheFlagsLeaveOut)
{
    Play play;
    TransformStack& s = play.vi->groupStack;
    Stored e;
    e.flags = 0x4;
    e.dx = 100;
    e.dy = 55;
    e.m11 = {7, 3};
    e.ox = -4;
    // Only dx has its bit set, so dy 55 becomes 0 and m11 7/3 becomes 1/1, while the origin -4
    // survives. The group takes 4 + 40 = 44 bytes.
    EXPECT_EQ(play.push(&s, {e}), 1);
    EXPECT_EQ(s.depth, 1);
    EXPECT_EQ(s.bytesUsed, 44);
    EXPECT_EQ(s.bytesAllocated, 44) << "grown to exactly the size needed";
    const TransformElement got = topElement(s, 0, 0);
    EXPECT_EQ(got.flags, 0x4u);
    EXPECT_EQ(got.dx, 100);
    EXPECT_EQ(got.dy, 0);
    EXPECT_EQ(got.originX, -4);
    expectRatios(got, {1, 1}, {1, 1}, {0, 1}, {0, 1});
}

TEST(TransformStack, RotationBecomesRatiosAlongTheAxisSigns)
{
    // Ratios are cosine and sine over 10000: 300 gives 8660 and 5000. In these rows a negative x
    // sign negates the diagonal, and a negative y sign swaps the signs of m12 and m21.
    struct Case {
        int32_t xs, ys, angle;
        uint32_t flags;
        Ratio m11, m12, m21;
    } cases[] = {
        {1, 1, 900, 0x2, {0, 10000}, {10000, 10000}, {-10000, 10000}},
        {1, -1, 900, 0x2, {0, 10000}, {-10000, 10000}, {10000, 10000}},
        {1, 1, 300, 0x2, {8660, 10000}, {5000, 10000}, {-5000, 10000}},
        {-1, 1, 300, 0x2 | 0x10 | 0x1, {-8660, 10000}, {5000, 10000}, {-5000, 10000}},
    };
    for (const Case& c : cases) {
        Play play(c.xs, c.ys);
        Stored e;
        e.flags = c.flags;
        e.angle = c.angle;
        // The angle must win over a ratio supplied with it: 2/1 appears in none of the expected
        // results.
        e.m11 = {2, 1};
        play.push(&play.vi->groupStack, {e});
        const TransformElement got = topElement(play.vi->groupStack, 0, 0);
        // The push adds the four ratio bits and keeps the others, so the inactive element of the
        // last row is converted too and stays inactive.
        EXPECT_EQ(got.flags, c.flags | 0xF0) << c.angle;
        EXPECT_EQ(got.angle, c.angle);
        expectRatios(got, c.m11, c.m11, c.m12, c.m21);
    }
}

TEST(TransformStack, PopsWalkTheGroupsAndKeepTheStorage)
{
    Play play;
    TransformStack& s = play.vi->groupStack;
    Stored e;
    e.flags = 0x4;
    e.dx = 1;
    play.push(&s, {e, e});
    play.push(&s, {e});
    // A group of n elements takes 4 + 40n bytes: 84 for two and 44 for one.
    EXPECT_EQ(s.bytesUsed, 84 + 44);
    EXPECT_EQ(s.bytesAllocated, 128);
    struct After {
        // State expected after each pop. The third pop meets an empty stack, still returns 1 and
        // must not take the depth or the size below zero.
        int16_t depth, used;
    } pops[] = {{1, 84}, {0, 0}, {0, 0}};
    for (const After& a : pops) {
        EXPECT_EQ(PopTransform(&s), 1);
        EXPECT_EQ(s.depth, a.depth);
        EXPECT_EQ(s.bytesUsed, a.used);
    }
    uint8_t* kept = s.storage;
    play.push(&s, {e, e});
    play.push(&s, {});
    EXPECT_EQ(s.storage, kept) << "pushing to the same size again allocates nothing";
    EXPECT_EQ(s.depth, 2) << "an empty group is a level";
    // The empty group costs just its 4-byte count: 84 + 4.
    EXPECT_EQ(s.bytesUsed, 88);
    EXPECT_EQ(s.bytesAllocated, 128);
    PopTransform(&s);
    EXPECT_EQ(s.bytesUsed, 84);
}

TEST(TransformStack, RefusedPushIsUndoneByItsOwnPop)
{
    Play play;
    TransformStack& s = play.vi->groupStack;
    Stored e;
    e.flags = 0x8;
    e.dy = 3;
    // 4 + 40 * 818 = 32724. Two more elements would need 84 bytes and are refused at 32808, yet an
    // empty group still fits at 32728, so the limit lies between those sizes.
    const std::vector<Stored> big(818, e); /* 32724 bytes */
    ASSERT_EQ(play.push(&s, big), 1);
    ASSERT_EQ(s.bytesUsed, 32724);

    EXPECT_EQ(play.push(&s, {e, e}), 0) << "32808 bytes would pass the limit";
    EXPECT_EQ(s.bytesUsed, 32724);
    EXPECT_EQ(s.bytesAllocated, 32724);
    // Four bytes would fit here, but the refused group is still open. Accepting this one would
    // give it a parent whose elements were never stored.
    EXPECT_EQ(play.push(&s, {}), 0) << "nothing nests inside a refused group";
    SetupTransform(play.vi.get());
    // The accepted group at the bottom stays in effect while the refused levels are open.
    EXPECT_EQ(play.vi->groupStackInUse, 1);
    // One pop for each of the two refused pushes; the big group goes only with the last pop of the
    // test.
    PopTransform(&s);
    PopTransform(&s);
    EXPECT_EQ(s.bytesUsed, 32724) << "the pops of the refused pushes leave the group below";
    EXPECT_EQ(play.push(&s, {}), 1) << "four bytes still fit";
    PopTransform(&s);
    PopTransform(&s);
    EXPECT_EQ(s.depth, 0);
    EXPECT_EQ(s.bytesUsed, 0);
}

TEST(TransformStack, RefusesBadCountsAndFailedAllocations)
{
    Play play;
    TransformStack& s = play.vi->groupStack;
    Stored e;
    e.flags = 0x4;
    e.dx = 5;
    play.push(&s, {e});
    const std::vector<uint8_t> one = store({e});
    struct Case {
        int32_t n;
        size_t bytes;
        // The rows are a negative count, a count that needs more bytes than given, a count whose
        // size in bytes overflows 32 bits, a record one byte short, and a valid record whose
        // allocation fails.
        bool failAlloc;
    } cases[] = {{-1, 40, false}, {2, 40, false}, {INT32_MAX, 40, false}, {1, 39, false}, {1, 40, true}};
    for (const Case& c : cases) {
        if (c.failAlloc)
            picta::ut::failAllocation(1);
        /* A grown storage comes from realloc, so make the push need fresh storage. */
        TransformStack& target = c.failAlloc ? play.vi->documentStack : s;
        EXPECT_EQ(PushTransform(play.vi.get(), &target, c.n, wqBytes(one.data(), c.bytes)), 0) << c.n;
        // Switched off before the checks, so that the later push to the document stack can
        // allocate.
        picta::ut::failAllocation(0);
        EXPECT_EQ(s.bytesUsed, 44) << c.n;
        // Balances the refused push; without it the next row would run inside a refused group and
        // fail for the wrong reason.
        PopTransform(&target);
        EXPECT_EQ(s.depth, 1) << c.n;
        EXPECT_EQ(s.bytesUsed, 44);
    }
    EXPECT_EQ(play.vi->documentStack.storage, nullptr);
    EXPECT_EQ(play.push(&play.vi->documentStack, {e}), 1) << "the popped refusal leaves the stack usable";
}

TEST(TransformStack, LineEndAfterAFailedPlacementIsPlacedAgain)
{
    picta::test::ShapeRig rig;
    rig.selectPen(0);
    // Leaves only the calls of the line ends below in the trace.
    rig.trace().clear();
    picta::ut::resetBailOut();
    picta::ut::failAllocation(1);
    SetupAndDrawEndCap(&rig.display(), &rig.vi(), 1000, 500, 1, 0, 0x10001, 0x10001, 0);
    picta::ut::failAllocation(0);
    EXPECT_EQ(picta::ut::lastBailOut(), 30);
    EXPECT_TRUE(rig.calls("DUPolygon(").empty());
    // The failed placement must leave no level behind, or the next line end would be nested inside
    // a refused group.
    EXPECT_EQ(rig.vi().lineEndStack.depth, 0);
    SetupAndDrawEndCap(&rig.display(), &rig.vi(), 1000, 500, 1, 0, 0x10001, 0x10001, 0);
    EXPECT_EQ(rig.calls("DUPolygon(").size(), 1u) << "the next end is placed as usual";
    EXPECT_EQ(rig.vi().lineEndStack.depth, 0);
    picta::ut::resetBailOut();
}

TEST(TransformStack, EmptiedStackTakesNewGroups)
{
    /* The document transform empties its stack by hand before its push. */
    Play play;
    TransformStack& s = play.vi->documentStack;
    Stored e;
    e.flags = 0x4;
    e.dx = 5;
    // This group fills the stack to 32724 bytes, so the next push is refused but still counts
    // towards the depth of 2.
    play.push(&s, std::vector<Stored>(818, e));
    play.push(&s, {e, e});
    ASSERT_EQ(s.depth, 2);
    uint8_t* kept = s.storage;
    // Clearing these two fields must also end the refusal: the next push succeeds although the
    // refused one was never popped.
    s.depth = 0;
    s.bytesUsed = 0;
    EXPECT_EQ(play.push(&s, {e}), 1);
    EXPECT_EQ(s.depth, 1);
    EXPECT_EQ(s.storage, kept);
}

TEST(TransformStack, FreeLeavesNothing)
{
    Play play;
    TransformStack& s = play.vi->lineEndStack;
    play.push(&s, {Stored{}, Stored{}, Stored{}});
    EXPECT_EQ(FreeTransform(&s), 1);
    EXPECT_EQ(s.storage, nullptr);
    EXPECT_EQ(s.depth, 0);
    EXPECT_EQ(s.bytesUsed, 0);
    EXPECT_EQ(s.bytesAllocated, 0);
    EXPECT_EQ(FreeTransform(&s), 1) << "freeing twice is harmless";
}

TEST(TransformStack, EngineBuiltElementsAreNormalisedAlike)
{
    Play play;
    TransformElement e{};
    e.flags = 0x2;
    e.angle = 900;
    // This entry point takes elements already in memory form, not record bytes. The result must
    // equal the first row of the rotation table above.
    EXPECT_EQ(PushTransformElements(play.vi.get(), &play.vi->lineEndStack, 1, &e), 1);
    expectRatios(topElement(play.vi->lineEndStack, 0, 0), {0, 10000}, {0, 10000}, {10000, 10000}, {-10000, 10000});
}

TEST(CurrentPoint, RelatePointsMakesRelativePointsAbsolute)
{
    Play play;
    play.vi->currentPoint = {100, 100};
    WQPoint p[3] = {{10, 0}, {0, 10}, {7, 7}};
    RelatePoints(play.vi.get(), p, 0);
    EXPECT_EQ(play.vi->currentPoint.x, 100) << "no points, no move";
    // With relative coordinates off the points stay as given, and the last one, (7,7), becomes the
    // current point.
    RelatePoints(play.vi.get(), p, 3);
    EXPECT_EQ(p[2].x, 7);
    EXPECT_EQ(play.vi->currentPoint.x, 7);
    EXPECT_EQ(play.vi->currentPoint.y, 7);

    play.vi->relativeCoords = 1;
    play.vi->currentPoint = {100, 100};
    WQPoint q[2] = {{10, 0}, {0, 10}};
    // Each point is relative to the one before it, not to the starting point: (100,100) + (10,0)
    // gives (110,100), and adding (0,10) gives (110,110).
    RelatePoints(play.vi.get(), q, 2);
    EXPECT_EQ(q[0].x, 110);
    EXPECT_EQ(q[0].y, 100);
    EXPECT_EQ(q[1].x, 110);
    EXPECT_EQ(q[1].y, 110);
    EXPECT_EQ(play.vi->currentPoint.x, 110);
    EXPECT_EQ(play.vi->currentPoint.y, 110);

    play.vi->currentPoint = {INT32_MAX - 1, 0};
    WQPoint far[1] = {{10, 0}};
    RelatePoints(play.vi.get(), far, 1);
    EXPECT_EQ(far[0].x, INT32_MAX) << "clamped, not wrapped";
}

TEST(SetupTransform, FlagsFollowTheElements)
{
    struct Case {
        const char* what;
        Stored e;
        int16_t pathDepth;
        int16_t active, translationOnly, axesKept;
        // Tenths of a degree, taken from the angle or worked out from m12 against m11: a shear of
        // 1/2 gives the arc tangent of 0.5, 26.57 degrees, so 266. A zero denominator yields no
        // angle, though the element still counts as active.
        int32_t rotation;
    } cases[] = {
        {"no stack inside a path", {}, 1, 0, 0, 0, 0},
        {"translation", {0x4, 0, 0, 5}, 0, 1, 1, 1, 0},
        {"scaling", {0x10 | 0x20, 0, 0, 0, 0, {2, 1}, {3, 1}}, 0, 1, 0, 1, 0},
        {"rotation", {0x2, 0, 0, 0, 0, {}, {}, {}, {}, 300}, 0, 1, 0, 0, 300},
        {"shear reads as a turn", {0x40, 0, 0, 0, 0, {}, {}, {1, 2}}, 0, 1, 0, 0, 266},
        {"quarter by ratios", {0x10 | 0x40, 0, 0, 0, 0, {0, 1}, {}, {-1, 1}}, 0, 1, 0, 0, -900},
        {"ratio rotation", {0xF0, 0, 0, 0, 0, {8660, 10000}, {8660, 10000}, {5000, 10000}, {-5000, 10000}},
         0, 1, 0, 0, 300},
        {"inactive scaling", {0x1 | 0x10, 0, 0, 0, 0, {2, 1}}, 0, 0, 0, 1, 0},
        {"zero denominator", {0x10 | 0x40, 0, 0, 0, 0, {1, 0}, {}, {1, 1}}, 0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Play play;
        play.vi->pathDepth = c.pathDepth;
        play.vi->baseRotation = 0;
        // The path case pushes nothing, so its group stack is empty.
        if (c.pathDepth == 0)
            play.push(&play.vi->groupStack, {c.e});
        EXPECT_EQ(SetupTransform(play.vi.get()), 1);
        EXPECT_EQ(play.vi->transformActive, c.active) << c.what;
        EXPECT_EQ(play.vi->translationOnly, c.translationOnly) << c.what;
        EXPECT_EQ(play.vi->axesKept, c.axesKept) << c.what;
        EXPECT_EQ(play.vi->rotation, c.rotation) << c.what;
        EXPECT_EQ(play.vi->groupStackInUse, c.active) << c.what;
        EXPECT_EQ(play.vi->documentStackInUse, 0) << c.what;
    }
}

TEST(SetupTransform, RotationsOfAllStacksAddUpFromTheBase)
{
    Play play(1, -1);
    play.vi->baseRotation = 100;
    Stored rot;
    rot.flags = 0x2;
    rot.angle = 3500;
    play.push(&play.vi->groupStack, {rot});
    play.push(&play.vi->documentStack, {rot});
    Stored inactive;
    inactive.flags = 0x1 | 0x4;
    play.push(&play.vi->lineEndStack, {inactive});
    SetupTransform(play.vi.get());
    // The angles add up as stored, whatever the axis signs; only angles worked out from ratios are
    // turned by them.
    EXPECT_EQ(play.vi->rotation, 3500) << "100 + 3500 wraps to 0, then 3500 more";
    EXPECT_EQ(play.vi->groupStackInUse, 1);
    EXPECT_EQ(play.vi->documentStackInUse, 1);
    // The only element is inactive, so the stack has nothing to apply.
    EXPECT_EQ(CheckTransform(play.vi.get(), &play.vi->lineEndStack), 0);
    Stored quarter;
    quarter.flags = 0x10 | 0x40;
    quarter.m11 = {0, 1};
    quarter.m12 = {-1, 1};
    // Cleared so that the check below sees just what CheckTransform adds.
    play.vi->rotation = 0;
    play.push(&play.vi->lineEndStack, {quarter});
    CheckTransform(play.vi.get(), &play.vi->lineEndStack);
    // The same ratios give -900 with both signs positive, as in the table of the flags test.
    EXPECT_EQ(play.vi->rotation, 900) << "the axis signs turn the quarter round";
}

TEST(TransformPoints, MapsThroughRatiosOffsetsAndOrigins)
{
    struct Case {
        const char* what;
        Stored e;
        // Halves are cut towards zero, so 7 gives 3 and -7 gives -3. About the origin (10,20), x
        // is (12 - 10) * 2 + 10 + 5 = 19 and y is (21 - 20) * 3 + 20 = 23. Doubling 2000000000
        // passes the 32-bit range and is clamped.
        WQPoint in, out;
    } cases[] = {
        {"half", {0x10, 0, 0, 0, 0, {1, 2}}, {7, 3}, {3, 3}},
        {"half of negative", {0x10, 0, 0, 0, 0, {1, 2}}, {-7, 3}, {-3, 3}},
        {"about an origin", {0x10 | 0x20 | 0x4, 10, 20, 5, 0, {2, 1}, {3, 1}}, {12, 21}, {19, 23}},
        {"quarter turn", {0x2, 0, 0, 0, 0, {}, {}, {}, {}, 900}, {10, 0}, {0, -10}},
        {"far point doubled", {0x10, 0, 0, 0, 0, {2, 1}}, {2000000000, 1}, {INT32_MAX, 1}},
    };
    for (const Case& c : cases) {
        Play play;
        play.push(&play.vi->groupStack, {c.e});
        SetupTransform(play.vi.get());
        // The destination starts at a value no row expects, so a point left unwritten shows up.
        WQPoint src[1] = {c.in}, dst[1] = {{-1, -1}};
        EXPECT_EQ(WQMTransformPoints(play.vi.get(), &play.vi->groupStack, dst, src, 1), 0);
        EXPECT_EQ(dst[0].x, c.out.x) << c.what;
        EXPECT_EQ(dst[0].y, c.out.y) << c.what;
    }
}

TEST(TransformPoints, InnermostGroupFirstAndSkippedElementsReadTheSource)
{
    Play play;
    Stored move;
    move.flags = 0x4;
    move.dx = 10;
    Stored doubleX;
    doubleX.flags = 0x10;
    doubleX.m11 = {2, 1};
    Stored broken;
    broken.flags = 0x10;
    broken.m11 = {1, 0};
    play.push(&play.vi->groupStack, {move});
    // The zero denominator makes the first element of the inner group a skipped one. The doubling
    // after it must therefore read the source; reading the still zero destination would give 10
    // instead of 12.
    play.push(&play.vi->groupStack, {broken, doubleX});
    SetupTransform(play.vi.get());
    ASSERT_EQ(play.vi->translationOnly, 0);
    WQPoint src[2] = {{1, 0}, {-3, 4}}, dst[2] = {};
    WQMTransformPoints(play.vi.get(), &play.vi->groupStack, dst, src, 2);
    // 1 * 2 + 10 = 12; the outer group first would give (1 + 10) * 2 = 22.
    EXPECT_EQ(dst[0].x, 12) << "doubled first, then moved";
    EXPECT_EQ(dst[1].x, 4);
    EXPECT_EQ(dst[1].y, 4);
    EXPECT_EQ(src[0].x, 1) << "the source is left alone";
}

TEST(TransformPoints, TranslationOnlyAddsOffsets)
{
    Play play;
    Stored a;
    a.flags = 0x4 | 0x8;
    a.dx = 3;
    a.dy = -4;
    play.push(&play.vi->documentStack, {a, a});
    SetupTransform(play.vi.get());
    ASSERT_EQ(play.vi->translationOnly, 1);
    WQPoint p[1] = {{1, 1}};
    // Source and destination are the same array here. Both elements apply: 1 + 3 + 3 = 7 and 1 - 4
    // - 4 = -7.
    WQMTransformPoints(play.vi.get(), &play.vi->documentStack, p, p, 1);
    EXPECT_EQ(p[0].x, 7);
    EXPECT_EQ(p[0].y, -7);
}

TEST(TransformPoints, NothingAppliedStillFillsTheDestination)
{
    Play play;
    Stored broken;
    broken.flags = 0x20;
    broken.m22 = {1, 0};
    WQPoint src[1] = {{5, 6}}, dst[1] = {{0, 0}};
    WQMTransformPoints(play.vi.get(), &play.vi->groupStack, dst, src, 1);
    EXPECT_EQ(dst[0].x, 5) << "an empty stack copies";
    play.push(&play.vi->groupStack, {broken});
    SetupTransform(play.vi.get());
    // Reset so that the copy from the first call cannot satisfy the checks of the second.
    dst[0] = {0, 0};
    WQMTransformPoints(play.vi.get(), &play.vi->groupStack, dst, src, 1);
    EXPECT_EQ(dst[0].x, 5) << "every element skipped copies";
    EXPECT_EQ(dst[0].y, 6);
}
