// The message procedure: answers of every message, information queries and
// the inline handling of buttons, size, option changes and the hit test.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "picta/bytes.h"
#include "engine/view/view.h"
#include "log_lines.h"
#include "view_test.h"

using picta::HarnessEvent;
using picta::View;
using picta::test::hostMessageLine;
using picta::test::TestView;
using picta::test::kSimpleDocument;

namespace {

// An opened view whose picture is complete and visible on 100 x 80 pixels,
// with the client area at (10, 20).
struct Prepared {
    TestView tv{kSimpleDocument, 640, 480};
    DisplayInfo& d = tv.d();
    Prepared()
    {
        tv.view().open();
        d.headerPending = 0;
        d.flags = DF_COMPLETE;
        d.visibleWidth = 100;
        d.visibleHeight = 80;
        d.clientOriginX = 10;
        d.clientOriginY = 20;
        tv.view().clearLog();
    }
    int32_t send(int32_t msg, uint32_t w = 0, intptr_t l = 0) { return tv.view().send(msg, w, l); }
};

std::vector<uint8_t> bytesOf(const DisplayInfo& d)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&d);
    return std::vector<uint8_t>(p, p + sizeof d);
}

} // namespace

TEST(Proc, InformationQueriesAnswerWithoutAView)
{
    const uint8_t v0[2] = {0, 0}, v1[2] = {0, 1}, v2[2] = {0, 2}, vHigh[2] = {1, 0}, vMax[2] = {0xFF, 0xFF};
    struct Case {
        uint32_t w;
        const void* arg;
        int32_t expected;
    } cases[] = {
        {0, nullptr, 0},
        {DE_INFO_1, nullptr, 128},
        {DE_INFO_HOST_PART_SIZE, nullptr, static_cast<int32_t>(offsetof(DisplayInfo, pictureWidth))},
        {DE_INFO_DISPLAY_SIZE, nullptr, static_cast<int32_t>(sizeof(DisplayInfo))},
        {DE_INFO_VERSION, nullptr, 0x10006},
        {DE_INFO_VERSION, v0, 0x10006},
        {DE_INFO_VERSION, v1, 0x10007},
        {DE_INFO_VERSION, v2, 0x10008},
        {DE_INFO_VERSION, vHigh, 0x10008}, // big-endian: 256, not 1
        {DE_INFO_VERSION, vMax, 0x10008},
        {DE_INFO_5, nullptr, 0},
        {DE_INFO_6, nullptr, 15},
        {DE_INFO_7, nullptr, 11},
        {DE_INFO_8, nullptr, 0x10007},
        {DE_INFO_9, nullptr, 3},
        {DE_INFO_10, nullptr, 2},
        {11, nullptr, 0},
        {0x10001, nullptr, 128}, // only the low 16 bits of wParam count
    };
    for (const Case& c : cases) {
        auto* arg = const_cast<DisplayInfo*>(static_cast<const DisplayInfo*>(c.arg));
        EXPECT_EQ(DEProc(DE_INFORMATION, c.w, 0, arg), c.expected) << "sub-code " << c.w;
    }
}

TEST(Proc, HostPartEndsBeforeTheEngineFields)
{
    const int32_t hostPart = DEProc(DE_INFORMATION, DE_INFO_HOST_PART_SIZE, 0, nullptr);
    EXPECT_GT(hostPart, static_cast<int32_t>(offsetof(DisplayInfo, hostData)));
    EXPECT_LT(hostPart, DEProc(DE_INFORMATION, DE_INFO_DISPLAY_SIZE, 0, nullptr));
}

TEST(Proc, MessagesOutsideTheTableAnswerZeroAndChangeNothing)
{
    Prepared p;
    struct Case {
        int32_t msg;
        uint32_t w;
    } cases[] = {
        // codes no message has
        {10355, 0}, {10356, 0}, {10366, 0}, {10368, 0}, {0, 0}, {-1, 0}, {3329, 0}, {10372, 0},
        // messages accepted with nothing to do
        {DE_ACCEPTED_10109, 0}, {DE_ACCEPTED_10110, 0}, {DE_ACCEPTED_10111, 0}, {DE_ACCEPTED_10316, 0},
        {DE_LOAD_INIT, 0},
        // navigation sub-codes outside the eight
        {DE_KEY_NAVIGATION, DE_KEY_NAVIGATION}, {DE_KEY_NAVIGATION, DE_NAV_END + 1}, {DE_KEY_NAVIGATION, 0},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> before = bytesOf(p.d);
        EXPECT_EQ(p.send(c.msg, c.w, 0x12345), 0) << c.msg;
        EXPECT_EQ(bytesOf(p.d), before) << c.msg << " changed the view";
        EXPECT_TRUE(p.tv.view().log().empty()) << c.msg << ": " << p.tv.view().logText();
    }
}

TEST(Proc, PictureCompleteQuery)
{
    Prepared p;
    struct Case {
        uint16_t flags;
        int32_t expected;
    } cases[] = {{0, 0}, {DF_COMPLETE, 1}, {static_cast<uint16_t>(0xFFFF & ~DF_COMPLETE), 0}, {0xFFFF, 1}};
    for (const Case& c : cases) {
        p.d.flags = c.flags;
        EXPECT_EQ(p.send(DE_IS_COMPLETE), c.expected) << c.flags;
    }
}

TEST(Proc, RepaintMessagesAskForOneRepaintEach)
{
    for (int32_t msg : {DE_REPAINT, DE_REPAINT_2, DE_REPAINT_3}) {
        Prepared p;
        EXPECT_EQ(p.send(msg), 0);
        EXPECT_EQ(p.tv.view().logLines(), std::vector<std::string>{"requestRepaint(0,1)"}) << msg;
    }
}

TEST(Proc, SizeAndPositionQueriesWriteThroughThePointer)
{
    Prepared p;
    p.d.scaledWidth = 853;
    p.d.scaledHeight = 640;
    p.d.scrollX = 12;
    p.d.scrollY = -3;
    p.d.pictureWidth = 640;
    p.d.pictureHeight = 480;
    struct Case {
        int32_t msg;
        int32_t a, b, result;
    } cases[] = {{DE_GET_SCALED_SIZE, 853, 640, 0}, {DE_GET_SCROLL_POSITION, 12, -3, 0}, {DE_GET_PICTURE_SIZE, 640, 480, 1}};
    for (const Case& c : cases) {
        int32_t out[2] = {-7, -7};
        EXPECT_EQ(p.send(c.msg, 0, reinterpret_cast<intptr_t>(out)), c.result) << c.msg;
        EXPECT_EQ(out[0], c.a) << c.msg;
        EXPECT_EQ(out[1], c.b) << c.msg;
    }
    // A null pointer is written through by none of them, and DE_GET_PICTURE_SIZE then
    // reports that nothing was written.
    EXPECT_EQ(p.send(DE_GET_SCALED_SIZE, 0, 0), 0);
    EXPECT_EQ(p.send(DE_GET_SCROLL_POSITION, 0, 0), 0);
    EXPECT_EQ(p.send(DE_GET_PICTURE_SIZE, 0, 0), 0);
}

TEST(Proc, PositionQueryForwardsKindAndAnswersItsResult)
{
    Prepared p;
    p.d.basePosition[0] = 11;
    p.d.basePosition[1] = 22;
    PositionRecord record{};
    record.kind = 1;
    EXPECT_EQ(p.send(DE_FIND_POSITION, 0x70001, reinterpret_cast<intptr_t>(&record)), 0);
    EXPECT_EQ(record.position[0], 11u);
    EXPECT_EQ(record.position[1], 22u);
    record.kind = 9;
    EXPECT_EQ(p.send(DE_FIND_POSITION, 9, reinterpret_cast<intptr_t>(&record)), 25);
}

// ---- buttons -------------------------------------------------------------------

TEST(Proc, ButtonDownStartsABandOnlyInsideACompleteIdlePicture)
{
    struct Case {
        const char* what;
        uint16_t flags;
        int32_t x, y;
        uint32_t keys;
        bool band;
    } cases[] = {
        {"inside", DF_COMPLETE, 60, 50, 0, true},
        {"last visible pixel", DF_COMPLETE, 109, 99, 0, true},
        {"right of the visible part", DF_COMPLETE, 110, 50, 0, false},
        {"below the visible part", DF_COMPLETE, 60, 100, 0, false},
        {"left of the client origin", DF_COMPLETE, 5, 50, 0, true},
        {"halves are unsigned", DF_COMPLETE, 0xFFFF, 50, 0, false},
        {"zoom-off bit", DF_COMPLETE, 60, 50, DE_MOUSE_ZOOM_OFF, false},
        {"zoom-in bit", DF_COMPLETE, 60, 50, DE_MOUSE_ZOOM_IN, false},
        {"other modifier bits", DF_COMPLETE, 60, 50, 0x4 | 0x10000, true},
        {"picture incomplete", 0, 60, 50, 0, false},
        {"background paint", DF_COMPLETE | DF_BACKGROUND_PAINT, 60, 50, 0, false},
    };
    for (const Case& c : cases) {
        Prepared p;
        p.d.flags = c.flags;
        p.d.bandActive = 1; // a stale band is always cleared
        EXPECT_EQ(p.send(DE_BUTTON_DOWN, c.keys, DEPackPoint(c.x, c.y)), 0);
        EXPECT_EQ(p.d.bandActive, c.band ? 1 : 0) << c.what;
        if (c.band) {
            for (const WQPoint& pt : p.d.bandPoints) {
                EXPECT_EQ(pt.x, c.x - 10) << c.what;
                EXPECT_EQ(pt.y, c.y - 20) << c.what;
            }
        }
    }
}

TEST(Proc, ButtonUpMakesASelectionFromABandOfMoreThanAPoint)
{
    Prepared p;
    p.d.bandActive = 1;
    p.d.flags |= DF_DRAGGING;
    p.d.scrollX = 100;
    p.d.scrollY = 50;
    p.d.bandPoints[0] = {40, 30};
    p.d.bandPoints[1] = {5, 30};
    p.d.bandPoints[2] = {5, 60};
    p.d.bandPoints[3] = {40, 60};
    p.d.bandPoints[4] = {40, 30};
    EXPECT_EQ(p.send(DE_BUTTON_UP, 0, DEPackPoint(500, 500)), 0);
    EXPECT_EQ(p.d.bandActive, 0);
    EXPECT_EQ(p.d.selectionExists, 1);
    EXPECT_EQ(p.d.flags & DF_DRAGGING, 0);
    EXPECT_EQ(p.d.selection.left, 105);
    EXPECT_EQ(p.d.selection.top, 80);
    EXPECT_EQ(p.d.selection.right, 141);
    EXPECT_EQ(p.d.selection.bottom, 111);
    EXPECT_EQ(p.tv.view().logLines(),
              (std::vector<std::string>{"writeOption(0x528A6,0)", hostMessageLine(HM_SELECTION_STATE, 1, 0)}));
}

TEST(Proc, ButtonUpOfAPointBandMakesNoSelectionButEndsTheDrag)
{
    struct Case {
        const char* what;
        uint16_t bandActive;
        WQPoint anchor, corner;
        bool dragCleared;
    } cases[] = {
        {"same anchor and corner", 1, {20, 20}, {20, 20}, true},
        {"no band", 0, {20, 20}, {30, 30}, false},
    };
    for (const Case& c : cases) {
        Prepared p;
        p.d.bandActive = c.bandActive;
        p.d.flags |= DF_DRAGGING;
        for (WQPoint& pt : p.d.bandPoints)
            pt = c.anchor;
        p.d.bandPoints[1] = {c.corner.x, c.anchor.y}; // the other corners do not count
        p.d.bandPoints[2] = c.corner;
        EXPECT_EQ(p.send(DE_BUTTON_UP, 0, DEPackPoint(500, 500)), 0);
        EXPECT_EQ(p.d.selectionExists, 0) << c.what;
        EXPECT_EQ(p.d.bandActive, 0) << c.what;
        EXPECT_EQ((p.d.flags & DF_DRAGGING) == 0, c.dragCleared) << c.what;
        EXPECT_TRUE(p.tv.view().hostMessages(HM_SELECTION_STATE).empty()) << c.what;
        EXPECT_EQ(p.tv.view().count("writeOption"), 0u) << c.what;
    }
}

// ---- size ------------------------------------------------------------------------

TEST(Proc, SizeWhileTheHeaderIsPendingOnlyRecordsTheRectangle)
{
    Prepared p;
    p.d.headerPending = 1;
    p.d.scrollX = 30;
    const int32_t rect[4] = {5, 7, 307, 405}; // left, top, bottom, right
    EXPECT_EQ(p.send(DE_SIZE, 0, reinterpret_cast<intptr_t>(rect)), 0);
    EXPECT_EQ(p.d.clientWidth, 400);
    EXPECT_EQ(p.d.clientHeight, 300);
    EXPECT_EQ(p.d.clientOriginX, 5);
    EXPECT_EQ(p.d.clientOriginY, 7);
    EXPECT_EQ(p.d.scrollX, 30);
    EXPECT_TRUE(p.tv.view().log().empty()) << p.tv.view().logText();
}

TEST(Proc, SizeWithANullRectangleChangesNothing)
{
    Prepared p;
    const std::vector<uint8_t> before = bytesOf(p.d);
    EXPECT_EQ(p.send(DE_SIZE, 0, 0), 0);
    EXPECT_EQ(bytesOf(p.d), before);
}

TEST(Proc, SizeInKeepModeOrZoomedKeepsTheScaleAndClampsTheScroll)
{
    struct Case {
        const char* what;
        uint32_t mode;
        uint16_t flags;
        int32_t width, height;        // new client size
        int32_t scrollX, scrollY;     // expected
        bool selection;
        int repaints;
    } cases[] = {
        {"grows past the picture", SCALE_KEEP, 0, 1200, 1000, 0, 0, true, 1},
        {"grows a little", SCALE_KEEP, 0, 900, 700, 100, 100, true, 1},
        {"zoomed in fit mode", SCALE_FIT, DF_ZOOMED, 900, 700, 100, 100, false, 1},
        {"scroll stays", SCALE_KEEP, 0, 500, 400, 300, 200, true, 0},
    };
    for (const Case& c : cases) {
        Prepared p;
        p.d.scalingMode = c.mode;
        p.d.flags |= c.flags;
        p.d.deviceWidth = 1000;
        p.d.deviceHeight = 800;
        p.d.scrollX = 300;
        p.d.scrollY = 200;
        p.d.scaledWidth = 1000;
        p.d.scaledHeight = 800;
        p.d.selectionExists = c.selection ? 1 : 0;
        for (WQPoint& pt : p.d.bandPoints)
            pt = {50, 60};
        p.tv.view().setClientRect(0, 0, c.width, c.height);
        p.tv.view().resize(c.width, c.height);
        EXPECT_EQ(p.d.scrollX, c.scrollX) << c.what;
        EXPECT_EQ(p.d.scrollY, c.scrollY) << c.what;
        EXPECT_EQ(p.d.scaledWidth, 1000) << c.what;
        EXPECT_EQ(p.tv.view().count("requestRepaint"), static_cast<size_t>(c.repaints)) << c.what;
        // Either way the scroll bars are set up for the new size.
        EXPECT_FALSE(p.tv.view().hostMessages(HM_VSCROLL_SHOW).empty()) << c.what;
        EXPECT_FALSE(p.tv.view().hostMessages(HM_HSCROLL_SHOW).empty()) << c.what;
        const WQPoint moved{c.selection ? 50 + 300 - c.scrollX : 50, c.selection ? 60 + 200 - c.scrollY : 60};
        for (const WQPoint& pt : p.d.bandPoints) {
            EXPECT_EQ(pt.x, moved.x) << c.what;
            EXPECT_EQ(pt.y, moved.y) << c.what;
        }
    }
}

// ---- option changes --------------------------------------------------------------

TEST(Proc, FontOptionsEmptyTheFontCacheAndRepaint)
{
    struct Case {
        uint32_t id;
        uint32_t handle;
    } cases[] = {{OPT_FONT_A, 9}, {OPT_FONT_B, 9}, {OPT_FONT_C, 9}, {OPT_FONT_A, 0}};
    for (const Case& c : cases) {
        Prepared p;
        FontCacheBlock cache{5, c.handle};
        FontCacheBlock* old = p.tv.output().fontCache;
        p.tv.output().fontCache = &cache;
        EXPECT_EQ(p.send(DE_OPTION_CHANGED, 0, c.id), 0);
        EXPECT_EQ(cache.handle, 0u);
        EXPECT_EQ(cache.word, 0u);
        EXPECT_EQ(p.tv.view().count("requestRepaint"), 1u);
        p.tv.output().fontCache = old;
    }
}

TEST(Proc, OptionChangesReadTheirOptionBigEndian)
{
    Prepared p;
    p.d.flags |= DF_ZOOMED;
    p.d.zoomAction = ZOOM_IN;
    p.tv.view().setOption(OPT_SCALING_MODE, SCALE_FIT_WIDTH);
    EXPECT_EQ(p.send(DE_OPTION_CHANGED, 0, OPT_SCALING_MODE), 0);
    EXPECT_EQ(p.d.scalingMode, static_cast<uint32_t>(SCALE_FIT_WIDTH));
    EXPECT_EQ(p.d.flags & DF_ZOOMED, 0);

    p.tv.view().setGraphicFramesOff(true);
    EXPECT_EQ(p.send(DE_OPTION_CHANGED, 0, OPT_GRAPHIC_FRAMES_OFF), 0);
    EXPECT_EQ(p.d.graphicFramesOff, 1);

    // The rescale of the mode change reports its scaled size, which asks for
    // a repaint of its own; the repaint option asks for one more.
    const size_t before = p.tv.view().count("requestRepaint");
    EXPECT_EQ(p.send(DE_OPTION_CHANGED, 0, OPT_REPAINT), 0);
    EXPECT_EQ(p.tv.view().count("requestRepaint"), before + 1);
}

TEST(Proc, UnknownOptionChangesNothing)
{
    Prepared p;
    const std::vector<uint8_t> before = bytesOf(p.d);
    for (uint32_t id : {0u, 0x528A1u, 0x528A2u, 0x528A5u, 0x528A7u, 0x528A8u, 0x528AAu}) {
        EXPECT_EQ(p.send(DE_OPTION_CHANGED, 0, id), 0);
        EXPECT_EQ(bytesOf(p.d), before) << std::hex << id;
    }
    EXPECT_TRUE(p.tv.view().log().empty()) << p.tv.view().logText();
}

TEST(Proc, ScaledSizeReportSetsTheScaleFromTheNaturalSize)
{
    struct Case {
        const char* what;
        std::array<uint32_t, 4> report;
        int32_t width, height;
        bool zoomed;
    } cases[] = {
        {"twice the natural size", {2, 1, 2, 1}, 1706, 1280, true},
        {"the base size", {853, 853, 640, 640}, 853, 640, false},
        {"a zero word keeps the scale", {0, 1, 2, 1}, 853, 640, false},
        {"all zero keeps the scale", {0, 0, 0, 0}, 853, 640, false},
        // 853 x 0xFFFFFFFF does not fit 32 bits; the result is held below 32767.
        {"huge report", {0xFFFFFFFFu, 1, 0xFFFFFFFFu, 1}, 32767, static_cast<int32_t>(640ll * 32767 / 853), true},
        {"tall report", {1, 1, 100, 1}, static_cast<int32_t>(853ll * 32767 / 64000), 32767, true},
    };
    for (const Case& c : cases) {
        Prepared p;
        p.d.naturalWidth = 853;
        p.d.naturalHeight = 640;
        p.d.baseWidth = 853;
        p.d.baseHeight = 640;
        p.d.scaledWidth = 853;
        p.d.scaledHeight = 640;
        std::vector<uint8_t> bytes(16);
        for (int i = 0; i < 4; ++i)
            wqPutU32(bytes.data() + 4 * i, c.report[i]);
        p.tv.view().setOptionBytes(OPT_SCALED_SIZE, bytes);
        p.d.selectionExists = 1;
        p.d.selection = {10, 10, 40, 40};
        EXPECT_EQ(p.send(DE_OPTION_CHANGED, 0, OPT_SCALED_SIZE), 0);
        EXPECT_EQ(p.d.selectionExists, 0) << c.what;
        EXPECT_FALSE(p.tv.view().hostMessages(HM_VSCROLL_SHOW).empty()) << c.what;
        EXPECT_EQ(p.d.scaledWidth, c.width) << c.what;
        EXPECT_EQ(p.d.scaledHeight, c.height) << c.what;
        EXPECT_EQ((p.d.flags & DF_ZOOMED) != 0, c.zoomed) << c.what;
        EXPECT_EQ(p.tv.view().count("requestRepaint"), 1u) << c.what;
        EXPECT_EQ(p.tv.view().events("readOption").at(0), (HarnessEvent{"readOption", {OPT_SCALED_SIZE, 16}}));
    }
}

// ---- hit test ------------------------------------------------------------------------

TEST(Proc, HitTestCountsTheSelectionEdgesAsInside)
{
    Prepared p; // client origin (10, 20)
    p.d.scrollX = 3;
    p.d.scrollY = 4;
    p.d.selection = {10, 20, 50, 60};
    // A window point (x, y) is picture pixel (x - 10 + 3, y - 20 + 4).
    struct Case {
        int32_t x, y, expected;
    } cases[] = {
        {17, 36, 1},  // top-left corner (10, 20)
        {57, 76, 1},  // bottom-right corner (50, 60), inclusive
        {16, 50, 0},  // left of it
        {58, 50, 0},  // right of it
        {30, 35, 0},  // above
        {30, 77, 0},  // below
        {30, 50, 1},
    };
    p.d.selectionExists = 1;
    for (const Case& c : cases)
        EXPECT_EQ(p.send(DE_HIT_TEST, 0, DEPackPoint(c.x, c.y)), c.expected) << c.x << "," << c.y;

    // Halves are signed: 0xFFFF is -1, left of the selection.
    p.d.selection = {-20, -20, 50, 60};
    EXPECT_EQ(p.send(DE_HIT_TEST, 0, DEPackPoint(0xFFFF, 30)), 1);

    p.d.flags |= DF_ALL_SELECTED;
    EXPECT_EQ(p.send(DE_HIT_TEST, 0, DEPackPoint(5000, 5000)), 1);
    p.d.selectionExists = 0;
    EXPECT_EQ(p.send(DE_HIT_TEST, 0, DEPackPoint(30, 50)), 0);
}

// ---- double click ----------------------------------------------------------------

TEST(Proc, DoubleClickActivatesTheObjectUnderThePoint)
{
    struct Case {
        const char* what;
        uint32_t count, capacity;
        bool table;
        int32_t x, y;
        bool activated;
    } cases[] = {
        {"inside the first", 2, 2, true, 15, 15, true},
        {"on the second's edge", 2, 2, true, 200, 100, true},
        {"between them", 2, 2, true, 50, 50, false},
        {"no client origin taken off", 2, 2, true, 5, 5, false},
        {"empty table", 0, 2, true, 15, 15, false},
        {"no capacity", 2, 0, true, 15, 15, false},
        {"no table", 2, 2, false, 15, 15, false},
        {"count beyond capacity", 5, 1, true, 200, 100, false},
    };
    for (const Case& c : cases) {
        Prepared p;
        p.d.clientOriginX = 10;
        p.d.clientOriginY = 10;
        ObjectHotRect rects[2] = {{10, 10, 20, 20, 7}, {100, 50, 200, 100, 8}};
        p.d.hotRects = c.table ? rects : nullptr;
        p.d.hotRectCount = c.count;
        p.d.hotRectCapacity = c.capacity;
        EXPECT_EQ(p.send(DE_DOUBLE_CLICK, 0, DEPackPoint(c.x, c.y)), 0);
        EXPECT_EQ(p.tv.view().hostMessages(HM_ACTIVATE_OBJECT).size(), c.activated ? 1u : 0u) << c.what;
        p.d.hotRects = nullptr;
        p.d.hotRectCount = p.d.hotRectCapacity = 0;
    }
}

// ---- what reaches the drawing layer ------------------------------------------------

TEST(Proc, RescalingFreesTheHostFontHandles)
{
    struct Case {
        const char* what;
        int32_t msg;
        uint32_t option;
        uint32_t value;
        bool frees;
    } cases[] = {
        {"resize in fit mode", DE_SIZE, 0, 0, true},
        {"scaled-size report", DE_OPTION_CHANGED, OPT_SCALED_SIZE, 0, true},
        {"zoom command 0", DE_OPTION_CHANGED, OPT_ZOOM_COMMAND, 0, true},
        {"zoom command 7", DE_OPTION_CHANGED, OPT_ZOOM_COMMAND, 7, true},
        {"zoom command 0x10000", DE_OPTION_CHANGED, OPT_ZOOM_COMMAND, 0x10000, true},
        {"scaling mode", DE_OPTION_CHANGED, OPT_SCALING_MODE, SCALE_FIT, false},
        {"repaint option", DE_OPTION_CHANGED, OPT_REPAINT, 0, false},
    };
    for (const Case& c : cases) {
        Prepared p;
        p.d.scalingMode = SCALE_FIT;
        p.tv.view().setReportScaledSize(false); // the report frees them too: count each message alone
        if (c.option)
            p.tv.view().setOption(c.option, c.value);
        p.tv.target().setTracing(true);
        const int32_t rect[4] = {0, 0, 300, 400};
        p.send(c.msg, 0, c.msg == DE_SIZE ? reinterpret_cast<intptr_t>(rect) : static_cast<intptr_t>(c.option));
        const std::vector<std::string> frees = p.tv.target().trace().matching("DUFreeFontOSHandles(");
        if (c.frees)
            EXPECT_EQ(frees, (std::vector<std::string>{"DUFreeFontOSHandles(2)", "DUFreeFontOSHandles(1)"})) << c.what;
        else
            EXPECT_TRUE(frees.empty()) << c.what;
    }
}

TEST(Proc, FontOptionFreesTheCacheByItsHandle)
{
    Prepared p;
    FontCacheBlock cache{5, 9};
    FontCacheBlock* old = p.tv.output().fontCache;
    p.tv.output().fontCache = &cache;
    p.tv.target().setTracing(true);
    p.send(DE_OPTION_CHANGED, 0, OPT_FONT_B);
    EXPECT_EQ(p.tv.target().trace().matching("DUFreeFontCache("), std::vector<std::string>{"DUFreeFontCache(9)"});
    p.tv.target().trace().clear();
    p.send(DE_OPTION_CHANGED, 0, OPT_FONT_B); // the handle is 0 now: nothing to free
    EXPECT_TRUE(p.tv.target().trace().matching("DUFreeFontCache(").empty());
    p.tv.output().fontCache = old;
}

TEST(Proc, KeyboardNavigationMovesTheView)
{
    Prepared p;
    p.d.clientWidth = 100;
    p.d.clientHeight = 50;
    p.d.hScrollRange = 300;
    p.d.vScrollRange = 200;
    p.d.scrollX = p.d.scrollY = 0;
    struct Step {
        uint32_t code;
        int32_t x, y;
    } steps[] = {
        {DE_NAV_END, 300, 200}, // bottom right
        {DE_NAV_LINE_LEFT, 292, 200}, // a line left
        {DE_NAV_LINE_RIGHT, 300, 200}, // a line right, held at the range
        {DE_NAV_LINE_UP, 300, 192}, // a line up
        {DE_NAV_LINE_DOWN, 300, 200}, // a line down
        {DE_NAV_PAGE_UP, 300, 150}, // a page up
        {DE_NAV_PAGE_DOWN, 300, 200}, // a page down
        {DE_NAV_HOME, 0, 0},     // top left
        {DE_NAV_PAGE_DOWN, 0, 50},
        {DE_NAV_LINE_RIGHT, 8, 50},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(p.send(DE_KEY_NAVIGATION, s.code), 0);
        EXPECT_EQ(p.d.scrollX, s.x) << s.code;
        EXPECT_EQ(p.d.scrollY, s.y) << s.code;
    }
}

TEST(Proc, ButtonUpZoomClicks)
{
    struct Case {
        const char* what;
        uint32_t keys;
        bool zoomedBefore;
        int32_t x, y;
        bool zoomedAfter;
    } cases[] = {
        {"the zoom-off bit turns the zoom off", DE_MOUSE_ZOOM_OFF, true, 60, 50, false},
        {"the zoom-off bit unzoomed does nothing", DE_MOUSE_ZOOM_OFF, false, 60, 50, false},
        {"the zoom-in bit zooms in", DE_MOUSE_ZOOM_IN, false, 60, 50, true},
        {"zoom off wins over zoom in", DE_MOUSE_ZOOM_OFF | DE_MOUSE_ZOOM_IN, false, 60, 50, false},
        {"zoom in outside the visible part", DE_MOUSE_ZOOM_IN, false, 110, 50, false},
        {"halves are signed: -1 is inside", DE_MOUSE_ZOOM_IN, false, 0xFFFF, 50, true},
        {"no bits", 0, false, 60, 50, false},
    };
    for (const Case& c : cases) {
        Prepared p;
        p.d.scalingMode = SCALE_KEEP;
        p.d.naturalWidth = p.d.baseWidth = p.d.scaledWidth = 200;
        p.d.naturalHeight = p.d.baseHeight = p.d.scaledHeight = 160;
        p.d.clientWidth = 100;
        p.d.clientHeight = 80;
        if (c.zoomedBefore)
            p.d.flags |= DF_ZOOMED;
        EXPECT_EQ(p.send(DE_BUTTON_UP, c.keys, DEPackPoint(c.x, c.y)), 0);
        EXPECT_EQ((p.d.flags & DF_ZOOMED) != 0, c.zoomedAfter) << c.what;
    }
}

// ---- the whole table -------------------------------------------------------------

namespace {

DrawToRectParams wholePictureInto(int32_t width, int32_t height)
{
    DrawToRectParams params{};
    params.wholePicture = 1;
    params.destLeft = 0;
    params.destTop = 0;
    params.destRight = width;
    params.destBottom = height;
    return params;
}

} // namespace

TEST(Proc, EveryMessageOfTheTableAnswersAsItsTableSays)
{
    TestView tv(kSimpleDocument, 320, 240);
    View& view = tv.view();
    DisplayInfo& d = tv.d();
    auto send = [&](int32_t msg, uint32_t w = 0, intptr_t l = 0) { return view.send(msg, w, l); };

    EXPECT_EQ(send(DE_LOAD_INIT), 0);
    EXPECT_EQ(send(DE_OPEN), 0);
    EXPECT_EQ(send(DE_DATA_ARRIVED), 0);
    EXPECT_EQ(send(DE_IS_COMPLETE), 0); // not painted yet
    EXPECT_TRUE(view.paintUntilComplete());
    EXPECT_EQ(send(DE_IS_COMPLETE), 1);
    EXPECT_EQ(send(DE_PAINT), 0);
    EXPECT_EQ(send(DE_IDLE), 0);
    while (send(DE_IS_COMPLETE) == 0 && view.count("requestRepaint") < 100)
        send(DE_IDLE);

    const int32_t rect[4] = {0, 0, 240, 320};
    EXPECT_EQ(send(DE_SIZE, 0, reinterpret_cast<intptr_t>(rect)), 0);
    for (int32_t msg : {DE_REPAINT, DE_REPAINT_2, DE_REPAINT_3, DE_ACCEPTED_10109, DE_ACCEPTED_10110, DE_ACCEPTED_10111, DE_ACCEPTED_10316})
        EXPECT_EQ(send(msg), 0) << msg;
    EXPECT_EQ(send(DE_VSCROLL, SB_LINE_DOWN, 0), 0);
    EXPECT_EQ(send(DE_HSCROLL, SB_LINE_DOWN, 0), 0);
    EXPECT_EQ(send(DE_KEY_NAVIGATION, DE_NAV_HOME), 0);
    EXPECT_EQ(d.scrollX, 0);
    EXPECT_EQ(d.scrollY, 0);
    EXPECT_EQ(send(DE_OPTION_CHANGED, 0, OPT_REPAINT), 0);

    // Mouse: a band from (10, 10) to (60, 40) makes a selection.
    view.servicePaint();
    while (send(DE_IS_COMPLETE) == 0)
        send(DE_IDLE);
    EXPECT_EQ(send(DE_BUTTON_DOWN, 0, DEPackPoint(10, 10)), 0);
    EXPECT_EQ(d.bandActive, 1);
    EXPECT_EQ(send(DE_MOUSE_MOVE, 0, DEPackPoint(60, 40)), 0);
    EXPECT_EQ(send(DE_BUTTON_UP, 0, DEPackPoint(60, 40)), 0);
    EXPECT_EQ(d.selectionExists, 1);
    EXPECT_EQ(send(DE_HIT_TEST, 0, DEPackPoint(30, 20)), 1);
    EXPECT_EQ(send(DE_HIT_TEST, 0, DEPackPoint(200, 200)), 0);
    EXPECT_EQ(send(DE_DOUBLE_CLICK, 0, DEPackPoint(30, 20)), 0);

    int32_t pair[2] = {0, 0};
    EXPECT_EQ(send(DE_GET_SCALED_SIZE, 0, reinterpret_cast<intptr_t>(pair)), 0);
    EXPECT_EQ(pair[0], d.scaledWidth);
    EXPECT_EQ(send(DE_GET_SCROLL_POSITION, 0, reinterpret_cast<intptr_t>(pair)), 0);
    EXPECT_EQ(pair[0], d.scrollX);
    EXPECT_EQ(send(DE_GET_PICTURE_SIZE, 0, reinterpret_cast<intptr_t>(pair)), 1);
    EXPECT_EQ(pair[0], 640);
    EXPECT_EQ(pair[1], 480);

    PositionRecord position{};
    position.kind = 1;
    EXPECT_EQ(send(DE_FIND_POSITION, 1, reinterpret_cast<intptr_t>(&position)), 0);
    position.kind = 3;
    EXPECT_EQ(send(DE_FIND_POSITION, 3, reinterpret_cast<intptr_t>(&position)), 25);
    EXPECT_EQ(send(DE_FIND_POSITION, 1, 0), 0);

    EXPECT_EQ(send(DE_SELECT_ALL), 0);
    EXPECT_EQ(d.flags & DF_ALL_SELECTED, DF_ALL_SELECTED);
    EXPECT_EQ(send(DE_RENDER_DATA), 0);

    // The four draw-to-rectangle steps answer what their view functions
    // answer for the same block.
    DrawToRectParams viaProc = wholePictureInto(100, 75);
    DrawToRectParams direct = wholePictureInto(100, 75);
    TestView twin(kSimpleDocument, 320, 240);
    twin.view().open();
    EXPECT_TRUE(twin.view().paintUntilComplete());
    const intptr_t block = reinterpret_cast<intptr_t>(&viaProc);
    EXPECT_EQ(send(DE_DTR_INIT, 0, block), WQMInitDrawToRect(&twin.d(), &direct));
    EXPECT_EQ(send(DE_DTR_MAP, 0, block), WQMMapDrawToRect(&twin.d(), &direct));
    EXPECT_EQ(send(DE_DTR_DRAW, 0, block), WQMDrawToRect(&twin.d(), &direct));
    EXPECT_EQ(send(DE_DTR_DEINIT, 0, block), WQMDeInitDrawToRect(&twin.d(), &direct));
    if (viaProc.palette)
        DUDeletePalette(&d, viaProc.palette);
    if (direct.palette)
        DUDeletePalette(&twin.d(), direct.palette);
    for (int32_t msg : {DE_DTR_INIT, DE_DTR_MAP, DE_DTR_DRAW, DE_DTR_DEINIT})
        EXPECT_EQ(send(msg, 0, 0), 0) << msg << " with no block";

    EXPECT_EQ(send(DE_CLOSE), 0);
    EXPECT_EQ(send(DE_CLOSE_2), 0);
    EXPECT_FALSE(view.drawUnbalanced());
}

TEST(Proc, RenderDataSelectsAllOnlyWhenNothingIsSelected)
{
    struct Case {
        const char* what;
        bool selection;
        bool allSelected;
    } cases[] = {{"nothing selected", false, true}, {"a selection", true, false}};
    for (const Case& c : cases) {
        TestView tv(kSimpleDocument, 320, 240);
        tv.view().open();
        ASSERT_TRUE(tv.view().paintUntilComplete());
        DisplayInfo& d = tv.d();
        if (c.selection) {
            d.selectionExists = 1;
            d.selection = {10, 10, 50, 50};
        }
        EXPECT_EQ(tv.view().send(DE_RENDER_DATA), 0);
        EXPECT_EQ(d.selectionExists, 1) << c.what;
        EXPECT_EQ((d.flags & DF_ALL_SELECTED) != 0, c.allSelected) << c.what;
    }
}
