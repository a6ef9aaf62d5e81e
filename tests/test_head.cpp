// The document header read and the palette: where the read starts, what ends
// the collection, the derived picture values, both palette sources, the
// palette-less document, colour lookup, and a whole first data arrival.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "picta/host/chunk_file.h"
#include "picta/host/draw_target.h"
#include "fake_host.h"
#include "engine/view/view.h"
#include "fixture.h"
#include "picta/harness.h"
#include "log_lines.h"
#include "host/util/util_controls.h"

using picta::ChunkDocument;
using picta::test::hostMessageLine;
using picta::test::logLine;
using picta::test::FakeHost;
namespace du = picta::du;

namespace {

std::vector<uint8_t> words(std::initializer_list<uint32_t> ws)
{
    std::vector<uint8_t> out;
    for (uint32_t w : ws)
        for (int s = 24; s >= 0; s -= 8)
            out.push_back(static_cast<uint8_t>(w >> s));
    return out;
}

struct HeaderFields {
    int32_t left = 0, top = 0, right = 640, bottom = 480;
    uint32_t upiX = 72, upiY = 72, flags = 0;
};

std::vector<uint8_t> headerBytes(const HeaderFields& h)
{
    return words({0, static_cast<uint32_t>(h.left), static_cast<uint32_t>(h.top), static_cast<uint32_t>(h.right),
                  static_cast<uint32_t>(h.bottom), h.upiX, h.upiY, h.flags, 0x00FFFFFF, 0, 0x00FFFFFF, 0});
}

// A header read over a document built item by item.
struct HeaderView {
    explicit HeaderView(ChunkDocument doc) : file(std::make_unique<CHFileRec>(std::move(doc))), target(du::Target::null(64, 64))
    {
        target->setTracing(true);
        d().chunkFile = file->handle();
        d().outputInfo = target->output();
        d().headerPending = 1;
        d().paletteItem = {0xFFFFFFFF, 0, 0, 0};
        picta::ut::resetBailOut();
    }
    ~HeaderView()
    {
        if (d().palette)
            DUDeletePalette(&d(), d().palette);
        du::setCurrentTrace(nullptr);
    }
    DisplayInfo& d() { return host.display; }
    void read() { WQMHandleReadAhead(&d()); }
    std::vector<std::string> trace(const std::string& prefix) { return target->trace().matching(prefix); }

    FakeHost host;
    std::unique_ptr<CHFileRec> file;
    std::unique_ptr<du::Target> target;
};

// section (flags), header, optional palette item, then an end item.
ChunkDocument simpleDocument(const HeaderFields& h, uint32_t sectionFlags = 0x2, uint32_t endType = ITEM_SECTION)
{
    ChunkDocument doc;
    doc.addItem({ITEM_SECTION, 0, sectionFlags, 0});
    const uint32_t header = doc.addEntries(CLASS_HEADER, headerBytes(h));
    doc.addItem({ITEM_HEADER, header, 0, 0});
    doc.addItem({ITEM_HOSTID, 4242, 0, 0});
    doc.addItem({endType, 0, 0, 0});
    return doc;
}

} // namespace

TEST(Head, DerivedValuesOfTheHeader)
{
    struct Case {
        HeaderFields h;
        int32_t signX, signY, width, height;
        uint16_t upiX, upiY;
    };
    const Case cases[] = {
        {{0, 0, 640, 480, 72, 72, 0}, 1, 1, 640, 480, 72, 72},
        {{100, 0, 0, 480, 72, 72, 0x8}, -1, 1, 100, 480, 72, 72},       // x reversed
        {{0, 480, 640, 0, 96, 96, 0x4}, 1, -1, 640, 480, 96, 96},       // y reversed
        {{50, 50, 50, 50, 72, 72, 0}, 1, 1, 100, 100, 72, 72},          // zero extents become 100
        {{0, 0, 640, 480, 0x10000, 0xABCD0000, 0}, 1, 1, 640, 480, 72, 72}, // only the low 16 bits count
        {{0, 0, 640, 480, 0x10060, 0, 0}, 1, 1, 640, 480, 0x60, 72},
    };
    for (const Case& c : cases) {
        HeaderView v(simpleDocument(c.h));
        v.read();
        const DisplayInfo& d = v.d();
        EXPECT_EQ(d.axisSignX, c.signX);
        EXPECT_EQ(d.axisSignY, c.signY);
        EXPECT_EQ(d.pictureWidth, c.width);
        EXPECT_EQ(d.pictureHeight, c.height);
        EXPECT_EQ(d.unitsPerInchX, c.upiX);
        EXPECT_EQ(d.unitsPerInchY, c.upiY);
        EXPECT_EQ(d.pictureBounds.left, c.h.left);
        EXPECT_EQ(d.pictureBounds.bottom, c.h.bottom);
        EXPECT_EQ(d.headerPending, 0);
        EXPECT_EQ(d.hostItemId, 4242u);
        EXPECT_EQ(d.vectorInfo.hostItemId, 4242u);
        EXPECT_EQ(picta::ut::bailOutCount(), 0);
    }
}

TEST(Head, ReadRunsOnce)
{
    HeaderView v(simpleDocument({}));
    v.read();
    v.d().pictureWidth = 1;
    v.read();
    EXPECT_EQ(v.d().pictureWidth, 1);
}

TEST(Head, SectionStartAsksTheHostOnlyWhenItMust)
{
    struct Case {
        uint16_t fileType, section;
        bool asks;
    };
    const Case cases[] = {{0, 0, false}, {0x676, 0, true}, {0, 2, true}, {0x676, 3, true}};
    for (const Case& c : cases) {
        HeaderView v(simpleDocument({}));
        v.d().fileType = c.fileType;
        v.d().sectionNumber = c.section;
        v.d().hostMessage = [](DisplayInfo* d, int32_t msg, uint32_t w, intptr_t l) {
            FakeHost::of(d)->add("hostMessage(" + std::to_string(msg) + "," + std::to_string(w) + ")");
            if (msg == HM_SECTION_START)
                *reinterpret_cast<uint32_t*>(l) = 0; // the section starts at item 0
        };
        v.read();
        const std::vector<std::string> expected =
            c.asks ? std::vector<std::string>{logLine("hostMessage", {HM_SECTION_START, c.section})}
                   : std::vector<std::string>{};
        EXPECT_EQ(v.host.events, expected) << "file type " << c.fileType << " section " << c.section;
        EXPECT_EQ(v.d().firstItemId, 0u);
        EXPECT_EQ(v.d().pictureWidth, 640);
    }
}

TEST(Head, SectionStartFromTheHostIsWhereTheWalkBegins)
{
    ChunkDocument doc;
    doc.addItem({ITEM_SECTION, 0, 0x2, 0});          // section 0
    const uint32_t h0 = doc.addEntries(CLASS_HEADER, headerBytes({0, 0, 100, 100}));
    doc.addItem({ITEM_HEADER, h0, 0, 0});
    doc.addItem({ITEM_SECTION, 0, 0x2, 0});          // id 2: section 1
    const uint32_t h1 = doc.addEntries(CLASS_HEADER, headerBytes({0, 0, 300, 200}));
    doc.addItem({ITEM_HEADER, h1, 0, 0});
    doc.addItem({ITEM_SECTION, 0, 0x2, 0});
    HeaderView v(std::move(doc));
    v.d().sectionNumber = 1;
    v.d().hostMessage = [](DisplayInfo*, int32_t msg, uint32_t, intptr_t l) {
        if (msg == HM_SECTION_START)
            *reinterpret_cast<uint32_t*>(l) = 2;
    };
    v.read();
    EXPECT_EQ(v.d().firstItemId, 2u);
    EXPECT_EQ(v.d().pictureWidth, 300);
    EXPECT_EQ(v.d().pictureHeight, 200);
}

TEST(Head, EndTypeDecidesWhereTheCollectionStops)
{
    // section, an end candidate, then a header: the header is read only when
    // the candidate does not end the collection (the copy the host left is
    // zero, whose width becomes 100).
    struct Case {
        uint32_t sectionFlags;
        uint32_t candidate;
        int32_t expectedWidth;
    };
    const Case cases[] = {
        {0x2, ITEM_SECTION, 100}, // end type 1: the next section item ends it
        {0x2, ITEM_CONTROL, 999}, // ... and a control item does not
        {0x0, ITEM_CONTROL, 100}, // end type 0: a control item ends it
        {0x0, ITEM_SECTION, 999}, // ... and a section item does not
        {0x6, ITEM_CONTROL, 100}, // 0x4 set: end type 0
    };
    for (const Case& c : cases) {
        ChunkDocument doc;
        doc.addItem({ITEM_SECTION, 0, c.sectionFlags, 0});
        doc.addItem({c.candidate, 0, 0, 0});
        const uint32_t header = doc.addEntries(CLASS_HEADER, headerBytes({0, 0, 999, 480}));
        doc.addItem({ITEM_HEADER, header, 0, 0});
        doc.addItem({ITEM_CONTROL, 0, 0, 0});
        doc.addItem({ITEM_SECTION, 0, 0, 0});
        HeaderView v(std::move(doc));
        v.read();
        EXPECT_EQ(v.d().pictureWidth, c.expectedWidth) << "flags " << c.sectionFlags << " candidate " << c.candidate;
        EXPECT_EQ(picta::ut::bailOutCount(), 0);
    }
}

TEST(Head, HeaderWithItsOwnPaletteFlagEndsTheCollectionAtOnce)
{
    ChunkDocument doc;
    doc.addItem({ITEM_SECTION, 0, 0x2, 0});
    HeaderFields h;
    h.flags = 0x1;
    const uint32_t header = doc.addEntries(CLASS_HEADER, headerBytes(h));
    doc.addItem({ITEM_HEADER, header, 0, 0});
    doc.addItem({ITEM_HOSTID, 77, 0, 0}); // not reached
    doc.addItem({ITEM_SECTION, 0, 0, 0});
    HeaderView v(std::move(doc));
    v.read();
    EXPECT_EQ(v.d().pictureWidth, 640);
    EXPECT_EQ(v.d().hostItemId, 0u);
}

TEST(Head, StoreErrorsOtherThanNotYetBailOut)
{
    // A header item whose data id does not exist: the read fails with the
    // store's error, which goes to the bail-out.
    ChunkDocument doc;
    doc.addItem({ITEM_SECTION, 0, 0x2, 0});
    doc.addItem({ITEM_HEADER, 0xDEAD, 0, 0});
    doc.addItem({ITEM_SECTION, 0, 0, 0});
    HeaderView v(std::move(doc));
    v.read();
    EXPECT_EQ(picta::ut::bailOutCount(), 1);
    EXPECT_NE(picta::ut::lastBailOut(), 0);
    EXPECT_EQ(v.d().headerPending, 0);
    EXPECT_EQ(v.d().pictureWidth, 100); // derived from the untouched copy
    EXPECT_EQ(v.d().unitsPerInchX, 72);
}

TEST(Head, ItemsNotArrivedYetEndTheReadQuietly)
{
    ChunkDocument doc = simpleDocument({});
    HeaderView v(std::move(doc));
    v.file->setPublishedItems(1); // only the section item
    v.read();
    EXPECT_EQ(picta::ut::bailOutCount(), 0);
    EXPECT_EQ(v.d().headerPending, 0);
    EXPECT_EQ(v.d().pictureWidth, 100);
}

TEST(Head, LastItemOfTheStoreEndsTheReadQuietly)
{
    {
        // Nothing after the section item.
        ChunkDocument doc;
        doc.addItem({ITEM_SECTION, 0, 0x2, 0});
        HeaderView v(std::move(doc));
        v.read();
        EXPECT_EQ(picta::ut::bailOutCount(), 0);
        EXPECT_EQ(v.d().pictureWidth, 100);
    }
    ChunkDocument doc;
    doc.addItem({ITEM_SECTION, 0, 0x2, 0});
    const uint32_t header = doc.addEntries(CLASS_HEADER, headerBytes({}));
    doc.addItem({ITEM_HEADER, header, 0, 0});
    HeaderView v(std::move(doc));
    v.read();
    EXPECT_EQ(picta::ut::bailOutCount(), 0);
    EXPECT_EQ(v.d().pictureWidth, 640);
}

// ---- palettes ---------------------------------------------------------------------

namespace {

// A document whose palette item has count entries (colours 0x000100 * i),
// with the palette source chosen by the header flags.
ChunkDocument paletteDocument(uint32_t headerFlags, uint32_t count, uint32_t itemCount)
{
    ChunkDocument doc;
    doc.addItem({ITEM_SECTION, 0, 0x2, 0});
    HeaderFields h;
    h.flags = headerFlags;
    const uint32_t header = doc.addEntries(CLASS_HEADER, headerBytes(h));
    doc.addItem({ITEM_HEADER, header, 0, 0});
    std::vector<uint8_t> colours;
    for (uint32_t i = 0; i < count; ++i) {
        const std::vector<uint8_t> c = words({0x000100 * (i + 1)});
        colours.insert(colours.end(), c.begin(), c.end());
    }
    const uint32_t first = doc.addEntries(CLASS_PALETTE, colours);
    doc.addItem({ITEM_PALETTE, first, itemCount, itemCount * 4});
    doc.addItem({ITEM_SECTION, 0, 0, 0});
    return doc;
}

} // namespace

TEST(Head, PaletteFromEitherSource)
{
    struct Case {
        uint32_t headerFlags;
        uint32_t entries, itemCount;
        uint32_t expectedCount;     // entries the palette was created with
        uint16_t expectedEntryCount; // the display's paletteEntryCount
    };
    const Case cases[] = {
        {0x2, 3, 3, 3, 3},       // the header's own palette data
        {0x0, 3, 3, 3, 0},       // the palette item of the stream
        {0x3, 3, 3, 3, 0},       // 0x1 and 0x2: the stream
        {0x2, 300, 300, 300, 300}, // the header palette takes every entry
        {0x0, 300, 300, 0, 0},   // an item palette of more than 256 is empty
    };
    for (const Case& c : cases) {
        HeaderView v(paletteDocument(c.headerFlags, c.entries, c.itemCount));
        v.read();
        v.target->trace().clear();
        v.d().palette = VUSetupPalette(v.d().outputInfo->hdc, &v.d(), &v.d().paletteEntryCount, 1);
        EXPECT_NE(v.d().palette, nullptr);
        const std::vector<std::string> created = v.trace("DUCreatePalette(");
        ASSERT_EQ(created.size(), 1u) << v.target->trace().text();
        EXPECT_NE(created[0].find('(' + std::to_string(c.expectedCount)), std::string::npos)
            << created[0] << " flags " << c.headerFlags;
        EXPECT_EQ(v.d().paletteEntryCount, c.expectedEntryCount) << "flags " << c.headerFlags;
        EXPECT_EQ(v.file->outstandingLocks(), 0u);
        if (c.expectedCount == 3) {
            EXPECT_EQ(WQGetRGBNP(nullptr, &v.d(), nullptr, 0x01000000), 0x000100u);
            EXPECT_EQ(WQGetRGBNP(nullptr, &v.d(), nullptr, 0x01000002), 0x000300u);
        }
    }
}

TEST(Head, PaletteOfTheStreamIsFoundAfterAPlay)
{
    // A painted view's resume point lies past the palette item (or at the
    // end); drawing it into another rectangle sets the palette up again and
    // must find the same colours.
    for (uint32_t resume : {2u, 4u, WQ_NO_ITEM}) {
        HeaderView v(paletteDocument(0x0, 3, 3));
        v.read();
        v.d().vectorInfo.nextItemId = resume;
        v.d().palette = VUSetupPalette(nullptr, &v.d(), &v.d().paletteEntryCount, 1);
        EXPECT_EQ(WQGetRGBNP(nullptr, &v.d(), nullptr, 0x01000002), 0x000300u) << "resume " << resume;
    }
}

TEST(Head, DocumentWithoutPaletteGetsAnEmptyOne)
{
    HeaderView v(simpleDocument({}));
    v.read();
    v.d().paletteEntryCount = 9;
    v.d().palette = VUSetupPalette(nullptr, &v.d(), &v.d().paletteEntryCount, 1);
    const std::vector<std::string> created = v.trace("DUCreatePalette(");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_NE(created[0].find("(0"), std::string::npos) << created[0];
    EXPECT_EQ(v.d().paletteEntryCount, 9); // not written without a palette item
}

TEST(Head, PaletteThatCannotBeAllocatedBailsOut)
{
    for (uint32_t flags : {0x0u, 0x2u}) { // the stream's palette item, the header's palette
        HeaderView v(paletteDocument(flags, 3, 3));
        v.read();
        picta::ut::failAllocation(1);
        EXPECT_EQ(VUSetupPalette(nullptr, &v.d(), &v.d().paletteEntryCount, 1), nullptr) << flags;
        picta::ut::failAllocation(0);
        EXPECT_EQ(picta::ut::lastBailOut(), 30) << flags;
        EXPECT_EQ(v.file->outstandingLocks(), 0u) << flags;
        EXPECT_TRUE(v.trace("DUCreatePalette(").empty()) << flags;
    }
}

TEST(Head, HeaderPaletteWhoseDataIsMissingGivesNoPalette)
{
    // The palette item counts 5 entries where the store holds 3.
    HeaderView v(paletteDocument(0x2, 3, 5));
    v.read();
    EXPECT_EQ(VUSetupPalette(nullptr, &v.d(), &v.d().paletteEntryCount, 1), nullptr);
    EXPECT_EQ(v.d().paletteEntryCount, 5);
    EXPECT_TRUE(v.trace("DUCreatePalette(").empty());
}

TEST(Head, ColourLookup)
{
    FakeHost host;
    DisplayInfo& d = host.display;
    EXPECT_EQ(WQGetRGBNP(nullptr, &d, nullptr, 0x01000004), 0u);          // index without a palette
    EXPECT_EQ(WQGetRGBNP(nullptr, &d, nullptr, 0x02123456), 0x02123456u); // palette-relative: unchanged
    EXPECT_EQ(WQGetRGBNP(nullptr, &d, nullptr, 0x00FF8800), 0x00FF8800u); // RGB: unchanged
    EXPECT_EQ(WQGetRGBNP(nullptr, &d, nullptr, 0x7F000001), 0x7F000001u);
}

// ---- a whole first data arrival ------------------------------------------------------

namespace {

const char* const kSheet = R"(
section flags=0x2
item 25 4711 0 0
header 0 0 640 480 upi=72
palette 0x00000000 0x00FFFFFF 0x00C0392B
section
rec SO_RECTANGLE rect:10,10,100,50
ctl 2
)";

} // namespace

using picta::test::inOrder;

TEST(Head, OpeningAPackedDocumentSetsUpHeaderPaletteScaleAndScrollBars)
{
    auto file = picta::test::chunkFromSource(kSheet);
    ASSERT_TRUE(file);
    auto target = du::Target::image(400, 300);
    target->setTracing(true);
    picta::View view(file->handle(), target->output(), 400, 300);
    view.display().fileType = 0x676; // asks the host where section 0 starts
    view.open();

    const DisplayInfo& d = view.display();
    EXPECT_EQ(d.pictureWidth, 640);
    EXPECT_EQ(d.pictureHeight, 480);
    EXPECT_EQ(d.unitsPerInchX, 72);
    EXPECT_EQ(d.hostItemId, 4711u);
    EXPECT_NE(d.palette, nullptr);
    EXPECT_EQ(view.scaledSizeOption(), (std::array<uint32_t, 4>{853, 853, 640, 640}));
    EXPECT_EQ(d.deviceWidth, 853);
    EXPECT_EQ(d.deviceHeight, 640);
    EXPECT_EQ(d.hScrollRange, 853 - 400);
    EXPECT_EQ(d.vScrollRange, 640 - 300);

    EXPECT_TRUE(inOrder(view.logLines(), {
                                             hostMessageLine(HM_SELECTION_STATE, 0, 0),
                                             hostMessageLine(HM_SECTION_START, 0, 0),
                                             "writeOption(0x528A4,853,853,640,640)",
                                             // the bars reset and switched off ...
                                             hostMessageLine(HM_HSCROLL_POS, 0, 0),
                                             hostMessageLine(HM_HSCROLL_SHOW, 0, 2),
                                             "vScrollPos(0)",
                                             hostMessageLine(HM_VSCROLL_SHOW, 0, 2),
                                             // ... then switched on as the picture needs
                                             "vScrollPos(0)",
                                             hostMessageLine(HM_HSCROLL_POS, 0, 0),
                                             hostMessageLine(HM_VSCROLL_SHOW, 0, 1),
                                             "vScrollRange(0,340)",
                                             "vScrollPos(0)",
                                             hostMessageLine(HM_HSCROLL_SHOW, 0, 1),
                                             hostMessageLine(HM_HSCROLL_RANGE, 0, 453 << 16),
                                         }));
    const std::vector<std::string> created = target->trace().matching("DUCreatePalette(");
    ASSERT_EQ(created.size(), 1u) << target->trace().text();
    EXPECT_EQ(created[0].rfind("DUCreatePalette(3)", 0), 0u) << created[0];
    EXPECT_EQ(target->trace().matching("DUSelectPalette(").size(), 1u);
    view.close();
}
