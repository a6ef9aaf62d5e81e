// The plot area and the boxed elements of a chart: the default plot
// rectangle, which chart types get a box and walls, the border pens, the
// order and ends of the four borders, the fill with its pattern colour, and
// what a person sees of fill and borders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_test.h"
#include "log_lines.h"

using picta::test::ChartModel;
using picta::test::ChartRig;
using picta::test::inOrder;
using picta::test::lineCall;

namespace {

// Colours are 0x00RRGGBB, red in the high byte. The pixel checks compare these values directly,
// and the trace prints them as eight hex digits, so kMagenta shows up as 0x00FF00FF.
constexpr uint32_t kRed = 0x00FF0000;
constexpr uint32_t kGreen = 0x0000FF00;
constexpr uint32_t kBlue = 0x000000FF;
constexpr uint32_t kYellow = 0x00FFFF00;
constexpr uint32_t kMagenta = 0x00FF00FF;
constexpr uint32_t kWhite = 0x00FFFFFF;

// Builds a frame whose four borders all start as BORDERF_NONE, so that a test turns on just the
// sides it wants and a border it forgot cannot add a line to the expected drawing.
ChartFrame box(WQRect r, BrushRecord fill)
{
    ChartFrame f = {};
    f.rect = r;
    f.fill = fill;
    f.bkColour = kWhite;
    f.bkMode = 2;
    // The fields run width, colour, style and two more; the tests below fill their borders in the
    // same order.
    for (BorderRecord* b : {&f.top, &f.left, &f.bottom, &f.right})
        *b = {1, 0, BORDERF_NONE, 0, 0};
    return f;
}

// Counts the lines that begin with the prefix. Callers include the opening parenthesis, so a call
// whose name merely starts the same way is not counted.
size_t count(const std::vector<std::string>& lines, const std::string& prefix)
{
    size_t n = 0;
    // With a start position of 0, rfind can match nowhere but at the front, and the comparison
    // adds 1 or 0.
    for (const std::string& l : lines)
        n += l.rfind(prefix, 0) == 0;
    return n;
}

} // namespace

TEST(DrawGraphFrame, DefaultPlotRectangleIsTheBoundsInsetByAQuarter)
{
    // A quarter of each extent comes off both sides by integer division: 640 / 4 = 160 gives 160
    // to 480, while 3 / 4 = 0 leaves the bounds as they are. In the last case the width is
    // 4294967295, too large for a signed 32-bit difference; its quarter, 1073741823, gives
    // -1073741825 and 1073741824.
    struct Case {
        WQRect bounds;
        WQRect want;
    } cases[] = {
        {{0, 0, 640, 480}, {160, 120, 480, 360}},
        {{0, 0, 3, 3}, {0, 0, 3, 3}},
        {{10, 10, 0, 0}, {8, 8, 2, 2}}, // inverted: -10 / 4 = -2, toward the middle
        {{-2147483647 - 1, 0, 2147483647, 8}, {-1073741825, 2, 1073741824, 6}},
    };
    for (const Case& c : cases) {
        ChartRig rig;
        rig.display()->header.left = c.bounds.left;
        rig.display()->header.top = c.bounds.top;
        rig.display()->header.right = c.bounds.right;
        rig.display()->header.bottom = c.bounds.bottom;
        ChartModel m(CHART_NONE2);
        // Neither PLACE_POSITION nor PLACE_SIZE is set, which is what makes the drawing work out
        // the rectangle from the header's bounds.
        m->plotPlacement = 0;
        DrawGraphFrame(rig.hdc(), rig.display(), rig.vi(), m.get());
        const WQRect& p = m->plotArea.rect;
        // Compared as whole vectors so that a failure prints all four sides at once.
        EXPECT_EQ((std::vector<int32_t>{p.left, p.top, p.right, p.bottom}),
                  (std::vector<int32_t>{c.want.left, c.want.top, c.want.right, c.want.bottom}));
        // OccupiedRect has to start out equal to the plot, because axis labels, legend and titles
        // are later placed against it and grow it.
        const WQRect& o = m->OccupiedRect;
        EXPECT_EQ((std::vector<int32_t>{o.left, o.top, o.right, o.bottom}),
                  (std::vector<int32_t>{c.want.left, c.want.top, c.want.right, c.want.bottom}));
    }
    // A given position stays exactly, whatever the bounds.
    ChartRig rig;
    ChartModel m(CHART_BAR);
    m.plot(7, 9, 11, 400);
    m->plotPlacement = PLACE_POSITION | PLACE_SIZE;
    DrawGraphFrame(rig.hdc(), rig.display(), rig.vi(), m.get());
    EXPECT_EQ(m->plotArea.rect.left, 7);
    EXPECT_EQ(m->plotArea.rect.bottom, 400);
    EXPECT_EQ(m->OccupiedRect.top, 9);
}

TEST(DrawGraphFrame, BoxWallsAndProjectionByTypeAndDimension)
{
    // A surface has a box and walls in 3D but neither in 2D. Pie, radar and multiple pie have none
    // in either dimension, yet their 3D forms still need the projection.
    struct Case {
        int32_t type;
        bool threeD;
        size_t rectangles;
        size_t walls;
        bool projected;
    } cases[] = {
        {CHART_BAR, false, 1, 0, false},     {CHART_LINE, false, 1, 0, false},
        {CHART_SURFACE, false, 0, 0, false}, {CHART_PIE, false, 0, 0, false},
        {CHART_BAR, true, 1, 3, true},       {CHART_HIGHLOW, true, 1, 3, true},
        {CHART_SURFACE, true, 1, 3, true},   {CHART_PIE, true, 0, 0, true},
        {CHART_RADAR, true, 0, 0, true},     {CHART_MULTIPIE, true, 0, 0, true},
    };
    for (const Case& c : cases) {
        ChartRig rig;
        ChartModel m(c.type, c.threeD ? CHARTF_3D : 0);
        m->plotArea.fill = {0, kYellow, 0};
        m->view3D.elevation = 20;
        m->view3D.rotation = 30;
        m.series({1});
        DrawGraphFrame(rig.hdc(), rig.display(), rig.vi(), m.get());
        const std::vector<std::string> d = rig.drawing();
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.threeD ? " 3D" : " 2D"));
        EXPECT_EQ(count(d, "DURectangle("), c.rectangles);
        EXPECT_EQ(count(d, "DUPolygon("), c.walls);
        // The matrix's last cell tells whether a projection was set up: it is 1.0 after a 3D
        // drawing and something else after a 2D one.
        EXPECT_EQ(m->projection[3][3] == 1.0, c.projected);
        // The box comes before the walls that are painted over it.
        if (c.rectangles && c.walls) {
            EXPECT_EQ(d.front().rfind("DURectangle(", 0), 0u);
        }
    }
}

TEST(WQMBorderToPen, StyleFlagsWidthAndColour)
{
    // The mixed rows fix which flag wins: 0x01 beats 0x80, both 0x100 and 0x200 beat 0x80, and
    // 0x80 beats 0x20. Flag 0x04 forces the width to 1, whether 7, 0 or 9 was given, and leaves
    // the choice of style to the other flags.
    struct Case {
        uint32_t style;
        uint32_t width;
        uint32_t wantStyle;
        int32_t wantWidth;
    } cases[] = {
        {0, 3, 0, 3},          {0x20, 3, 2, 3},         {0x80, 3, 1, 3},      {0x100, 3, 3, 3},
        {0x200, 3, 4, 3},      {0x01 | 0x80, 3, 5, 3},  {0x80 | 0x200, 3, 4, 3}, {0x20 | 0x80, 3, 1, 3},
        {0x100 | 0x80, 3, 3, 3}, {0x04, 7, 0, 1},       {0x04 | 0x20, 0, 2, 1}, {0x01 | 0x04, 9, 5, 1},
    };
    for (const Case& c : cases) {
        // Filled with values that no case expects, so a field the conversion failed to write would
        // show.
        PenRecord pen = {9, 9, 42, 9};
        WQMBorderToPen({c.width, kRed, c.style, 0, 0}, &pen);
        EXPECT_EQ(pen.style, c.wantStyle) << std::hex << c.style;
        EXPECT_EQ(pen.width, c.wantWidth) << std::hex << c.style;
        EXPECT_EQ(pen.colour, kRed);
        EXPECT_EQ(pen.widthY, 42); // untouched
    }
}

TEST(DrawAFrame, BordersInTheirOrderSkippingThoseWithoutLine)
{
    ChartRig rig;
    // The sides are drawn left, bottom, right, top after the fill, whatever order they are
    // assigned in. Both vertical lines run downward and both horizontal ones rightward.
    ChartFrame f = box({10, 20, 110, 220}, {0, kYellow, 0});
    f.left = {2, kRed, 0, 0, 0};
    f.bottom = {2, kGreen, 0x80, 0, 0};
    f.right = {2, kBlue, 0, 0, 0};
    f.top = {2, kMagenta, 0x04, 0, 0};
    DrawAFrame(rig.hdc(), rig.display(), rig.vi(), f);
    EXPECT_EQ(rig.drawing(), (std::vector<std::string>{"DURectangle(10,20,110,220)", lineCall(10, 20, 10, 220),
                                                       lineCall(10, 220, 110, 220), lineCall(110, 20, 110, 220),
                                                       lineCall(10, 20, 110, 20)}));

    // A left border without a line still leaves the bottom border whole.
    rig.trace().clear();
    f.left.style = BORDERF_NONE;
    // BORDERF_NONE wins over a line style set beside it, so the top border stays undrawn.
    f.top.style = BORDERF_NONE | 0x200;
    DrawAFrame(rig.hdc(), rig.display(), rig.vi(), f);
    EXPECT_EQ(rig.drawing(), (std::vector<std::string>{"DURectangle(10,20,110,220)", lineCall(10, 220, 110, 220),
                                                       lineCall(110, 20, 110, 220)}));

    // Four borders without line: the fill alone.
    rig.trace().clear();
    DrawAFrame(rig.hdc(), rig.display(), rig.vi(), box({10, 20, 110, 220}, {0, kYellow, 0}));
    EXPECT_EQ(rig.drawing(), (std::vector<std::string>{"DURectangle(10,20,110,220)"}));
}

TEST(DrawAFrame, BackgroundAndPatternColoursComeBack)
{
    ChartRig rig;
    // The view's own colours and mode differ from the frame's, so each expected call can be traced
    // to one source: magenta, red and mode 2 belong to the frame; green, blue and mode 1 are the
    // view's values put back.
    rig.vi()->bkColour = kBlue;
    rig.vi()->bkMode = 1;
    rig.vi()->textColour = kGreen;
    // The fill's colour, kRed, is what must arrive as the text colour while the rectangle is
    // painted.
    ChartFrame f = box({10, 20, 110, 220}, {3, kRed, 0x55AA55AA});
    f.bkColour = kMagenta;
    f.bkMode = 2;
    DrawAFrame(rig.hdc(), rig.display(), rig.vi(), f);
    EXPECT_TRUE(inOrder(rig.trace().lines(),
                        {"DUSetBkMode(2)", "DUSetBkColor(0x00FF00FF)", "DUSetTextColor(0x00FF0000)",
                         "DURectangle(10,20,110,220)", "DUSetTextColor(0x0000FF00)", "DUSetBkColor(0x000000FF)",
                         "DUSetBkMode(1)"}));
    EXPECT_EQ(rig.vi()->bkColour, kBlue);
}

TEST(DrawAFrame, FillAndEachBorderWhereAPersonSeesThem)
{
    ChartRig rig(200, 200, true);
    ChartFrame f = box({20, 30, 180, 170}, {0, kYellow, 0});
    f.left = {3, kRed, 0, 0, 0};
    f.bottom = {3, kGreen, 0, 0, 0};
    f.right = {3, kBlue, 0, 0, 0};
    f.top = {3, kMagenta, BORDERF_NONE, 0, 0};
    DrawAFrame(rig.hdc(), rig.display(), rig.vi(), f);
    EXPECT_EQ(rig.pixel(100, 100), kYellow);
    EXPECT_EQ(rig.pixel(20, 100), kRed);
    EXPECT_EQ(rig.pixel(100, 170), kGreen);
    EXPECT_EQ(rig.pixel(180, 100), kBlue);
    EXPECT_EQ(rig.pixel(100, 31), kYellow); // the top border has no line
    EXPECT_EQ(rig.pixel(10, 10), kWhite);

    // A dashed border leaves gaps along its line, a solid one none.
    ChartRig dashed(200, 200, true);
    // Style 0x80 becomes pen style 1, as in the table of WQMBorderToPen above.
    f.left = {1, kRed, 0x80, 0, 0};
    DrawAFrame(dashed.hdc(), dashed.display(), dashed.vi(), f);
    int red = 0, gaps = 0;
    // Rows 40 to 159 keep clear of the corners at 30 and 170, where the green bottom border could
    // be mistaken for a gap.
    for (int y = 40; y < 160; ++y)
        (dashed.pixel(20, y) == kRed ? red : gaps) += 1;
    EXPECT_GT(red, 0);
    EXPECT_GT(gaps, 0);
}
