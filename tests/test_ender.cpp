// The line-end shape table and the sizes of its shapes.
#include <gtest/gtest.h>

#include <string>

#include "shape_test.h"
#include "host/util/util_controls.h"

namespace {

TEST(EnderTable, BaseSizesOfEveryShape)
{
    // Shapes are numbered from 1. Shape 11 has length 0 and is still a valid shape, so the return
    // value, not the length, tells whether a size was given.
    struct Case {
        uint32_t shape;
        int32_t length;
        int32_t width;
    } cases[] = {
        {1, 54, 72},  {2, 54, 72},  {3, 36, 72},  {4, 72, 72},   {5, 72, 72},   {6, 72, 72},  {7, 72, 72},
        {8, 54, 72},  {9, 36, 72},  {10, 54, 72}, {11, 0, 72},   {12, 24, 72},  {13, 109, 72}, {14, 109, 72},
    };
    for (const Case& c : cases) {
        // No shape has a size of -1, so a result left unwritten would be noticed.
        int32_t length = -1, width = -1;
        ASSERT_EQ(GetBaseEnderSize(c.shape, 0, &length, &width), 1) << c.shape;
        EXPECT_EQ(length, c.length) << "shape " << c.shape;
        EXPECT_EQ(width, c.width) << "shape " << c.shape;
    }
}

TEST(EnderTable, ProgramsDrawTheFiguresTheShapesNeed)
{
    // Closed figures are begun filled, open ones open; the oval is one
    // ellipse step; every figure ends with a draw step.
    struct Case {
        uint32_t shape;
        const char* ops;  // f filled figure, o open figure, e ellipse
    } cases[] = {{1, "f"},  {2, "o"},  {3, "f"},  {4, "f"},   {5, "e"},   {6, "f"},   {7, "f"},
                 {8, "of"}, {9, "of"}, {10, "oo"}, {11, "o"}, {12, "o"}, {13, "ff"}, {14, "oo"}};
    for (const Case& c : cases) {
        // Row 0 of the table belongs to shape 1.
        const EnderShape& row = enders[c.shape - 1];
        std::string seen;
        for (uint16_t i = 0; i < row.count; ++i) {
            const EnderElement& e = row.program[i];
            if (e.op == ENDER_BEGIN_FILLED)
                seen += 'f';
            else if (e.op == ENDER_BEGIN_OPEN)
                seen += 'o';
            else if (e.op == ENDER_ELLIPSE)
                seen += 'e';
            else
                EXPECT_EQ(e.op, ENDER_DRAW) << "shape " << c.shape;
            if (e.op == ENDER_BEGIN_FILLED || e.op == ENDER_BEGIN_OPEN) {
                // Checked before the next step is read, since a figure begun in the last step
                // would send the read past the program.
                ASSERT_LT(i + 1, row.count) << "shape " << c.shape;
                EXPECT_EQ(row.program[i + 1].op, ENDER_DRAW) << "shape " << c.shape;
            }
        }
        EXPECT_EQ(seen, c.ops) << "shape " << c.shape;
    }
    // Rows 2 and 8 are shapes 3 and 9, the two with a base length of 36.
    EXPECT_EQ(enders[2].notch, 18);
    EXPECT_EQ(enders[8].notch, 18);
}

TEST(EnderTable, TriangleApexLiesAcrossTheLine)
{
    const WQPoint* p = static_cast<const WQPoint*>(enders[6].program[0].data);
    // The data pointer has no type, so the count is checked before three points are read through
    // it.
    ASSERT_EQ(enders[6].program[0].count, 3);
    // Shape 7 is 72 long and 72 wide: its apex is halfway along, at x = -36, and 36 to one side,
    // while the other two points lie 36 to the other side.
    EXPECT_EQ(p[0].x, -36);
    EXPECT_EQ(p[0].y, 36);
    EXPECT_EQ(p[1].y, -36);
    EXPECT_EQ(p[2].y, -36);
}

TEST(EnderTable, NoSizeWhenDisabledUnaskedOrOutsideTheTable)
{
    int32_t length = 7, width = 7;
    EXPECT_EQ(GetBaseEnderSize(1, LE_DISABLED, &length, &width), 0);
    EXPECT_EQ(GetBaseEnderSize(1, 0, nullptr, nullptr), 0);
    // The table has 14 rows. 0 is worth testing because shape - 1 would wrap to a huge index.
    for (uint32_t shape : {0u, 15u, 255u, 0xFFFFFFFFu})
        EXPECT_EQ(GetBaseEnderSize(shape, 0, &length, &width), 0) << shape;
    EXPECT_EQ(length, 7) << "nothing is written when no size is given";
    EXPECT_EQ(width, 7);

    // Either result may be asked for alone.
    EXPECT_EQ(GetBaseEnderSize(13, 0, &length, nullptr), 1);
    EXPECT_EQ(length, 109);
    EXPECT_EQ(GetBaseEnderSize(13, 0, nullptr, &width), 1);
    EXPECT_EQ(width, 72);
}

TEST(EnderTable, OnlyTheFourteenRowsAreLineEnds)
{
    LineEndDescriptor d = {};
    // 0x80000001 would pass as a line end if the number were compared as signed or lost its top
    // bit.
    struct Case {
        uint32_t shape;
        bool inUse;
    } cases[] = {{0, false}, {1, true}, {14, true}, {15, false}, {0x80000001u, false}};
    for (const Case& c : cases) {
        d.shape = c.shape;
        EXPECT_EQ(EnderInUse(&d) != 0, c.inUse) << c.shape;
    }
}

TEST(EnderLength, PenWidthAndRatiosInSinglePrecision)
{
    struct Case {
        uint32_t shape;
        int32_t pen;
        // Each ratio packs a numerator in the high 16 bits and a denominator in the low 16:
        // 0x30002 is 3/2 and 0x10003 is 1/3. The length is base length plus pen width, times both
        // ratios, rounded at the end: (54 + 1) x 3/2 x 3/2 = 123.75 gives 124.
        uint32_t widthRatio, lengthRatio;
        // The wrapping row also pins down the arithmetic. The exact product 55 x 65535 x 65535 has
        // 55 in its low 16 bits, while in single precision it rounds to 3604370 x 65536, which
        // leaves 0.
        uint16_t length;
    } cases[] = {
        {1, 1, 0x10001, 0x10001, 55},
        {1, 1, 0x10001, 0x10003, 18},     // 18.33
        {1, 1, 0x30002, 0x30002, 124},    // 82.5, then 123.75
        {1, 1, 0x10001, 0x30002, 83},     // halves go up
        {3, 0, 0x30002, 0x20001, 108},    // 36 x 2 x 3 / 2
        {11, 2, 0x10001, 0x10001, 2},     // a tick still shortens by the pen
        {13, 0, 0x10001, 0x10001, 109},
        // Only the low 16 bits are kept: 55 x 65535 x 65535 wraps.
        {1, 1, 0xFFFF0001, 0xFFFF0001, 0},
        // A zero denominator has no length: nothing is pulled back.
        {1, 1, 0x10000, 0x10001, 0},
        {1, 1, 0x10001, 0x10000, 0},
    };
    for (const Case& c : cases) {
        picta::test::ShapeRig rig;
        rig.selectPen(c.pen);
        const LineEndDescriptor d = picta::test::lineEnd(c.shape, LE_PULL_BACK, c.widthRatio, c.lengthRatio);
        EXPECT_EQ(GetEnderLength(&rig.display(), &rig.vi(), &d), c.length)
            << "shape " << c.shape << " pen " << c.pen << std::hex << " ratios " << c.widthRatio << " " << c.lengthRatio;
    }
}

TEST(EnderLength, LowBitsOfALongEnd)
{
    picta::test::ShapeRig rig;
    rig.selectPen(70000);
    const LineEndDescriptor d = picta::test::lineEnd(1, LE_PULL_BACK);
    // 70054 does not fit in 16 bits; 4518 is left.
    EXPECT_EQ(GetEnderLength(&rig.display(), &rig.vi(), &d), (70000 + 54) % 65536);
}

TEST(EnderLength, DisabledEndReportsTheBailOut)
{
    picta::test::ShapeRig rig;
    rig.selectPen(1);
    // Cleared first so that a code left by an earlier call cannot pass for this one, and again at
    // the end for the tests that follow.
    picta::ut::resetBailOut();
    const LineEndDescriptor d = picta::test::lineEnd(1, LE_PULL_BACK | LE_DISABLED);
    EXPECT_EQ(GetEnderLength(&rig.display(), &rig.vi(), &d), 0);
    EXPECT_EQ(picta::ut::lastBailOut(), 17);
    picta::ut::resetBailOut();
}

TEST(EllipsePoints, OvalOutlineRunsThroughTheAxisPoints)
{
    // Opposite corners, with x running from right to left: the centre is (-36,0) and the outline
    // starts at the y of the first corner.
    const WQPoint box[2] = {{0, 36}, {-72, -36}};
    // 64 points is the full outline, so the buffer must have room for that many.
    WQPoint out[64];
    VectorInfo* vi = nullptr;
    ASSERT_EQ(EllipseToPolyPoints(vi, box, out), 64);
    // Four segments of 16 from (-36, 36) through (0, 0), (-36, -36) and
    // (-72, 0) back to (-36, 36); the joints appear twice.
    const std::string joints = picta::test::str({out[0], out[15], out[16], out[31], out[32], out[47], out[48], out[63]});
    EXPECT_EQ(joints, "(-36,36)(0,0)(0,0)(-36,-36)(-36,-36)(-72,0)(-72,0)(-36,36)");
}

TEST(EllipsePoints, DegenerateBoxes)
{
    WQPoint out[64];
    const WQPoint point[2] = {{5, 5}, {5, 5}};
    // A box without size gives 8 points instead of 64, so callers must go by the returned count.
    EXPECT_EQ(EllipseToPolyPoints(nullptr, point, out), 8);
    // Corners at the ends of the range: the halves are taken without overflow.
    const WQPoint wide[2] = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}};
    EXPECT_EQ(EllipseToPolyPoints(nullptr, wide, out), 64);
    EXPECT_EQ(out[0].x, 0);
    EXPECT_EQ(out[0].y, INT32_MIN);
}

} // namespace
