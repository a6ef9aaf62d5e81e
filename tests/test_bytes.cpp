/*
 * Checks bounded big-endian reads, which fail rather than run past the end, and a conversion from
 * double that cuts off fractions, clamps to the 32-bit range and gives 0 for NaN.
 */
#include <gtest/gtest.h>

#include "picta/bytes.h"

TEST(Bytes, ReadsBigEndianAndRefusesPastTheEnd)
{
    const uint8_t raw[] = {0x12, 0x34, 0x56, 0x78, 0xFF, 0xFE};
    WQBytes v = wqBytes(raw, sizeof raw);
    uint32_t u = 0;
    ASSERT_TRUE(wqU32(v, 0, &u));
    EXPECT_EQ(u, 0x12345678u);
    int16_t s = 0;
    ASSERT_TRUE(wqI16(v, 4, &s));
    EXPECT_EQ(s, -2);
    u = 7;
    EXPECT_FALSE(wqU32(v, 3, &u));
    EXPECT_EQ(u, 7u) << "a refused read leaves the output alone";
    // Offset plus four bytes would wrap to 2 and seem to fit.
    EXPECT_FALSE(wqU32(v, SIZE_MAX - 1, &u)) << "no wrap-around in the bounds check";
    // A slice that does not fit whole comes out empty, although two bytes remain.
    EXPECT_FALSE(wqHas(wqSub(v, 4, 4), 0, 1));
}

TEST(Bytes, SaturatingConversion)
{
    struct Case {
        double in;
        int32_t out;
    } cases[] = {{1.9, 1}, {-1.9, -1}, {3e9, INT32_MAX}, {-3e9, INT32_MIN}, {__builtin_nan(""), 0},
                 {__builtin_inf(), INT32_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(wqSatI32(c.in), c.out) << c.in;
}
