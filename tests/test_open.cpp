// Open, initialisation, the first data arrival and close of a view.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/view/view.h"
#include "view_test.h"
#include "log_lines.h"

using picta::HarnessEvent;
using picta::test::hostMessageLine;
using picta::test::TestView;
using picta::test::kSimpleDocument;

using picta::test::inOrder;

namespace {


// Fills the engine's part of the structure with a pattern, as a host's
// allocation may leave it.
void scribble(DisplayInfo& d)
{
    // The pattern covers the bytes from pictureWidth to the end of the structure. Members laid out
    // before pictureWidth keep what the fixture put there, so a call to WQMInitDisplayStructure
    // can still use them.
    auto* p = reinterpret_cast<uint8_t*>(&d.pictureWidth);
    std::memset(p, 0xA5, sizeof d - offsetof(DisplayInfo, pictureWidth));
}

} // namespace

// The first nine log lines are compared one by one and in order. Later lines are left out of that
// compare, because open goes on to handle the first data and logs more.
TEST(Open, OpenReadsOptionsAndTheClientRectangleThenReportsNoSelection)
{
    TestView tv(kSimpleDocument, 400, 300);
    tv.view().setClientRect(7, 9, 400, 300);
    tv.view().open();
    const std::vector<std::string> lines = tv.view().logLines();
    // The rectangle is logged as left, top, bottom, right: top 9 + height 300 = 309, then left 7 +
    // width 400 = 407.
    const std::vector<std::string> opening = {
        "writeOption(0x528A6,0)",
        "readOption(0x528A7,2)",
        "readOption(0x528A8,2)",
        "readOption(0x528A9,2)",
        "readOption(0x528A3,4)",
        "beginDraw()",
        "getClientRect(7,9,309,407)",
        "endDraw()",
        hostMessageLine(HM_SELECTION_STATE, 0, 0),
    };
    // This must stop the test when the log is too short, because the next statement forms an
    // iterator at begin() + opening.size(), which would lie past the end.
    ASSERT_GE(lines.size(), opening.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + opening.size()), opening)
        << tv.view().logText();
    // The count runs over the whole log, so a second selection message after the opening lines
    // fails here although the compare above cannot see it.
    EXPECT_EQ(tv.view().hostMessages(HM_SELECTION_STATE).size(), 1u);
    // Size and origin are worked back from the edges: 407 - 7 = 400 wide and 309 - 9 = 300 high.
    // An origin other than zero shows that it is subtracted.
    EXPECT_EQ(tv.d().clientWidth, 400);
    EXPECT_EQ(tv.d().clientHeight, 300);
    EXPECT_EQ(tv.d().clientOriginX, 7);
    EXPECT_EQ(tv.d().clientOriginY, 9);
    EXPECT_EQ(tv.d().dpiX, 96u);
    EXPECT_EQ(tv.d().dpiY, 96u);
    EXPECT_EQ(tv.d().deviceColours, tv.output().deviceColours);
    // A matched count of begins and ends leaves the depth at 0.
    EXPECT_FALSE(tv.view().drawUnbalanced());
    EXPECT_EQ(tv.view().drawDepth(), 0);
}

// With the origin at 0,0 the last two numbers are simply height and width, 300 before 400. The two
// sides differ, so swapping bottom and right would show.
TEST(Open, ClientRectangleIsLeftTopBottomRight)
{
    TestView tv(kSimpleDocument, 400, 300);
    tv.view().open();
    EXPECT_EQ(tv.view().events("getClientRect").at(0), (HarnessEvent{"getClientRect", {0, 0, 300, 400}}));
    EXPECT_EQ(tv.d().clientWidth, 400);
    EXPECT_EQ(tv.d().clientHeight, 300);
}

// The initialiser is called directly, without open, so these are its own results before any data
// has been handled. The dpi fields, for example, are 0 here and 96 after an open.
TEST(Open, InitialisationGivesEveryEngineFieldItsStartValue)
{
    TestView tv(kSimpleDocument, 640, 480);
    DisplayInfo& d = tv.d();
    // A number unlikely to turn up by chance: it must come out again in both d.hostItemId and
    // vectorInfo.hostItemId.
    tv.view().section().itemId = 4242;
    // After this a field that initialisation misses holds A5 bytes, for example 0xA5A5 in 16 bits,
    // and cannot pass for a zero.
    scribble(d);
    WQMInitDisplayStructure(&d);

    EXPECT_EQ(d.pictureWidth, 640);
    EXPECT_EQ(d.pictureHeight, 480);
    EXPECT_EQ(d.palette, nullptr);
    // The header copy is read before any header has been read: it starts clear.
    const VectorHeader clear{};
    EXPECT_EQ(std::memcmp(&d.header, &clear, sizeof clear), 0);
    EXPECT_EQ(d.paletteItem.type, WQ_NO_ITEM);
    EXPECT_EQ(d.paletteItem.a, 0u);
    EXPECT_EQ(d.paletteItem.b, 0u);
    EXPECT_EQ(d.paletteItem.c, 0u);
    EXPECT_EQ(d.firstItemId, WQ_NO_ITEM);
    // Both steps wait for data: reading the header, then the set-up that depends on it.
    EXPECT_EQ(d.headerPending, 1);
    EXPECT_EQ(d.setupPending, 1);
    EXPECT_EQ(d.pageBackgroundOnScreen, 1);
    EXPECT_EQ(d.pageBackgroundOnDevice, 1);
    EXPECT_EQ(d.graphicFramesOff, 0);
    EXPECT_EQ(d.scalingMode, static_cast<uint32_t>(SCALE_KEEP));
    EXPECT_EQ(d.zoomAction, ZOOM_NONE);
    EXPECT_EQ(d.deviceColours, 0u);
    EXPECT_EQ(d.dpiX, 0u);
    EXPECT_EQ(d.dpiY, 0u);
    // The list holds copies of the values, so a failure prints the value but not which field it
    // came from.
    for (int32_t v : {d.baseWidth, d.baseHeight, d.scaledWidth, d.scaledHeight, d.naturalWidth, d.naturalHeight,
                      d.deviceWidth, d.deviceHeight, d.visibleWidth, d.visibleHeight, d.scrollX, d.scrollY,
                      d.vScrollRange, d.hScrollRange})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(d.bandActive, 0);
    EXPECT_EQ(d.selectionExists, 0);
    EXPECT_EQ(d.playMode, PLAY_NONE);
    EXPECT_EQ(d.flags, 0); // also the no-page-background bits of a draw-to-rectangle
    EXPECT_EQ(d.hotRectCapacity, 0u);
    EXPECT_EQ(d.hotRectCount, 0u);
    EXPECT_EQ(d.hostItemId, 4242u);

    // The vector-play state is cleared but for its item id and tile settings.
    VectorInfo expected{};
    // These two members are the exceptions; the byte compare that follows requires zero in the
    // rest of the structure.
    expected.hostItemId = 4242;
    expected.tile.flags = 15;
    EXPECT_EQ(std::memcmp(&d.vectorInfo, &expected, sizeof expected), 0);

    EXPECT_EQ(d.basePosition[2], 0u);
    EXPECT_EQ(d.basePosition[3], 0u);
    // The checks cover the capacity and the count but not this pointer, which may still hold the
    // fill pattern. It is cleared before the fixture is destroyed.
    d.hotRects = nullptr;
}

// Initialisation runs twice on one structure: first with the options set on the host, then with
// them removed, when the fields must keep what they held.
TEST(Open, OptionsAreReadBigEndianAndUnknownOnesLeaveTheField)
{
    TestView tv(kSimpleDocument, 640, 480);
    DisplayInfo& d = tv.d();
    tv.view().setScalingMode(SCALE_STRETCH);
    // The screen and device options get different values, so reading one in place of the other
    // would fail.
    tv.view().setPageBackground(false, true);
    tv.view().setGraphicFramesOff(true);
    WQMInitDisplayStructure(&d);
    EXPECT_EQ(d.scalingMode, static_cast<uint32_t>(SCALE_STRETCH));
    EXPECT_EQ(d.pageBackgroundOnScreen, 0);
    EXPECT_EQ(d.pageBackgroundOnDevice, 1);
    EXPECT_EQ(d.graphicFramesOff, 1);

    // With no option to read, initialisation writes nothing to these four fields. The start values
    // 1, 1, 0 and SCALE_KEEP found in the test before therefore come from options the harness
    // holds, not from constants in the initialiser.
    for (uint32_t id : {OPT_SCALING_MODE, OPT_PAGE_BKGD_SCREEN, OPT_PAGE_BKGD_DEVICE, OPT_GRAPHIC_FRAMES_OFF})
        tv.view().removeOption(static_cast<uint32_t>(id));
    // Four different bytes, and a different value in each field below, so a swapped byte order or
    // a write to the wrong field is noticed.
    d.scalingMode = 0x01020304;
    d.pageBackgroundOnScreen = 0x1234;
    d.pageBackgroundOnDevice = 0x5678;
    d.graphicFramesOff = 0x9ABC;
    WQMInitDisplayStructure(&d);
    EXPECT_EQ(d.scalingMode, 0x01020304u);
    EXPECT_EQ(d.pageBackgroundOnScreen, 0x1234);
    EXPECT_EQ(d.pageBackgroundOnDevice, 0x5678);
    EXPECT_EQ(d.graphicFramesOff, 0x9ABC);
}

// Calls dataArrived twice: the first call must run the set-up and clear setupPending, and the
// second must find nothing left to set up.
TEST(Open, FirstDataSetupRunsOnceAfterTheHeaderRead)
{
    TestView tv(kSimpleDocument, 640, 480);
    tv.view().open();
    DisplayInfo& d = tv.d();
    // As after a header read that left the set-up to come.
    d.headerPending = 0;
    // Open has already run the set-up, since the document was there in full. Putting the flag back
    // to 1 makes the next arrival run it again.
    d.setupPending = 1;
    // Clears DF_COMPLETE among the rest; with that bit set dataArrived would return before it
    // looked at setupPending.
    d.flags = 0;
    tv.view().clearLog();
    tv.view().dataArrived();
    EXPECT_EQ(d.setupPending, 0);
    EXPECT_TRUE(inOrder(tv.view().logLines(), {
                                                  "beginDraw()",
                                                  "endDraw()",
                                                  hostMessageLine(HM_HSCROLL_POS, 0, 0),
                                                  hostMessageLine(HM_HSCROLL_SHOW, 0, 2),
                                                  "vScrollPos(0)",
                                                  hostMessageLine(HM_VSCROLL_SHOW, 0, 2),
                                              }));
    // A view without scroll-bar widgets still gets all three messages.
    EXPECT_EQ(d.hScrollBar, nullptr);
    EXPECT_EQ(d.vScrollBar, nullptr);
    EXPECT_FALSE(tv.view().drawUnbalanced());

    // The second arrival may still do other work, so only the scroll resets that belong to the
    // set-up are required to be absent.
    tv.view().clearLog();
    tv.view().dataArrived();
    EXPECT_TRUE(tv.view().hostMessages(HM_HSCROLL_POS).empty()) << tv.view().logText();
    EXPECT_EQ(tv.view().count("vScrollPos"), 0u);
}

// DF_COMPLETE is tested before the pending set-up: the arrival logs nothing and leaves
// setupPending at 1.
TEST(Open, DataArrivalOnACompletePictureDoesNothing)
{
    TestView tv(kSimpleDocument, 640, 480);
    tv.view().open();
    DisplayInfo& d = tv.d();
    d.flags |= DF_COMPLETE;
    d.headerPending = 0;
    // Leaves work waiting on purpose. Without it an empty log would not prove that the complete
    // flag stopped the call.
    d.setupPending = 1;
    tv.view().clearLog();
    tv.view().dataArrived();
    EXPECT_TRUE(tv.view().log().empty()) << tv.view().logText();
    EXPECT_EQ(d.setupPending, 1);
}

TEST(Open, CloseResetsTheScrollAndEndsTheView)
{
    TestView tv(kSimpleDocument, 640, 480);
    tv.view().open();
    DisplayInfo& d = tv.d();
    // The scroll position and the close word below start at values other than zero, so the zeros
    // found afterwards must have been written by close.
    d.scrollX = 40;
    d.scrollY = 30;
    tv.output().closeWord = 0x55;
    tv.view().clearLog();
    tv.view().close();
    // The structure belongs to the fixture, so it can still be read after the view has been
    // closed.
    EXPECT_EQ(d.scrollX, 0);
    EXPECT_EQ(d.scrollY, 0);
    EXPECT_EQ(tv.output().closeWord, 0);
    EXPECT_TRUE(inOrder(tv.view().logLines(), {"beginDraw()", "endDraw()", "freeGlyphWidthTables()"}));
    EXPECT_FALSE(tv.view().drawUnbalanced());
    EXPECT_EQ(tv.view().drawDepth(), 0);
}

// The capacity decides who owns the table. Above zero, close frees it and clears both counts; at
// zero, close leaves pointer and count alone, even with a pointer and a count present.
TEST(Open, CloseFreesTheHotRectangleTableOnlyWhenItHasCapacity)
{
    {
        TestView tv(kSimpleDocument, 640, 480);
        tv.view().open();
        DisplayInfo& d = tv.d();
        // Ownership passes to the view here: the test does not free this block itself.
        d.hotRects = static_cast<ObjectHotRect*>(std::malloc(4 * sizeof(ObjectHotRect)));
        d.hotRectCapacity = 4;
        d.hotRectCount = 1;
        tv.view().close(); // the sanitizer reports the table if close keeps it
        EXPECT_EQ(d.hotRectCapacity, 0u);
        EXPECT_EQ(d.hotRectCount, 0u);
    }
    {
        TestView tv(kSimpleDocument, 640, 480);
        tv.view().open();
        DisplayInfo& d = tv.d();
        auto* table = static_cast<ObjectHotRect*>(std::malloc(sizeof(ObjectHotRect)));
        d.hotRects = table;
        // Capacity 0 marks the table as not the engine's to free, whatever hotRects and
        // hotRectCount say.
        d.hotRectCapacity = 0;
        d.hotRectCount = 1;
        tv.view().close();
        EXPECT_EQ(d.hotRects, table);
        EXPECT_EQ(d.hotRectCount, 1u);
        // Close left the table alone, so the test still owns it. The checks above are EXPECTs,
        // which carry on after a failure, so this line is reached either way.
        std::free(table);
    }
}

TEST(Open, FreeStyleFreesWhatItsFirstWordPointsTo)
{
    // A null style and a style whose first word is null are both accepted and do nothing.
    WQMFreeStyle(nullptr, 0);
    void* empty[2] = {nullptr, nullptr};
    WQMFreeStyle(empty, 1);
    EXPECT_EQ(empty[0], nullptr);
    void* style[2] = {std::malloc(32), nullptr};
    // Keeps the pointer value for the compare. WQMFreeStyle frees the block but does not clear the
    // word, so a caller must not hand in the same style again or the block would be freed twice.
    void* held = style[0];
    WQMFreeStyle(style, 0); // the sanitizer reports the block if it is kept
    EXPECT_EQ(style[0], held);
}

// State left over from the first showing must not reach the second: open runs the initialisation
// again and reports the missing selection once more.
TEST(Open, ASecondOpenInitialisesTheViewAgain)
{
    TestView tv(kSimpleDocument, 640, 480);
    tv.view().open();
    DisplayInfo& d = tv.d();
    d.flags = DF_ZOOMED | DF_NO_PAGE_BACKGROUND;
    d.scrollX = 12;
    d.selectionExists = 1;
    tv.view().close();
    // Cleared between close and the second open, so that the count of one below belongs to the
    // second open alone.
    tv.view().clearLog();
    tv.view().open();
    // Masked to the two bits set above, because open may leave other flags set.
    EXPECT_EQ(d.flags & (DF_ZOOMED | DF_NO_PAGE_BACKGROUND), 0);
    EXPECT_EQ(d.selectionExists, 0);
    EXPECT_EQ(tv.view().hostMessages(HM_SELECTION_STATE).size(), 1u);
}

// The palette pointer is the record of ownership: close deletes what it points to and sets it to
// null, which is why a second close finds nothing to delete.
TEST(Open, CloseDeletesThePaletteOnceAndOnlyWhenThereIsOne)
{
    struct Case {
        const char* what;
        bool dropPalette;
        size_t deletes;
    } cases[] = {{"with a palette", false, 1}, {"without a palette", true, 0}};
    for (const Case& c : cases) {
        TestView tv(kSimpleDocument, 640, 480);
        tv.target().setTracing(true);
        tv.view().open();
        DisplayInfo& d = tv.d();
        HPALETTE palette = d.palette;
        // Without a palette to begin with, the two cases would be the same, so the test stops
        // here.
        ASSERT_NE(palette, nullptr) << "the first data set-up makes a palette, empty without palette data";
        // The pointer is taken out of the structure first, so that close sees a view that has no
        // palette.
        if (c.dropPalette) {
            d.palette = nullptr;
            DUDeletePalette(&d, palette); // the test's own clean-up of the palette it took away
        }
        // Must come after the clean-up above, whose own DUDeletePalette call would otherwise be
        // counted and give 1 where 0 is expected.
        tv.target().trace().clear();
        tv.view().close();
        EXPECT_EQ(tv.target().trace().matching("DUDeletePalette(").size(), c.deletes) << c.what;
        EXPECT_EQ(d.palette, nullptr) << c.what;
        // A second close does not delete the same palette again.
        tv.target().trace().clear();
        tv.view().close();
        EXPECT_TRUE(tv.target().trace().matching("DUDeletePalette(").empty()) << c.what;
    }
}

// Open starts the tracking once and must not end it; close ends it once and frees the glyph width
// tables once.
TEST(Open, CounterTrackingIsPairedOverTheLifeOfTheView)
{
    TestView tv(kSimpleDocument, 640, 480);
    tv.target().setTracing(true);
    tv.view().open();
    EXPECT_EQ(tv.target().trace().matching("DUInitCounterTrack(").size(), 1u);
    EXPECT_TRUE(tv.target().trace().matching("DUDeInitCounterTrack(").empty());
    tv.view().close();
    EXPECT_EQ(tv.target().trace().matching("DUDeInitCounterTrack(").size(), 1u);
    EXPECT_EQ(tv.target().trace().matching("DUFreeGlyphWidthTables(").size(), 1u);
}

TEST(Open, OpeningAndClosingAPackedDocument)
{
    TestView tv(kSimpleDocument, 640, 480);
    tv.target().setTracing(true);
    tv.view().open();
    tv.view().close();
    // Taken after close, so a single list covers the whole life of the view and shows the order
    // across its stages.
    const std::vector<std::string> lines = tv.view().logLines();
    // In the scaling line the 640 by 480 picture has become 853 by 640 pixels, widths written
    // before heights. Each side grows by 4/3, as 72 units per inch gives at 96 dpi: 640 * 96 / 72
    // = 853.33, cut to 853, and 480 * 96 / 72 = 640.
    EXPECT_TRUE(inOrder(lines, {
                                   // initialisation and open
                                   "writeOption(0x528A6,0)",
                                   "readOption(0x528A7,2)",
                                   "readOption(0x528A8,2)",
                                   "readOption(0x528A9,2)",
                                   "readOption(0x528A3,4)",
                                   "beginDraw()",
                                   "getClientRect(0,0,480,640)",
                                   "endDraw()",
                                   hostMessageLine(HM_SELECTION_STATE, 0, 0),
                                   // the first data: palette, scaling, scroll bars reset and set up
                                   "beginDraw()",
                                   "endDraw()",
                                   "writeOption(0x528A4,853,853,640,640)",
                                   "readOption(0x528A4,16)",
                                   hostMessageLine(HM_HSCROLL_POS, 0, 0),
                                   hostMessageLine(HM_HSCROLL_SHOW, 0, 2),
                                   "vScrollPos(0)",
                                   hostMessageLine(HM_VSCROLL_SHOW, 0, 2),
                                   // close
                                   "beginDraw()",
                                   "endDraw()",
                                   "freeGlyphWidthTables()",
                               }));
    EXPECT_EQ(tv.view().hostMessages(HM_SELECTION_STATE).size(), 1u);
    EXPECT_FALSE(tv.view().drawUnbalanced());
    EXPECT_EQ(tv.view().drawDepth(), 0);
    // The same palette, pal#1, is created, selected and deleted, and the counter tracking encloses
    // its whole life.
    EXPECT_TRUE(inOrder(tv.target().trace().lines(), {
                                                         "DUInitCounterTrack()",
                                                         "DUCreatePalette(3)=0,pal#1",
                                                         "DUSelectPalette(pal#1)",
                                                         "DUDeletePalette(pal#1)",
                                                         "DUDeInitCounterTrack()",
                                                         "DUFreeGlyphWidthTables()",
                                                     }))
        << tv.target().trace().text();
    // The test never calls dataArrived. Both flags are down because open itself went on to the
    // data that was already there.
    EXPECT_EQ(tv.d().headerPending, 0);
    EXPECT_EQ(tv.d().setupPending, 0);
    EXPECT_EQ(tv.d().pictureWidth, 640);
    EXPECT_EQ(tv.d().pictureHeight, 480);
}

TEST(Open, TheHostAnswersWhereALaterSectionStarts)
{
    // The sections differ in size, so the picture size found at the end tells which header was
    // read.
    const char* const twoSections = R"(
first: section flags=0x2
header 0 0 640 480 upi=72
palette 0x00000000
ctl 2
second: section flags=0x2
header 0 0 320 240 upi=72
palette 0x00FFFFFF
ctl 2
)";
    TestView tv(twoSections, 400, 300);
    // Sections count from 0, so 1 is the second. It has to be set before open, which is when the
    // host is asked.
    tv.d().sectionNumber = 1;
    tv.view().open();
    const std::vector<HarnessEvent> asked = tv.view().hostMessages(HM_SECTION_START);
    ASSERT_EQ(asked.size(), 1u) << tv.view().logText();
    EXPECT_EQ(asked[0].args[1], 1);
    // args[1] is the section asked for and args[2] the answer, which the engine keeps as its first
    // item.
    EXPECT_EQ(tv.d().firstItemId, static_cast<uint32_t>(asked[0].args[2]));
    // Rules out a match of two zeros in the compare above.
    EXPECT_NE(tv.d().firstItemId, 0u);
    EXPECT_EQ(tv.d().pictureWidth, 320);
    EXPECT_EQ(tv.d().pictureHeight, 240);
}

TEST(Open, ADocumentThatIsStillArrivingPaintsToTheEnd)
{
    TestView tv(kSimpleDocument, 640, 480);
    ASSERT_NE(tv.file(), nullptr);
    // The header items are there when the view opens; the records follow
    // one item at each idle message.
    tv.view().setArrival(*tv.file(), 4, 1);
    // Has to be on before open, so that the messages sent to the view are logged as the "DEProc"
    // events counted below.
    tv.view().setLogSends(true);
    tv.view().open();
    EXPECT_FALSE(tv.file()->complete());
    EXPECT_TRUE(tv.view().paintUntilComplete(100));
    EXPECT_TRUE(tv.file()->complete());
    // The first argument of a logged send is the message, so each comparison adds 1 for a data
    // arrival and 0 for anything else.
    size_t arrivals = 0;
    for (const HarnessEvent& e : tv.view().events("DEProc"))
        arrivals += e.args[0] == DE_DATA_ARRIVED;
    // At least two arrivals show that the document came in steps and not in one piece.
    EXPECT_GE(arrivals, 2u);
    EXPECT_EQ(tv.d().pictureWidth, 640);
}

TEST(Open, AfterTheLastPaintDataArrivalGoesOnWithANewPaint)
{
    // The two "ctl 5" items split the picture into three chunks, so that playing it in one go
    // means passing two yields.
    const char* const chunks = R"(
section flags=0x2
header 0 0 640 480 upi=72
palette 0x00000000
ctl 1
rec SO_RECTANGLE rect:10,10,100,100
ctl 5
rec SO_RECTANGLE rect:110,10,200,100
ctl 5
rec SO_RECTANGLE rect:210,10,300,100
ctl 2
)";
    TestView tv(chunks, 640, 480);
    tv.view().open();
    // The rest of the test starts from a completed picture and would mean nothing without one.
    ASSERT_TRUE(tv.view().paintUntilComplete());
    DisplayInfo& d = tv.d();

    // Complete: data arrival does nothing at all.
    tv.view().clearLog();
    tv.view().dataArrived();
    EXPECT_TRUE(tv.view().log().empty()) << tv.view().logText();

    // A paint starts the picture again; the next data arrival plays it to
    // the end in one go.
    tv.view().paint();
    // The paint takes the complete flag away and sets the background one, which is what lets data
    // arrival work again.
    EXPECT_EQ(d.flags & DF_COMPLETE, 0);
    EXPECT_EQ(d.flags & DF_BACKGROUND_PAINT, DF_BACKGROUND_PAINT);
    // One call passes both yields, whereas an idle message plays up to the next yield and stops
    // there.
    tv.view().dataArrived();
    EXPECT_EQ(d.flags & DF_COMPLETE, DF_COMPLETE);
    EXPECT_EQ(d.flags & DF_BACKGROUND_PAINT, 0);
}
