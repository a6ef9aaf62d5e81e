// The view harness: the host side of the callbacks, as the engine meets it.
#include <gtest/gtest.h>

#include <cairo.h>

#include <X11/Xutil.h>

#include "picta/bytes.h"
#include "engine/view/view.h"
#include "fixture.h"
#include "log_lines.h"
#include "view_test.h"

using picta::HarnessEvent;
using picta::test::hostMessageLine;
using picta::test::logLine;
using picta::test::sendLine;
using picta::test::TestView;
using picta::test::kSimpleDocument;

// Calls the function pointers of a DisplayInfo by hand, as the engine would, and checks what the
// view behind them answers, records and marks for repaint. Each test builds a view, usually
// through TestView, then makes its calls and reads the outcome back from the view's log, counters
// and invalid area. Log lines are compared exactly, so a test that opens the view first clears the
// log before the calls it measures. Some tests replace the view's hooks to count calls, feed
// arriving data or take away the pixels to scroll.
TEST(Harness, ScaledSizeWriteIsReportedBackAtOnce)
{
    TestView tv(kSimpleDocument, 640, 480);
    DisplayInfo& d = tv.d();
    tv.view().open();
    d.naturalWidth = 853;
    d.naturalHeight = 640;
    tv.view().clearLog();

    uint8_t block[16];
    const uint32_t words[4] = {1706, 853, 1280, 640};
    // The block holds scaled width, natural width, scaled height, natural height, four bytes each.
    // 1706 over 853 and 1280 over 640 both scale by two.
    for (int i = 0; i < 4; ++i)
        wqPutU32(block + 4 * i, words[i]);
    d.writeOption(&d, OPT_SCALED_SIZE, 0, block);

    const std::vector<std::string> lines = tv.view().logLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "writeOption(0x528A4,1706,853,1280,640)");
    // The engine reads the 16 bytes back before writeOption returns, which is how scaledWidth and
    // scaledHeight are already set below.
    EXPECT_EQ(lines[1], "readOption(0x528A4,16)");
    EXPECT_EQ(tv.view().scaledSizeOption(), (std::array<uint32_t, 4>{1706, 853, 1280, 640}));
    EXPECT_EQ(d.scaledWidth, 1706); // the engine handled the report inside the write
    EXPECT_EQ(d.scaledHeight, 1280);

    // With the report off, the same write leaves a single log line and no read follows it.
    tv.view().setReportScaledSize(false);
    tv.view().clearLog();
    d.writeOption(&d, OPT_SCALED_SIZE, 0, block);
    EXPECT_EQ(tv.view().logLines(), std::vector<std::string>{"writeOption(0x528A4,1706,853,1280,640)"});
}

TEST(Harness, OptionReadsWidenOrCutAsNumbers)
{
    TestView tv(kSimpleDocument, 640, 480);
    DisplayInfo& d = tv.d();
    tv.view().setOption(OPT_PAGE_BKGD_SCREEN, 0x1234);
    // The nines would show up in the result if the read left part of the four bytes unwritten.
    uint8_t four[4] = {9, 9, 9, 9};
    d.readOption(&d, OPT_PAGE_BKGD_SCREEN, 4, four);
    EXPECT_EQ(wqGetU32(wqBytes(four, 4), 0), 0x1234u);
    // Two bytes take only the low half of 0x00010005, so the read gives 5.
    tv.view().setOption(OPT_SCALING_MODE, 0x00010005);
    uint8_t two[2] = {9, 9};
    d.readOption(&d, OPT_SCALING_MODE, 2, two);
    EXPECT_EQ(wqGetU16(wqBytes(two, 2), 0), 5);
    uint8_t untouched[4] = {1, 2, 3, 4};
    // Nothing has set this option, and such a read must leave the caller's buffer as it was.
    d.readOption(&d, 0x99999, 4, untouched);
    EXPECT_EQ(untouched[0], 1);
    EXPECT_EQ(untouched[3], 4);
}

TEST(Harness, SectionStartIsAnsweredThroughThePointer)
{
    TestView tv(kSimpleDocument, 640, 480);
    DisplayInfo& d = tv.d();
    tv.view().setSectionStart(2, 77);
    uint32_t id = 5;
    d.hostMessage(&d, HM_SECTION_START, 2, reinterpret_cast<intptr_t>(&id));
    EXPECT_EQ(id, 77u);
    // The log shows the answer, 77, and not the pointer's address, which would differ from run to
    // run.
    EXPECT_EQ(tv.view().logLines(), std::vector<std::string>{hostMessageLine(HM_SECTION_START, 2, 77)});
}

TEST(Harness, RepaintRequestsComeTogetherInOnePaint)
{
    TestView tv(kSimpleDocument, 640, 480);
    DisplayInfo& d = tv.d();
    tv.view().open();
    // Uses up whatever repaint opening left pending, so that the paint below comes from the two
    // requests alone.
    tv.view().servicePaint();
    tv.view().setLogSends(true);
    const int before = tv.view().repaintRequests();
    d.requestRepaint(&d, 0, 1);
    d.requestRepaint(&d, 0, 1);
    EXPECT_EQ(tv.view().repaintRequests(), before + 2);
    tv.view().clearLog();
    EXPECT_TRUE(tv.view().servicePaint());
    // The first call served both requests with one DE_PAINT, so nothing is left for the second.
    EXPECT_FALSE(tv.view().servicePaint());
    EXPECT_EQ(tv.view().events("DEProc"), (std::vector<HarnessEvent>{{"DEProc", {DE_PAINT, 0, 0}}}));
}

TEST(Harness, MessageEntryDeliversToTheEngine)
{
    TestView tv(kSimpleDocument, 640, 480);
    DisplayInfo& d = tv.d();
    d.flags = DF_COMPLETE;
    EXPECT_EQ(d.messageEntry(DE_IS_COMPLETE, 0, 0, &d), 1);
    EXPECT_EQ(tv.view().logLines(), std::vector<std::string>{logLine("messageEntry", {DE_IS_COMPLETE, 0, 0})});
}

TEST(Harness, DrawingBracketsAreCheckedForBalance)
{
    TestView tv(kSimpleDocument, 640, 480);
    DisplayInfo& d = tv.d();
    int begins = 0, ends = 0;
    tv.view().onBeginDraw = [&] { ++begins; };
    tv.view().onEndDraw = [&] { ++ends; };
    d.beginDraw(&d);
    EXPECT_EQ(tv.view().drawDepth(), 1);
    d.endDraw(&d);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(tv.view().drawUnbalanced());
    // This end has no begin to match it, which is what sets the unbalanced mark.
    d.endDraw(&d);
    EXPECT_TRUE(tv.view().drawUnbalanced());
}

TEST(Harness, ArrivalPublishesBeforeEachIdle)
{
    TestView tv(kSimpleDocument, 640, 480);
    std::vector<uint32_t> asked;
    // The source returns true, true, then false. The third idle therefore sends DE_IDLE without
    // DE_DATA_ARRIVED before it, giving five sends from three idles.
    int left = 2;
    tv.view().setArrival(3, [&](uint32_t n) {
        asked.push_back(n);
        return left-- > 0;
    });
    tv.view().setLogSends(true);
    for (int i = 0; i < 3; ++i)
        tv.view().idle();
    EXPECT_EQ(asked, (std::vector<uint32_t>{3, 3, 3}));
    std::vector<std::string> sends;
    for (const HarnessEvent& e : tv.view().events("DEProc"))
        sends.push_back(e.str());
    EXPECT_EQ(sends, (std::vector<std::string>{sendLine(DE_DATA_ARRIVED), sendLine(DE_IDLE), sendLine(DE_DATA_ARRIVED),
                                               sendLine(DE_IDLE), sendLine(DE_IDLE)}));
}

TEST(Harness, ScrollingAnImageMovesItsPixelsAndRepaintsWhatWasUncovered)
{
    TestView tv(kSimpleDocument, 8, 6);
    DisplayInfo& d = tv.d();
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 6);
    uint32_t* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image));
    // Cairo gives the stride in bytes and may pad rows, so rows are stepped by this pixel count
    // and not by the width.
    const int stride = cairo_image_surface_get_stride(image) / 4;
    // With x below 16, y * 16 + x is different for every pixel, so a moved pixel tells where it
    // came from.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            px[y * stride + x] = static_cast<uint32_t>(y * 16 + x);
    // Cairo must be told of pixels written directly, and flushed before they are read directly, as
    // is done after the scroll.
    cairo_surface_mark_dirty(image);
    tv.view().scrollImageSurface(image);

    d.scrollContents(&d, -3, 2, 0); // contents move left by 3, down by 2
    EXPECT_TRUE(tv.view().repaintPending());
    cairo_surface_flush(image);
    // Only pixels whose source lay inside the image are checked: (0,2) now holds 3, from (3,0),
    // and (4,5) holds 55, from (7,3). The mask drops the byte that RGB24 leaves unused.
    for (int y = 2; y < 6; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(px[y * stride + x] & 0xFFFFFF, static_cast<uint32_t>((y - 2) * 16 + x + 3)) << x << "," << y;
    // What was uncovered: the right three columns and the top two rows.
    EXPECT_FALSE(tv.view().wholeViewInvalid());
    // The uncovered strips form an L whose bounds are the whole view, so the box alone proves
    // little. Point (4,2) lies inside the box but received moved pixels, and must not be invalid.
    const WQRect box = tv.view().invalidBounds();
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 8);
    EXPECT_EQ(box.bottom, 6);
    EXPECT_TRUE(tv.view().invalidContains(5, 4));
    EXPECT_TRUE(tv.view().invalidContains(1, 1));
    EXPECT_FALSE(tv.view().invalidContains(4, 2));
    cairo_surface_destroy(image);
}

TEST(Harness, ScrollingWithoutPixelsToMoveRepaintsTheWholeView)
{
    TestView tv(kSimpleDocument, 8, 6);
    DisplayInfo& d = tv.d();
    // Without this hook nothing moves the pixels, so even the rows that a scroll by four would
    // keep have to be painted again.
    tv.view().onScrollPixels = nullptr;
    d.scrollContents(&d, 0, -4, 0);
    EXPECT_TRUE(tv.view().repaintPending());
    EXPECT_TRUE(tv.view().wholeViewInvalid());
}

TEST(Harness, AViewThatOwnsItsFileAndTargetPaintsThePicture)
{
    auto file = picta::test::chunkFromSource(kSimpleDocument);
    ASSERT_NE(file, nullptr);
    // The file is moved into the view and the local pointer is empty afterwards, so later checks
    // go through view.file(). The client size comes from the 320 by 240 target.
    picta::View view(std::move(file), picta::du::Target::image(320, 240));
    ASSERT_NE(view.target(), nullptr);
    ASSERT_NE(view.file(), nullptr);
    view.open();
    EXPECT_EQ(view.display().clientWidth, 320);
    EXPECT_EQ(view.display().clientHeight, 240);
    EXPECT_TRUE(view.paintUntilComplete());
    // The rectangle's palette colour inside the frame, the page outside it.
    EXPECT_EQ(view.target()->pixel(160, 120), 0xC0392Bu);
    EXPECT_EQ(view.target()->pixel(2, 2), 0xFFFFFFu);
}

TEST(Harness, LoggingCanBeSwitchedOff)
{
    TestView tv(kSimpleDocument, 320, 240);
    // Switched off before opening, so the empty log at the end covers open, paint and close alike.
    tv.view().setLogging(false);
    tv.view().open();
    EXPECT_TRUE(tv.view().paintUntilComplete());
    tv.view().close();
    EXPECT_TRUE(tv.view().log().empty());
    EXPECT_GT(tv.view().repaintRequests(), 0); // the view still answers every callback
}
