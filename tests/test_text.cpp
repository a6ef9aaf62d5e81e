// Text placement through a frame engine of fixed metrics: where each text
// record puts its frame, the frame measures under transforms, the font
// record, referenced text and the frame-change callback.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "fixture.h"
#include "play_rig.h"
#include "primitives/primitives.h"
#include "picta/records.h"

namespace {

using picta::du::FixedTextMetrics;

// Every character 9 wide, lines 15 high with the baseline at 12, margin 4:
// "ABCDEFGH" makes a frame 80 wide.
constexpr FixedTextMetrics kPointMetrics = {9, 15, 12, 4};
// Lines 20 high, for the frames of SO_BEGINTEXTFRAME.
constexpr FixedTextMetrics kFrameMetrics = {9, 20, 16, 4};

const char* kIdentity = "u16:1 u16:1 u16:1 u16:1 u16:0 u16:1 u16:0 u16:1 0";

struct Corner {
    int x, y, angle;
};

// Plays a document (its header 0 0 1000 1000 and its closing ctl 2 added)
// with fixed metrics and gives the corners of the frames displayed.
class TextPlay {
public:
    // metrics null: the Pango frame engine.
    TextPlay(const std::string& body, const FixedTextMetrics* metrics, int32_t signX = 1, int32_t signY = 1)
    {
        picta::du::setFixedTextMetrics(metrics);
        file_ = picta::test::chunkFromSource("section\nheader 0 0 1000 1000\npalette\n" + body + "\nctl 2\n");
        rig_ = std::make_unique<picta::test::PlayRig>(100, 100);
        DisplayInfo& d = rig_->display();
        d.chunkFile = file_ ? file_->handle() : nullptr;
        d.axisSignX = signX;
        d.axisSignY = signY;
        d.unitsPerInchX = d.unitsPerInchY = 72;
        rig_->target().setTracing(true);
        InitVectorPlay(rig_->hdc(), nullptr, &d, PLAY_WINDOW);
        for (int i = 0; i < 100 && !PlayNextVectorChunk(rig_->hdc(), &d); ++i) {
        }
    }
    ~TextPlay() { picta::du::setFixedTextMetrics(nullptr); }

    std::vector<Corner> corners() const
    {
        std::vector<Corner> out;
        static const std::regex form(R"(DUDisplayFrame\((-?\d+),(-?\d+),(-?\d+)\))");
        for (const std::string& line : rig_->trace().matching("DUDisplayFrame(")) {
            std::smatch m;
            if (std::regex_search(line, m, form))
                out.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])});
        }
        return out;
    }
    std::vector<std::string> lines(const char* prefix) const { return rig_->trace().matching(prefix); }
    std::string trace() const { return rig_->trace().text(); }
    DisplayInfo& display() { return rig_->display(); }

private:
    std::unique_ptr<picta::ChunkFile> file_;
    std::unique_ptr<picta::test::PlayRig> rig_;
};

std::string text8(const char* record)
{
    return std::string(record) + "\nlabel\ntext \"ABCDEFGH\"\nendlabel\n";
}

TEST(TextPlacement, PointTextCornersByAlignment)
{
    // Both point records place by one rule; the current-point record once
    // added its margin after aligning, which put it 4 to the right and, at
    // the right, the text's ink past the anchor (it gave 24, 64 and 104).
    struct Case {
        const char* records;
        Corner corner;
    } cases[] = {
        {"textat 100 200 right", {20, 200, 0}},
        {"textat 100 200 centre", {62, 200, 0}},
        {"textat 100 200 left", {96, 200, 0}},
        {"textat 100 200 left baseline", {96, 188, 0}},
        {"textat 100 200 left bottom", {96, 185, 0}},
        {"rec SO_CPMOVE point:100,200\ncptext right", {20, 200, 0}},
        {"rec SO_CPMOVE point:100,200\ncptext centre", {62, 200, 0}},
        {"rec SO_CPMOVE point:100,200\ncptext left", {96, 200, 0}},
        {"rec SO_CPMOVE point:100,200\ncptext left bottom", {96, 185, 0}},
        // The arc text anchors at the arc's start (here the box's right middle)
        // and now aligns vertically by its last line, as the others do.
        {"arctext 0 150 100 250 0 900 right baseline", {20, 188, 0}},
        {"arctext 0 150 100 250 0 900 left bottom", {96, 185, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        TextPlay play(text8(c.records), &kPointMetrics);
        const auto corners = play.corners();
        ASSERT_EQ(corners.size(), 1u) << play.trace();
        EXPECT_EQ(corners[0].x, c.corner.x);
        EXPECT_EQ(corners[0].y, c.corner.y);
        EXPECT_EQ(corners[0].angle, c.corner.angle);
    }
}

TEST(TextPlacement, AQuarterTurnMovesTheCornerAlongTheTurnedText)
{
    // Turned counter-clockwise as seen the text runs up the page: right
    // alignment puts its start the width below the anchor, and its top lies
    // to the left of the baseline.
    struct Case {
        const char* records;
        int32_t signY;
        Corner corner;
    } cases[] = {
        {"textat 100 200 right", 1, {100, 280, 900}},
        {"textat 100 200 left baseline", 1, {88, 204, 900}},
        {"textat 100 200 centre", 1, {100, 238, 900}},
        // With the y axis reversed the escapement turns the other way in
        // logical units and the text is still turned the same as seen.
        {"textat 100 200 right", -1, {100, 120, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        TextPlay play("font \"\" 12 escapement=900\n" + text8(c.records), &kPointMetrics, 1, c.signY);
        const auto corners = play.corners();
        ASSERT_EQ(corners.size(), 1u) << play.trace();
        EXPECT_EQ(corners[0].x, c.corner.x);
        EXPECT_EQ(corners[0].y, c.corner.y);
        EXPECT_EQ(corners[0].angle, c.corner.angle);
    }
}

TEST(TextPlacement, ATextRecordWalksOnAfterItsText)
{
    TextPlay play(text8("textat 100 200") + "rectangle 1 2 3 4\n", &kPointMetrics);
    EXPECT_EQ(play.lines("DURectangle(").size(), 1u);
    // The run is not met again by the walk: one frame, one display.
    EXPECT_EQ(play.lines("DUCreateFrame(").size(), 1u);
}

TEST(TextPlacement, ARecordWithoutItsTextDrawsNothingAndTheWalkGoesOn)
{
    TextPlay play("textat 100 200\nendlabel\nrectangle 1 2 3 4\n", &kPointMetrics);
    EXPECT_TRUE(play.lines("DUCreateFrame(").empty());
    EXPECT_EQ(play.lines("DURectangle(").size(), 1u);
}

TEST(TextPlacement, TextFrameTopsByPlacement)
{
    const std::string translate = std::string("rec SO_TRANSFORM 1 0x0C 0 0 0 10 ") + kIdentity + "\n";
    struct Case {
        std::string records;
        int top;
    } cases[] = {
        {"textframe 0 0 100 100 bottom", 80},
        {"textframe 0 0 100 100 middle", 40},
        {"textframe 0 0 100 100", 0},
        {"textframe 0 0 100 100 bottom middle", 80},
        {translate + "textframe 0 0 100 100 bottom", 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        TextPlay play(c.records + "\ntext \"short\"\nendtextframe\n", &kFrameMetrics);
        const auto corners = play.corners();
        ASSERT_EQ(corners.size(), 1u) << play.trace();
        EXPECT_EQ(corners[0].x, 0);
        EXPECT_EQ(corners[0].y, c.top);
    }
}

TEST(TextPlacement, TextFrameRecordsShortOfTheirFieldsAreDrawnWithoutThem)
{
    // A rotation without its whole centre (under 36 bytes) and a reference
    // flag without its id (under 40) are left out, never read past the record.
    TextPlay play("rec SO_BEGINTEXTFRAME 0 0 100 100 0 0 900\ntext \"a\"\nendtextframe\n"
                  "rec SO_BEGINTEXTFRAME 0 0 100 100 0x2000 0 0 0 0\ntext \"b\"\nendtextframe\n",
                  &kFrameMetrics);
    const auto corners = play.corners();
    ASSERT_EQ(corners.size(), 2u) << play.trace();
    EXPECT_EQ(corners[0].angle, 0);
    EXPECT_EQ(corners[1].angle, 0);
    EXPECT_NE(play.trace().find("\"b\""), std::string::npos);
}

TEST(TextPlacement, ARotatedFrameIsDisplayedAtItsTurnedCorner)
{
    // The record's rotation turns clockwise as seen: a quarter turn about the
    // rectangle's centre (50, 50) takes the top-left corner (0, 0) to (100, 0)
    // and the text runs down the page.
    TextPlay play("textframe 0 0 100 100 rotate=900,50,50\ntext \"a\"\nendtextframe\n", &kFrameMetrics);
    const auto corners = play.corners();
    ASSERT_EQ(corners.size(), 1u) << play.trace();
    EXPECT_EQ(corners[0].x, 100);
    EXPECT_EQ(corners[0].y, 0);
    EXPECT_EQ(corners[0].angle, -900);
}

TEST(TextPlacement, ReferencedTextIsShownAndTheWalkGoesOnAfterTheRecord)
{
    TextPlay play("tag text @words 5\ntextframe 0 0 100 100 ref=5\nrectangle 1 2 3 4\nctl 2\n"
                  "words: text \"kept elsewhere\"\nendtextframe\n",
                  &kFrameMetrics);
    EXPECT_EQ(play.lines("DURectangle(").size(), 1u);
    const auto shown = play.lines("DUDisplayFrame(");
    ASSERT_EQ(shown.size(), 1u) << play.trace();
    EXPECT_NE(shown[0].find("kept elsewhere"), std::string::npos);
}

TEST(TextPlacement, AnUnknownReferenceDrawsNothing)
{
    TextPlay play("tag text @words 5\ntextframe 0 0 100 100 ref=6\nctl 2\nwords: text \"x\"\nendtextframe\n",
                  &kFrameMetrics);
    EXPECT_TRUE(play.lines("DUCreateFrame(").empty());
}

TEST(TextPlacement, StyleChangesInsideATextStayForTheRecordsAfterIt)
{
    TextPlay styled("textat 100 200\nlabel\ntext \"a\"\ntextcolour 0x00FF0000\n"
                    "font \"DejaVu Serif\" 24 bold\ntext \"b\"\nendlabel\n",
                    &kPointMetrics);
    const VectorInfo& vi = styled.display().vectorInfo;
    EXPECT_EQ(vi.textStyle.textColour, 0x00FF0000u);
    EXPECT_EQ(vi.currentFont.height, 24);
    EXPECT_EQ(vi.currentFont.attributes, 0x4u);
    // "b" is set in the larger font: 9 x 2 wide, after "a" at 9.
    const auto made = styled.lines("DUCreateFrame(");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NE(made[0].find("size=35x"), std::string::npos) << made[0];
}

TEST(TextPlacement, ADoubledDocumentDoublesGlyphsAndWidths)
{
    const std::string doubled = std::string("rec SO_TRANSFORM 1 0x30 0 0 0 0 u16:2 u16:1 u16:2 u16:1 u16:0 u16:1 u16:0 u16:1 0\n");
    TextPlay plain(text8("textat 100 200"), &kPointMetrics);
    TextPlay twice(doubled + text8("textat 100 200"), &kPointMetrics);
    const auto a = plain.lines("DUCreateFrame("), b = twice.lines("DUCreateFrame(");
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NE(a[0].find("size=80x15"), std::string::npos) << a[0];
    EXPECT_NE(b[0].find("size=152x30"), std::string::npos) << b[0];
}

TEST(TextPlacement, ATextInsideItsOwnInlinePictureIsDrawnOnce)
{
    // The picture inside the tagged text shows that same text again: it is
    // not drawn a second time (nor a third, and so on without end).
    TextPlay play("tag text @t 1\ntextframe 0 0 500 100 ref=1\nctl 2\n"
                  "t: text \"outer\"\ninline 0 0 10 10\ntextframe 0 0 500 100 ref=1\nendinline\nendtextframe\n",
                  &kFrameMetrics);
    EXPECT_EQ(play.lines("DUDisplayFrame(").size(), 1u) << play.trace();
    EXPECT_EQ(play.display().vectorInfo.activeTextCount, 0);
}

TEST(TextPlacement, ATextStillArrivingWaitsAndIsDrawnWhenItHasArrived)
{
    picta::du::setFixedTextMetrics(&kPointMetrics);
    auto file = picta::test::chunkFromSource("section\nheader 0 0 1000 1000\npalette\nrectangle 0 0 5 5\n"
                                             "textat 100 200\nlabel\ntext \"ABCD\"\ntext \"EFGH\"\nendlabel\n"
                                             "rectangle 1 2 3 4\nctl 2\n");
    ASSERT_TRUE(file);
    picta::test::PlayRig rig(100, 100);
    DisplayInfo& d = rig.display();
    d.chunkFile = file->handle();
    d.unitsPerInchX = d.unitsPerInchY = 72;
    rig.target().setTracing(true);
    file->setPublishedItems(7); // up to the first run
    InitVectorPlay(rig.hdc(), nullptr, &d, PLAY_WINDOW);
    for (int step = 0; step < 2; ++step) {
        EXPECT_EQ(PlayNextVectorChunk(rig.hdc(), &d), 0);
        EXPECT_TRUE(rig.trace().matching("DUCreateFrame(").empty());
        EXPECT_EQ(d.vectorInfo.nextItemId, 4u); // the text record, to be played again
        EXPECT_EQ(rig.trace().matching("DURectangle(").size(), 1u);
    }
    file->publishAll();
    EXPECT_EQ(PlayNextVectorChunk(rig.hdc(), &d), 1);
    const auto shown = rig.trace().matching("DUDisplayFrame(");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("\"ABCDEFGH\""), std::string::npos);
    EXPECT_EQ(rig.trace().matching("DURectangle(").size(), 2u);
    picta::du::setFixedTextMetrics(nullptr);
}

TEST(TextPlacement, UnderATransformThePointTextsPlayAsTextAtTheirTransformedAnchor)
{
    const std::string shift = std::string("rec SO_TRANSFORM 1 0x0C 0 0 7 10 ") + kIdentity + "\n";
    // A scale of one: not a plain translation, so the records are rebuilt,
    // and they land where they land without it.
    const std::string same = "rec SO_TRANSFORM 1 0x30 0 0 0 0 u16:1 u16:1 u16:1 u16:1 u16:0 u16:1 u16:0 u16:1 0\n";
    struct Case {
        std::string records;
        Corner corner;
    } cases[] = {
        {shift + "textat 100 200 right", {27, 210, 0}},
        {shift + "rec SO_CPMOVE point:100,200\ncptext right", {27, 210, 0}},
        {shift + "arctext 0 150 100 250 0 900 right baseline", {27, 198, 0}},
        {same + "rec SO_CPMOVE point:100,200\ncptext centre", {62, 200, 0}},
        {same + "arctext 0 150 100 250 0 900 left bottom", {96, 185, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        TextPlay play(text8(c.records.c_str()), &kPointMetrics);
        const auto corners = play.corners();
        ASSERT_EQ(corners.size(), 1u) << play.trace();
        EXPECT_EQ(corners[0].x, c.corner.x);
        EXPECT_EQ(corners[0].y, c.corner.y);
        // The current point stays in the picture's own coordinates.
        EXPECT_EQ(play.lines("DUCreateFrame(").size(), 1u);
    }
}

TEST(TextPlacement, ARebuiltRecordKeepsItsFieldsWhileItsTextPlaysGroups)
{
    // Under a transform the record is played from the shared rebuilt buffer,
    // which the group inside its text rebuilds again while the text is laid
    // out: its alignment must have been taken before (the group's box would
    // read as centre alignment).
    const std::string same = "rec SO_TRANSFORM 1 0x30 0 0 0 0 u16:1 u16:1 u16:1 u16:1 u16:0 u16:1 u16:0 u16:1 0\n";
    TextPlay play(same + "textat 100 200 right\nlabel\ntext \"ABCD\"\nrec SO_BEGINGROUP 0 1 6 500 500 0\n"
                         "text \"EFGH\"\nrec SO_ENDGROUP\nendlabel\n",
                  &kPointMetrics);
    const auto corners = play.corners();
    ASSERT_EQ(corners.size(), 1u) << play.trace();
    EXPECT_EQ(corners[0].x, 20);
    EXPECT_EQ(corners[0].y, 200);
    EXPECT_EQ(play.display().vectorInfo.groupDepth, 0);
}

TEST(TextPlacement, AGroupAroundAnInlinePictureMovesItWhereItIsDrawn)
{
    // The group is played again in its place while the frame is drawn, so
    // the picture it holds is drawn moved by it: at the box's place (13, 6 in
    // the frame, after the x) plus the group's 100 across.  After the text nothing of
    // either stays pushed.
    TextPlay play("textframe 0 0 500 100\ntext \"x\"\n"
                  "rec SO_BEGINGROUP 0 0 0 1000 1000 1 0x0C 0 0 100 0 u16:1 u16:1 u16:1 u16:1 u16:0 u16:1 u16:0 u16:1 0\n"
                  "inline 0 0 10 10\nrectangle 0 0 10 10\nendinline\nrec SO_ENDGROUP\nendtextframe\nrectangle 1 2 3 4\n",
                  &kFrameMetrics);
    const auto polygons = play.lines("DUPolygon(");
    ASSERT_EQ(polygons.size(), 1u) << play.trace();
    EXPECT_NE(polygons[0].find("(113,6),(123,6),(123,16),(113,16)"), std::string::npos) << polygons[0];
    EXPECT_EQ(play.display().vectorInfo.groupStack.depth, 0);
    EXPECT_EQ(play.display().vectorInfo.groupDepth, 0);
    EXPECT_EQ(play.lines("DURectangle(").size(), 1u) << play.trace();
}

TEST(TextTransform, AFontUnderARotationKeepsItsEscapementBelowAFullTurn)
{
    picta::test::PlayRig rig;
    VectorInfo& vi = rig.vi();
    vi.axisSignX = vi.axisSignY = 1;
    TransformElement turn = {};
    turn.flags = 0x2;
    turn.angle = 450;
    PushTransformElements(&vi, &vi.documentStack, 1, &turn);
    SetupTransform(&vi);
    ASSERT_EQ(vi.rotation, 450);
    picta::test::Record font(SO_SELECTFONT, {0, 0, 4000, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(ApplyTransform(rig.hdc(), &vi, font.header()), 1);
    const WQBytes rebuilt = wqRecordBytes(&vi.rebuiltRecord);
    EXPECT_EQ(vi.rebuiltRecord.type, SO_SELECTFONT);
    EXPECT_EQ(wqGetI32(rebuilt, 8), 400);
    EXPECT_EQ(wqGetU32(rebuilt, 40), 0x13u);
    PopTransform(&vi.documentStack);
    SetupTransform(&vi);
    EXPECT_EQ(ApplyTransform(rig.hdc(), &vi, font.header()), 0);
}

TEST(TextPlacement, WithPangoADoubledDocumentDoublesTheFrame)
{
    const std::string doubled = std::string("rec SO_TRANSFORM 1 0x30 0 0 0 0 u16:2 u16:1 u16:2 u16:1 u16:0 u16:1 u16:0 u16:1 0\n");
    const std::string text = "font \"DejaVu Sans\" 20\n" + text8("textat 100 200");
    TextPlay plain(text, nullptr), twice(doubled + text, nullptr);
    static const std::regex size(R"(size=(\d+)x(\d+) margin=(\d+))");
    std::smatch a, b;
    const std::string la = plain.lines("DUCreateFrame(").at(0), lb = twice.lines("DUCreateFrame(").at(0);
    ASSERT_TRUE(std::regex_search(la, a, size)) << la;
    ASSERT_TRUE(std::regex_search(lb, b, size)) << lb;
    const int w = std::stoi(a[1]), h = std::stoi(a[2]), m = std::stoi(a[3]);
    EXPECT_GT(w, 60);
    EXPECT_GT(h, 15);
    EXPECT_NEAR(std::stoi(b[1]), 2 * w, 2);
    EXPECT_NEAR(std::stoi(b[2]), 2 * h, 2);
    EXPECT_NEAR(std::stoi(b[3]), 2 * m, 1); // an eighth of the em, rounded
}

// ---- the measures of a frame ------------------------------------------------

struct StackRig {
    picta::test::PlayRig rig;
    VectorInfo& vi() { return rig.vi(); }
    void push(TransformStack* stack, std::initializer_list<TransformElement> elements)
    {
        std::vector<TransformElement> e(elements);
        PushTransformElements(&vi(), stack, static_cast<int32_t>(e.size()), e.data());
        SetupTransform(&vi());
    }
};

TransformElement scale(int16_t xn, int16_t xd, int16_t yn, int16_t yd)
{
    TransformElement e = {};
    e.flags = 0x30;
    e.m11Num = xn;
    e.m11Den = xd;
    e.m22Num = yn;
    e.m22Den = yd;
    return e;
}

TEST(FrameMeasures, FixDocUPIScalesByTheActiveStacks)
{
    struct Case {
        TransformElement element;
        int16_t mode;
        int32_t x, y, wantX, wantY;
    } cases[] = {
        {scale(2, 1, 3, 1), 1, 72, 72, 36, 24},
        {scale(2, 1, 3, 1), 2, 10, 10, 20, 30},
        {scale(4, 1, 4, 1), 1, 1, 1, 1, 1},
        // A transform that collapses the picture has no scale to divide by.
        {scale(0, 1, 0, 1), 1, 72, 72, 72, 72},
    };
    for (const Case& c : cases) {
        StackRig s;
        s.push(&s.vi().documentStack, {c.element});
        int32_t x = c.x, y = c.y;
        FixDocUPI(&s.vi(), &x, &y, c.mode);
        EXPECT_EQ(x, c.wantX);
        EXPECT_EQ(y, c.wantY);
    }
}

TEST(FrameMeasures, X2YScaleRatioWords)
{
    TransformElement shift = {};
    shift.flags = 0x0C;
    shift.dx = 5;
    struct Case {
        std::vector<TransformElement> group;
        uint32_t want;
    } cases[] = {
        {{scale(3, 2, 1, 1)}, (150u << 16) | 100},
        {{scale(3, 2, 1, 1), scale(2, 1, 1, 1)}, (300u << 16) | 100},
        {{shift}, (100u << 16) | 100},
        {{scale(400, 1, 1, 1)}, (20000u << 16) | 50},
    };
    for (const Case& c : cases) {
        StackRig s;
        PushTransformElements(&s.vi(), &s.vi().groupStack, static_cast<int32_t>(c.group.size()), c.group.data());
        uint32_t ratio = 0x00010001;
        GetX2YScaleRatio(&s.vi().groupStack, &ratio);
        EXPECT_EQ(ratio, c.want);
    }
}

TEST(FrameMeasures, AnInlinePictureBeyondTheLargestBoxIsMeasuredAtIt)
{
    // A damaged picture box spanning most of the 32-bit plane (the chunk
    // fuzzer's find, tests/fixtures/text-far-inline.src), and the whole of
    // it: measured at 32767 units a side, the most a frame line can place,
    // by either frame engine, instead of overflowing Pango's units.
    static const std::regex size(R"(size=(-?\d+)x(-?\d+) margin=(\d+))");
    for (const char* box : {"0x65686F6C 0x64206275 0x64676574 0", "-2147483648 -2147483648 2147483647 2147483647"}) {
        for (const FixedTextMetrics* metrics : {&kFrameMetrics, static_cast<const FixedTextMetrics*>(nullptr)}) {
            SCOPED_TRACE(std::string(box) + (metrics ? ", fixed metrics" : ", Pango"));
            TextPlay play(std::string("textframe 0 0 100 100 fit\ntext \"ab\"\ninline ") + box +
                              "\nrectangle 0 0 10 10\nendinline\nendtextframe\n",
                          metrics);
            const std::vector<std::string> made = play.lines("DUCreateFrame(");
            ASSERT_EQ(made.size(), 1u) << play.trace();
            std::smatch m;
            ASSERT_TRUE(std::regex_search(made[0], m, size)) << made[0];
            const int w = std::stoi(m[1]), h = std::stoi(m[2]), margin = std::stoi(m[3]);
            if (metrics) {
                // Two characters and the box across; lines as tall as the metrics.
                EXPECT_EQ(w, 2 * margin + 2 * kFrameMetrics.advance + 32767);
                EXPECT_EQ(h, kFrameMetrics.lineHeight);
            } else {
                EXPECT_GE(w, 32767);
                EXPECT_LT(w, 32767 + 100);
                EXPECT_GE(h, 32767);
                EXPECT_LT(h, 32767 + 100);
            }
            EXPECT_EQ(play.corners().size(), 1u) << play.trace();
        }
    }
}

// ---- the font record -------------------------------------------------------------

struct FontRig {
    picta::test::PlayRig rig;
    void select(int32_t weight, int32_t italic, int32_t charSet, const std::string& face, int32_t escapement = 0)
    {
        std::vector<uint8_t> bytes(84, 0);
        auto put = [&](size_t at, int32_t v) { wqPutU32(&bytes[at], static_cast<uint32_t>(v)); };
        put(0, 0x00010012); // only the low 16 bits make the height
        put(8, escapement);
        put(16, weight);
        put(20, italic);
        put(32, charSet);
        put(48, 0x00050022);
        for (size_t i = 0; i < face.size() && i < 32; ++i)
            bytes[52 + i] = static_cast<uint8_t>(face[i]);
        WQMSelectFont(rig.hdc(), &rig.display(), &rig.vi(), wqBytes(bytes.data(), bytes.size()));
    }
    const FontSpec& font() { return rig.vi().currentFont; }
};

TEST(FontRecord, FaceWeightItalicCharacterSetAndEscapement)
{
    FontRig f;
    f.select(699, 2, 128, "Arial");
    EXPECT_EQ(f.font().height, 0x12);
    EXPECT_EQ(f.font().attributes, 0x2u);
    EXPECT_EQ(f.font().pitchAndFamily, 0x22);
    EXPECT_EQ(f.font().charSet, 0x13A40000u);
    EXPECT_EQ(f.font().faceName[4], 'l');
    EXPECT_EQ(f.font().faceName[5], 0);
    EXPECT_EQ(std::memcmp(&f.rig.vi().textStyle.font, &f.font(), sizeof(FontSpec)), 0);

    f.select(700, 0, 77, std::string(32, 'W') + "tail");
    EXPECT_EQ(f.font().attributes, 0x4u);
    EXPECT_EQ(f.font().charSet, 0x13A40000u); // 77 keeps what 128 set
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(f.font().faceName[i], 'W');

    // Face bytes arrive widened with their sign.
    f.select(400, 0, 0, "Caf\xe9");
    EXPECT_EQ(f.font().faceName[3], 0xFFE9);
    EXPECT_EQ(f.font().charSet, 0x14E40100u);

    f.rig.vi().axisSignX = 1;
    f.rig.vi().axisSignY = -1;
    f.select(400, 0, 0, "x", 450);
    EXPECT_EQ(f.rig.vi().baseRotation, -450);
    EXPECT_EQ(f.rig.vi().rotation, -450);
}

// ---- referenced text and the frame-change callback ---------------------------------

TEST(ReferencedText, TheWalkLooksAtEveryTagUpToTheLast)
{
    auto file = picta::test::chunkFromSource("ctl 1\ntag path 1 5\ntag 0xE0240001 2 5\ntag text 9 4\ntag text 7 5\n");
    ASSERT_TRUE(file);
    EXPECT_EQ(WQMLocateReferencedText(file->handle(), 5), 7u);
    EXPECT_EQ(WQMLocateReferencedText(file->handle(), 4), 9u);
    EXPECT_EQ(WQMLocateReferencedText(file->handle(), 3), WQ_NO_ITEM);
    auto empty = picta::test::chunkFromSource("ctl 1\n");
    EXPECT_EQ(WQMLocateReferencedText(empty->handle(), 5), WQ_NO_ITEM);
}

TEST(FrameCallback, ClassifiesTheItemsOfAText)
{
    struct Case {
        ChunkItemInfo info;
        int32_t want;
    } cases[] = {
        {{SO_ENDLABEL, 0, 0, 0}, FRAME_ITEM_END},   {{SO_ENDTEXTFRAME, 0, 0, 0}, FRAME_ITEM_END},
        {{ITEM_CONTROL, 1, 0, 0}, FRAME_ITEM_CONTINUE}, {{ITEM_CONTROL, 2, 0, 0}, FRAME_ITEM_OTHER},
        {{ITEM_TEXTRUN, 0, 3, 0}, FRAME_ITEM_OTHER}, {{SO_LABEL, 0, 0, 0}, FRAME_ITEM_OTHER},
    };
    for (const Case& c : cases) {
        FrameCallbackItem item = {};
        item.info = c.info;
        FrameCallbackResult result = {};
        result.value = -7;
        EXPECT_EQ(WQMTextFrameChangeHandler(nullptr, FRAME_MSG_CLASSIFY, &item, &result, nullptr), 0);
        EXPECT_EQ(result.value, c.want);
    }
    // The measuring side does not answer message 1.
    FrameCallbackItem item = {};
    FrameCallbackResult result = {};
    result.value = -7;
    FrameCallbackData data = {};
    EXPECT_EQ(WQMVectorSpecial(nullptr, FRAME_MSG_CLASSIFY, &item, &result, &data), 0);
    EXPECT_EQ(result.value, -7);
}

TEST(FrameCallback, AnInlinePictureIsMeasuredAndSkipped)
{
    auto file = picta::test::chunkFromSource("ctl 1\npic: inline 0 0 30 12\nrectangle 0 0 30 12\nendinline\nctl 1\n");
    ASSERT_TRUE(file);
    picta::test::PlayRig rig;
    rig.display().chunkFile = file->handle();
    InitVectorPlay(rig.hdc(), nullptr, &rig.display(), PLAY_WINDOW);
    FrameCallbackData data = {};
    data.chunkFile = &rig.display().chunkFile;
    data.display = &rig.display();
    FrameCallbackItem item = {};
    item.id = 1;
    ASSERT_EQ(CHGetItem(file->handle(), CLASS_ITEM, 1, &item.info, nullptr), 0);
    FrameCallbackResult result = {};
    EXPECT_EQ(WQMTextFrameChangeHandler(nullptr, FRAME_MSG_MEASURE, &item, &result, &data), 0);
    EXPECT_EQ(result.value, 30);
    EXPECT_EQ(result.height, 12);
    EXPECT_EQ(result.nextId, 4u);
    EXPECT_EQ(result.endMark, WQ_NO_ITEM);
    result = {};
    EXPECT_EQ(WQMTextFrameChangeHandler(nullptr, FRAME_MSG_SKIP, &item, &result, &data), 0);
    EXPECT_EQ(result.nextId, 1u);
    // The picture's translation is gone again.
    EXPECT_EQ(rig.vi().groupStack.depth, 0);
}

} // namespace
