// Picture fills, tiling and graphic frames as the host sees them: the draw
// and size messages with their target rectangles, the tile settings of a
// block, the borders, the draw modes and the embedded-object state.
#include "fixture.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "shape_test.h"
#include "engine/view/view.h"

namespace {

using picta::test::ShapeRig;

// What the host was sent, and what it answers.
struct Message {
    int32_t msg;
    std::array<uint8_t, CH_GRAPHICOBJECT_SIZE> bytes;
    WQRect target() const
    {
        WQRect r{};
        wqRect(wqBytes(bytes.data(), bytes.size()), GO_TARGET_RECT, &r);
        return r;
    }
    uint16_t mode() const { return wqGetU16(wqBytes(bytes.data(), bytes.size()), GO_DRAW_MODE); }
    uint32_t item() const { return wqGetU32(wqBytes(bytes.data(), bytes.size()), GO_ITEM_ID); }
};

std::vector<Message> sent;
int32_t naturalWidth = 100, naturalHeight = 50;
uint16_t drawResult = 1;

void host(DisplayInfo*, int32_t msg, uint32_t, intptr_t lParam)
{
    auto* object = reinterpret_cast<GraphicObject*>(lParam);
    if (msg == HM_OBJECT_SIZE) {
        wqPutU32(object->bytes + GO_NATURAL_WIDTH, uint32_t(naturalWidth));
        wqPutU32(object->bytes + GO_NATURAL_HEIGHT, uint32_t(naturalHeight));
    }
    Message m{msg, {}};
    std::copy(object->bytes, object->bytes + CH_GRAPHICOBJECT_SIZE, m.bytes.begin());
    sent.push_back(m);
    if (msg == HM_DRAW_OBJECT && wqGetU16(wqBytes(object->bytes, CH_GRAPHICOBJECT_SIZE), GO_DRAW_MODE) == GO_MODE_DRAW)
        wqPutU16(object->bytes + GO_DRAW_RESULT, drawResult);
}

std::string str(const WQRect& r)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", r.left, r.top, r.right, r.bottom);
    return text;
}

std::vector<std::string> draws()
{
    std::vector<std::string> out;
    for (const Message& m : sent)
        if (m.msg == HM_DRAW_OBJECT)
            out.push_back(str(m.target()));
    return out;
}

size_t count(int32_t msg)
{
    size_t n = 0;
    for (const Message& m : sent)
        n += m.msg == msg;
    return n;
}

// A source's chunk file over a traced surface of 400 × 300 in screen play.
struct FillRig {
    explicit FillRig(const std::string& source, int width = 400, int height = 300)
        : file(picta::test::chunkFromSource(source)), rig(width, height)
    {
        sent.clear();
        naturalWidth = 100;
        naturalHeight = 50;
        drawResult = 1;
        DisplayInfo& d = rig.display();
        d.chunkFile = file->handle();
        d.hostMessage = host;
        d.playMode = PLAY_WINDOW;
        d.unitsPerInchX = 72;
        d.unitsPerInchY = 96;
        rig.vi().tile = {15, 0, 0, 0, 0};
    }

    ~FillRig() { std::free(rig.display().hotRects); }

    void fill(uint32_t tagId, FillBounds bounds)
    {
        rig.selectBrush(8, 0, tagId);
        rig.trace().clear();
        WQMFillClipWithPlayTag(rig.hdc(), &rig.display(), &rig.vi(), &bounds);
    }

    // Draws the first graphic-frame item of the file.
    int32_t frame()
    {
        uint32_t id = 0;
        CHGetItemId(file->handle(), CLASS_ITEM, 0, &id);
        while (id != WQ_NO_ITEM) {
            ChunkItemInfo info{};
            uint32_t next = WQ_NO_ITEM;
            if (CHGetItem(file->handle(), CLASS_ITEM, id, &info, &next) != CH_OK)
                break;
            if (info.type == ITEM_GRAPHICFRAME) {
                rig.trace().clear();
                return WQMDrawFrame(rig.hdc(), &rig.display(), &rig.vi(), info.c, file->handle(), &info);
            }
            id = next;
        }
        ADD_FAILURE() << "no frame item";
        return -1;
    }

    std::unique_ptr<picta::ChunkFile> file;
    ShapeRig rig;
};

// A block of one object tagged 5, behind the given tile statement.
std::string block(const std::string& tile)
{
    return "b: begin 0x20000000\n" + tile + "\nobject 1 0 0 name=\"one\"\nend\ntag path @b 5\n";
}

} // namespace

TEST(PictureFill, TilesAreLaidRowByRowFromTheTopLeftAtTheirSize)
{
    struct Case {
        const char* tile;
        int32_t w0, h0;
        uint16_t playMode;
        FillBounds bounds;
        std::vector<std::string> draws;
    } cases[] = {
        // Natural size 100 × 50 over 250 × 120: 3 × 3, the last column and row overhanging.
        {"tile 3 0 0 0 0", 100, 50, PLAY_WINDOW, {0, 0, 250, 120},
         {"(0,0,100,50)", "(100,0,200,50)", "(200,0,300,50)", "(0,50,100,100)", "(100,50,200,100)",
          "(200,50,300,100)", "(0,100,100,150)", "(100,100,200,150)", "(200,100,300,150)"}},
        // The width follows: height 100 given, natural 200 × 50, so 400 wide.
        {"tile 1 0 100 0 0", 200, 50, PLAY_WINDOW, {0, 0, 250, 120}, {"(0,0,400,100)", "(0,100,400,200)"}},
        // The height follows: width 30 given, natural 60 × 90, so 45 high.
        {"tile 2 30 0 0 0", 60, 90, PLAY_WINDOW, {0, 0, 50, 40}, {"(0,0,30,45)", "(30,0,60,45)"}},
        // Another device: five times the size, the given dimension included.
        {"tile 1 0 10 0 0", 20, 10, PLAY_DEVICE, {0, 0, 150, 60}, {"(0,0,100,50)", "(100,0,200,50)",
                                                                   "(0,50,100,100)", "(100,50,200,100)"}},
        // Neither follows: the given size as it is, in either play.
        {"tile 0 70 40 0 0", 0, 0, PLAY_DEVICE, {0, 0, 100, 40}, {"(0,0,70,40)", "(70,0,140,40)"}},
        // The origin (10, 0) starts the grid left of the bounds.
        {"tile 0 50 50 10 0", 0, 0, PLAY_WINDOW, {20, 20, 100, 60}, {"(10,20,60,70)", "(60,20,110,70)"}},
        // Origins set to 0 by flags 0x4 and 0x8 when the settings are loaded.
        {"tile 12 50 50 10 7", 0, 0, PLAY_WINDOW, {20, 20, 60, 60}, {"(20,20,70,70)"}},
    };
    for (const Case& c : cases) {
        FillRig f(block(c.tile));
        naturalWidth = c.w0;
        naturalHeight = c.h0;
        f.rig.display().playMode = c.playMode;
        f.fill(5, c.bounds);
        EXPECT_EQ(draws(), c.draws) << c.tile;
        EXPECT_EQ(count(HM_OBJECT_SIZE), c.w0 ? 1u : 0u) << c.tile;
        EXPECT_EQ(f.rig.calls("DUSelectPalette(").size(), 1u) << c.tile;
    }
}

TEST(PictureFill, ReversedAxesLayTilesTowardTheDevicesBottomRight)
{
    FillRig f(block("tile 0 100 50 0 0"));
    f.rig.display().axisSignY = -1;
    DUSetMapMode(f.rig.hdc(), 2);
    DUSetWindowExt(f.rig.hdc(), 1, -1);
    DUSetViewportExt(f.rig.hdc(), 1, 1);
    DUSetViewportOrg(f.rig.hdc(), 0, 300);
    f.fill(5, {0, 120, 150, 0});
    EXPECT_EQ(draws(), (std::vector<std::string>{"(0,120,100,70)", "(100,120,200,70)", "(0,70,100,20)",
                                                 "(100,70,200,20)", "(0,20,100,-30)", "(100,20,200,-30)"}));
}

TEST(PictureFill, SettingsInTheBlockApplyToTheObjectsAfterThemAndStay)
{
    FillRig f("b: begin 0x20000000\n"
              "tile 0 50 50 0 0\nobject 1 0 0\n"
              "tile 0 100 25 0 0\nobject 1 0 0\n"
              "end\ntag path @b 5\n");
    f.fill(5, {0, 0, 100, 50});
    EXPECT_EQ(draws(), (std::vector<std::string>{"(0,0,50,50)", "(50,0,100,50)", "(0,0,100,25)", "(0,25,100,50)"}));
    EXPECT_EQ(f.rig.vi().tile.width, 100);
    EXPECT_EQ(f.rig.vi().tile.height, 25);
    // The host learns each object's item.
    EXPECT_NE(sent.front().item(), sent.back().item());
}

TEST(PictureFill, NothingIsTiledWithoutTheBrushesTagOrANaturalSize)
{
    {
        // The only block is tagged 5 and a frame tag carries 6: a brush of 6 finds no path block.
        FillRig f(block("tile 0 50 50 0 0") + "tag frame @b 6\n");
        f.fill(6, {0, 0, 100, 100});
        EXPECT_TRUE(sent.empty());
        EXPECT_EQ(f.rig.trace().text(), "");
    }
    for (auto [w, h] : {std::pair{0, 50}, std::pair{100, 0}}) {
        FillRig f(block("tile 3 0 0 0 0"));
        naturalWidth = w;
        naturalHeight = h;
        f.fill(5, {0, 0, 100, 100});
        EXPECT_EQ(count(HM_DRAW_OBJECT), 0u);
        EXPECT_EQ(f.rig.calls("DUSelectPalette(").size(), 0u);
    }
    {
        // Neither a window nor a device play.
        FillRig f(block("tile 0 50 50 0 0"));
        f.rig.display().playMode = PLAY_NONE;
        f.fill(5, {0, 0, 100, 100});
        EXPECT_TRUE(sent.empty());
    }
}

TEST(PictureFill, ATinyTileOverHugeBoundsSendsOnlyWhatTheClipShows)
{
    FillRig f(block("tile 0 1 1 0 0"), 40, 30);
    f.fill(5, {-1000000000, -1000000000, 1000000000, 1000000000});
    EXPECT_GT(count(HM_DRAW_OBJECT), 0u);
    EXPECT_LE(count(HM_DRAW_OBJECT), 42u * 32u);
    for (const Message& m : sent) {
        EXPECT_GE(m.target().right, -1);
        EXPECT_LE(m.target().left, 41);
    }
    // A clip of 10 × 10 at (5, 5): the tiles about it.
    sent.clear();
    HRGN clip = DUCreateRectRgn(5, 5, 15, 15);
    DUSelectClipRgn(f.rig.hdc(), clip);
    DUDeleteRgn(clip);
    f.fill(5, {-1000000000, -1000000000, 1000000000, 1000000000});
    EXPECT_GE(count(HM_DRAW_OBJECT), 100u);
    EXPECT_LE(count(HM_DRAW_OBJECT), 12u * 12u);
}

TEST(PictureFill, ShortAndUnreadableSettingsAndObjects)
{
    {
        // A settings record too short for its five words changes nothing.
        FillRig f("b: begin 0x20000000\nrec SO_TILEINFO 0 50 50\nobject 1 0 0\nend\ntag path @b 5\n");
        f.rig.vi().tile = {0, 60, 40, 0, 0};
        f.fill(5, {0, 0, 60, 40});
        EXPECT_EQ(draws(), (std::vector<std::string>{"(0,0,60,40)"}));
    }
    {
        // An object item whose stored part is not there ends the walk.
        FillRig f("b: begin 0x20000000\ntile 0 50 50 0 0\nitem 26 99 0 0\nobject 1 0 0\nend\ntag path @b 5\n");
        f.fill(5, {0, 0, 50, 50});
        EXPECT_TRUE(sent.empty());
    }
}

namespace {

const char* kFrame = "f: begin 0x20000000\nobject 1 0 0 name=\"photo\"\nend\ntag frame @f 9\n";

} // namespace

TEST(GraphicFrame, TheObjectIsDrawnInsideItsBorders)
{
    FillRig f(std::string(kFrame) + "frame 10 20 200 100 9 top=4,0x00FF0000 left=6,0x0000FF00 bottom=8,0x000000FF "
                                    "right=2,0x00000000,3\n");
    EXPECT_EQ(f.frame(), 0);
    EXPECT_EQ(f.rig.calls("DUDrawBorder(").at(0),
              "DUDrawBorder(0xFF,10,20,210,120,[4,0x00FF0000,0][6,0x0000FF00,0][8,0x000000FF,0][2,0x00000000,3])");
    ASSERT_EQ(count(HM_DRAW_OBJECT), 1u);
    EXPECT_EQ(str(sent[0].target()), "(16,24,208,112)");
    EXPECT_EQ(sent[0].mode(), GO_MODE_DRAW);
    EXPECT_EQ(f.rig.calls("DUSelectPalette(").size(), 1u);
    // A window keeps the frame for its double click.
    ASSERT_EQ(f.rig.display().hotRectCount, 1u);
    EXPECT_EQ(f.rig.display().hotRects[0].itemId, sent[0].item());
    EXPECT_EQ(f.rig.display().hotRects[0].right, 210);
    // Drawn again, the entry moves rather than doubles.
    f.frame();
    EXPECT_EQ(f.rig.display().hotRectCount, 1u);
}

TEST(GraphicFrame, AReversedYAxisAsksForFlags1FFAndInsetsTowardTheMiddle)
{
    FillRig f(std::string(kFrame) + "frame 10 120 200 100 9 top=4,0 left=6,0 bottom=8,0 right=2,0\n");
    f.rig.display().axisSignY = -1;
    f.rig.display().playMode = PLAY_DEVICE;
    f.frame();
    EXPECT_EQ(f.rig.calls("DUDrawBorder(").at(0).substr(0, 33), "DUDrawBorder(0x1FF,10,120,210,20,");
    ASSERT_EQ(count(HM_DRAW_OBJECT), 1u);
    // The top (120) moves down to 116, the bottom (20) up to 28.
    EXPECT_EQ(str(sent[0].target()), "(16,116,208,28)");
    EXPECT_EQ(f.rig.display().hotRectCount, 0u); // not a window play
}

TEST(GraphicFrame, FramesThatDrawNothing)
{
    const std::string cases[] = {
        std::string(kFrame) + "frame 0 0 10 10 9 content=0 top=1,0\n",
        std::string(kFrame) + "frame 0 0 10 10 9 draw=1 top=1,0\n",
        std::string(kFrame) + "frame 0 0 10 10 8 top=1,0\n",                              // no tag 8
        "f: begin 0x20000000\nobject 1 0 0\nend\ntag path @f 9\nframe 0 0 10 10 9\n", // a path tag, not a frame's
        "f: begin 0x20000000\nend\ntag frame @f 9\nframe 0 0 10 10 9\n",              // no object
    };
    for (const std::string& source : cases) {
        FillRig f(source);
        EXPECT_EQ(f.frame(), 0) << source;
        EXPECT_TRUE(sent.empty()) << source;
        EXPECT_TRUE(f.rig.calls("DUDrawBorder(").empty()) << source;
    }
    // Frame data outside the store: the store's error, nothing drawn.
    FillRig f(std::string(kFrame) + "item 45 0 9 0xFFFFFF00\n");
    EXPECT_NE(f.frame(), 0);
    EXPECT_TRUE(sent.empty());
}

TEST(GraphicFrame, DrawModesAndTheEmbeddedObjectState)
{
    struct Case {
        int16_t secondary;
        uint16_t flags;
        uint16_t result;
        uint16_t before;
        uint16_t mode;
        uint16_t after;
    } cases[] = {
        {0, 0, 1, 0, GO_MODE_DRAW, 1},
        {0, 0, 1, 4, GO_MODE_DRAW, 4},
        {0, 0, 4, 4, GO_MODE_DRAW, 2},
        {0, 0, 4, 0, GO_MODE_DRAW, 2},
        {0, 0, 7, 1, GO_MODE_DRAW, 0},
        {0, 0, 7, 4, GO_MODE_DRAW, 4},
        {0, DF_BACKGROUND_PAINT, 4, 3, GO_MODE_BACKGROUND, 3}, // left as it was
        {1, DF_BACKGROUND_PAINT, 4, 3, GO_MODE_BLACK, 3},
    };
    for (const Case& c : cases) {
        FillRig f(std::string(kFrame) + "frame 0 0 10 10 9\n");
        OutputInfo* out = f.rig.display().outputInfo;
        out->secondaryObjects = c.secondary;
        out->embedObjectState = c.before;
        f.rig.display().flags = c.flags;
        drawResult = c.result;
        f.frame();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].mode(), c.mode) << c.result << " " << c.before;
        EXPECT_EQ(out->embedObjectState, c.after) << c.result << " " << c.before;
    }
}
