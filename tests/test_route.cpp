// The record router: minimum lengths, group culling, the attribute records
// it handles itself, and the hand-over of drawing records.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "primitives/primitives.h"
#include "play_doc.h"
#include "play_rig.h"
#include "engine/view/view.h"
#include "picta/records.h"

using picta::test::PlayRig;
using picta::test::Record;

namespace {

// A byte image of the whole play state, so a test can claim that nothing changed without naming
// fields. Pointer members are compared as addresses: a change in what they point to goes unseen.
struct Snapshot {
    explicit Snapshot(const VectorInfo& vi) : bytes(sizeof vi) { std::memcpy(bytes.data(), &vi, sizeof vi); }
    bool same(const VectorInfo& vi) const { return std::memcmp(bytes.data(), &vi, sizeof vi) == 0; }
    std::vector<uint8_t> bytes;
};

// What each handler reads.  A record one byte shorter is skipped: nothing is
// drawn and the play state does not change.
struct Minimum {
    uint16_t type;
    // Counts the record's data only, without its header: SO_POLYFILLMODE needs 4, which is its
    // single word.
    size_t bytes;
};

// For types that carry a counted array the figure covers only the part up to and including the
// count. SO_TRANSFORM is 4, the count itself; SO_BEGINGROUP and SO_BEGINPATH are 24, with the
// count at offset 20. Whether the elements fit is tested in CountedFieldsMustFitTheRecord.
const Minimum kMinimums[] = {
    {SO_SELECTFONT, 84}, {SO_SELECTPEN, 16},   {SO_SELECTBRUSH, 12}, {SO_POLYFILLMODE, 4}, {SO_DRAWMODE, 4},
    {SO_TEXTCOLOR, 4},   {SO_BKMODE, 4},       {SO_BKCOLOR, 4},      {SO_TRANSFORM, 4},    {SO_CLIPMODE, 4},
    {SO_CPRELATIVE, 4},  {SO_STYLEWORDS, 12},  {SO_STYLEWORD, 4},    {SO_TILEINFO, 20},    {SO_CLIPPATHTAG, 8},
    {SO_PENCHANGES, 4},  {SO_SELECTPENEX, 16}, {SO_SELECTBRUSHEX, 12}, {SO_STARTLINEEND, 24}, {SO_ENDLINEEND, 24},
    {SO_ARC, 32},        {SO_CHORD, 32},       {SO_ELLIPSE, 16},     {SO_LINE, 16},        {SO_PIE, 32},
    {SO_STARTPOLY, 8},   {SO_RECTANGLE, 16},   {SO_BEGINPATH, 24},   {SO_CLOSEPATH, 4},    {SO_BEGINGROUP, 24},
    {SO_ROUNDRECT, 24},  {SO_SETPIXEL, 12},    {SO_TEXTATPOINT, 12}, {SO_ARCANGLE, 24},    {SO_CHORDANGLE, 24},
    {SO_PIEANGLE, 24},   {SO_CPMOVE, 8},       {SO_CPLINE, 8},       {SO_CPRECTANGLE, 8},  {SO_CPTEXTATPOINT, 4},
    {SO_CPELLIPSE, 8},   {SO_CPARCTRIPLE, 16}, {SO_CPARCANGLE, 12},  {SO_CPPIEANGLE, 16},  {SO_ARCCLOCKWISE, 32},
    {SO_ARCANGLECLOCKWISE, 24}, {SO_TEXTATARCANGLE, 28}, {SO_BEGINTEXTFRAME, 16}, {SO_ARCTRIPLE, 24},
    {SO_PIETRIPLE, 24},  {SO_CHORDTRIPLE, 24}, {SO_ELLIPSERADII, 24}, {SO_ARCRADII, 40},   {SO_PIERADII, 40},
    {SO_CHORDRADII, 40}, {SO_MARKERATPOINT, 44},
};

// Twenty-two words of small positive values: a count field reads as 0.
std::initializer_list<uint32_t> kFiller = {0, 10, 20, 30, 40, 0, 0, 3, 2, 1, 0, 0,
                                           0, 0,  0,  0,  0,  0, 0, 0, 0, 0};

} // namespace

// Tries each length from 0 to one below the minimum. The longest is 83 bytes, for SO_SELECTFONT,
// and the 88 bytes of kFiller cover it.
TEST(RouteLengths, EveryShortRecordIsSkippedWithoutEffect)
{
    for (const Minimum& m : kMinimums) {
        for (size_t len = 0; len < m.bytes; ++len) {
            // A fresh rig for each length keeps the effect of one record from hiding, or being
            // blamed on, another.
            PlayRig rig;
            rig.target().setTracing(true);
            const Snapshot before(rig.vi());
            rig.play(Record(m.type, kFiller, len));
            EXPECT_TRUE(before.same(rig.vi())) << std::hex << m.type << " length " << std::dec << len;
            // Needed beside the snapshot, because a drawing call can reach the host and leave the
            // play state as it was.
            EXPECT_TRUE(rig.trace().lines().empty()) << std::hex << m.type << " length " << std::dec << len;
        }
    }
}

TEST(RouteLengths, RecordsOfTheirFullLengthArePlayed)
{
    // One attribute record of each kind of minimum: its field changes.
    PlayRig rig;
    // One word is exactly the 4-byte minimum, so this also shows that the limit is inclusive; the
    // next two records are exactly 20 and 24 bytes.
    rig.play(Record(SO_POLYFILLMODE, {2}));
    EXPECT_EQ(rig.vi().fillMode, 2);
    // With flags 0 neither origin is cleared, so the last word, 8, arrives in originY. Flags 4 and
    // 8 are covered in RecordsChangeThePlayState.
    rig.play(Record(SO_TILEINFO, {0, 5, 6, 7, 8}));
    EXPECT_EQ(rig.vi().tile.originY, 8);
    rig.play(Record(SO_STARTLINEEND, {24, 3, 0x00010002, 0x00030004, 5, 6}));
    EXPECT_EQ(rig.vi().startLineEnd.shape, 3u);
}

// These records all reach the fixed minimum of their type; what is wrong is the count against the
// bytes that follow it. An element takes 40 bytes, so a transform with n = 1 needs 4 + 40 = 44.
TEST(RouteLengths, CountedFieldsMustFitTheRecord)
{
    struct Case {
        const char* what;
        uint16_t type;
        std::vector<uint32_t> words;
    };
    std::vector<uint32_t> oneElementShort(1 + 9, 0);   // n = 1, 36 of its 40 bytes
    oneElementShort[0] = 1;
    // One whole element follows, so only the count, -1 when read as signed, can cause the refusal.
    std::vector<uint32_t> negative(1 + 10, 0);
    negative[0] = 0xFFFFFFFF;
    // The largest positive signed count: a test for negative values alone lets it through, so it
    // has to be measured against the data.
    std::vector<uint32_t> huge(1 + 10, 0);
    huge[0] = 0x7FFFFFFF;
    // The record holds 25 words, 100 bytes, where two elements after the 24-byte fixed part need
    // 24 + 80 = 104.
    std::vector<uint32_t> groupShort(6 + 10 + 9, 0); // n = 2 at offset 20, 1.9 elements
    groupShort[5] = 2;
    // 0x40000000 elements of 40 bytes make 10 * 2^32 bytes, which is 0 in 32-bit arithmetic. A
    // length check done in 32 bits would then ask for only the 24 fixed bytes and accept this
    // 64-byte record.
    std::vector<uint32_t> pathHuge(6 + 10, 0);
    pathHuge[5] = 0x40000000;
    const Case cases[] = {
        {"transform, one element short", SO_TRANSFORM, oneElementShort},
        {"transform, negative count", SO_TRANSFORM, negative},
        {"transform, count past the data", SO_TRANSFORM, huge},
        {"group, second element short", SO_BEGINGROUP, groupShort},
        {"path, count whose bytes overflow 32 bits", SO_BEGINPATH, pathHuge},
    };
    for (const Case& c : cases) {
        RecordHeader h{c.type, 0, nullptr};
        std::vector<uint8_t> bytes(c.words.size() * 4);
        for (size_t i = 0; i < c.words.size(); ++i)
            wqPutU32(&bytes[4 * i], c.words[i]);
        // The data is moved to a heap block of exactly its own size, so that a read past the last
        // byte leaves the allocation, where a sanitizer can report it.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
        std::memcpy(exact.get(), bytes.data(), bytes.size());
        h.length = static_cast<uint16_t>(bytes.size());
        h.data = exact.get();
        EXPECT_FALSE(WQMRecordLongEnough(&h)) << c.what;

        PlayRig rig;
        const Snapshot before(rig.vi());
        // The router is called directly so that it reads the exact-size block. The refusal is thus
        // checked twice: in the length test by itself and in its effect on playing.
        PlayVectorRecord(rig.hdc(), &rig.display(), &rig.vi(), &h, 0, nullptr);
        EXPECT_TRUE(before.same(rig.vi())) << c.what;
    }
    // The counterpart that must pass: n = 1 with all 40 bytes of its element. Without it, a length
    // test that refused everything would satisfy the cases above.
    std::vector<uint8_t> fits(4 + 40, 0);
    wqPutU32(fits.data(), 1);
    RecordHeader ok{SO_TRANSFORM, static_cast<uint16_t>(fits.size()), fits.data()};
    EXPECT_TRUE(WQMRecordLongEnough(&ok));
}

TEST(RouteLengths, AnyTypeAtAnyLengthPlaysWithinItsBytes)
{
    // Every type the router knows, at lengths around every minimum, with
    // extreme values in every field: the sanitizer sees any read past the
    // record or any overflow in a handler.  A record too short for its type
    // changes nothing and draws nothing, and no record leaves the store
    // locked.
    const size_t lengths[] = {0, 1, 3, 4, 7, 8, 11, 12, 16, 19, 20, 23, 24, 28, 31, 32, 39, 40, 43, 44, 83, 84};
    std::initializer_list<uint32_t> extremes = {0x80000000, 0x7FFFFFFF, 0xFFFFFFFF, 0x80000000, 0x7FFFFFFF,
                                                0,          0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 1,
                                                0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000,
                                                0x7FFFFFFF, 0,          0xFFFFFFFF, 0x7FFFFFFF, 0x80000000,
                                                0x7FFFFFFF, 0};
    // Text records look for their text in the store: it holds a few labels.
    picta::test::PlayDoc doc;
    doc.rec(SO_LABEL, {0x41424344});
    doc.rec(SO_ENDLABEL, {});
    // Guards against an empty success: if no record were judged too short, the checks inside the
    // if would never run.
    size_t shortOnes = 0;
    for (unsigned type = 0x100; type < 0x500; ++type) {
        // The rig is shared by all lengths of one type, so state builds up from record to record.
        // That is why the trace is cleared and the snapshot taken again before each one.
        PlayRig rig;
        rig.display().chunkFile = doc.file();
        rig.target().setTracing(true);
        for (size_t len : lengths) {
            const Record record(static_cast<uint16_t>(type), extremes, len);
            // The length test itself decides what counts as too short here, so this checks that
            // the router agrees with it. The limits themselves are checked against kMinimums in
            // EveryShortRecordIsSkippedWithoutEffect.
            const bool tooShort = !WQMRecordLongEnough(record.header());
            rig.trace().clear();
            const Snapshot before(rig.vi());
            rig.play(record);
            if (tooShort) {
                ++shortOnes;
                EXPECT_TRUE(before.same(rig.vi())) << std::hex << type << " length " << std::dec << len;
                EXPECT_TRUE(rig.trace().lines().empty()) << std::hex << type << " length " << std::dec << len;
            }
            EXPECT_EQ(doc.outstandingLocks(), 0u) << std::hex << type << " length " << std::dec << len;
        }
    }
    EXPECT_GT(shortOnes, 0u);
}

TEST(RouteAttributes, RecordsChangeThePlayState)
{
    PlayRig rig;
    rig.target().setTracing(true);
    VectorInfo& vi = rig.vi();

    rig.play(Record(SO_BKMODE, {0x00010000})); // low half 0: unchanged
    EXPECT_EQ(vi.bkMode, 0);
    // Only the low half of the word is the mode: 0x00010001 gives 1. The draw mode, relative flag,
    // style words, pen changes and fill mode are 16-bit values in the same way, and several
    // records here carry a non-zero high half to show that it is dropped.
    rig.play(Record(SO_BKMODE, {0x00010001}));
    EXPECT_EQ(vi.bkMode, 1);

    rig.play(Record(SO_BKCOLOR, {0x00123456}));
    EXPECT_EQ(vi.bkColour, 0x00123456u);
    // The background colour is kept in two places, and one record has to update both.
    EXPECT_EQ(vi.textStyle.bkColour, 0x00123456u);

    rig.play(Record(SO_DRAWMODE, {0x00000006}));
    EXPECT_EQ(vi.rop, 6);

    rig.play(Record(SO_CPRELATIVE, {0x00020001}));
    EXPECT_EQ(vi.relativeCoords, 1);

    rig.play(Record(SO_STYLEWORDS, {0x00010022, 0x00010018, 0x00010020}));
    EXPECT_EQ(vi.textStyle.styleWord722, 0x22);
    EXPECT_EQ(vi.textStyle.styleWord718, 0x18);
    EXPECT_EQ(vi.textStyle.styleWord720, 0x20);
    rig.play(Record(SO_STYLEWORD, {0xFFFF0704}));
    EXPECT_EQ(vi.textStyle.styleWord704, 0x0704);

    rig.play(Record(SO_TILEINFO, {4, 100, 200, 300, 400})); // origin x cleared, y kept
    EXPECT_EQ(vi.tile.flags, 4u);
    EXPECT_EQ(vi.tile.width, 100);
    EXPECT_EQ(vi.tile.originX, 0);
    EXPECT_EQ(vi.tile.originY, 400);
    // Flag 8 is the mirror of flag 4: origin x takes its word, 3, and origin y is cleared although
    // the record says 4.
    rig.play(Record(SO_TILEINFO, {8, 1, 2, 3, 4}));
    EXPECT_EQ(vi.tile.originX, 3);
    EXPECT_EQ(vi.tile.originY, 0);

    rig.play(Record(SO_PENCHANGES, {0x00050001}));
    EXPECT_EQ(vi.penChangesEnabled, 1);

    // The 24 bytes are copied as they stand, size word included.
    rig.play(Record(SO_ENDLINEEND, {99, 14, 0x00020003, 0x00040005, 0x6, 0x7}));
    EXPECT_EQ(vi.endLineEnd.size, 99u);
    EXPECT_EQ(vi.endLineEnd.shape, 14u);
    EXPECT_EQ(vi.endLineEnd.widthRatio, 0x00020003u);
    EXPECT_EQ(vi.endLineEnd.lengthRatio, 0x00040005u);
    EXPECT_EQ(vi.endLineEnd.flags, 6u);
    EXPECT_EQ(vi.endLineEnd.reserved, 7u);

    rig.play(Record(SO_POLYFILLMODE, {0x00000002}));
    EXPECT_EQ(vi.fillMode, 2);
    EXPECT_EQ(rig.trace().matching("DUSetPolyFillMode(").size(), 1u);
    // Two SO_BKMODE records were played but only one call is expected: the one with a zero low
    // half must not reach the host either.
    EXPECT_EQ(rig.trace().matching("DUSetBkMode(").size(), 1u);
    EXPECT_EQ(rig.trace().matching("DUSetBkColor(").size(), 1u);
    EXPECT_EQ(rig.trace().matching("DUSetROP2(").size(), 1u);
}

// With secondaryObjects set, a draw mode record leaves rop alone and the text colour becomes 0.
// The text style still receives the colour from the record.
TEST(RouteAttributes, SecondaryObjectsKeepTheDrawModeAndBlackenText)
{
    PlayRig rig;
    rig.output()->secondaryObjects = 1;
    rig.vi().rop = 13;
    rig.play(Record(SO_DRAWMODE, {6}));
    EXPECT_EQ(rig.vi().rop, 13);
    rig.play(Record(SO_TEXTCOLOR, {0x00FF0000}));
    EXPECT_EQ(rig.vi().textColour, 0u);
    EXPECT_EQ(rig.vi().textStyle.textColour, 0x00FF0000u);

    // The same text colour record on an ordinary output keeps its colour, both in the play state
    // and on the output itself.
    PlayRig plain;
    plain.vi().rop = 13;
    plain.play(Record(SO_TEXTCOLOR, {0x00FF0000}));
    EXPECT_EQ(plain.vi().textColour, 0x00FF0000u);
    EXPECT_EQ(picta::du::textColourOf(plain.output()), 0x00FF0000u);
}

// What a culled group drops is only what draws: its state records still take
// effect, so that what follows the group does not depend on the region being
// painted.
TEST(RouteCulling, ACulledGroupDropsOnlyWhatDraws)
{
    struct Case {
        Record record;
        // Judged by whether the play state changes, so each record expected to play must carry a
        // value that differs from the state of a new rig.
        bool played;
    };
    const Case cases[] = {
        {Record(SO_TEXTCOLOR, {0x00ABCDEF}), true},
        {Record(SO_BKMODE, {1}), true},
        {Record(SO_CPRELATIVE, {1}), true},
        {Record(SO_STARTLINEEND, {24, 2, 0, 0, 0, 0}), true},
        {Record(SO_BKCOLOR, {0x00ABCDEF}), true},
        {Record(SO_TILEINFO, {0, 1, 2, 3, 4}), true},
        {Record(SO_STYLEWORD, {5}), true},
        {Record(SO_PENCHANGES, {1}), true},
        {Record(SO_CPMOVE, {100, 200}), true},
        {Record(SO_TRANSFORM, {1, 0xC, 0, 0, 5, 6, 0, 0, 0, 0, 0}), true},
        {Record(SO_RECTANGLE, {1, 2, 30, 40}), false},
        {Record(SO_CPRECTANGLE, {30, 40}), false},
        {Record(SO_SETPIXEL, {1, 2, 0}), false},
    };
    for (const Case& c : cases) {
        PlayRig rig;
        rig.target().setTracing(true);
        // Set before the snapshot, so that entering the culled state is not itself counted as a
        // change.
        rig.vi().culledGroupLevel = 1;
        const Snapshot before(rig.vi());
        rig.play(c.record);
        EXPECT_EQ(!before.same(rig.vi()), c.played) << std::hex << c.record.type();
        if (!c.played) {
            EXPECT_TRUE(rig.trace().lines().empty()) << std::hex << c.record.type();
        }
    }
}

TEST(RouteDrawing, ShapesReachTheHostAndUnknownTypesDoNothing)
{
    PlayRig rig;
    rig.target().setTracing(true);
    rig.play(Record(SO_RECTANGLE, {1, 2, 30, 40}));
    rig.play(Record(SO_SETPIXEL, {5, 6, 0x000000FF}));
    rig.play(Record(SO_CHORD, {0, 0, 20, 20, 20, 10, 0, 10}));
    EXPECT_EQ(rig.trace().matching("DURectangle(").size(), 1u);
    EXPECT_EQ(rig.trace().matching("DUSetPixel(").size(), 1u);
    EXPECT_EQ(rig.trace().matching("DUChord(").size(), 1u);

    rig.trace().clear();
    const Snapshot before(rig.vi());
    // Named types are listed beside the bare numbers: the router treats both alike and neither
    // draws nor changes state for them.
    const uint16_t inert[] = {0x2A0, 0x3FF, 0x116, 0x333, SO_MODEWORD, SO_TEXTINRECT, SO_FLOODFILL};
    for (uint16_t type : inert)
        rig.play(Record(type, {1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(before.same(rig.vi()));
    EXPECT_TRUE(rig.trace().lines().empty());
}

TEST(RouteAttributes, ASecondDocumentTransformReplacesTheFirst)
{
    PlayRig rig;
    // One element: translate by (5, 7), ratios 1/1, no rotation.
    const std::initializer_list<uint32_t> one = {1, 0, 0, 0, 5, 7, 1, 1, 1, 1, 0, 1, 0, 1, 0};
    rig.play(Record(SO_TRANSFORM, one));
    rig.play(Record(SO_TRANSFORM, one));
    // Stacking the second transform on the first would give a depth of 2. The 44 bytes are the
    // count and one element; the record's four further words are not stored.
    EXPECT_EQ(rig.vi().documentStack.depth, 1);
    EXPECT_EQ(rig.vi().documentStack.bytesUsed, 4 + 40);
}

// The pen is held back only while both conditions hold. The second half clears pathDepth alone,
// leaves penChangesEnabled at 1, and the same record then selects its pen.
TEST(RouteAttributes, PensInsideAPathWithPenChangesAreNotSelected)
{
    PlayRig rig;
    rig.vi().penChangesEnabled = 1;
    rig.vi().pathDepth = 1;
    const PenRecord before = WQMCurrentPen(&rig.display(), &rig.vi());
    rig.play(Record(SO_SELECTPEN, {0, 3, 0, 0x00FF0000}));
    EXPECT_EQ(WQMCurrentPen(&rig.display(), &rig.vi()).colour, before.colour);

    rig.vi().pathDepth = 0;
    InitTable(rig.hdc(), &rig.vi().primary.penTable, DU_STOCK_PEN, sizeof(PenRecord), CreatePenRtnNP,
              OBJECT_TABLE_CAPACITY);
    rig.play(Record(SO_SELECTPEN, {0, 3, 0, 0x00FF0000}));
    EXPECT_EQ(WQMCurrentPen(&rig.display(), &rig.vi()).colour, 0x00FF0000u);
}

TEST(RouteDrawing, ARelativeCurrentPointLineStartsAtTheCurrentPoint)
{
    PlayRig rig;
    rig.target().setTracing(true);
    rig.vi().relativeCoords = 1;
    rig.vi().currentPoint = {100, 200};
    // The offset is signed although record words are unsigned: (100 + 10, 200 - 5) gives (110,
    // 195). The cast is required because a negative constant may not be narrowed inside braces.
    rig.play(Record(SO_CPLINE, {10, static_cast<uint32_t>(-5)}));
    const auto lines = rig.trace().matching("DUDrawLine(");
    // Stops the test here on a wrong count, since the next line indexes the first entry.
    ASSERT_EQ(lines.size(), 1u) << rig.trace().text();
    EXPECT_EQ(lines[0], "DUDrawLine((100,200),(110,195))");
    EXPECT_EQ(rig.vi().currentPoint.x, 110);
    EXPECT_EQ(rig.vi().currentPoint.y, 195);

    // Inside a culled group the line is not drawn, but the current point
    // moves as it would have, and so does a move.
    rig.trace().clear();
    rig.vi().culledGroupLevel = 1;
    // Continues from (110, 195), where the drawn line ended, to (120, 200). If culling froze the
    // current point, relative records after the group would start from the wrong place.
    rig.play(Record(SO_CPLINE, {10, 5}));
    EXPECT_TRUE(rig.trace().matching("DUDrawLine(").empty());
    EXPECT_EQ(rig.vi().currentPoint.x, 120);
    EXPECT_EQ(rig.vi().currentPoint.y, 200);
    rig.play(Record(SO_CPMOVE, {1, 1}));
    EXPECT_EQ(rig.vi().currentPoint.x, 121);
    EXPECT_EQ(rig.vi().currentPoint.y, 201);
}

TEST(RouteAttributes, TextColoursEnterThePaletteUntilAPlayHasFinished)
{
    struct Case {
        int16_t paletteMode;
        int16_t finished;
        size_t added;
    };
    // A colour is added only with palette mode on and the play not yet finished; the second and
    // third cases each take away one of these conditions.
    const Case cases[] = {{1, 0, 1}, {1, 1, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        PlayRig rig;
        rig.target().setTracing(true);
        rig.vi().paletteMode = c.paletteMode;
        rig.vi().completePlayFinished = c.finished;
        rig.play(Record(SO_TEXTCOLOR, {0x00123456}));
        EXPECT_EQ(rig.trace().matching("DUAddToPalette(").size(), c.added) << c.paletteMode << c.finished;
        // The record's colour is used as it stands, without the palette-relative mark.
        EXPECT_EQ(rig.vi().textColour, 0x00123456u);
    }
}
