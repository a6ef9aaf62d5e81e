// Robustness: damaged documents through the whole pipeline.
//
// Real documents (the samples, the test fixtures and a document that uses
// every kind of item and record the engine plays) are damaged at the
// document level, in the ways a broken writer or a hostile file damages
// them, and each damaged document is driven through a view as a host drives
// one: open, data arrival, painting until complete, scrolling, zooming in
// and out, select all, drawing to a rectangle and closing; on an image
// target and on a target that draws nothing, with the document arriving in
// steps, with an allocation failing along the way, and with a person
// scrolling, resizing, zooming and selecting while it is drawn.  Serialised
// files are damaged byte by byte for the reader; damaged documents must dump
// and pack back unchanged, and damaged source text must compile or name its
// line.
//
// Everything is deterministic: a fixed seed, a fixed number of cases.  What
// a case must not do is crash, trip a sanitizer, hang, leak or leave a lock
// of the store held; what it draws is not checked.  Setting
// PICTA_ROBUST_TRACE=1 prints each case before it runs, to find the one that
// crashed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "picta/bytes.h"
#include "picta/host/chunk_file.h"
#include "picta/deproc.h"
#include "picta/host/draw_target.h"
#include "fixture.h"
#include "picta/harness.h"
#include "picta/host.h"
#include "engine/view/view.h"
#include "picta/records.h"
#include "picta/source.h"
#include "host/util/util_controls.h"

namespace {

using picta::ChunkDocument;
using picta::ChunkFile;
using picta::View;

// ---- a small deterministic generator ------------------------------------------------

struct Rng {
    uint64_t state;
    explicit Rng(uint64_t seed) : state(seed) {}
    uint64_t next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint32_t below(uint32_t n) { return n ? static_cast<uint32_t>(next() % n) : 0; }
    bool chance(uint32_t oneIn) { return below(oneIn) == 0; }
};

// Values that break sizes, counts, indexes and signs.
uint32_t extreme(Rng& rng)
{
    static const uint32_t values[] = {0,          1,          2,          3,          0x7F,       0x80,
                                      0xFF,       0x7FFF,     0x8000,     0xFFFF,     0x10000,    0x10001,
                                      0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFE, 0x40000000, 1000000,
                                      0x00FFFFFF, 0x01000000, 0xC0000000, 0x20000000, 0x3FFFFFFF, 0x0FFFFFFF};
    switch (rng.below(4)) {
    case 0:
        return rng.below(64);
    case 1:
        return static_cast<uint32_t>(rng.next());
    default:
        return values[rng.below(sizeof values / sizeof values[0])];
    }
}

// ---- the seeds ----------------------------------------------------------------------

// Every kind of item and record the engine plays, with plausible values, so
// that damage reaches past the first checks of each.
const char* const kEverything = R"(
section flags=0x2
header 0 0 640 480 upi=72 flags=0x2 page=0x00FFFFFF
palette 0x00000000 0x00FFFFFF 0x00C0392B 0x002980B9 0x0027AE60
obj: entry 13 hex:00 u8:1
item 26 @obj 0 0
ctl 1
hatch: pattern 0xAA 0x55 0xAA 0x55 0xAA 0x55 0xAA 0x55
ramp: gradient 1 50 50 0 16
rec SO_SELECTPEN pen:0,2,0x00000000
rec SO_SELECTBRUSH brush:3,0x00000000,@hatch
rectangle 10 10 100 60
rec SO_SELECTBRUSH brush:6,0x00C0392B,@ramp
ellipse 110 10 200 60
rec SO_SELECTBRUSH brush:2,0x002980B9,5
rec SO_SELECTBRUSHEX brush:0,0x01000002
rec SO_SELECTPENEX pen:1,3,0,0x01000003
rec SO_POLYFILLMODE 2
rec SO_DRAWMODE 13
rec SO_TEXTCOLOR 0x00FF0000
rec SO_BKMODE 2
rec SO_BKCOLOR 0x0000FF00
rec SO_STYLEWORDS 0x00010022 0x00010018 0x00010020
rec SO_STYLEWORD 0x00010022
rec SO_TILEINFO 0 5 6 7 8
rec SO_PENCHANGES 1
rec SO_CLIPMODE 0
rec SO_CPRELATIVE 1
rec SO_TRANSFORM 1 0 0 0 5 7 u16:1 u16:1 u16:1 u16:1 u16:0 u16:1 u16:0 u16:1 0
rec SO_TRANSFORM 2 0xFFFFFFFF 10 10 5 7 u16:2 u16:1 u16:3 u16:2 u16:1 u16:4 u16:1 u16:5 30 0xFFFFFFFF 0 0 1 1 u16:1 u16:1 u16:1 u16:1 u16:0 u16:1 u16:0 u16:1 45
rec SO_STARTLINEEND u32:24 u32:3 u32:0x00010002 u32:0x00030004 u32:5 u32:6
rec SO_ENDLINEEND u32:24 u32:2 u32:0x00010004 u32:0x00010001 u32:0x2 u32:0
polyline 300 440 380 360 460 400 560 320
polygon 300 420 360 300 420 420
line 40 250 600 250
rec SO_STARTLINEEND u32:24 u32:0 u32:0 u32:0 u32:0 u32:0
rec SO_ENDLINEEND u32:24 u32:0 u32:0 u32:0 u32:0 u32:0
rec SO_ARC box:245,25,305,85,305,55,245,55
rec SO_CHORD box:0,0,20,20,20,10,0,10
rec SO_PIE box:30,30,90,90,90,60,30,60
rec SO_ARCCLOCKWISE box:245,65,305,125,305,95,245,95
rec SO_ROUNDRECT 10 300 100 400 20 20
rec SO_SETPIXEL 5 6 0x000000FF
rec SO_ARCANGLE 100 100 50 0 90 0
rec SO_CHORDANGLE 100 100 50 45 90 0
rec SO_PIEANGLE 100 100 50 90 180 0
rec SO_ARCANGLECLOCKWISE 100 100 50 0 270 0
rec SO_ARCTRIPLE 10 10 50 30 90 10
rec SO_PIETRIPLE 10 10 50 30 90 10
rec SO_CHORDTRIPLE 10 10 50 30 90 10
rec SO_ELLIPSERADII 200 200 40 20 0 0
rec SO_ARCRADII 200 200 40 20 0 0 10 10 0 0
rec SO_PIERADII 200 200 40 20 0 0 10 10 0 0
rec SO_CHORDRADII 200 200 40 20 0 0 10 10 0 0
rec SO_CPMOVE point:20,20
rec SO_CPLINE point:60,80
rec SO_CPRECTANGLE point:90,90
rec SO_CPELLIPSE point:120,100
rec SO_CPARCTRIPLE 130 110 150 90
rec SO_CPARCANGLE 20 0 90
rec SO_CPPIEANGLE 20 20 0 90
rec SO_MARKERATPOINT u32:0x00004001 u32:30 pen:0,2,0x202020 brush:0,0x2E75B6 point:40,440
rec SO_MARKERATPOINT u32:0x00004003 u32:10 pen:0,2,0x202020 brush:0,0x2E75B6 point:95,440
rec SO_STARTPOLY 1 3
rec SO_POINTS points:0,0,10,10,20,0
rec SO_POINTS points:30,10
rec SO_ENDPOLY
kept: begin 0x00010000
rectangle 400 300 500 400
end
skipped: begin 0x20000000
rec SO_CPMOVE point:1,2
end
tag path @skipped 1
rec SO_CLIPPATHTAG 1 1
item 45 0 0 0
ctl 5
rec SO_SETPIXEL 7 8 0
ctl 2
)";

struct Seed {
    std::string name;
    ChunkDocument doc;
};

// A chart that holds every chart record of the record table at its full
// length, with data labels of value items and cell references, number
// formats and a cell table, inside the blocks the records belong to.
std::string chartRecordsSource()
{
    std::string src = "section\nheader 0 0 400 300\ntag numberformat 0x112 1\n"
                      "sheet: cells 2 3 1 2 3 4 - 6\nn1: value f64:5\n"
                      "chart\n";
    const uint16_t inBlocks[] = {SO_BEGINCHART, SO_ENDCHART, SO_BEGINLEGEND, SO_ENDLEGEND, SO_BEGINAXIS,
                                 SO_ENDAXIS, SO_BEGINSCALELABEL, SO_ENDSCALELABEL, SO_BEGINTITLE, SO_ENDTITLE,
                                 SO_BEGINSERIES, SO_ENDSERIES, SO_BEGINSERIESDATA, SO_ENDSERIESDATA,
                                 SO_BEGINCATEGORIES, SO_ENDCATEGORIES, SO_BEGINCATEGORYVALUES,
                                 SO_ENDCATEGORYVALUES, SO_LABEL, SO_ENDLABEL, SO_AXISMIN, SO_AXISMAX,
                                 SO_AXISMAJORUNIT, SO_AXISMINORUNIT};
    auto words = [](const RecordTableEntry& r) {
        std::string w;
        for (unsigned i = 0; i < r.minimum / 4u; ++i)
            w += i % 3 == 0 ? " 1" : i % 3 == 1 ? " 2" : " 0x00336699";
        return w;
    };
    auto placed = [&](uint16_t type) {
        for (uint16_t t : inBlocks)
            if (t == type)
                return true;
        return false;
    };
    src += "legend right \"a\" \"b\"\n";
    for (const RecordTableEntry& r : recordTable)
        if (r.type >= 0x420 && r.type < 0x430 && !placed(r.type))
            src += std::string("rec ") + r.name + words(r) + "\n";
    src += "endlegend\naxis 2 value\nlabel\ntext \"tick\"\nendlabel\n"
           "axismin f64:-1\naxismax i32:40\naxisunit f64:5\nrec SO_AXISMINORUNIT @n1 3\n";
    for (const RecordTableEntry& r : recordTable)
        if (r.type >= 0x432 && r.type < 0x44E && !placed(r.type))
            src += std::string("rec ") + r.name + words(r) + "\n";
    src += "rec SO_BEGINSCALELABEL" + words(*WQMRecordEntry(SO_BEGINSCALELABEL)) +
           "\nlabel\nendlabel\nrec SO_ENDSCALELABEL\nendaxis\n"
           "title 0 \"Title\"\nendtitle\nrec SO_BEGINTITLE" +
           words(*WQMRecordEntry(SO_BEGINTITLE)) + "\nendtitle\n";
    for (int s = 0; s < 2; ++s) {
        src += "series\n";
        for (const RecordTableEntry& r : recordTable)
            if (((r.type >= 0x472 && r.type < 0x47C) || (r.type >= 0x487 && r.type <= 0x48C)) && !placed(r.type))
                src += std::string("rec ") + r.name + words(r) + "\n";
        src += "seriesaxis 2\nvalues 1.5 cell:0,1 cell:1,1,@sheet - i16:-3\n"
               "serieslabels 0\nrec SO_SERIESLABELS\n" + std::string("label\ntext \"x\"\nendlabel\n") +
               "rec SO_ENDSERIESLABELS\nendseries\n";
    }
    src += "category\nxvalues 1 2 3 4 5\ncategorylabels \"p\" \"q\"\nendcategory\n";
    for (const RecordTableEntry& r : recordTable)
        if (r.type >= 0x410 && r.type < 0x420 && !placed(r.type) && r.type != SO_SERIESCOUNT)
            src += std::string("rec ") + r.name + words(r) + "\n";
    for (const RecordTableEntry& r : recordTable)
        if (r.type >= 0x490 && !placed(r.type))
            src += std::string("rec ") + r.name + words(r) + "\n";
    return src + "endchart\nctl 2\n";
}

const std::vector<Seed>& seeds()
{
    static const std::vector<Seed> all = [] {
        std::vector<Seed> out;
        auto add = [&out](const std::string& name, bool ok, ChunkDocument doc, const std::string& error) {
            EXPECT_TRUE(ok) << name << ": " << error;
            if (ok)
                out.push_back({name, std::move(doc)});
        };
        const std::string samples = PICTA_SAMPLES, fixtures = PICTA_FIXTURES;
        const char* files[] = {"/shapes.src", "/sheet.src"};
        for (const char* f : files) {
            ChunkDocument doc;
            std::string error;
            const bool ok = picta::compileSourceFile(samples + f, doc, error);
            add(std::string("samples") + f, ok, std::move(doc), error);
        }
        const char* fixtureFiles[] = {"/interact-view.src", "/render.src", "/render-open.src"};
        for (const char* f : fixtureFiles) {
            ChunkDocument doc;
            std::string error;
            const bool ok = picta::compileSourceFile(fixtures + f, doc, error);
            add(std::string("fixtures") + f, ok, std::move(doc), error);
        }
        for (const char* f : {"/charts/bar3d.src", "/charts/xy.src", "/charts/gallery.src"}) {
            ChunkDocument doc;
            std::string error;
            const bool ok = picta::compileSourceFile(samples + f, doc, error);
            add(std::string("samples") + f, ok, std::move(doc), error);
        }
        {
            ChunkDocument doc;
            std::string error;
            const bool ok = picta::compileSource(chartRecordsSource(), "charts.src", doc, error);
            add("charts", ok, std::move(doc), error);
        }
        ChunkDocument doc;
        std::string error;
        const bool ok = picta::compileSource(kEverything, "everything.src", doc, error);
        add("everything", ok, std::move(doc), error);
        return out;
    }();
    return all;
}

// ---- a document taken apart, changed, and put back together --------------------------

const int kClasses[] = {CLASS_DATA, CLASS_HEADER, CLASS_RECORD, CLASS_PALETTE, CLASS_GRAPHICOBJECT, CLASS_TAG,
                        CLASS_VALUE};

struct Parts {
    std::vector<ChunkItemInfo> items;
    std::array<std::vector<uint8_t>, CLASS_VALUE + 1> bytes;
    // Bytes of each class arrived once item k is published.
    std::vector<std::array<uint32_t, CLASS_VALUE + 1>> arrived;
};

uint32_t entrySize(int cls)
{
    return picta::chunkClassLayout(cls)->entrySize;
}

Parts takeApart(const ChunkDocument& doc)
{
    Parts p;
    p.items = doc.items();
    for (int cls : kClasses)
        p.bytes[cls] = doc.bytes(cls);
    for (uint32_t k = 0; k < doc.itemCount(); ++k) {
        std::array<uint32_t, CLASS_VALUE + 1> at{};
        for (int cls : kClasses)
            at[cls] = doc.extentAt(cls, k + 1) * entrySize(cls);
        p.arrived.push_back(at);
    }
    return p;
}

ChunkDocument putTogether(const Parts& p)
{
    ChunkDocument doc;
    std::array<uint32_t, CLASS_VALUE + 1> done{};
    auto bring = [&](int cls, uint32_t upTo) {
        const std::vector<uint8_t>& b = p.bytes[cls];
        if (upTo > b.size())
            upTo = static_cast<uint32_t>(b.size());
        if (upTo <= done[cls])
            return;
        std::vector<uint8_t> slice(b.begin() + done[cls], b.begin() + upTo);
        if (cls == CLASS_DATA || cls == CLASS_RECORD)
            doc.addBytes(cls, slice);
        else
            doc.addEntries(cls, slice);
        done[cls] = upTo;
    };
    for (size_t k = 0; k < p.items.size(); ++k) {
        for (int cls : kClasses)
            bring(cls, p.arrived[k][cls]);
        doc.addItem(p.items[k]);
    }
    for (int cls : kClasses)
        bring(cls, static_cast<uint32_t>(p.bytes[cls].size()));
    return doc;
}

bool isRecord(const ChunkItemInfo& item)
{
    return item.type >= 0x100 && item.type <= 0xFFFF;
}

// Indexes of the items that satisfy a test.
std::vector<uint32_t> itemsWhere(const Parts& p, const std::function<bool(const ChunkItemInfo&)>& test)
{
    std::vector<uint32_t> out;
    for (uint32_t i = 0; i < p.items.size(); ++i)
        if (test(p.items[i]))
            out.push_back(i);
    return out;
}

// A record item whose data lies in class 7 (null when there is none).
ChunkItemInfo* pickRecord(Parts& p, Rng& rng, uint16_t type = 0)
{
    const std::vector<uint32_t> found = itemsWhere(p, [&](const ChunkItemInfo& it) {
        return isRecord(it) && (type == 0 || it.type == type) && it.b > 0 &&
               uint64_t(it.a) + it.b <= p.bytes[CLASS_RECORD].size();
    });
    return found.empty() ? nullptr : &p.items[found[rng.below(static_cast<uint32_t>(found.size()))]];
}

// A word offset inside data of the given length: the first words (where the
// counts are) more often than the rest.
uint32_t wordOffset(Rng& rng, uint32_t length)
{
    if (length < 4)
        return 0;
    if (rng.chance(2))
        return 4 * rng.below(length >= 8 ? 2 : 1);
    return 4 * rng.below(length / 4);
}

void setWord(std::vector<uint8_t>& bytes, uint64_t at, uint32_t value)
{
    if (at + 4 <= bytes.size())
        wqPutU32(bytes.data() + at, value);
}

const uint16_t kRecordTypes[] = {
    SO_SELECTFONT,   SO_SELECTPEN,    SO_SELECTBRUSH,   SO_POLYFILLMODE, SO_DRAWMODE,     SO_TRANSFORM,
    SO_STYLEWORDS,   SO_TILEINFO,     SO_CLIPPATHTAG,   SO_PENCHANGES,   SO_SELECTPENEX,  SO_SELECTBRUSHEX,
    SO_STARTLINEEND, SO_ENDLINEEND,   SO_ARC,           SO_CHORD,        SO_ELLIPSE,      SO_LINE,
    SO_PIE,          SO_STARTPOLY,    SO_ENDPOLY,       SO_RECTANGLE,    SO_BEGINPATH,    SO_ENDPATH,
    SO_CLOSEPATH,    SO_BEGINGROUP,   SO_ENDGROUP,      SO_ROUNDRECT,    SO_SETPIXEL,     SO_TEXTATPOINT,
    SO_POINTS,       SO_ARCANGLE,     SO_CPMOVE,        SO_CPLINE,       SO_CPRECTANGLE,  SO_CPTEXTATPOINT,
    SO_CPARCTRIPLE,  SO_CPARCANGLE,   SO_CPPIEANGLE,    SO_ARCCLOCKWISE, SO_BEGINTEXTFRAME, SO_ARCTRIPLE,
    SO_ELLIPSERADII, SO_ARCRADII,     SO_MARKERATPOINT, SO_ENDSUBPATH,   SO_BEGINCHART,   SO_LABEL,
};

uint32_t itemType(Rng& rng)
{
    static const uint32_t kinds[] = {ITEM_CONTROL, ITEM_SECTION,    ITEM_PALETTE,     picta::ITEM_DATABLOCK,
                                     ITEM_HEADER,  ITEM_HOSTID,     ITEM_GRAPHICOBJECT, ITEM_GRAPHICFRAME,
                                     ITEM_BEGINBLOCK, ITEM_ENDBLOCK, 0xFFFFFFFF,      0x10000};
    if (rng.chance(2))
        return kRecordTypes[rng.below(sizeof kRecordTypes / sizeof kRecordTypes[0])];
    return kinds[rng.below(sizeof kinds / sizeof kinds[0])];
}

// One change; returns what it did (for the trace).
std::string mutate(Parts& p, Rng& rng)
{
    const uint32_t n = static_cast<uint32_t>(p.items.size());
    if (n == 0)
        return "none";
    std::vector<uint8_t>& records = p.bytes[CLASS_RECORD];
    char text[160];
    switch (rng.below(20)) {
    case 0: { // a data byte of a record flipped
        ChunkItemInfo* r = pickRecord(p, rng);
        if (!r)
            return "none";
        const uint32_t at = r->a + rng.below(r->b);
        records[at] ^= static_cast<uint8_t>(1u << rng.below(8));
        std::snprintf(text, sizeof text, "flip record byte %u", at);
        return text;
    }
    case 1:
    case 2: { // a word of a record set to an extreme: counts, sizes, indexes, shapes
        ChunkItemInfo* r = pickRecord(p, rng);
        if (!r)
            return "none";
        const uint32_t at = r->a + wordOffset(rng, r->b);
        const uint32_t v = extreme(rng);
        setWord(records, at, v);
        std::snprintf(text, sizeof text, "record %#x word at %u = %#x", r->type, at - r->a, v);
        return text;
    }
    case 3: { // a record shorter than its fields
        ChunkItemInfo* r = pickRecord(p, rng);
        if (!r)
            return "none";
        r->b = rng.below(r->b);
        std::snprintf(text, sizeof text, "record %#x length %u", r->type, r->b);
        return text;
    }
    case 4: { // an item's position or length set to an extreme
        ChunkItemInfo& it = p.items[rng.below(n)];
        const uint32_t v = extreme(rng);
        (rng.chance(2) ? it.a : it.b) = v;
        std::snprintf(text, sizeof text, "item type %#x a/b = %#x", it.type, v);
        return text;
    }
    case 5: { // an item's type changed
        ChunkItemInfo& it = p.items[rng.below(n)];
        it.type = itemType(rng);
        std::snprintf(text, sizeof text, "item type -> %#x", it.type);
        return text;
    }
    case 6: { // a control code or a block kind changed
        const std::vector<uint32_t> found = itemsWhere(p, [](const ChunkItemInfo& it) {
            return it.type == ITEM_CONTROL || it.type == ITEM_BEGINBLOCK || it.type == ITEM_ENDBLOCK;
        });
        if (found.empty())
            return "none";
        ChunkItemInfo& it = p.items[found[rng.below(static_cast<uint32_t>(found.size()))]];
        static const uint32_t codes[] = {0, 1, 2, 3, 4, 5, 0x00010000, 0x20000000, 0x80000000, 0xFFFFFFFF};
        it.a = rng.chance(3) ? extreme(rng) : codes[rng.below(sizeof codes / sizeof codes[0])];
        std::snprintf(text, sizeof text, "control/block %#x code %#x", it.type, it.a);
        return text;
    }
    case 7: { // palette item: first id and counts
        const std::vector<uint32_t> found =
            itemsWhere(p, [](const ChunkItemInfo& it) { return it.type == ITEM_PALETTE; });
        if (found.empty())
            return "none";
        ChunkItemInfo& it = p.items[found[0]];
        switch (rng.below(3)) {
        case 0:
            it.a = extreme(rng);
            break;
        case 1:
            it.b = extreme(rng);
            break;
        default:
            it.c = extreme(rng);
            break;
        }
        std::snprintf(text, sizeof text, "palette %#x %#x %#x", it.a, it.b, it.c);
        return text;
    }
    case 8: { // header fields: extents, units per inch, flags, page brush
        std::vector<uint8_t>& h = p.bytes[CLASS_HEADER];
        if (h.size() < CH_HEADER_SIZE)
            return "none";
        const uint32_t at = 4 * rng.below(CH_HEADER_SIZE / 4);
        uint32_t v = extreme(rng);
        if (at == 28 && rng.chance(2))
            v = 1u << rng.below(32); // one flag: the axis directions, the palette, the page brush
        if ((at == 20 || at == 24) && rng.chance(2))
            v = 0;
        setWord(h, at, v);
        std::snprintf(text, sizeof text, "header word at %u = %#x", at, v);
        return text;
    }
    case 9: { // a word of the data blocks (pattern bitmaps and gradients) or of an entry
        static const int where[] = {CLASS_DATA, CLASS_PALETTE, CLASS_GRAPHICOBJECT, CLASS_TAG, CLASS_VALUE};
        const int cls = where[rng.below(sizeof where / sizeof where[0])];
        std::vector<uint8_t>& b = p.bytes[cls];
        if (b.size() < 4)
            return "none";
        const uint32_t at = rng.chance(2) ? 4 * rng.below(static_cast<uint32_t>(b.size() / 4))
                                          : rng.below(static_cast<uint32_t>(b.size() - 3));
        const uint32_t v = extreme(rng);
        setWord(b, at, v);
        std::snprintf(text, sizeof text, "class %d word at %u = %#x", cls, at, v);
        return text;
    }
    case 10: { // pattern bitmap height and row bytes
        const std::vector<uint32_t> found = itemsWhere(p, [&](const ChunkItemInfo& it) {
            return it.type == picta::ITEM_DATABLOCK && uint64_t(it.b) + 24 <= p.bytes[CLASS_DATA].size();
        });
        if (found.empty())
            return "none";
        const ChunkItemInfo& it = p.items[found[rng.below(static_cast<uint32_t>(found.size()))]];
        const uint32_t at = it.b + 4 * (1 + rng.below(5));
        const uint32_t v = extreme(rng);
        setWord(p.bytes[CLASS_DATA], at, v);
        std::snprintf(text, sizeof text, "data block word at %u = %#x", at - it.b, v);
        return text;
    }
    case 11: { // ids pointing at the item itself, the next one or past the end
        const uint32_t i = rng.below(n);
        ChunkItemInfo& it = p.items[i];
        const uint32_t ids[] = {i, i + 1, n, n - 1, 0, 0xFFFFFFFF, i - 1};
        const uint32_t v = ids[rng.below(sizeof ids / sizeof ids[0])];
        uint32_t* words[] = {&it.a, &it.b, &it.c};
        *words[rng.below(3)] = v;
        std::snprintf(text, sizeof text, "item %u type %#x word = id %#x", i, it.type, v);
        return text;
    }
    case 12: { // a brush or a clip naming the record that names it, or a tag naming itself
        if (rng.chance(2)) {
            const std::vector<uint32_t> found = itemsWhere(p, [&](const ChunkItemInfo& it) {
                return (it.type == SO_SELECTBRUSH || it.type == SO_SELECTBRUSHEX || it.type == SO_CLIPPATHTAG) &&
                       it.b >= 8 && uint64_t(it.a) + it.b <= p.bytes[CLASS_RECORD].size();
            });
            if (found.empty())
                return "none";
            const uint32_t i = found[rng.below(static_cast<uint32_t>(found.size()))];
            const ChunkItemInfo& it = p.items[i];
            const uint32_t at = it.a + (it.type == SO_CLIPPATHTAG ? 4 * rng.below(2) : 8);
            const uint32_t ids[] = {i, i - 1, n, 0xFFFFFFFF, 0x00100000, 1, 0};
            const uint32_t v = ids[rng.below(sizeof ids / sizeof ids[0])];
            setWord(records, at, v);
            std::snprintf(text, sizeof text, "record %#x (item %u) names %#x", it.type, i, v);
            return text;
        }
        std::vector<uint8_t>& tags = p.bytes[CLASS_TAG];
        if (tags.size() < CH_TAG_SIZE)
            return "none";
        const uint32_t t = rng.below(static_cast<uint32_t>(tags.size() / CH_TAG_SIZE));
        const uint32_t ids[] = {0, 1, n, n - 1, 0xFFFFFFFF, 0x00100000 + t, wqGetU32(wqBytes(tags.data(), tags.size()), 12 * t + 8)};
        const uint32_t v = ids[rng.below(sizeof ids / sizeof ids[0])];
        setWord(tags, 12 * t + (rng.chance(2) ? 0 : 8), v);
        std::snprintf(text, sizeof text, "tag %u word = %#x", t, v);
        return text;
    }
    case 13: { // section item: flags and base position
        ChunkItemInfo& it = p.items[0];
        const uint32_t v = extreme(rng);
        (rng.chance(2) ? it.b : it.c) = v;
        std::snprintf(text, sizeof text, "first item b/c = %#x", v);
        return text;
    }
    case 14: { // two items swapped: a record before its attributes, a block end before its begin
        const uint32_t i = rng.below(n), j = rng.below(n);
        std::swap(p.items[i], p.items[j]);
        std::snprintf(text, sizeof text, "swap items %u %u", i, j);
        return text;
    }
    case 15: { // counts of the poly, transform, line-end and marker records
        static const uint16_t counted[] = {SO_STARTPOLY,    SO_POINTS,     SO_TRANSFORM, SO_STARTLINEEND,
                                           SO_ENDLINEEND,   SO_MARKERATPOINT, SO_STYLEWORDS, SO_SELECTPENEX};
        ChunkItemInfo* r = pickRecord(p, rng, counted[rng.below(sizeof counted / sizeof counted[0])]);
        if (!r)
            return "none";
        const uint32_t at = r->a + 4 * rng.below(r->b >= 12 ? 3 : 1);
        const uint32_t v = rng.chance(2) ? extreme(rng) : (rng.below(8) << 16) | rng.below(8);
        setWord(records, at, v);
        std::snprintf(text, sizeof text, "counted record %#x word %u = %#x", r->type, at - r->a, v);
        return text;
    }
    case 16: { // an item removed: a record without its attributes, a block without its end
        const uint32_t i = rng.below(n);
        if (i + 1 < n) // what arrived with it arrives with the next one
            for (int cls : kClasses)
                p.arrived[i + 1][cls] = std::max(p.arrived[i + 1][cls], p.arrived[i][cls]);
        p.items.erase(p.items.begin() + i);
        p.arrived.erase(p.arrived.begin() + i);
        std::snprintf(text, sizeof text, "remove item %u", i);
        return text;
    }
    case 17: { // an item repeated: two headers, two palettes, nested blocks, a record played twice
        const uint32_t i = rng.below(n);
        const uint32_t times = rng.chance(4) ? 40 : 1;
        for (uint32_t k = 0; k < times; ++k) {
            p.items.insert(p.items.begin() + i + 1, p.items[i]);
            p.arrived.insert(p.arrived.begin() + i + 1, p.arrived[i]);
        }
        std::snprintf(text, sizeof text, "repeat item %u %u times", i, times);
        return text;
    }
    case 18: { // an item of any type with extreme words put anywhere
        const uint32_t i = rng.below(n + 1);
        const ChunkItemInfo item = {itemType(rng), extreme(rng), extreme(rng), extreme(rng)};
        p.items.insert(p.items.begin() + i, item);
        p.arrived.insert(p.arrived.begin() + i, i > 0 ? p.arrived[i - 1] : std::array<uint32_t, CLASS_VALUE + 1>{});
        std::snprintf(text, sizeof text, "insert item %u type %#x %#x %#x %#x", i, item.type, item.a, item.b, item.c);
        return text;
    }
    default: { // a byte of any class flipped
        const int cls = kClasses[rng.below(sizeof kClasses / sizeof kClasses[0])];
        std::vector<uint8_t>& b = p.bytes[cls];
        if (b.empty())
            return "none";
        const uint32_t at = rng.below(static_cast<uint32_t>(b.size()));
        b[at] = static_cast<uint8_t>(rng.next());
        std::snprintf(text, sizeof text, "class %d byte %u", cls, at);
        return text;
    }
    }
}

bool tracing()
{
    static const bool on = [] {
        const char* v = std::getenv("PICTA_ROBUST_TRACE");
        return v && *v && *v != '0';
    }();
    return on;
}

// ---- driving a view ----------------------------------------------------------------------

struct Drive {
    bool image = true;
    uint32_t arrive = 0;   // items published per idle message; 0: all at once
    long failAt = 0;       // the allocation that fails (counted from the open); 0: none
    bool interact = true;  // scroll, zoom, select and draw to a rectangle after painting
    uint32_t scaling = SCALE_KEEP;
    int32_t clientWidth = 160, clientHeight = 120; // the window after the open
    bool headerFirst = true; // with arrival: the describing items are there at the open
    uint64_t person = 0;     // a seed for interference while the picture is drawn; 0: none
};

// The leading items that describe the document, as a host publishes them first.
uint32_t headerItems(const ChunkDocument& doc)
{
    uint32_t n = 0;
    for (const ChunkItemInfo& item : doc.items()) {
        if (item.type != ITEM_SECTION && item.type != ITEM_HEADER && item.type != ITEM_PALETTE &&
            item.type != ITEM_HOSTID)
            break;
        ++n;
    }
    return n;
}

// Paints and idles until the picture is complete or the play has run out
// of items; every idle message plays at least one item, so a document that
// can be read to its end is complete well inside the bound.
// What a person does while the picture is still being drawn: scrolling,
// resizing the window, zooming, selecting, changing the options.
// A point anywhere a pointer message can carry one.
intptr_t randomPoint(Rng& rng)
{
    const uint32_t x = rng.below(0x10000);
    const uint32_t y = rng.below(0x10000);
    return DEPackPoint(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

void interfere(View& view, Rng& rng)
{
    switch (rng.below(10)) {
    case 8: { // a drag, with the modifier keys of a zoom, anywhere a pointer can be
        const uint32_t keys = rng.below(4);
        view.send(DE_BUTTON_DOWN, keys, randomPoint(rng));
        view.send(DE_MOUSE_MOVE, keys, randomPoint(rng));
        view.send(DE_BUTTON_UP, keys, randomPoint(rng));
        break;
    }
    case 9:
        view.send(DE_DOUBLE_CLICK, 0, randomPoint(rng));
        view.send(DE_HIT_TEST, 0, randomPoint(rng));
        break;
    case 0:
        view.send(DE_VSCROLL, SB_POSITION, rng.below(0x10000));
        break;
    case 1:
        view.send(DE_HSCROLL, SB_POSITION, rng.below(0x10000));
        break;
    case 2: {
        static const int32_t sizes[] = {0, 1, 90, 160, 3000};
        view.resize(sizes[rng.below(5)], sizes[rng.below(5)]);
        break;
    }
    case 3:
        view.changeOption(OPT_ZOOM_COMMAND, ZOOM_COMMAND_IN + rng.below(4));
        break;
    case 4:
        view.send(DE_SELECT_ALL);
        break;
    case 5:
        view.changeOption(OPT_SCALING_MODE, 1 + rng.below(5));
        break;
    case 6:
        view.setPageBackground(rng.chance(2), rng.chance(2));
        view.changeOption(OPT_GRAPHIC_FRAMES_OFF, rng.below(2));
        break;
    default:
        view.send(DE_KEY_NAVIGATION, DE_NAV_LINE_DOWN + rng.below(8));
        break;
    }
}

// Paints and idles until the picture is complete or the play has run out
// of items; every idle message plays at least one item, so a document that
// can be read to its end is complete well inside the bound.  With a
// generator, the person interferes now and then.
void paintThrough(View& view, const ChunkFile& file, uint32_t arrive, Rng* person = nullptr)
{
    const uint64_t items = file.document().itemCount();
    const uint64_t bound = 2 * items + (arrive ? items / arrive : 0) + 64;
    DisplayInfo& d = view.display();
    for (uint64_t i = 0; i < bound && !view.complete(); ++i) {
        if (!(d.flags & DF_BACKGROUND_PAINT) && d.playMode == PLAY_NONE)
            view.paint();
        if (person && person->chance(6))
            interfere(view, *person);
        if (!view.servicePaint())
            view.idle();
        if (file.complete() && d.vectorInfo.nextItemId == WQ_NO_ITEM)
            break;
    }
}

void drawToRectangle(View& view, bool whole)
{
    auto target = picta::du::Target::image(90, 70, picta::du::ImageFormat::RGB24);
    DrawToRectParams p{};
    p.wholePicture = whole ? 1 : 0;
    p.destLeft = 0;
    p.destTop = 0;
    p.destRight = 90;
    p.destBottom = 70;
    view.drawToRect(p, target->output());
}

// Drives a view of the document; returns whether the picture was complete
// after the first painting.
bool drive(ChunkDocument doc, const Drive& how)
{
    bool complete = false;
    const int32_t w = 160, h = 120;
    auto owned = std::make_unique<ChunkFile>(std::move(doc));
    ChunkFile& file = *owned;
    auto target = how.image ? picta::du::Target::image(w, h, picta::du::ImageFormat::RGB24)
                            : picta::du::Target::null(w, h);
    {
        View view(std::move(owned), std::move(target));
        view.setLogging(false);
        view.setScalingMode(how.scaling);
        if (how.arrive)
            view.setArrival(file, how.headerFirst ? headerItems(file.document()) : 0, how.arrive);
        if (how.failAt)
            picta::ut::failAllocation(how.failAt);
        view.open();
        view.resize(how.clientWidth, how.clientHeight);
        view.dataArrived();
        Rng person(how.person);
        paintThrough(view, file, how.arrive, how.person ? &person : nullptr);
        complete = view.complete();
        if (how.interact) {
            file.publishAll();
            view.dataArrived();
            view.send(DE_VSCROLL, SB_POSITION, 40);
            view.send(DE_HSCROLL, SB_POSITION, 30);
            view.send(DE_KEY_NAVIGATION, DE_NAV_PAGE_DOWN);
            view.send(DE_KEY_NAVIGATION, DE_NAV_END);
            view.servicePaint();
            view.send(DE_KEY_NAVIGATION, DE_NAV_HOME);
            view.changeOption(OPT_ZOOM_COMMAND, ZOOM_COMMAND_IN);
            paintThrough(view, file, 0);
            view.send(DE_BUTTON_DOWN, DE_MOUSE_ZOOM_IN, DEPackPoint(20, 20)); // a zoom in about a point
            view.send(DE_BUTTON_UP, DE_MOUSE_ZOOM_IN, DEPackPoint(20, 20));
            view.changeOption(OPT_ZOOM_COMMAND, ZOOM_COMMAND_OUT);
            view.servicePaint();
            view.send(DE_BUTTON_DOWN, 0, DEPackPoint(5, 5)); // a band
            view.send(DE_MOUSE_MOVE, 0, DEPackPoint(60, 50));
            view.send(DE_BUTTON_UP, 0, DEPackPoint(60, 50));
            view.changeOption(OPT_ZOOM_COMMAND, ZOOM_COMMAND_SELECTION);
            view.servicePaint();
            view.send(DE_DOUBLE_CLICK, 0, DEPackPoint(30, 30));
            view.changeOption(OPT_ZOOM_COMMAND, ZOOM_COMMAND_OFF);
            view.send(DE_SELECT_ALL); // select all
            drawToRectangle(view, false);
            drawToRectangle(view, true);
            view.servicePaint();
        }
        view.close();
        if (how.failAt)
            picta::ut::failAllocation(0);
        EXPECT_EQ(file.outstandingLocks(), 0u) << "a lock of the store is still held after the close";
        EXPECT_EQ(view.drawDepth(), 0) << "a begin of drawing without its end";
        EXPECT_FALSE(view.drawUnbalanced());
    }
    picta::ut::resetBailOut();
    return complete;
}

// ---- the passes -------------------------------------------------------------------------

TEST(Robust, TakingADocumentApartAndBackGivesTheSameDocument)
{
    for (const Seed& s : seeds())
        EXPECT_TRUE(putTogether(takeApart(s.doc)) == s.doc) << s.name;
}

TEST(Robust, UndamagedSeedsDrawToTheirEnd)
{
    for (const Seed& s : seeds()) {
        SCOPED_TRACE(s.name);
        // That fixture is a picture whose end has not arrived.
        const bool ends = s.name != "fixtures/render-open.src";
        EXPECT_EQ(drive(s.doc, {}), ends);
        EXPECT_EQ(drive(s.doc, {false, 1, 0, true}), ends);
    }
}

// Damage chosen at random, one to three changes a document, driven in one
// of the ways a host drives a view.
TEST(Robust, RandomlyDamagedDocumentsAreReadSafely)
{
    Rng rng(0x5EED0001u);
    const std::vector<Seed>& all = seeds();
    ASSERT_FALSE(all.empty());
    for (int c = 0; c < 1000; ++c) {
        const Seed& seed = all[rng.below(static_cast<uint32_t>(all.size()))];
        Parts parts = takeApart(seed.doc);
        std::string what = seed.name;
        const uint32_t changes = 1 + rng.below(3);
        for (uint32_t i = 0; i < changes; ++i)
            what += "; " + mutate(parts, rng);
        Drive how;
        how.image = rng.chance(2);
        static const uint32_t steps[] = {0, 0, 1, 3};
        how.arrive = steps[rng.below(4)];
        how.failAt = rng.chance(4) ? 1 + rng.below(300) : 0;
        how.interact = !rng.chance(4);
        how.scaling = rng.chance(2) ? uint32_t(SCALE_KEEP) : 1 + rng.below(5);
        if (rng.chance(5)) {
            static const int32_t sizes[] = {0, 1, 2, 160, 5000};
            how.clientWidth = sizes[rng.below(5)];
            how.clientHeight = sizes[rng.below(5)];
        }
        how.headerFirst = !rng.chance(4);
        how.person = rng.chance(3) ? rng.next() | 1 : 0;
        char mode[160];
        std::snprintf(mode, sizeof mode, " [%s arrive=%u%s fail=%ld%s scale=%u client=%dx%d person=%llx]",
                      how.image ? "image" : "null", how.arrive, how.headerFirst ? "" : " from nothing", how.failAt,
                      how.interact ? "" : " paint only", how.scaling, how.clientWidth, how.clientHeight,
                      static_cast<unsigned long long>(how.person));
        what += mode;
        if (tracing())
            std::fprintf(stderr, "case %d: %s\n", c, what.c_str());
        SCOPED_TRACE("case " + std::to_string(c) + ": " + what);
        drive(putTogether(parts), how);
        if (HasFailure())
            break;
    }
}

// Damage the random pass found, kept as fixed cases: a header word set to
// an extreme, then what the view did when it went wrong.
TEST(Robust, FoundCasesStaySafe)
{
    const struct {
        const char* what;
        uint32_t headerOffset;
        uint32_t value;
        std::function<void(View&)> act;
    } cases[] = {
        // A right edge of -2^31 gave a device width of -2^31, and the
        // scroll range of the report of the scaled size overflowed.
        {"right edge -2^31, zoom in", 12, 0x80000000u, [](View& v) { v.changeOption(OPT_ZOOM_COMMAND, ZOOM_COMMAND_IN); }},
        {"bottom edge -2^31, zoom out", 16, 0x80000000u, [](View& v) { v.changeOption(OPT_ZOOM_COMMAND, ZOOM_COMMAND_OUT); }},
        // A top edge of 2^31-1 put the select-all band at the 32-bit limit,
        // and scrolling moved it past.
        {"top edge 2^31-1, select all and scroll down", 8, 0x7FFFFFFFu,
         [](View& v) {
             v.send(DE_SELECT_ALL);
             v.send(DE_VSCROLL, SB_POSITION, 13724);
         }},
        // A bottom edge of -2^31 put the select-all band at the 32-bit
        // limit, and a scroll-bar position moved it past.
        {"bottom edge -2^31, select all and scroll down", 16, 0x80000000u,
         [](View& v) {
             v.send(DE_SELECT_ALL);
             v.send(DE_VSCROLL, SB_POSITION, 13724);
         }},
        {"right edge -2^31, select all and scroll right", 12, 0x80000000u,
         [](View& v) {
             v.send(DE_SELECT_ALL);
             v.send(DE_HSCROLL, SB_POSITION, 13724);
         }},
    };
    const Seed* shapes = nullptr;
    for (const Seed& s : seeds())
        if (s.name == "samples/shapes.src")
            shapes = &s;
    ASSERT_NE(shapes, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Parts parts = takeApart(shapes->doc);
        setWord(parts.bytes[CLASS_HEADER], c.headerOffset, c.value);
        auto file = std::make_unique<ChunkFile>(putTogether(parts));
        ChunkFile& reader = *file;
        View view(std::move(file), picta::du::Target::null(160, 120));
        view.setLogging(false);
        view.open();
        view.resize(160, 120);
        view.dataArrived();
        paintThrough(view, reader, 0);
        c.act(view);
        view.servicePaint();
        view.close();
        EXPECT_EQ(reader.outstandingLocks(), 0u);
    }
}

// Inputs the chunk fuzzer found: those that once cost seconds and gigabytes
// (and one chart for each count word), and an inline picture whose box
// overflowed Pango's units: driven on an image target, arriving item by
// item, and with allocations failing in turn.
TEST(Robust, InputsTheFuzzerFoundStaySafe)
{
    for (const char* name : {"/chart-counts.src", "/chart-count-found.src", "/chart-far-faces.src",
                             "/chart-deep-walk.src", "/text-far-inline.src"}) {
        SCOPED_TRACE(name);
        ChunkDocument doc;
        std::string error;
        ASSERT_TRUE(picta::compileSourceFile(std::string(PICTA_FIXTURES) + name, doc, error)) << error;
        drive(doc, {});
        drive(doc, {true, 1, 0, false});
        picta::ut::failAllocation(LONG_MAX);
        drive(doc, {false, 0, 0, false});
        const long made = picta::ut::allocationsCounted();
        picta::ut::failAllocation(0);
        // Each of the first allocations, then points spread over the rest
        // (a chart of many faces makes hundreds).
        for (long at = 1; at <= made; at += at < 48 ? 1 : 1 + made / 32) {
            SCOPED_TRACE("allocation " + std::to_string(at));
            drive(doc, {false, 0, at, false});
        }
    }
}

// A damaged document is printed by the dumper as a source that compiles
// back to the identical document, as an undamaged one is.
TEST(Robust, DamagedDocumentsDumpAndPackBackUnchanged)
{
    Rng rng(0x5EED0003u);
    const std::vector<Seed>& all = seeds();
    ASSERT_FALSE(all.empty());
    for (int c = 0; c < 300; ++c) {
        const Seed& seed = all[rng.below(static_cast<uint32_t>(all.size()))];
        Parts parts = takeApart(seed.doc);
        std::string what = seed.name;
        const uint32_t changes = 1 + rng.below(3);
        for (uint32_t i = 0; i < changes; ++i)
            what += "; " + mutate(parts, rng);
        SCOPED_TRACE("case " + std::to_string(c) + ": " + what);
        const ChunkDocument doc = putTogether(parts);
        const std::string text = picta::dumpDocument(doc);
        ChunkDocument back;
        std::string error;
        ASSERT_TRUE(picta::compileSource(text, "dump.src", back, error)) << error;
        ASSERT_TRUE(back == doc);
    }
}

// Damaged source text: the compiler gives a document or one line naming
// the file and line, never more.
TEST(Robust, DamagedSourceTextCompilesOrNamesTheLine)
{
    std::vector<std::string> texts = {kEverything};
    for (const char* path : {"/shapes.src", "/sheet.src"}) {
        std::FILE* f = std::fopen((std::string(PICTA_SAMPLES) + path).c_str(), "rb");
        ASSERT_NE(f, nullptr) << path;
        std::string text;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            text.append(buffer, n);
        std::fclose(f);
        texts.push_back(text);
    }
    static const char* const pieces[] = {
        "\"",          "\\",        "@",           ":",        "#",          "\n",      " ",
        "0x",          "-",           "99999999999999999999",   "4294967296", "-2147483649", "str8/4000000000:\"a\"",
        "str16/3:\"\\x\"", "hex:abc",  "f64:nan",     "f64:1e999", "num:f64:",   "@x.pos",   "x: ",
        "points:1",    "box:1,2",     "u8:256",      "i16:-32769", "\\xZZ",    "rec 0xFFFF", "item 1 2",
        "entry 99 1",  "bytes 5 1",   "pattern",     "gradient 1 2 3 4 5 6", "tag 7 1", "value f64:2"};
    Rng rng(0x5EED0004u);
    for (int c = 0; c < 1000; ++c) {
        std::string text = texts[rng.below(static_cast<uint32_t>(texts.size()))];
        const uint32_t changes = 1 + rng.below(4);
        for (uint32_t i = 0; i < changes && !text.empty(); ++i) {
            const size_t at = rng.below(static_cast<uint32_t>(text.size()));
            switch (rng.below(3)) {
            case 0:
                text.erase(at, 1 + rng.below(8));
                break;
            case 1:
                text.insert(at, pieces[rng.below(sizeof pieces / sizeof pieces[0])]);
                break;
            default:
                text[at] = static_cast<char>(rng.next());
                break;
            }
        }
        ChunkDocument doc;
        std::string error;
        if (picta::compileSource(text, "damaged.src", doc, error))
            continue;
        SCOPED_TRACE("case " + std::to_string(c));
        EXPECT_EQ(error.rfind("damaged.src:", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        if (HasFailure())
            break;
    }
}

// Every record of the document that holds every kind, cut to every shorter length.
TEST(Robust, RecordsCutToEveryShorterLengthAreRefusedOrClamped)
{
    const Seed* everything = nullptr;
    for (const Seed& s : seeds())
        if (s.name == "everything")
            everything = &s;
    ASSERT_NE(everything, nullptr);
    const Parts base = takeApart(everything->doc);
    for (size_t i = 0; i < base.items.size(); ++i) {
        if (!isRecord(base.items[i]))
            continue;
        for (uint32_t length = 0; length < base.items[i].b; ++length) {
            Parts parts = base;
            parts.items[i].b = length;
            if (tracing())
                std::fprintf(stderr, "item %zu type %#x length %u\n", i, base.items[i].type, length);
            SCOPED_TRACE("item " + std::to_string(i) + " length " + std::to_string(length));
            drive(putTogether(parts), {false, 0, 0, false});
        }
    }
}

// Allocations failing one after another through the whole drive: each
// allocation the drive makes fails once, in its own run.
TEST(Robust, EachAllocationFailingInTurnIsSurvived)
{
    for (const Seed& s : seeds()) {
        if (s.name != "everything" && s.name != "samples/shapes.src")
            continue;
        for (uint32_t arrive : {0u, 2u}) {
            if (arrive && s.name != "everything")
                continue;
            picta::ut::failAllocation(LONG_MAX);
            drive(s.doc, {true, arrive, 0, true});
            const long made = picta::ut::allocationsCounted();
            picta::ut::failAllocation(0);
            EXPECT_GT(made, 10) << s.name;
            // Each of the first allocations (those of the open and of the
            // first play), then points spread over the rest.
            for (long at = 1; at <= made; at += at < 48 ? 1 : 1 + made / 32) {
                if (tracing())
                    std::fprintf(stderr, "%s arrive %u allocation %ld\n", s.name.c_str(), arrive, at);
                SCOPED_TRACE(s.name + " allocation " + std::to_string(at));
                Drive how{at % 2 == 0, arrive, at, true};
                drive(s.doc, how);
            }
        }
    }
}

// Read every item and every range of an opened file through the store calls.
void readEverything(ChunkFile& file)
{
    CHFILE f = file.handle();
    const ChunkDocument& doc = file.document();
    for (uint32_t id = 0; id < doc.itemCount() + 2; ++id) {
        ChunkItemInfo item{};
        uint32_t next = 0;
        if (CHGetItem(f, CLASS_ITEM, id, &item, &next) != 0)
            continue;
        for (int cls : {CLASS_DATA, CLASS_RECORD, CLASS_HEADER, CLASS_PALETTE, CLASS_TAG}) {
            const uint8_t* bytes = nullptr;
            if (CHLockItemRange(f, cls, item.a, item.b, &bytes) == 0) {
                volatile uint32_t sum = 0;
                const uint64_t n = uint64_t(item.b) * entrySize(cls);
                for (uint64_t k = 0; k < n; ++k)
                    sum = sum + bytes[k];
                CHUnlockItemRange(f, cls, item.a, item.b);
            }
        }
    }
    for (int cls : kClasses) {
        uint32_t count = 0, id = 0;
        CHGetItemCount(f, cls, &count);
        for (uint32_t which = 0; which < 4; ++which)
            if (CHGetItemId(f, cls, which, &id) == 0 && cls != CLASS_DATA && cls != CLASS_RECORD) {
                uint8_t entry[CH_GRAPHICOBJECT_SIZE];
                CHGetItem(f, cls, id, entry, nullptr);
            }
    }
    uint32_t info[4];
    for (uint32_t s = 0; s < 3; ++s)
        CHGetSectionInfo(f, s, info);
    EXPECT_EQ(file.outstandingLocks(), 0u);
}

void openBytes(const std::vector<uint8_t>& bytes, bool drawIt)
{
    std::string error;
    std::unique_ptr<ChunkFile> file = ChunkFile::fromBytes(bytes, error);
    if (!file) {
        EXPECT_FALSE(error.empty()) << "a refused file gives a reason";
        return;
    }
    readEverything(*file);
    if (drawIt)
        drive(file->document(), {false, 0, 0, false});
}

// Serialised files cut short and with bytes changed: refused at open, or
// read safely.  Resealed (length and checksum rewritten) the damage reaches
// the checks of the tables and of the classes.
TEST(Robust, DamagedFileBytesAreRefusedOrReadSafely)
{
    Rng rng(0x5EED0002u);
    for (const Seed& s : seeds()) {
        SCOPED_TRACE(s.name);
        const std::vector<uint8_t> good = s.doc.serialise();
        ASSERT_FALSE(good.empty());
        const uint32_t size = static_cast<uint32_t>(good.size());
        // Every cut inside the fixed header and the tables, then a sample of the rest.
        for (uint32_t cut = 0; cut < size; cut += (cut < 512 ? 1 : 1 + rng.below(size / 64 + 1))) {
            std::vector<uint8_t> bytes(good.begin(), good.begin() + cut);
            openBytes(bytes, false);
            if (bytes.size() >= 16) {
                picta::chunkReseal(bytes);
                openBytes(bytes, false);
            }
        }
        for (int c = 0; c < 300; ++c) {
            std::vector<uint8_t> bytes = good;
            const uint32_t flips = 1 + rng.below(4);
            for (uint32_t i = 0; i < flips; ++i) {
                // The tables more often than the class bytes.
                const uint32_t at = rng.chance(2) ? rng.below(std::min<uint32_t>(size, 24 + 36 * 8)) : rng.below(size);
                if (rng.chance(3) && at + 4 <= size)
                    wqPutU32(bytes.data() + at, extreme(rng));
                else
                    bytes[at] ^= static_cast<uint8_t>(1u << rng.below(8));
            }
            const bool reseal = !rng.chance(4);
            if (reseal)
                picta::chunkReseal(bytes);
            if (tracing())
                std::fprintf(stderr, "%s bytes case %d\n", s.name.c_str(), c);
            SCOPED_TRACE("bytes case " + std::to_string(c));
            openBytes(bytes, reseal && c % 4 == 0);
        }
    }
}

} // namespace

// ---- chart records -----------------------------------------------------------------------

// Every chart record cut to every length from none to its full size, and
// grown past it into the bytes that follow.
TEST(Robust, ChartRecordsAtEveryLengthAreReadSafely)
{
    const Seed* charts = nullptr;
    for (const Seed& s : seeds())
        if (s.name == "charts")
            charts = &s;
    ASSERT_NE(charts, nullptr);
    const Parts base = takeApart(charts->doc);
    const uint32_t recordBytes = static_cast<uint32_t>(base.bytes[CLASS_RECORD].size());
    for (size_t i = 0; i < base.items.size(); ++i) {
        const ChunkItemInfo& item = base.items[i];
        if (item.type < 0x400 || item.type > 0x4FF)
            continue;
        const uint32_t longest = std::min<uint32_t>(item.b + 12, recordBytes - item.a);
        for (uint32_t length = 0; length <= longest; ++length) {
            if (length == item.b)
                continue;
            Parts parts = base;
            parts.items[i].b = length;
            if (tracing())
                std::fprintf(stderr, "chart item %zu type %#x length %u\n", i, item.type, length);
            SCOPED_TRACE("item " + std::to_string(i) + " length " + std::to_string(length));
            drive(putTogether(parts), {false, 0, 0, false});
        }
    }
}

// Chart streams that break the model's limits, each driven with every
// allocation failing in turn.
TEST(Robust, BrokenChartStreamsAreSafeWithAllocationsFailing)
{
    const std::string head = "section\nheader 0 0 400 300\n";
    const std::vector<std::string> streams = {
        "chart bar\naxis 9 value\naxisflags 3\nlabel\nendlabel\ngrid 9 3 0 1 0\nendaxis\naxispen 0 1 0\n"
        "series bar 9\nseriesaxis -5\nvalues 1 2\nendseries\nendchart\n",
        "chart line\nendtitle\nendtitle\nendseries\nendseries\ntitle 0\nendtitle\nendchart\n",
        "chart bar\nseries bar 2\nvalues 3 4 5\nendseries\nendchart\n", // no category record
        "chart bar\nseriescount 0x7FFFFFFF\ncategories 0x7FFFFFFF\nseries\nvalues 1\nendseries\nendchart\n",
        "chart bar\ncategories 100000000\nseries\nvalues 1 2\nrec SO_POINTLABELSTYLE 1\nendseries\nendchart\n",
        "chart bar\nseriescount -4\ncategories -9\nseries\nvalues 1\nendseries\nendchart\nendchart\n",
        // records before any chart, then a chart begun twice with its arrays replaced
        "values 1 2\nseries\nendseries\nendchart\nlabel\nendlabel\n"
        "chart\nchart pie\nseriescount 2\nseriescount 3\nseries pie 2\nvalues 1\nvalues 2 3\nendseries\n"
        "rec SO_PIEINFO 0 0 0 0 0 0 99 -7 5\nendchart\nendchart\n",
        // the renderers' own blocks: stacking totals, a row buffer, XY x values, a 3D band
        "chart line 2\ncategories 3\naxis 0 category\nendaxis\naxis 2 value\nendaxis\nseries\nvalues 1 2 3\n"
        "endseries\nseries\nvalues 3 -1 2\nendseries\nendchart\nchart xy\ncategories 2\nseries xy 2\nvalues 1 2\n"
        "endseries\nendchart\nchart pie 1\nview3d 30 0\nrec SO_PIEINFO 0 0 0 2700 0 0 -1 -1 1\nseries pie 2\n"
        "values 1 1\nendseries\nendchart\n",
        "chart xy\ncategory\nxvalues 1 2\nxvalues 3\nendcategory\nendcategory\nendcategory\ncategory\n"
        "categorylabels \"a\"\nendchart\nseries\nvalues 4\nendseries\n", // records after the chart end
    };
    for (size_t k = 0; k < streams.size(); ++k) {
        ChunkDocument doc;
        std::string error;
        ASSERT_TRUE(picta::compileSource(head + streams[k] + "ctl 2\n", "broken.src", doc, error)) << error;
        picta::ut::failAllocation(LONG_MAX);
        drive(doc, {false, 0, 0, false});
        const long made = picta::ut::allocationsCounted();
        picta::ut::failAllocation(0);
        for (long at = 1; at <= made; ++at) {
            if (tracing())
                std::fprintf(stderr, "broken chart %zu allocation %ld of %ld\n", k, at, made);
            SCOPED_TRACE("stream " + std::to_string(k) + " allocation " + std::to_string(at));
            drive(doc, {false, 0, at, false});
        }
    }
}

// The chart seeds with every allocation failing in turn.
TEST(Robust, ChartsSurviveEachAllocationFailingInTurn)
{
    for (const Seed& s : seeds()) {
        if (s.name != "charts" && s.name != "samples/charts/xy.src")
            continue;
        picta::ut::failAllocation(LONG_MAX);
        drive(s.doc, {false, 0, 0, false});
        const long made = picta::ut::allocationsCounted();
        picta::ut::failAllocation(0);
        for (long at = 1; at <= made; ++at) {
            SCOPED_TRACE(s.name + " allocation " + std::to_string(at));
            drive(s.doc, {false, 0, at, false});
        }
    }
}
