// Scroll bars and scrolling: the ranges and their clamps, the host messages
// and vertical-bar calls of the set-up, every scroll code, and the band that
// moves with the picture.
#include <gtest/gtest.h>

#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>
#include <X11/Shell.h>
#include <X11/StringDefs.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "fake_host.h"
#include "engine/view/view.h"
#include "fixture.h"
#include "picta/harness.h"
#include "picta/host/draw_target.h"
#include "x_server.h"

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

// A damaged header can give device sizes at the 32-bit limits (a picture
// right edge of -2^31 maps to a device width of -2^31): the ranges are
// formed without overflow and clamped.
TEST(ScrollBars, RangesOfExtremeSizesAreClamped)
{
    const struct {
        int32_t deviceW, deviceH, clientW, clientH;
        int32_t hRange, vRange;
    } cases[] = {
        {INT32_MIN, INT32_MIN, 160, 120, 0, 0},
        {INT32_MAX, INT32_MAX, -10, -20, INT32_MAX, INT32_MAX},
        {INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN, 0, INT32_MAX},
    };
    for (const auto& c : cases) {
        FakeHost host;
        DisplayInfo& d = host.display;
        setSizes(d, c.deviceW, c.deviceH, c.clientW, c.clientH);
        d.scrollX = 5;
        d.scrollY = 7;
        WQMSetupScrollBars(&d);
        EXPECT_EQ(d.hScrollRange, c.hRange) << c.deviceW << " " << c.clientW;
        EXPECT_EQ(d.vScrollRange, c.vRange) << c.deviceH << " " << c.clientH;
        EXPECT_EQ(d.scrollX, c.hRange ? 5 : 0);
        EXPECT_EQ(d.scrollY, c.vRange ? 7 : 0);
    }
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

// The band of a select-all on a picture at the size limits reaches the
// 32-bit limits; scrolling moves it only as far as they go.
TEST(Scroll, BandAtTheLimitsStopsThere)
{
    const struct {
        int32_t x, y;
        bool horizontal;
        uint32_t code;
        int32_t scrollFrom;
        WQPoint expected;
    } cases[] = {
        {INT32_MIN + 3, 40, true, SB_LINE_DOWN, 0, {INT32_MIN, 40}},
        {INT32_MAX - 3, 40, true, SB_LINE_UP, 100, {INT32_MAX, 40}},
        {40, INT32_MIN + 3, false, SB_PAGE_DOWN, 0, {40, INT32_MIN}},
        {40, INT32_MAX - 3, false, SB_POSITION, 100, {40, INT32_MAX}},
    };
    for (const auto& c : cases) {
        FakeHost host;
        DisplayInfo& d = host.display;
        setSizes(d, 700, 800, 500, 600);
        d.hScrollRange = 200;
        d.vScrollRange = 200;
        d.scrollX = d.scrollY = c.scrollFrom;
        d.selectionExists = 1;
        for (WQPoint& p : d.bandPoints)
            p = {c.x, c.y};
        if (c.horizontal)
            WQMHandleHScroll(&d, c.code, 0);
        else
            WQMHandleVScroll(&d, c.code, 0);
        for (const WQPoint& p : d.bandPoints) {
            EXPECT_EQ(p.x, c.expected.x) << c.code;
            EXPECT_EQ(p.y, c.expected.y) << c.code;
        }
    }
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

// ---- scroll-bar widgets ---------------------------------------------------------------

namespace {

// A widget that holds the resources a scroll bar has and, like a scroll bar,
// keeps its value between its minimum and its maximum less one (a slider of
// one), so that the test can read back what the engine set.  Needs an X
// server; skipped without one.
struct ProbePart {
    int value;
    int minimum;
    int maximum;
};
struct ProbeRec {
    CorePart core;
    ProbePart probe;
};

XtResource probeResources[] = {
    {const_cast<String>("value"), const_cast<String>("Value"), const_cast<String>(XtRInt), sizeof(int),
     XtOffsetOf(ProbeRec, probe.value), const_cast<String>(XtRImmediate), reinterpret_cast<XtPointer>(0)},
    {const_cast<String>("minimum"), const_cast<String>("Minimum"), const_cast<String>(XtRInt), sizeof(int),
     XtOffsetOf(ProbeRec, probe.minimum), const_cast<String>(XtRImmediate), reinterpret_cast<XtPointer>(0)},
    {const_cast<String>("maximum"), const_cast<String>("Maximum"), const_cast<String>(XtRInt), sizeof(int),
     XtOffsetOf(ProbeRec, probe.maximum), const_cast<String>(XtRImmediate), reinterpret_cast<XtPointer>(1)},
};

Boolean probeSetValues(Widget, Widget, Widget neww, ArgList, Cardinal*)
{
    ProbePart& p = reinterpret_cast<ProbeRec*>(neww)->probe;
    if (p.value > p.maximum - 1)
        p.value = p.maximum - 1;
    if (p.value < p.minimum)
        p.value = p.minimum;
    return False;
}

WidgetClass probeClass()
{
    static WidgetClassRec rec;
    static bool made = false;
    if (!made) {
        std::memset(&rec, 0, sizeof rec);
        rec.core_class.superclass = widgetClass;
        rec.core_class.class_name = const_cast<String>("Probe");
        rec.core_class.widget_size = sizeof(ProbeRec);
        rec.core_class.realize = XtInheritRealize;
        rec.core_class.resources = probeResources;
        rec.core_class.num_resources = XtNumber(probeResources);
        rec.core_class.compress_motion = True;
        rec.core_class.compress_exposure = XtExposeCompressMultiple;
        rec.core_class.compress_enterleave = True;
        rec.core_class.set_values = probeSetValues;
        rec.core_class.version = XtVersion;
        made = true;
    }
    return &rec;
}

struct Widgets {
    Widgets()
    {
        // Look for the server before the toolkit is involved: a failed
        // XtOpenDisplay leaves an allocation behind.
        display = picta::test::openXDisplay();
        if (!display)
            return;
        XtToolkitInitialize();
        app = XtCreateApplicationContext();
        int argc = 0;
        XtDisplayInitialize(app, display, "picta-test", "PictaTest", nullptr, 0, &argc, nullptr);
        shell = XtAppCreateShell("picta-test", "PictaTest", applicationShellWidgetClass, display, nullptr, 0);
        h = XtCreateWidget("h", probeClass(), shell, nullptr, 0);
        v = XtCreateWidget("v", probeClass(), shell, nullptr, 0);
    }
    ~Widgets()
    {
        if (shell)
            XtDestroyWidget(shell);
        if (app)
            XtDestroyApplicationContext(app); // closes the display too
    }
    static int get(Widget w, const char* name)
    {
        int value = 0;
        XtVaGetValues(w, name, &value, static_cast<void*>(nullptr));
        return value;
    }
    static bool sensitive(Widget w)
    {
        Boolean s = False;
        XtVaGetValues(w, XtNsensitive, &s, static_cast<void*>(nullptr));
        return s;
    }
    XtAppContext app = nullptr;
    Display* display = nullptr;
    Widget shell = nullptr, h = nullptr, v = nullptr;
};

} // namespace

TEST(ScrollBars, WidgetResourcesFollowTheBars)
{
    Widgets w;
    if (!w.display)
        PICTA_NO_X_SERVER("no X server");
    FakeHost host;
    DisplayInfo& d = host.display;
    d.hScrollBar = w.h;
    d.vScrollBar = w.v;
    // A position past the bar's old maximum, as zooming leaves it: the value
    // goes with the new limits and is not cut to the old ones.
    setSizes(d, 700, 800, 400, 600);
    d.scrollX = 250;
    WQMSetupScrollBars(&d);
    EXPECT_TRUE(Widgets::sensitive(w.h));
    EXPECT_TRUE(Widgets::sensitive(w.v));
    EXPECT_EQ(Widgets::get(w.h, "minimum"), 0);
    EXPECT_EQ(Widgets::get(w.h, "maximum"), 301);
    EXPECT_EQ(Widgets::get(w.h, "value"), 250);
    EXPECT_EQ(Widgets::get(w.v, "maximum"), 1); // the vertical bar is the drawing layer's

    WQMHandleHScroll(&d, SB_PAGE_DOWN, 0);
    EXPECT_EQ(d.scrollX, 300);
    EXPECT_EQ(Widgets::get(w.h, "value"), 300);
    WQMHandleHScroll(&d, SB_LINE_UP, 0);
    EXPECT_EQ(Widgets::get(w.h, "value"), 292);

    setSizes(d, 400, 600, 400, 600);
    WQMSetupScrollBars(&d);
    EXPECT_FALSE(Widgets::sensitive(w.h));
    EXPECT_FALSE(Widgets::sensitive(w.v));
    EXPECT_EQ(Widgets::get(w.h, "value"), 0);
}

// ---- keyboard navigation through the message procedure ---------------------------------

TEST(Scroll, KeyboardNavigationMovesTheView)
{
    // 640 x 480 units at 72 units per inch on a 96 dpi target: 853 x 640
    // pixels in a 400 x 300 client area, ranges 453 across and 340 down.
    auto file = picta::test::chunkFromSource(R"(
section flags=0x2
header 0 0 640 480 upi=72
section
ctl 2
)");
    ASSERT_TRUE(file);
    struct Case {
        uint32_t key;
        int32_t fromX, fromY;
        int32_t toX, toY;
    };
    const Case cases[] = {
        {DE_NAV_LINE_DOWN, 0, 0, 0, 8},       // line down
        {DE_NAV_LINE_UP, 0, 100, 0, 92},    // line up
        {DE_NAV_LINE_LEFT, 100, 0, 92, 0},    // line left
        {DE_NAV_LINE_RIGHT, 0, 0, 8, 0},       // line right
        {DE_NAV_PAGE_UP, 0, 340, 0, 40},    // page up
        {DE_NAV_PAGE_DOWN, 0, 0, 0, 300},     // page down
        {DE_NAV_PAGE_DOWN, 0, 300, 0, 340},   // page down, held at the range
        {DE_NAV_HOME, 50, 60, 0, 0},     // top left
        {DE_NAV_END, 0, 0, 453, 340},   // bottom right
    };
    for (const Case& c : cases) {
        auto target = picta::du::Target::image(400, 300);
        picta::View view(file->handle(), target->output(), 400, 300);
        view.open();
        DisplayInfo& d = view.display();
        ASSERT_EQ(d.hScrollRange, 453);
        ASSERT_EQ(d.vScrollRange, 340);
        d.scrollX = c.fromX;
        d.scrollY = c.fromY;
        view.clearLog();
        EXPECT_EQ(view.send(DE_KEY_NAVIGATION, c.key, 0), 0);
        EXPECT_EQ(d.scrollX, c.toX) << "key " << c.key;
        EXPECT_EQ(d.scrollY, c.toY) << "key " << c.key;
        if (c.toX != c.fromX) {
            EXPECT_EQ(view.hostMessages(HM_HSCROLL_POS).size(), 1u) << "key " << c.key;
        }
        EXPECT_EQ(view.count("scrollContents"), static_cast<size_t>((c.toX != c.fromX) + (c.toY != c.fromY)))
            << "key " << c.key;
        view.close();
    }
}
