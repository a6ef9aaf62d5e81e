// The pen and brush front ends: the secondary-object flag's black output,
// the extended forms, the brush flags and the fill colour of the text style;
// and the pattern brushes that the brush create routine builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "picta/host/chunk_file.h"
#include "vector/player.h"
#include "picta/host/draw_target.h"
#include "fake_host.h"
#include "engine/view/view.h"
#include "host/util/util_controls.h"

using picta::test::FakeHost;
namespace du = picta::du;

namespace {

// A fake host display joined to a null target that traces its calls, with empty pen and brush
// tables. A test runs one front end or create routine and then reads the cached record or the
// traced calls.
struct PenView {
    PenView() : target(du::Target::null(64, 64))
    {
        target->setTracing(true);
        d().outputInfo = target->output();
        VectorInfo& v = vi();
        InitTable(hdc(), &v.primary.penTable, DU_STOCK_PEN, sizeof(PenRecord), CreatePenRtnNP, 10);
        InitTable(hdc(), &v.primary.brushTable, DU_STOCK_BRUSH, sizeof(BrushRecord), CreateBrushRtnNP, 10);
        // Setting up the tables may leave calls in the trace. Clearing it here lets the tests
        // count calls and look at the first line as the work of the routine under test.
        target->trace().clear();
    }
    // The tables are emptied while the target still exists, because clearing them needs its device
    // context. The current trace is then reset so that it cannot refer to a target that is about
    // to go.
    ~PenView()
    {
        ClearTable(&d(), hdc(), &vi().primary.penTable, DU_STOCK_PEN);
        ClearTable(&d(), hdc(), &vi().primary.brushTable, DU_STOCK_BRUSH);
        du::setCurrentTrace(nullptr);
    }
    DisplayInfo& d() { return host.display; }
    HDC hdc() { return target->hdc(); }
    VectorInfo& vi() { return host.display.vectorInfo; }
    // The flag sits in the target's output, which the display's outputInfo points to, so it can be
    // switched after the view is built and before the select call.
    void secondary(bool on) { target->output()->secondaryObjects = on ? 1 : 0; }
    // Reads the first slot of the table. That is the selected pen when a fresh view has had a
    // single selection, which is why the tests build a new PenView for each front end.
    PenRecord cachedPen()
    {
        PenRecord p;
        std::memcpy(&p, vi().primary.penTable.records, sizeof p);
        return p;
    }
    BrushRecord cachedBrush()
    {
        BrushRecord b;
        std::memcpy(&b, vi().primary.brushTable.records, sizeof b);
        return b;
    }
    std::vector<std::string> lines() { return target->trace().lines(); }

    FakeHost host;
    std::unique_ptr<du::Target> target;
};

struct PenWords {
    uint32_t style;
    int32_t width, widthY;
    uint32_t colour;
};

void expectPen(const PenRecord& p, const PenWords& w, const char* what)
{
    EXPECT_EQ(p.style, w.style) << what;
    EXPECT_EQ(p.width, w.width) << what;
    EXPECT_EQ(p.widthY, w.widthY) << what;
    EXPECT_EQ(p.colour, w.colour) << what;
}

} // namespace

TEST(Pens, FrontEndsUnderTheSecondaryObjectFlag)
{
    struct Case {
        PenRecord in;
        bool secondary;
        PenWords plain; // what WQMSelectPenNP caches
        PenWords ex;    // what WQMSelectPenExNP caches
    };
    // With the flag on, both front ends cache style 0 and keep the widths. They differ in colour
    // for style 5: the plain one stores black, the extended one all ones, while style 2 is black
    // in both. With the flag off the record is cached unchanged, including unequal widths and a
    // colour with its top byte set.
    const Case cases[] = {
        {{5, 3, 3, 0x00FF0000}, true, {0, 3, 3, 0}, {0, 3, 3, 0xFFFFFFFF}},
        {{2, 1, 1, 0x0000FF00}, true, {0, 1, 1, 0}, {0, 1, 1, 0}},
        // Extended styles: only the low 4 bits say null.
        {{0x1205, 2, 2, 0x000000FF}, true, {0, 2, 2, 0}, {0, 2, 2, 0xFFFFFFFF}},
        {{0x1205, 2, 2, 0x000000FF}, false, {0x1205, 2, 2, 0x000000FF}, {0x1205, 2, 2, 0x000000FF}},
        {{1, 4, 5, 0x01000003}, false, {1, 4, 5, 0x01000003}, {1, 4, 5, 0x01000003}},
    };
    for (const Case& c : cases) {
        {
            PenView v;
            v.secondary(c.secondary);
            WQMSelectPenNP(v.hdc(), &v.d(), &v.vi(), &c.in);
            expectPen(v.cachedPen(), c.plain, "plain");
            // The host is asked for the pen as cached: solid black under the flag.
            const std::vector<std::string> created = v.target->trace().matching("DUCreatePen(");
            ASSERT_EQ(created.size(), 1u);
            // Compares the start of the traced call, style and width, which for the first case is
            // "DUCreatePen(0,3,".
            EXPECT_EQ(created[0].rfind("DUCreatePen(" + std::to_string(c.plain.style) + "," +
                                           std::to_string(c.plain.width) + ",",
                                       0),
                      0u)
                << created[0];
            EXPECT_TRUE(v.target->trace().matching("DUSetROP2(").empty());
        }
        {
            PenView v;
            v.secondary(c.secondary);
            WQMSelectPenExNP(v.hdc(), &v.d(), &v.vi(), &c.in);
            expectPen(v.cachedPen(), c.ex, "extended");
            const std::vector<std::string> lines = v.lines();
            ASSERT_FALSE(lines.empty());
            // Under the flag the extended front end sets the raster operation before anything
            // else, so it must be the first traced line. The plain front end makes no such call in
            // either case.
            if (c.secondary)
                EXPECT_EQ(lines[0].rfind("DUSetROP2(13)", 0), 0u) << lines[0];
            else
                EXPECT_TRUE(v.target->trace().matching("DUSetROP2(").empty());
        }
    }
}

TEST(Pens, BrushFlagsFollowTheRecordsOwnStyle)
{
    struct Case {
        uint32_t style;
        int16_t pattern, gradient;
    };
    // Styles 3 and 5 count as patterns and 6 as a gradient; the others set neither flag.
    const Case cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 1, 0}, {5, 1, 0}, {6, 0, 1}, {7, 0, 0}, {8, 0, 0}};
    for (bool secondary : {false, true}) {
        for (bool ex : {false, true}) {
            for (const Case& c : cases) {
                PenView v;
                v.secondary(secondary);
                // Starting both flags at 7 makes sure the front end writes them: a flag it left
                // alone would match neither 0 nor 1.
                v.vi().primary.brushIsPattern = 7;
                v.vi().primary.brushIsGradient = 7;
                const BrushRecord b = {c.style, 0x00123456, 0};
                (ex ? WQMSelectBrushExNP : WQMSelectBrushNP)(v.hdc(), &v.d(), &v.vi(), &b);
                // The flags follow the style that was asked for even when the secondary flag
                // replaces the cached brush with solid black. A pattern brush is then cached as
                // style 0 while brushIsPattern is still 1.
                EXPECT_EQ(v.vi().primary.brushIsPattern, c.pattern) << "style " << c.style;
                EXPECT_EQ(v.vi().primary.brushIsGradient, c.gradient) << "style " << c.style;
                const BrushRecord cached = v.cachedBrush();
                if (secondary) {
                    // A solid black brush whatever was asked for.
                    EXPECT_EQ(cached.style, 0u);
                    EXPECT_EQ(cached.colour, 0u);
                } else {
                    EXPECT_EQ(cached.style, c.style);
                    EXPECT_EQ(cached.colour, 0x00123456u);
                }
            }
        }
    }
}

// The text style has a fill colour of its own. Each block selects the same red brush in a new
// view, and the preset 0x00ABCDEF shows whether the front end touched that colour.
TEST(Pens, OnlyThePlainBrushFrontEndSetsTheFillColour)
{
    const BrushRecord red = {0, 0x00FF0000, 0};
    {
        PenView v;
        v.vi().textStyle.fillColour = 0x00ABCDEF;
        WQMSelectBrushNP(v.hdc(), &v.d(), &v.vi(), &red);
        EXPECT_EQ(v.vi().textStyle.fillColour, 0x00FF0000u);
    }
    {
        PenView v;
        v.vi().textStyle.fillColour = 0x00ABCDEF;
        WQMSelectBrushExNP(v.hdc(), &v.d(), &v.vi(), &red);
        EXPECT_EQ(v.vi().textStyle.fillColour, 0x00ABCDEFu);
    }
    {
        // Black output also blackens the fill colour of the text style.
        PenView v;
        v.secondary(true);
        WQMSelectBrushNP(v.hdc(), &v.d(), &v.vi(), &red);
        EXPECT_EQ(v.vi().textStyle.fillColour, 0u);
    }
}

TEST(Pens, PenCreateRoutineHandsTheRecordToTheHost)
{
    PenView v;
    const PenRecord p = {3, 2, 2, 0x00FF00FF};
    // The routine is called directly and without a document, since everything a pen needs is in
    // its record.
    HOBJ h = CreatePenRtnNP(v.hdc(), &p, nullptr, &v.vi());
    ASSERT_NE(h, nullptr);
    const std::vector<std::string> created = v.target->trace().matching("DUCreatePen(3,2,2,");
    EXPECT_EQ(created.size(), 1u) << v.target->trace().text();
    // This handle did not go through the table, so the test has to delete it.
    DUDeleteObject(v.hdc(), h);
}

// ---- pattern brushes -----------------------------------------------------------------

namespace {

// The defaults describe a valid pattern, 8 by 8 with one plane and one bit a pixel. A test changes
// a single field to get a faulty one.
struct Pattern {
    uint32_t width = 8, height = 8, planes = 1, bits = 1;
    // A row takes 16 bits in the data, but eight pixels use the low 8. The high byte in 0x1234
    // shows that it is ignored: the second row is drawn from 0x34.
    std::vector<uint16_t> rows = {0x00AA, 0x1234, 0x00FF, 0x0000, 0x0081, 0x0042, 0x0024, 0x0018};
    size_t cut = 0; // bytes dropped from the end of the data
};

// Writes six 32-bit header words, then 16 bits for each row, all with the high byte first. The
// default pattern takes 24 + 8 * 2 = 40 bytes.
std::vector<uint8_t> patternBytes(const Pattern& p)
{
    std::vector<uint8_t> out;
    auto put32 = [&](uint32_t w) {
        for (int s = 24; s >= 0; s -= 8)
            out.push_back(static_cast<uint8_t>(w >> s));
    };
    put32(0);
    put32(p.width);
    put32(p.height);
    put32(2);
    put32(p.planes);
    put32(p.bits);
    for (uint16_t r : p.rows) {
        out.push_back(static_cast<uint8_t>(r >> 8));
        out.push_back(static_cast<uint8_t>(r));
    }
    // The cut is limited to the data's length, because a larger one would wrap the unsigned size
    // round to a huge value.
    out.resize(out.size() - std::min(p.cut, out.size()));
    return out;
}

// A document holding one pattern item; brush() is a pattern brush on it.
struct PatternDoc {
    explicit PatternDoc(const Pattern& p)
    {
        picta::ChunkDocument doc;
        const std::vector<uint8_t> bytes = patternBytes(p);
        const uint32_t pos = doc.addBytes(CLASS_DATA, bytes);
        // The item records where its bytes begin and how many there are, and the reader has to
        // keep within that length. The returned id is what a brush record uses to name the
        // pattern.
        item = doc.addItem({99, 0, pos, static_cast<uint32_t>(bytes.size())});
        file = std::make_unique<CHFileRec>(std::move(doc));
    }
    BrushRecord brush() const { return {3, 0x00FF0000, item}; }
    uint32_t item = 0;
    std::unique_ptr<CHFileRec> file;
};

} // namespace

TEST(Pens, PatternBrushGetsTheInvertedRowsAsItsBitmap)
{
    PenView v;
    Pattern p;
    PatternDoc doc(p);
    const BrushRecord b = doc.brush();
    HOBJ h = CreateBrushRtnNP(v.hdc(), &b, doc.file->handle(), &v.vi());
    ASSERT_NE(h, nullptr);
    const auto* brush = reinterpret_cast<const DUBrushObject*>(h);
    ASSERT_NE(brush->bitmap, nullptr);
    // Bit x of a row is column x, counted from the lowest bit, and comes out inverted. Row 0 is
    // 0xAA: bit 0 is clear, so pixel (0,0) is set, and bit 1 is set, so pixel (1,0) is clear.
    for (unsigned y = 0; y < 8; ++y)
        for (unsigned x = 0; x < 8; ++x)
            EXPECT_EQ(du::bitmapBit(brush->bitmap, x, y), ((~p.rows[y] >> x) & 1) != 0) << x << "," << y;
    // The brush is still alive here, yet the lock on its item has already been given back.
    EXPECT_EQ(doc.file->outstandingLocks(), 0u);
    EXPECT_EQ(v.target->trace().matching("XpCreateBitmapFromData(8,8)").size(), 1u) << v.target->trace().text();
    DUDeleteObject(v.hdc(), h);
}

TEST(Pens, PatternsThatAreNotAnEightPixelMonochromeBitmapGiveNone)
{
    std::vector<std::pair<const char*, Pattern>> cases;
    // Starts from a valid pattern and applies one change, so a missing bitmap can be put down to
    // that change.
    auto add = [&](const char* what, auto change) {
        Pattern p;
        change(p);
        cases.emplace_back(what, p);
    };
    add("two planes", [](Pattern& p) { p.planes = 2; });
    add("four bits a pixel", [](Pattern& p) { p.bits = 4; });
    add("sixteen wide", [](Pattern& p) { p.width = 16; });
    // Nine rows need 24 + 18 = 42 bytes and the item has 40.
    add("rows past the data", [](Pattern& p) { p.height = 9; });
    add("last row cut short", [](Pattern& p) { p.cut = 1; });
    add("no rows", [](Pattern& p) { p.height = 0; });
    // Two bytes a row make this height wrap to 0 in 32 bits, so a check on the product alone would
    // find enough data. The next height wraps too: 24 bytes of header plus its rows comes to 22.
    add("absurd rows", [](Pattern& p) { p.height = 0x80000000u; });
    add("absurd rows that wrap", [](Pattern& p) { p.height = 0xFFFFFFFFu; });
    // Without rows 24 bytes are left, and the cut takes 8 more. The data then ends before the
    // planes and bits words.
    add("header cut short", [](Pattern& p) { p.rows.clear(); p.cut = 8; });
    for (const auto& [what, pattern] : cases) {
        PenView v;
        PatternDoc doc(pattern);
        const BrushRecord b = doc.brush();
        HOBJ h = CreateBrushRtnNP(v.hdc(), &b, doc.file->handle(), &v.vi());
        // A bad pattern does not make the routine fail: it still returns a brush, one without a
        // bitmap.
        ASSERT_NE(h, nullptr) << what;
        EXPECT_EQ(reinterpret_cast<const DUBrushObject*>(h)->bitmap, nullptr) << what;
        EXPECT_EQ(doc.file->outstandingLocks(), 0u) << what;
        DUDeleteObject(v.hdc(), h);
    }
}

TEST(Pens, PatternBrushWithoutItsItemOrWithoutMemoryHasNoBitmap)
{
    PenView v;
    PatternDoc doc({});
    const BrushRecord missing = {3, 0, doc.item + 100};
    HOBJ h = CreateBrushRtnNP(v.hdc(), &missing, doc.file->handle(), &v.vi());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(reinterpret_cast<const DUBrushObject*>(h)->bitmap, nullptr);
    DUDeleteObject(v.hdc(), h);

    const BrushRecord b = doc.brush();
    // The failure is armed just before the call and switched off right after it, so the checks and
    // the clean-up allocate normally.
    picta::ut::failAllocation(1);
    h = CreateBrushRtnNP(v.hdc(), &b, doc.file->handle(), &v.vi());
    picta::ut::failAllocation(0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(reinterpret_cast<const DUBrushObject*>(h)->bitmap, nullptr);
    // The lock has to be given back on the failing way out as well.
    EXPECT_EQ(doc.file->outstandingLocks(), 0u);
    DUDeleteObject(v.hdc(), h);
}

TEST(Pens, OtherBrushStylesDoNotReadTheStore)
{
    PenView v;
    PatternDoc doc({});
    // Style 5 sets the pattern flag in a front end but does not fetch an item here. The item id is
    // valid throughout, so the missing bitmap comes from the style and not from a failed lookup.
    for (uint32_t style : {0u, 1u, 2u, 5u, 6u, 7u, 8u}) {
        const BrushRecord b = {style, 0x00FF0000, doc.item};
        HOBJ h = CreateBrushRtnNP(v.hdc(), &b, doc.file->handle(), &v.vi());
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(reinterpret_cast<const DUBrushObject*>(h)->bitmap, nullptr) << style;
        DUDeleteObject(v.hdc(), h);
    }
    EXPECT_TRUE(v.target->trace().matching("XpCreateBitmapFromData(").empty());
}

TEST(Pens, PatternBrushPaintsItsPatternInTheTextAndBackgroundColours)
{
    const uint32_t red = 0x00FF0000, blue = 0x000000FF;
    FakeHost host;
    // A target with real pixels is needed here, so the display and the brush table are set up by
    // hand instead of through PenView.
    auto target = du::Target::image(16, 16);
    DisplayInfo& d = host.display;
    d.outputInfo = target->output();
    VectorInfo& vi = d.vectorInfo;
    HDC hdc = target->hdc();
    Pattern p;
    PatternDoc doc(p);
    // The front end is given no file handle of its own, so the document must be on the display
    // before the brush is selected.
    d.chunkFile = doc.file->handle();
    ASSERT_EQ(InitTable(hdc, &vi.primary.brushTable, DU_STOCK_BRUSH, sizeof(BrushRecord), CreateBrushRtnNP, 10), 1);

    DUSetTextColor(target->output(), red);
    DUSetBkColor(hdc, blue);
    // Without this the rectangle's outline would cover the edge pixels, and all 256 are compared
    // with the pattern.
    DUSelectStockObject(hdc, DU_STOCK_NULL_PEN);
    const BrushRecord b = doc.brush();
    WQMSelectBrushNP(hdc, &d, &vi, &b);
    EXPECT_EQ(vi.primary.brushIsPattern, 1);
    const WQRect all = {0, 0, 16, 16};
    DURectangle(hdc, &all);

    // A stored bit set is a clear bit of the X bitmap: the background colour.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The 8 by 8 pattern repeats across the 16 by 16 target. Pixel (9,0) uses bit 1 of
            // 0xAA, which is set, and is blue; pixel (8,0) uses bit 0, which is clear, and is red.
            const bool stored = (p.rows[y % 8] >> (x % 8)) & 1;
            EXPECT_EQ(target->pixel(x, y), stored ? blue : red) << x << "," << y;
        }
    // There is no PenView destructor to do this, so the cached brush is released here while the
    // target and the document still exist.
    ClearTable(&d, hdc, &vi.primary.brushTable, DU_STOCK_BRUSH);
}
