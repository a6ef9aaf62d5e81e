// Platform hooks: the fixed answers of the hooks that have nothing to do on
// this platform, stored numbers through the number formatter, and the clip
// reset after a play.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "picta/bytes.h"
#include "picta/host/draw_target.h"
#include "fake_host.h"
#include "fixture.h"
#include "engine/view/view.h"

using picta::test::FakeHost;

namespace {

// Builds a stored number from raw bytes, laid down in the order given from byte 0. Nothing checks
// the length, so a list must fit in value.bytes.
ChartNumber number(uint32_t format, std::initializer_list<uint8_t> bytes)
{
    ChartNumber n;
    // Clears everything first, so a short list such as the two bytes of a 16-bit case is followed
    // by zeros and not by stack contents.
    std::memset(&n, 0, sizeof n);
    size_t i = 0;
    for (uint8_t b : bytes)
        n.value.bytes[i++] = b;
    n.format = format;
    return n;
}

// Stores a double as type 3, most significant byte first. 2.5 has the bit pattern
// 0x4004000000000000, so its bytes begin 40 04.
ChartNumber doubleNumber(double d)
{
    uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    ChartNumber n = number(3, {});
    // Shifting the integer gives the same byte order on any machine: i = 0 shifts by 56 and takes
    // the top byte, i = 7 shifts by 0 and takes the lowest.
    for (int i = 0; i < 8; ++i)
        n.value.bytes[i] = static_cast<uint8_t>(u >> (56 - 8 * i));
    return n;
}

} // namespace

TEST(Hooks, StoredNumbersOfEveryType)
{
    struct Case {
        ChartNumber n;
        double expected;
    };
    // Values near the sign limits tell signed from unsigned types: 80 00 is -32768 as type 4 but
    // 32768 as type 5. Format 0x1201 has low byte 0x01, so it reads as type 1.
    const Case cases[] = {
        {number(1, {0xFF, 0xFF, 0xFF, 0xF9}), -7.0},
        {number(1, {0x00, 0x01, 0x00, 0x00}), 65536.0},
        {number(2, {0xFF, 0xFF, 0xFF, 0xFF}), 4294967295.0},
        {doubleNumber(2.5), 2.5},
        {doubleNumber(-1e300), -1e300},
        {number(4, {0x80, 0x00, 0x12, 0x34}), -32768.0},   // bytes past the type are ignored
        {number(5, {0x80, 0x00}), 32768.0},
        {number(0x1201, {0x00, 0x00, 0x00, 0x2A}), 42.0},  // only the low byte is the type
    };
    for (const Case& c : cases) {
        double out = 0.0;
        // The formatter works on a copy, so the table entry that GetNumberNP reads next is
        // untouched by the first call.
        FMTValueUnion copy = c.n.value;
        EXPECT_NE(FMTDataValFromUnion(&copy, 0, c.n.format, &out), 0) << "format " << c.n.format;
        EXPECT_EQ(out, c.expected) << "format " << c.n.format;
        EXPECT_EQ(GetNumberNP(&c.n), c.expected) << "format " << c.n.format;
    }
}

TEST(Hooks, NumbersTheFormatterRejectsGiveZero)
{
    // Types 0, 6 and 0xFF lie outside the 1 to 5 accepted above; the last two entries have a valid
    // type but no finite value. The payloads are not zero, so a zero from GetNumberNP cannot have
    // been read from them.
    const ChartNumber rejected[] = {
        number(0, {0x00, 0x00, 0x00, 0x05}),
        number(6, {0x00, 0x00, 0x00, 0x05}),
        number(0xFF, {0x40, 0x04}),
        doubleNumber(std::numeric_limits<double>::infinity()),
        doubleNumber(std::numeric_limits<double>::quiet_NaN()),
    };
    for (const ChartNumber& n : rejected) {
        // A start value other than zero tells "left alone" from "set to zero".
        double out = 123.0;
        FMTValueUnion copy = n.value;
        EXPECT_EQ(FMTDataValFromUnion(&copy, 0, n.format, &out), 0) << "format " << n.format;
        EXPECT_EQ(out, 123.0) << "a rejected number leaves the result alone";
        EXPECT_EQ(GetNumberNP(&n), 0.0) << "format " << n.format;
    }
}

TEST(Hooks, NativeHooksAnswerTheirFixedResults)
{
    FakeHost host;
    DisplayInfo& d = host.display;
    EXPECT_EQ(WQMIsNativeNP(&d), 0);
    EXPECT_EQ(WQMLoadNativeNP(&d), 0);
    EXPECT_EQ(WQMRenderDataNP(&d, 1234), 0);
    WQMUnloadNativeNP(&d);
    WQMSaveStateNP(&d);
    WQMPlayNativeNP(nullptr, &d);
    WQMFillClipWithDIBPattern(nullptr, &d, &d.vectorInfo, nullptr);
    EXPECT_TRUE(host.events.empty());
}

TEST(Hooks, RestoreStateClipsTheWindowSurfaceToTheClientRectangle)
{
    // The client rectangle comes as left 10, top 20, bottom 320, right 410:
    // the window surface draws into x 10..409, y 20..319 again, whatever clip
    // the play left.
    FakeHost host;
    auto target = picta::du::Target::image(420, 330);
    DisplayInfo& d = host.display;
    // The restore call receives only the display, so the output must be attached before it.
    d.outputInfo = target->output();
    HDC hdc = target->hdc();
    // Stands in for a clip left by a play. If it stayed in force, the inside probes, all beyond 2
    // x 2, would remain white.
    HRGN small = DUCreateRectRgn(0, 0, 2, 2);
    DUSelectClipRgn(hdc, small);
    DUDeleteRgn(small);
    const int32_t rect[4] = {10, 20, 320, 410};
    std::memcpy(host.clientRect, rect, sizeof rect);

    WQMRestoreStateNP(&d);
    EXPECT_EQ(host.events, std::vector<std::string>{"getClientRect()"});

    const BrushRecord black = {0, 0, 0};
    HOBJ brush = DUCreateBrush(hdc, &black);
    HOBJ oldBrush = DUSelectObject(hdc, brush);
    // Without a pen, black pixels can come only from the brush fill.
    HOBJ oldPen = DUSelectStockObject(hdc, DU_STOCK_NULL_PEN);
    const WQRect all = {0, 0, 420, 330};
    DURectangle(hdc, &all);
    // The old objects go back first, so the brush is no longer selected when it is deleted.
    DUSelectObject(hdc, oldPen);
    DUSelectObject(hdc, oldBrush);
    DUDeleteObject(hdc, brush);

    struct Probe {
        int x, y;
        bool inside;
    };
    // The probes sit on both sides of each edge: 409 and 319 are the last column and row inside,
    // 410 and 320 the first outside.
    const Probe probes[] = {{10, 20, true},  {409, 319, true}, {200, 150, true}, {9, 20, false},
                            {10, 19, false}, {410, 100, false}, {100, 320, false}, {0, 0, false}};
    for (const Probe& p : probes)
        EXPECT_EQ(target->pixel(p.x, p.y), p.inside ? 0u : 0x00FFFFFFu) << p.x << "," << p.y;
}

TEST(Hooks, ColourRectFillsWithoutDisturbingTheSurfacesObjects)
{
    FakeHost host;
    auto target = picta::du::Target::image(20, 20);
    // Tracing must be on before the fill, or the brush's deletion would not be recorded.
    target->setTracing(true);
    DisplayInfo& d = host.display;
    d.outputInfo = target->output();
    HDC hdc = target->hdc();
    WQColorRectNP(&d, 0x00FF0000, 2, 3, 4, 5);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // The arguments 2, 3, 4, 5 are x, y, width and height: columns 2 to 5 and rows 3 to 7
            // are filled.
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 8;
            EXPECT_EQ(target->pixel(x, y), inside ? 0x00FF0000u : 0x00FFFFFFu) << x << "," << y;
        }
    // The brush it made is gone and the surface draws with what it had.
    const std::vector<std::string> deleted = target->trace().matching("DUDeleteObject(");
    ASSERT_EQ(deleted.size(), 1u) << target->trace().text();
    // Lies clear of the filled area. A brush left selected would show at (12, 12), and the outline
    // at (10, 10) proves that the rectangle was drawn at all.
    const WQRect probe = {10, 10, 16, 16};
    DURectangle(hdc, &probe);
    EXPECT_EQ(target->pixel(12, 12), 0x00FFFFFFu); // the stock white brush again
    EXPECT_EQ(target->pixel(10, 10), 0u);          // outlined by the stock black pen
    picta::du::setCurrentTrace(nullptr);
}

TEST(Hooks, StoredNumbersWrittenInTheSourceReadBack)
{
    // The source's num: form writes a whole stored number (union and format
    // word) into data; the formatter reads back what was written.
    auto file = picta::test::chunkFromSource(
        "data num:f64:2.5 num:i32:-7 num:u32:4000000000 num:i16:-300 num:u16:65535 num:f64:-0.125\n");
    ASSERT_TRUE(file);
    const std::vector<uint8_t>& bytes = file->document().bytes(CLASS_DATA);
    const double expected[] = {2.5, -7.0, 4000000000.0, -300.0, 65535.0, -0.125};
    // Each number takes 16 bytes, 96 for the six. Stopping here on a mismatch keeps the copies
    // below inside the data.
    ASSERT_EQ(bytes.size(), sizeof expected / sizeof expected[0] * 16);
    const WQBytes v = wqBytes(bytes.data(), bytes.size());
    for (size_t i = 0; i < sizeof expected / sizeof expected[0]; ++i) {
        ChartNumber n;
        // The first 12 bytes are the union and the last 4 the format word: number 1 has its union
        // at 16 to 27 and its format at 28.
        std::memcpy(n.value.bytes, bytes.data() + 16 * i, 12);
        ASSERT_TRUE(wqU32(v, 16 * i + 12, &n.format));
        EXPECT_EQ(GetNumberNP(&n), expected[i]) << "number " << i;
    }
}
