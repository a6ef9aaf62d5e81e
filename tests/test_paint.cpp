// Painting through the view: the background paint over idle messages, the
// deferred repaint, painting while data arrives, and the synchronous play.
#include <gtest/gtest.h>

#include <memory>

#include "picta/host/draw_target.h"
#include "picta/harness.h"
#include "play_doc.h"
#include "engine/view/view.h"
#include "picta/records.h"

using picta::View;
using picta::test::PlayDoc;

namespace {

constexpr int kSize = 96; // 72 units at 72 per inch is 96 pixels at 96 dpi

// Three rectangles split by two yield items.
void threeChunks(PlayDoc& doc)
{
    doc.header(72, 72);
    doc.rec(SO_SELECTBRUSH, {0, 0x00FF0000, 0});
    doc.rec(SO_RECTANGLE, {0, 0, 20, 20});
    doc.ctl(5);
    doc.rec(SO_RECTANGLE, {25, 0, 45, 20});
    doc.ctl(5);
    doc.rec(SO_RECTANGLE, {50, 0, 70, 20});
    doc.ctl(2);
}

struct PaintRig {
    explicit PaintRig(PlayDoc& doc) : target(picta::du::Target::image(kSize, kSize))
    {
        view = std::make_unique<View>(doc.file(), target->output(), kSize, kSize);
        view->open();
        view->dataArrived();
        target->setTracing(true);
    }
    ~PaintRig() { view->close(); }
    DisplayInfo& d() { return view->display(); }
    // The picture's rectangles, not the page background's.
    size_t rects()
    {
        size_t n = 0;
        for (const std::string& line : target->trace().matching("DURectangle("))
            n += line != "DURectangle(0,0,72,72)";
        return n;
    }

    std::unique_ptr<picta::du::Target> target;
    std::unique_ptr<View> view;
};

} // namespace

TEST(Paint, PaintAndTwoIdlesCompleteAThreeChunkPicture)
{
    PlayDoc doc;
    threeChunks(doc);
    PaintRig r(doc);
    const size_t objects = picta::du::liveObjectCount(), regions = picta::du::liveRegionCount();
    r.view->paint();
    EXPECT_TRUE(r.d().flags & DF_BACKGROUND_PAINT);
    EXPECT_EQ(r.view->send(DE_IS_COMPLETE), 0);
    r.view->idle();
    EXPECT_EQ(r.view->send(DE_IS_COMPLETE), 0);
    r.view->idle();
    EXPECT_EQ(r.view->send(DE_IS_COMPLETE), 1);
    // The last step ended the paint: the private surface is given back.
    EXPECT_FALSE(r.d().flags & DF_BACKGROUND_PAINT);
    EXPECT_EQ(r.d().paintSurface, nullptr);
    EXPECT_EQ(r.target->trace().matching("DUReleaseDC(").size(), 1u);
    EXPECT_EQ(picta::du::liveObjectCount(), objects);
    EXPECT_EQ(picta::du::liveRegionCount(), regions);
    EXPECT_EQ(r.target->pixel(13, 13), 0x00FF0000u);
    EXPECT_EQ(r.target->pixel(80, 13), 0x00FF0000u);
    EXPECT_EQ(r.target->pixel(13, 60), 0x00FFFFFFu);
    EXPECT_FALSE(r.view->drawUnbalanced());
}

TEST(Paint, APaintDuringABackgroundPaintAsksForOneRepaintAtTheNextIdle)
{
    PlayDoc doc;
    threeChunks(doc);
    PaintRig r(doc);
    r.view->paint();
    const int before = r.view->repaintRequests();
    r.view->paint();
    r.view->paint();
    EXPECT_TRUE(r.d().flags & DF_REPAINT_DEFERRED);
    EXPECT_EQ(r.view->repaintRequests(), before);
    r.view->idle();
    EXPECT_EQ(r.view->repaintRequests(), before + 1);
    EXPECT_FALSE(r.d().flags & (DF_BACKGROUND_PAINT | DF_REPAINT_DEFERRED));
    EXPECT_EQ(r.d().playMode, PLAY_NONE);
    r.view->idle();
    EXPECT_EQ(r.view->repaintRequests(), before + 1);
    // The repaint the host then sends plays the picture from its start.
    EXPECT_TRUE(r.view->paintUntilComplete());
}

TEST(Paint, APaintWhileDataArrivesGoesOnAsItArrives)
{
    PlayDoc doc;
    threeChunks(doc);
    doc.publish(4); // section, header, brush, first rectangle
    PaintRig r(doc);
    r.view->paint();
    EXPECT_EQ(r.rects(), 1u);
    EXPECT_TRUE(r.d().flags & DF_BACKGROUND_PAINT);
    r.view->idle(); // nothing more has arrived: nothing more is drawn
    EXPECT_EQ(r.rects(), 1u);

    doc.publish(7); // up to the second rectangle and its yield
    r.view->dataArrived();
    EXPECT_EQ(r.rects(), 2u);
    EXPECT_EQ(r.view->send(DE_IS_COMPLETE), 0);

    doc.publishAll();
    r.view->dataArrived();
    EXPECT_EQ(r.rects(), 3u);
    EXPECT_EQ(r.view->send(DE_IS_COMPLETE), 1);
}

TEST(Paint, WithoutAPrivateSurfaceThePictureIsPlayedAtOnce)
{
    PlayDoc doc;
    threeChunks(doc);
    PaintRig r(doc);
    r.target->setPrivateSurfaces(false);
    r.view->paint();
    EXPECT_EQ(r.view->send(DE_IS_COMPLETE), 1);
    EXPECT_EQ(r.rects(), 3u);
    EXPECT_FALSE(r.d().flags & DF_BACKGROUND_PAINT);
    EXPECT_EQ(r.d().playMode, PLAY_NONE);
}

TEST(Paint, WhileDraggingThePictureIsPlayedAtOnceAndTheBandRedrawn)
{
    PlayDoc doc;
    threeChunks(doc);
    PaintRig r(doc);
    r.d().flags |= DF_DRAGGING;
    r.d().bandActive = 1;
    for (int i = 0; i < 5; ++i)
        r.d().bandPoints[i] = {10 + (i % 2) * 20, 10 + (i / 2 % 2) * 20};
    r.view->paint();
    EXPECT_EQ(r.view->send(DE_IS_COMPLETE), 1);
    EXPECT_EQ(r.d().paintSurface, nullptr);
    EXPECT_FALSE(r.d().flags & DF_BACKGROUND_PAINT);
    const auto& lines = r.target->trace().lines();
    ASSERT_GE(lines.size(), 2u);
    size_t lastRect = 0, rop = 0, band = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("DURectangle(", 0) == 0)
            lastRect = i;
        if (lines[i] == "DUSetROP2(6)")
            rop = i;
        if (lines[i].rfind("DUPolyline(", 0) == 0)
            band = i;
    }
    EXPECT_LT(lastRect, rop);
    EXPECT_LT(rop, band);
}

TEST(Paint, ASynchronousPlayCancelsTheBackgroundPaintFirst)
{
    PlayDoc doc;
    threeChunks(doc);
    PaintRig r(doc);
    r.view->paint();
    ASSERT_TRUE(r.d().flags & DF_BACKGROUND_PAINT);
    EXPECT_EQ(WQMPlayFile(r.target->hdc(), nullptr, &r.d(), PLAY_WINDOW), 1);
    EXPECT_FALSE(r.d().flags & DF_BACKGROUND_PAINT);
    EXPECT_EQ(r.d().paintSurface, nullptr);
    EXPECT_TRUE(r.d().flags & DF_COMPLETE);
    // A play asked for while one runs is refused.
    r.d().playMode = PLAY_WINDOW;
    EXPECT_EQ(WQMPlayFile(r.target->hdc(), nullptr, &r.d(), PLAY_WINDOW), 0);
    r.d().playMode = PLAY_NONE;
}

TEST(Paint, LoopsEndWhenTheStoreCannotGoOn)
{
    // The rest of the picture never arrives: the synchronous play and the
    // data-arrival loop stop at the item they cannot read.
    PlayDoc doc;
    threeChunks(doc);
    doc.publish(4);
    PaintRig r(doc);
    EXPECT_EQ(WQMPlayFile(r.target->hdc(), nullptr, &r.d(), PLAY_WINDOW), 1);
    EXPECT_FALSE(r.d().flags & DF_COMPLETE);
    EXPECT_EQ(r.d().playMode, PLAY_NONE);

    r.view->paint();
    for (int i = 0; i < 3; ++i)
        r.view->dataArrived();
    EXPECT_TRUE(r.d().flags & DF_BACKGROUND_PAINT);
    EXPECT_EQ(r.view->send(DE_IS_COMPLETE), 0);
}

TEST(Paint, APaintThatCannotStartChangesNothing)
{
    struct Case {
        const char* what;
        uint16_t headerPending;
        uint16_t playMode;
    };
    const Case cases[] = {{"header pending", 1, PLAY_NONE}, {"a play running", 0, PLAY_DEVICE}};
    for (const Case& c : cases) {
        PlayDoc doc;
        threeChunks(doc);
        PaintRig r(doc);
        r.d().headerPending = c.headerPending;
        r.d().playMode = c.playMode;
        r.d().flags |= DF_COMPLETE;
        const uint16_t flags = r.d().flags;
        r.view->paint();
        EXPECT_EQ(r.d().flags, flags) << c.what;
        EXPECT_TRUE(r.target->trace().lines().empty()) << c.what;
        r.d().playMode = PLAY_NONE;
    }
}

TEST(Paint, APictureWithoutItsEndStaysPaintingWithoutDrawing)
{
    PlayDoc doc;
    doc.header(72, 72);
    doc.rec(SO_RECTANGLE, {0, 0, 20, 20});
    doc.ctl(5);
    doc.rec(SO_RECTANGLE, {25, 0, 45, 20}); // the stream ends here
    PaintRig r(doc);
    r.view->paint();
    r.view->idle(); // plays to the end of the stream
    r.view->idle(); // done at once: the resume point is the end id
    EXPECT_EQ(r.d().vectorInfo.nextItemId, WQ_NO_ITEM);
    EXPECT_TRUE(r.d().flags & DF_BACKGROUND_PAINT);
    EXPECT_FALSE(r.d().flags & DF_COMPLETE);
    r.target->trace().clear();
    r.view->idle();
    r.view->dataArrived();
    EXPECT_TRUE(r.target->trace().matching("DURectangle(").empty()) << r.target->trace().text();
    EXPECT_EQ(r.view->send(DE_IS_COMPLETE), 0);
}
