// The play driver over the item stream: step results, control codes,
// entered and skipped blocks, record items, the set-up and the clean-up.
#include <gtest/gtest.h>

#include <cstdlib>

#include "chart/model/chart_model.h"
#include "primitives/primitives.h"
#include "play_doc.h"
#include "play_rig.h"
#include "engine/view/view.h"
#include "picta/records.h"
#include "host/util/util_controls.h"

using picta::test::PlayDoc;
using picta::test::PlayRig;

namespace {

// A rig whose store is the document; the play starts at its first item.
struct DocRig {
    explicit DocRig(PlayDoc& doc, PlayRig::Surface surface = PlayRig::Surface::Null) : rig(64, 64, surface)
    {
        rig.display().chunkFile = doc.file();
        rig.display().firstItemId = 0;
        rig.target().setTracing(true);
    }
    void start(int32_t mode = PLAY_WINDOW) { InitVectorPlay(rig.hdc(), nullptr, &rig.display(), mode); }
    uint16_t step() { return PlayNextVectorChunk(rig.hdc(), &rig.display()); }
    void cleanup() { CleanupVectorPlay(rig.hdc(), &rig.display()); }
    size_t count(const char* prefix) { return rig.trace().matching(prefix).size(); }
    std::vector<std::string> pixels() { return rig.trace().matching("DUSetPixel("); }
    PlayRig rig;
};

// A marker record: the pixel's x tells which record was played.
void mark(PlayDoc& doc, int32_t x)
{
    doc.rec(SO_SETPIXEL, {static_cast<uint32_t>(x), 0, 0});
}

} // namespace

TEST(PlayStep, YieldItemsSplitThePictureIntoSteps)
{
    PlayDoc doc;
    mark(doc, 1);
    doc.ctl(5);
    mark(doc, 2);
    doc.ctl(1); // continue: no step ends here
    mark(doc, 3);
    doc.ctl(9);
    mark(doc, 4);
    doc.ctl(2);
    DocRig r(doc);
    r.start();
    EXPECT_EQ(r.step(), 0);
    EXPECT_EQ(r.pixels().size(), 1u);
    EXPECT_EQ(r.step(), 0);
    EXPECT_EQ(r.pixels().size(), 3u);
    EXPECT_FALSE(r.rig.display().flags & DF_COMPLETE);
    EXPECT_EQ(r.step(), 1);
    EXPECT_EQ(r.pixels().size(), 4u);
    EXPECT_TRUE(r.rig.display().flags & DF_COMPLETE);
    EXPECT_EQ(r.rig.vi().completePlayFinished, 1);
    r.cleanup();
}

TEST(PlayStep, EndOfPictureCodesAndModes)
{
    struct Case {
        uint32_t code;
        int32_t mode;
        int16_t finished;
    };
    const Case cases[] = {{2, PLAY_WINDOW, 1}, {3, PLAY_WINDOW, 1}, {0x17, PLAY_WINDOW, 1}, {2, PLAY_DEVICE, 0}};
    for (const Case& c : cases) {
        PlayDoc doc;
        doc.ctl(c.code);
        mark(doc, 1);
        DocRig r(doc);
        r.start(c.mode);
        EXPECT_EQ(r.step(), 1) << c.code;
        EXPECT_TRUE(r.rig.display().flags & DF_COMPLETE) << c.code;
        EXPECT_EQ(r.rig.vi().completePlayFinished, c.finished) << c.code;
        EXPECT_TRUE(r.pixels().empty());
        r.cleanup();
    }
}

TEST(PlayStep, TheEndOfTheStreamIsDoneWithoutCompleting)
{
    PlayDoc doc;
    mark(doc, 1);
    DocRig r(doc);
    r.start();
    EXPECT_EQ(r.step(), 0); // the read past the last item fails
    EXPECT_EQ(r.rig.vi().nextItemId, WQ_NO_ITEM);
    EXPECT_EQ(r.step(), 1);
    EXPECT_FALSE(r.rig.display().flags & DF_COMPLETE);
    EXPECT_EQ(r.pixels().size(), 1u);
    r.cleanup();
}

TEST(PlayBlocks, SkippedBlocksEndAtTheFirstEndItem)
{
    PlayDoc doc;
    doc.begin(0x00010000);
    mark(doc, 1);
    doc.begin(0x00010000);
    mark(doc, 2);
    doc.end();
    mark(doc, 3); // after the first end item: played
    doc.end();
    mark(doc, 4);
    doc.ctl(2);
    DocRig r(doc);
    r.start();
    EXPECT_EQ(r.step(), 1);
    ASSERT_EQ(r.pixels().size(), 2u);
    EXPECT_EQ(r.pixels()[0].substr(0, 12), "DUSetPixel(3");
    EXPECT_EQ(r.pixels()[1].substr(0, 12), "DUSetPixel(4");
    r.cleanup();
}

TEST(PlayBlocks, EnteredKindsArePlayed)
{
    for (uint32_t kind : {0x20000000u, 0x40000000u, 0x8003000Cu, 0x80020008u, 0xE0240000u}) {
        PlayDoc doc;
        doc.begin(kind);
        mark(doc, 1);
        doc.end();
        doc.ctl(2);
        DocRig r(doc);
        r.start();
        EXPECT_EQ(r.step(), 1);
        EXPECT_EQ(r.pixels().size(), 1u) << std::hex << kind;
        r.cleanup();
    }
}

TEST(PlayBlocks, AStepStoppedInsideASkippedBlockResumesTheSkip)
{
    PlayDoc doc;
    mark(doc, 1);
    doc.begin(0x00010000);
    mark(doc, 2);
    mark(doc, 3);
    doc.end();
    mark(doc, 4);
    doc.ctl(2);
    // Only the items up to the first record of the block have arrived.
    doc.publish(3);
    DocRig r(doc);
    r.start();
    EXPECT_EQ(r.step(), 0);
    EXPECT_EQ(r.pixels().size(), 1u);
    doc.publishAll();
    EXPECT_EQ(r.step(), 1);
    const auto pixels = r.pixels();
    ASSERT_EQ(pixels.size(), 2u);
    EXPECT_EQ(pixels[1].substr(0, 12), "DUSetPixel(4");
    r.cleanup();
}

TEST(PlayRecords, OnlyTheLowHalfOfTheLengthWordReachesTheHandler)
{
    PlayDoc doc;
    // A rectangle whose item claims 0x10010 bytes: 16 reach the router, the
    // whole range is locked and unlocked.
    doc.recWithLength(SO_RECTANGLE, {1, 2, 30, 40}, 0x10010);
    doc.rec(SO_ENDPOLY, {}); // length 0: nothing to lock
    doc.ctl(2);
    DocRig r(doc);
    r.start();
    EXPECT_EQ(r.step(), 1);
    EXPECT_EQ(r.count("DURectangle("), 1u);
    r.cleanup();
}

TEST(PlaySetup, PaletteModeNeedsAWindowPlayOnA256ColourDevice)
{
    struct Case {
        int32_t mode;
        uint32_t deviceColours;
        uint32_t entries;
        uint32_t paletteBits;
        int16_t paletteMode;
    };
    const Case cases[] = {
        {PLAY_WINDOW, 256, 20, 0, 1}, {PLAY_DEVICE, 256, 20, 0, 0}, {PLAY_WINDOW, 512, 20, 0, 0},
        {PLAY_WINDOW, 256, 256, 0, 0}, {PLAY_WINDOW, 256, 20, 0x4, 0},
    };
    for (const Case& c : cases) {
        PlayRig rig;
        rig.display().deviceColours = c.deviceColours;
        rig.display().paletteItem.b = c.entries;
        rig.output()->paletteBits = c.paletteBits;
        InitVectorPlay(rig.hdc(), nullptr, &rig.display(), c.mode);
        EXPECT_EQ(rig.vi().paletteMode, c.paletteMode) << c.mode << " " << c.deviceColours << " " << c.entries;
        CleanupVectorPlay(rig.hdc(), &rig.display());
    }
}

TEST(PlaySetup, ResetsThePlayAndKeepsWhatOutlivesIt)
{
    PlayRig rig;
    VectorInfo& vi = rig.vi();
    vi.tile = {3, 10, 20, 30, 40};
    vi.startLineEnd = {99, 5, 1, 2, 3, 4};
    vi.textColour = 0x00112233;
    vi.currentPoint = {7, 8};
    vi.relativeCoords = 1;
    vi.culledGroupLevel = 2;
    vi.groupDepth = 3;
    vi.fillMode = 2;
    vi.rop = 6;
    rig.display().firstItemId = 42;
    rig.display().axisSignY = -1;
    InitVectorPlay(rig.hdc(), nullptr, &rig.display(), PLAY_WINDOW);
    EXPECT_EQ(rig.display().playMode, PLAY_WINDOW);
    EXPECT_EQ(vi.nextItemId, 42u);
    EXPECT_EQ(vi.tile.width, 10);
    EXPECT_EQ(vi.startLineEnd.size, 24u);
    EXPECT_EQ(vi.startLineEnd.shape, 5u);
    EXPECT_EQ(vi.textColour, 0x00112233u);
    EXPECT_EQ(vi.currentPoint.x, 7);
    EXPECT_EQ(vi.relativeCoords, 1);
    EXPECT_EQ(vi.culledGroupLevel, 0);
    EXPECT_EQ(vi.groupDepth, 0);
    EXPECT_EQ(vi.fillMode, 1);
    EXPECT_EQ(vi.bkMode, 2);
    EXPECT_EQ(vi.rop, 13);
    EXPECT_EQ(vi.axisSignY, -1);
    EXPECT_GE(vi.polyBuffer.capacity, 25);
    CleanupVectorPlay(rig.hdc(), &rig.display());
}

TEST(PlayCleanup, LeavesNoObjectRegionOrAllocationBehind)
{
    PlayDoc doc;
    for (int i = 0; i < 14; ++i) { // more distinct pens and brushes than a cache holds
        doc.rec(SO_SELECTPEN, {0, static_cast<uint32_t>(i), 0, static_cast<uint32_t>(i * 0x10)});
        doc.rec(SO_SELECTBRUSH, {0, static_cast<uint32_t>(i * 0x100), 0});
        doc.rec(SO_RECTANGLE, {1, 2, 30, 40});
    }
    doc.ctl(2);
    DocRig r(doc);
    const size_t objects = picta::du::liveObjectCount(), regions = picta::du::liveRegionCount();
    HRGN update = DUCreateRectRgn(0, 0, 32, 32);
    InitVectorPlay(r.rig.hdc(), update, &r.rig.display(), PLAY_WINDOW);
    EXPECT_NE(r.rig.vi().baseClipRegion, nullptr);
    EXPECT_EQ(r.step(), 1);
    r.cleanup();
    DUDeleteRgn(update);

    const VectorInfo& vi = r.rig.vi();
    EXPECT_EQ(r.rig.display().playMode, PLAY_NONE);
    EXPECT_EQ(vi.baseClipRegion, nullptr);
    EXPECT_EQ(vi.pathClipRegion, nullptr);
    EXPECT_EQ(vi.primary.penTable.used, 0);
    EXPECT_EQ(vi.primary.brushTable.used, 0);
    EXPECT_EQ(vi.polyBuffer.points, nullptr);
    EXPECT_EQ(picta::du::liveObjectCount(), objects);
    EXPECT_EQ(picta::du::liveRegionCount(), regions);
    EXPECT_EQ(r.count("DUCreatePen("), r.count("DUDeleteObject(pen"));
    EXPECT_EQ(r.count("DUCreateBrush("), r.count("DUDeleteObject(brush"));
    EXPECT_EQ(r.count("DUCreateRectRgn("), r.count("DUDeleteRgn("));
}

TEST(PlayCleanup, ReleasesAChartModelAndItsArrays)
{
    // A model as the reader leaves one, with arrays in every owner: the
    // value arrays of every category record, not only the first, go too.
    PlayRig rig;
    InitVectorPlay(rig.hdc(), nullptr, &rig.display(), PLAY_WINDOW);
    auto* chart = static_cast<ChartInfo*>(std::calloc(1, sizeof(ChartInfo)));
    chart->titles = static_cast<TitleRecord*>(std::calloc(7, sizeof(TitleRecord)));
    chart->seriesCapacity = 3;
    chart->series = static_cast<SeriesInfo*>(std::calloc(3, sizeof(SeriesInfo)));
    chart->series[0].values = static_cast<double*>(std::calloc(5, sizeof(double)));
    chart->series[1].labelStyles = static_cast<uint32_t*>(std::calloc(5, sizeof(uint32_t)));
    chart->categoryCapacity = 3;
    chart->categories = static_cast<CategoryInfo*>(std::calloc(3, sizeof(CategoryInfo)));
    chart->categories[0].values = static_cast<double*>(std::calloc(2, sizeof(double)));
    chart->categories[0].totals = static_cast<double*>(std::calloc(2, sizeof(double)));
    chart->categories[2].values = static_cast<double*>(std::calloc(2, sizeof(double)));
    rig.vi().chartOwner = chart;
    rig.vi().currentChart = chart;
    CleanupVectorPlay(rig.hdc(), &rig.display());
    EXPECT_EQ(rig.vi().chartOwner, nullptr);
    // The leak checker of the sanitizer run fails the test if anything stayed.
}

TEST(PlaySetup, APlayWithoutItsCachesSelectsStockObjects)
{
    // Every cache's record array fails to allocate: pens and brushes fall
    // back to the stock objects and nothing writes through a null array.
    PlayDoc doc;
    doc.rec(SO_SELECTPEN, {0, 2, 0, 0x00FF0000});
    doc.rec(SO_SELECTBRUSH, {0, 0x0000FF00, 0});
    doc.rec(SO_RECTANGLE, {1, 2, 30, 40});
    doc.ctl(2);
    for (long failing = 1; failing <= 4; ++failing) {
        DocRig r(doc);
        picta::ut::failAllocation(failing);
        r.start();
        picta::ut::failAllocation(0);
        EXPECT_EQ(r.step(), 1);
        EXPECT_EQ(r.count("DURectangle("), 1u);
        // The primary caches are built first: without the pen cache no pen
        // is created, without the brush cache no brush.
        const size_t pens = r.count("DUCreatePen("), brushes = r.count("DUCreateBrush(");
        EXPECT_EQ(pens == 0, failing == 1) << r.rig.trace().text();
        EXPECT_EQ(brushes == 0, failing == 2) << r.rig.trace().text();
        r.cleanup();
    }
}

TEST(PlayLabels, SkipToEndLabelFindsTheItemAfterTheLabelsEnd)
{
    PlayDoc doc;
    doc.rec(SO_LABEL, {1});
    doc.rec(SO_LABEL, {2});
    doc.rec(SO_ENDLABEL, {});
    mark(doc, 1);
    doc.rec(SO_LABEL, {3}); // a label whose end never comes
    DocRig r(doc);
    DisplayInfo* d = &r.rig.display();
    EXPECT_EQ(SkipToEndLabel(d, 0), 3u);
    EXPECT_EQ(SkipToEndLabel(d, 2), 3u); // given the end label itself
    EXPECT_EQ(SkipToEndLabel(d, WQ_NO_ITEM), WQ_NO_ITEM);
    EXPECT_EQ(SkipToEndLabel(d, 4), WQ_NO_ITEM); // the stream ends first
    doc.publish(2); // the end label has not arrived: the skip stops where it must go on
    EXPECT_EQ(SkipToEndLabel(d, 0), 2u);
}

TEST(PlayRecords, ARecordWhoseDataCannotBeLockedIsSkipped)
{
    PlayDoc doc;
    doc.item(SO_RECTANGLE, 0xFFFFFF00u, 16, 0); // data far past the record class
    doc.item(SO_RECTANGLE, 0, 0xFFFFFFFFu, 0);  // a length no class holds
    mark(doc, 1);
    doc.ctl(2);
    DocRig r(doc);
    r.start();
    EXPECT_EQ(r.step(), 1);
    EXPECT_EQ(r.count("DURectangle("), 0u);
    EXPECT_EQ(r.pixels().size(), 1u);
    r.cleanup();
}

TEST(PlayBlocks, ASkippedBlockWithoutItsEndSkipsToTheEndOfTheStream)
{
    PlayDoc doc;
    mark(doc, 1);
    doc.begin(0x00010000);
    mark(doc, 2);
    mark(doc, 3);
    DocRig r(doc);
    r.start();
    EXPECT_EQ(r.step(), 0);
    EXPECT_EQ(r.step(), 1);
    EXPECT_FALSE(r.rig.display().flags & DF_COMPLETE);
    EXPECT_EQ(r.pixels().size(), 1u);
    r.cleanup();
}
