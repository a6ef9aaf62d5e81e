// Scroll bars and scrolling: the ranges and their clamps, the host messages
// and vertical-bar calls of the set-up, every scroll code, and the band that
// moves with the picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wqmfakehost.h"
#include "wqmproc.h"

using picta::test::FakeHost;
using Lines = std::vector<std::string>;

namespace {

std::string msg(int32_t code, intptr_t lParam)
{
    return "hostMessage(" + std::to_string(code) + ",0," + std::to_string(lParam) + ")";
}

void setSizes(DisplayInfo& d, int32_t deviceW, int32_t deviceH, int32_t clientW, int32_t clientH)
{
    d.deviceWidth = deviceW;
    d.deviceHeight = deviceH;
    d.clientWidth = clientW;
    d.clientHeight = clientH;
}

} // namespace

TEST(ScrollBars, SetupWithBothRangesShowsBothBars)
{
    FakeHost host;
    DisplayInfo& d = host.display;
    setSizes(d, 700, 800, 400, 600);
    d.scrollY = 350; // past the new range: clamped
    d.scrollX = 10;
    WQMSetupScrollBars(&d);
    EXPECT_EQ(d.vScrollRange, 200);
    EXPECT_EQ(d.scrollY, 200);
    EXPECT_EQ(d.hScrollRange, 300);
    EXPECT_EQ(d.scrollX, 10);
    const Lines expected = {
        "vScrollPos(200)",
        msg(HM_HSCROLL_POS, 10),
        msg(HM_VSCROLL_SHOW, 1),
        "vScrollRange(0,200)",
        "vScrollPos(200)",
        msg(HM_HSCROLL_SHOW, 1),
        msg(HM_HSCROLL_RANGE, 300 << 16), // the range in the high half, 0 in the low
    };
    EXPECT_EQ(host.events, expected);
}

TEST(ScrollBars, SetupWithoutRangesHidesBothBarsAndZeroesThePositions)
{
    FakeHost host;
    DisplayInfo& d = host.display;
    setSizes(d, 400, 500, 400, 600);
    d.scrollX = 30;
    d.scrollY = 40;
    WQMSetupScrollBars(&d);
    EXPECT_EQ(d.hScrollRange, 0);
    EXPECT_EQ(d.vScrollRange, 0);
    EXPECT_EQ(d.scrollX, 0);
    EXPECT_EQ(d.scrollY, 0);
    const Lines expected = {
        "vScrollPos(0)",
        msg(HM_HSCROLL_POS, 0),
        msg(HM_VSCROLL_SHOW, 2),
        msg(HM_HSCROLL_SHOW, 2),
    };
    EXPECT_EQ(host.events, expected);
}

TEST(ScrollBars, PositionsTravelAsSigned16BitValues)
{
    FakeHost host;
    DisplayInfo& d = host.display;
    setSizes(d, 40000 + 100, 100, 100, 100);
    d.scrollX = 40000;
    WQMSetupScrollBars(&d);
    EXPECT_EQ(host.events[1], msg(HM_HSCROLL_POS, static_cast<int16_t>(40000)));
}

TEST(Scroll, EveryCodeMovesWithinTheRange)
{
    struct Case {
        bool vertical;
        uint32_t code;
        uint32_t value;
        int32_t from;
        int32_t expected;
    };
    // Range 200 both ways; page 600 down, 500 across.
    const Case cases[] = {
        {true, SB_LINE_DOWN, 0, 195, 200},
        {true, SB_LINE_DOWN, 0, 100, 108},
        {true, SB_LINE_UP, 0, 5, 0},
        {true, SB_LINE_UP, 0, 100, 92},
        {true, SB_PAGE_DOWN, 0, 100, 200},
        {true, SB_PAGE_UP, 0, 100, 0},
        {true, SB_POSITION, 150, 100, 150},
        {true, SB_POSITION, 0xFFFFFFFF, 0, 65535},   // low 16 bits, unsigned, not clamped
        {true, 0x10000 | SB_LINE_DOWN, 0, 0, 8},     // only the low 16 bits of the code count
        {true, 9, 0, 100, 100},                      // unknown code: no move
        {false, SB_LINE_DOWN, 0, 0, 8},
        {false, SB_LINE_UP, 0, 3, 0},
        {false, SB_PAGE_DOWN, 0, 0, 200},
        {false, SB_PAGE_UP, 0, 150, 0},
        {false, SB_POSITION, 0x12340020, 0, 0x20},
    };
    for (const Case& c : cases) {
        FakeHost host;
        DisplayInfo& d = host.display;
        setSizes(d, 700, 800, 500, 600);
        d.hScrollRange = 200;
        d.vScrollRange = 200;
        (c.vertical ? d.scrollY : d.scrollX) = c.from;
        if (c.vertical)
            WQMHandleVScroll(&d, c.code, c.value);
        else
            WQMHandleHScroll(&d, c.code, c.value);
        EXPECT_EQ(c.vertical ? d.scrollY : d.scrollX, c.expected)
            << (c.vertical ? "v" : "h") << " code " << c.code << " from " << c.from;
    }
}

TEST(Scroll, LineRightMovesTheBandAndTellsTheHost)
{
    FakeHost host;
    DisplayInfo& d = host.display;
    setSizes(d, 700, 800, 500, 600);
    d.hScrollRange = 200;
    d.selectionExists = 1;
    for (int i = 0; i < 5; ++i)
        d.bandPoints[i] = {20 + i, 30 + i};
    WQMHandleHScroll(&d, SB_LINE_DOWN, 0);
    EXPECT_EQ(d.scrollX, 8);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(d.bandPoints[i].x, 12 + i);
        EXPECT_EQ(d.bandPoints[i].y, 30 + i);
    }
    const Lines expected = {"scrollContents(-8,0,0)", msg(HM_HSCROLL_POS, 8)};
    EXPECT_EQ(host.events, expected);
}

TEST(Scroll, VerticalScrollSetsTheDrawingLayersBar)
{
    FakeHost host;
    DisplayInfo& d = host.display;
    setSizes(d, 700, 800, 500, 600);
    d.vScrollRange = 200;
    d.scrollY = 100;
    d.bandActive = 1;
    d.bandPoints[0] = {5, 5};
    WQMHandleVScroll(&d, SB_LINE_UP, 25); // a dragged band scrolls by the value
    EXPECT_EQ(d.scrollY, 75);
    EXPECT_EQ(d.bandPoints[0].y, 30);
    const Lines expected = {"scrollContents(0,25,0)", "vScrollPos(75)"};
    EXPECT_EQ(host.events, expected);
}

TEST(Scroll, DraggedBandStepIsClampedToTheRange)
{
    FakeHost host;
    DisplayInfo& d = host.display;
    d.vScrollRange = 200;
    d.scrollY = 190;
    d.bandActive = 1;
    WQMHandleVScroll(&d, SB_LINE_DOWN, 25);
    EXPECT_EQ(d.scrollY, 200);
}

TEST(Scroll, UnchangedPositionAndPendingHeaderDoNothing)
{
    FakeHost host;
    DisplayInfo& d = host.display;
    d.hScrollRange = 200;
    d.vScrollRange = 200;
    WQMHandleHScroll(&d, SB_LINE_UP, 0); // already at 0
    WQMHandleVScroll(&d, SB_POSITION, 0);
    d.headerPending = 1;
    WQMHandleHScroll(&d, SB_LINE_DOWN, 0);
    WQMHandleVScroll(&d, SB_LINE_DOWN, 0);
    EXPECT_EQ(d.scrollX, 0);
    EXPECT_EQ(d.scrollY, 0);
    EXPECT_TRUE(host.events.empty());
}
