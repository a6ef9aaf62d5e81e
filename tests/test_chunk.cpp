// The chunk file reader and the CH calls: exact copies, bounds, locks, arrival.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "picta/bytes.h"
#include "picta/host/chunk_file.h"
#include "fixture.h"
#include "picta/records.h"
#include "scratch.h"

using picta::ChunkFile;
using picta::test::chunkFromSource;

namespace {

// One entry of each id-keyed class, each byte numbered so that a short or
// shifted copy shows.
const char* everyClass = R"(
    first: item 0x1234 1 2 3
    hdr: entry 6 hex:000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f202122232425262728292a2b2c2d2e2f
    pal: entry 8 0x01020304 0x05060708
    obj: entry 13 hex:a0a1a2a3 u8:0xa4
    tg: entry 16 10 11 12
    tg2: entry 16 20 21 22
    num: value f64:2.5
    blk: data hex:c0c1c2c3c4
    r: rec SO_RECTANGLE rect:1,2,3,4
    ctl 2
)";

// Three statements of the source make items: the explicit one, the record and the control, with
// ids 0, 1 and 2. The others add entries to their classes without taking an item id.
TEST(ChunkRead, ItemsDecodeIntoTheNativeBlock)
{
    auto file = chunkFromSource(everyClass);
    ASSERT_TRUE(file);
    ChunkItemInfo item{};
    // A value that no successor here can have, so the check of next proves that the call wrote it.
    uint32_t next = 77;
    ASSERT_EQ(CHGetItem(file->handle(), CLASS_ITEM, 0, &item, &next), 0);
    EXPECT_EQ(item.type, 0x1234u);
    EXPECT_EQ(item.a, 1u);
    EXPECT_EQ(item.b, 2u);
    EXPECT_EQ(item.c, 3u);
    EXPECT_EQ(next, 1u);
    ASSERT_EQ(CHGetItem(file->handle(), CLASS_ITEM, 1, &item, &next), 0);
    EXPECT_EQ(item.type, uint32_t(SO_RECTANGLE));
    // For a record item, b is the length of its data: a rectangle is four 32-bit numbers, 16
    // bytes.
    EXPECT_EQ(item.b, 16u);
    ASSERT_EQ(CHGetItem(file->handle(), CLASS_ITEM, 2, &item, &next), 0);
    EXPECT_EQ(next, WQ_NO_ITEM) << "the last item has no successor";
}

// The buffer is larger than any entry and filled with 0xEE. The byte after the entry must keep
// that value and the entry's last byte must lose it, which bounds the copy from both sides. This
// works because no entry in the source ends in 0xEE.
TEST(ChunkRead, EntriesCopyExactlyTheirFixedSize)
{
    auto file = chunkFromSource(everyClass);
    ASSERT_TRUE(file);
    struct Case {
        int cls;
        size_t size;
        uint8_t first;
    } cases[] = {
        {CLASS_HEADER, 48, 0x00}, {CLASS_PALETTE, 4, 0x01}, {CLASS_GRAPHICOBJECT, 200, 0xa0},
        {CLASS_TAG, 12, 0x00},    {CLASS_VALUE, 12, 0x40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("class " + std::to_string(c.cls));
        uint32_t id = 0;
        // Outside the item class, ids do not start at 0, so the first one has to be asked for.
        ASSERT_EQ(CHGetItemId(file->handle(), c.cls, 0, &id), 0);
        uint8_t out[256];
        std::memset(out, 0xEE, sizeof out);
        // A null next is accepted when the caller does not want the successor.
        ASSERT_EQ(CHGetItem(file->handle(), c.cls, id, out, nullptr), 0);
        EXPECT_EQ(out[0], c.first);
        EXPECT_EQ(out[c.size], 0xEE) << "copied past the entry";
        EXPECT_NE(out[c.size - 1], 0xEE) << "copied short of the entry";
    }
    uint8_t header[48];
    uint32_t id = 0;
    ASSERT_EQ(CHGetItemId(file->handle(), CLASS_HEADER, 0, &id), 0);
    ASSERT_EQ(CHGetItem(file->handle(), CLASS_HEADER, id, header, nullptr), 0);
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(header[i], i);
    // The source gives five bytes for this entry, a0 to a4, and the other 195 are padding.
    uint8_t object[200];
    ASSERT_EQ(CHGetItemId(file->handle(), CLASS_GRAPHICOBJECT, 0, &id), 0);
    ASSERT_EQ(CHGetItem(file->handle(), CLASS_GRAPHICOBJECT, id, object, nullptr), 0);
    EXPECT_EQ(object[4], 0xa4);
    EXPECT_EQ(object[5], 0) << "a short entry statement is zero-padded to the entry size";
    EXPECT_EQ(object[199], 0);
}

// Two kinds of failure are kept apart. An id just before, just past or far from a class's entries
// gives CH_ERR_NOITEM, and so does the end marker when it is passed back as an id. Data and record
// are byte classes without entries, so they give CH_ERR_BADARG, as do numbers that name no class.
// Neither kind may touch the outputs.
TEST(ChunkRead, MissingEntriesAndWrongClassesFailAndLeaveOutputsAlone)
{
    auto file = chunkFromSource(everyClass);
    ASSERT_TRUE(file);
    uint32_t palette = 0;
    ASSERT_EQ(CHGetItemId(file->handle(), CLASS_PALETTE, 0, &palette), 0);
    struct Case {
        int cls;
        uint32_t id;
        int result;
    } cases[] = {
        {CLASS_ITEM, 3, CH_ERR_NOITEM},          {CLASS_ITEM, WQ_NO_ITEM, CH_ERR_NOITEM},
        {CLASS_PALETTE, palette + 2, CH_ERR_NOITEM}, {CLASS_PALETTE, palette - 1, CH_ERR_NOITEM},
        {CLASS_PALETTE, 0, CH_ERR_NOITEM},       {CLASS_DATA, 0, CH_ERR_BADARG},
        {CLASS_RECORD, 0, CH_ERR_BADARG},        {5, 0, CH_ERR_BADARG},
        {-1, 0, CH_ERR_BADARG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("class " + std::to_string(c.cls) + " id " + std::to_string(c.id));
        uint8_t out[256];
        std::memset(out, 0xEE, sizeof out);
        uint32_t next = 77;
        EXPECT_EQ(CHGetItem(file->handle(), c.cls, c.id, out, &next), c.result);
        EXPECT_EQ(next, 77u);
        EXPECT_EQ(out[0], 0xEE);
        EXPECT_EQ(CHNextItemId(file->handle(), c.cls, c.id, &next), c.result);
        EXPECT_EQ(next, 77u);
    }
    EXPECT_EQ(CHGetItem(nullptr, CLASS_ITEM, 0, &palette, nullptr), CH_ERR_BADARG);
}

// Ids within a class are consecutive, and the last entry's successor is WQ_NO_ITEM. The third word
// tells the two tags apart: 12 in the first, 22 in the second.
TEST(ChunkRead, IdsWalkEachClassFromItsFirstEntry)
{
    auto file = chunkFromSource(everyClass);
    ASSERT_TRUE(file);
    uint32_t id = 0, next = 0;
    ASSERT_EQ(CHGetItemId(file->handle(), CLASS_TAG, 0, &id), 0);
    uint8_t tag[12];
    ASSERT_EQ(CHGetItem(file->handle(), CLASS_TAG, id, tag, &next), 0);
    EXPECT_EQ(wqGetU32(wqBytes(tag, 12), 8), 12u);
    EXPECT_EQ(next, id + 1);
    ASSERT_EQ(CHGetItem(file->handle(), CLASS_TAG, next, tag, &next), 0);
    EXPECT_EQ(wqGetU32(wqBytes(tag, 12), 8), 22u);
    EXPECT_EQ(next, WQ_NO_ITEM);
    // Gives the same successor as CHGetItem without copying the entry.
    ASSERT_EQ(CHNextItemId(file->handle(), CLASS_ITEM, 0, &next), 0);
    EXPECT_EQ(next, 1u);
    ASSERT_EQ(CHGetItemId(file->handle(), CLASS_ITEM, 0, &id), 0);
    EXPECT_EQ(id, 0u) << "items have ids 0..n-1";

    uint32_t count = 0;
    ASSERT_EQ(CHGetItemCount(file->handle(), CLASS_TAG, &count), 0);
    EXPECT_EQ(count, 2u);
    ASSERT_EQ(CHGetItemCount(file->handle(), CLASS_ITEM, &count), 0);
    EXPECT_EQ(count, 3u);
    ASSERT_EQ(CHGetItemCount(file->handle(), CLASS_DATA, &count), 0);
    EXPECT_EQ(count, 5u) << "a byte class counts bytes";

    auto empty = chunkFromSource("ctl 2\n");
    ASSERT_TRUE(empty);
    // The id does change on this failure: an empty class overwrites the 5 with the end marker.
    // When the entry exists but has not arrived, the output is left as it was.
    id = 5;
    EXPECT_EQ(CHGetItemId(empty->handle(), CLASS_TAG, 0, &id), CH_ERR_NOITEM);
    EXPECT_EQ(id, WQ_NO_ITEM) << "a class without entries has no first id";
}

// The data class holds five bytes, so position 5 with length 0 is an allowed empty range at the
// end, while position 6 is refused even when empty. Palette positions are entry ids, not indexes
// from 0. The ranges with 0xFFFFFFFF catch a 32-bit sum that wraps: 2 + 0xFFFFFFFF is 1, which
// would look like a range inside the class.
TEST(ChunkLock, RangesAreCheckedAgainstTheClassBounds)
{
    auto file = chunkFromSource(everyClass);
    ASSERT_TRUE(file);
    uint32_t pal = 0;
    ASSERT_EQ(CHGetItemId(file->handle(), CLASS_PALETTE, 0, &pal), 0);
    struct Case {
        int cls;
        uint32_t position, length;
        int result;
    } cases[] = {
        {CLASS_DATA, 0, 5, 0},
        {CLASS_DATA, 1, 4, 0},
        {CLASS_DATA, 5, 0, 0},
        {CLASS_DATA, 0, 6, CH_ERR_RANGE},
        {CLASS_DATA, 5, 1, CH_ERR_RANGE},
        {CLASS_DATA, 6, 0, CH_ERR_RANGE},
        {CLASS_DATA, 0xFFFFFFFF, 2, CH_ERR_RANGE},
        {CLASS_DATA, 2, 0xFFFFFFFF, CH_ERR_RANGE},
        {CLASS_RECORD, 0, 16, 0},
        {CLASS_RECORD, 0, 17, CH_ERR_RANGE},
        {CLASS_PALETTE, pal, 2, 0},
        {CLASS_PALETTE, pal + 1, 1, 0},
        {CLASS_PALETTE, pal, 3, CH_ERR_RANGE},
        {CLASS_PALETTE, pal + 2, 1, CH_ERR_RANGE},
        {CLASS_PALETTE, pal - 1, 1, CH_ERR_RANGE},
        {CLASS_PALETTE, 0, 1, CH_ERR_RANGE},
        {CLASS_PALETTE, pal, 0xFFFFFFFF, CH_ERR_RANGE},
        {CLASS_ITEM, 0, 1, CH_ERR_BADARG},
        {9, 0, 1, CH_ERR_BADARG},
        {-1, 0, 1, CH_ERR_BADARG},
        {CLASS_VALUE + 1, 0, 1, CH_ERR_BADARG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("class " + std::to_string(c.cls) + " at " + std::to_string(c.position) + " length " +
                     std::to_string(c.length));
        // Starts as null so that a refused lock can be seen to hand out no pointer.
        const uint8_t* p = nullptr;
        EXPECT_EQ(CHLockItemRange(file->handle(), c.cls, c.position, c.length, &p), c.result);
        if (c.result == 0) {
            EXPECT_NE(p, nullptr);
            EXPECT_EQ(CHUnlockItemRange(file->handle(), c.cls, c.position, c.length), 0);
        } else {
            EXPECT_EQ(p, nullptr);
        }
    }
    // Refused locks must not be counted, and the granted ones have each been released once.
    EXPECT_EQ(file->outstandingLocks(), 0u);
}

// Two locks of one range give the same address and count as two holds, so the bytes stay readable
// until the second unlock. A further unlock finds no hold and is refused, as is one for a range
// that was never locked.
TEST(ChunkLock, EntriesOfALockAreContiguousAndLocksNest)
{
    auto file = chunkFromSource(everyClass);
    ASSERT_TRUE(file);
    uint32_t pal = 0;
    ASSERT_EQ(CHGetItemId(file->handle(), CLASS_PALETTE, 0, &pal), 0);
    const uint8_t* a = nullptr;
    const uint8_t* b = nullptr;
    ASSERT_EQ(CHLockItemRange(file->handle(), CLASS_PALETTE, pal, 2, &a), 0);
    ASSERT_EQ(CHLockItemRange(file->handle(), CLASS_PALETTE, pal, 2, &b), 0);
    EXPECT_EQ(a, b);
    // Both palette entries are read through one pointer, four bytes each, which relies on the
    // entries of a locked range lying next to each other.
    WQBytes v = wqBytes(a, 8);
    EXPECT_EQ(wqGetU32(v, 0), 0x01020304u);
    EXPECT_EQ(wqGetU32(v, 4), 0x05060708u);
    EXPECT_EQ(CHUnlockItemRange(file->handle(), CLASS_PALETTE, pal, 2), 0);
    EXPECT_EQ(file->outstandingLocks(), 1u);
    EXPECT_EQ(wqGetU32(v, 4), 0x05060708u) << "the inner unlock leaves the outer lock's bytes";
    EXPECT_EQ(CHUnlockItemRange(file->handle(), CLASS_PALETTE, pal, 2), 0);
    EXPECT_EQ(CHUnlockItemRange(file->handle(), CLASS_PALETTE, pal, 2), CH_ERR_BADARG)
        << "an unlock without its lock is refused";
    EXPECT_EQ(CHUnlockItemRange(file->handle(), CLASS_DATA, 0, 1), CH_ERR_BADARG);

    const uint8_t* rec = nullptr;
    ChunkItemInfo item{};
    ASSERT_EQ(CHGetItem(file->handle(), CLASS_ITEM, 1, &item, nullptr), 0);
    // An item's a and b are the position and length to lock in the record class; this is how a
    // reader gets from an item to its data.
    ASSERT_EQ(CHLockItemRange(file->handle(), CLASS_RECORD, item.a, item.b, &rec), 0);
    WQRect r{};
    ASSERT_TRUE(wqRect(wqBytes(rec, item.b), 0, &r));
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.bottom, 4);
    EXPECT_EQ(CHUnlockItemRange(file->handle(), CLASS_RECORD, item.a, item.b), 0);
}

// Locks of different ranges are held side by side and may be released in
// any order: each unlock releases one hold of exactly its own range.
TEST(ChunkLock, InterleavedLocksAreReleasedByTheirOwnRange)
{
    // The data range 0 to 5 is taken twice, so two unlocks succeed and the third is refused. A
    // hold is matched by class, position and length together: palette entries locked as a pair
    // cannot be released as one entry, and a refused unlock leaves the count unchanged.
    auto file = chunkFromSource(everyClass);
    ASSERT_TRUE(file);
    uint32_t pal = 0;
    ASSERT_EQ(CHGetItemId(file->handle(), CLASS_PALETTE, 0, &pal), 0);
    struct Step {
        bool lock;
        int cls;
        uint32_t position, length;
        int result;
        size_t outstanding;
    } steps[] = {
        {true, CLASS_DATA, 0, 5, 0, 1},
        {true, CLASS_DATA, 1, 4, 0, 2},
        {true, CLASS_PALETTE, pal, 1, 0, 3},
        {true, CLASS_DATA, 0, 5, 0, 4},
        {true, CLASS_RECORD, 0, 16, 0, 5},
        // The oldest range first: the others stay held.
        {false, CLASS_DATA, 0, 5, 0, 4},
        {false, CLASS_DATA, 0, 5, 0, 3},
        {false, CLASS_DATA, 0, 5, CH_ERR_BADARG, 3},
        // Same position and length in another class is another range.
        {false, CLASS_RECORD, 1, 4, CH_ERR_BADARG, 3},
        {false, CLASS_DATA, 1, 5, CH_ERR_BADARG, 3},
        {false, CLASS_PALETTE, pal, 1, 0, 2},
        {true, CLASS_PALETTE, pal, 2, 0, 3},
        {false, CLASS_PALETTE, pal, 1, CH_ERR_BADARG, 3},
        {false, CLASS_DATA, 1, 4, 0, 2},
        {false, CLASS_RECORD, 0, 16, 0, 1},
        {false, CLASS_PALETTE, pal, 2, 0, 0},
        {false, CLASS_PALETTE, pal, 2, CH_ERR_BADARG, 0},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(n++));
        if (s.lock) {
            const uint8_t* p = nullptr;
            EXPECT_EQ(CHLockItemRange(file->handle(), s.cls, s.position, s.length, &p), s.result);
        } else {
            EXPECT_EQ(CHUnlockItemRange(file->handle(), s.cls, s.position, s.length), s.result);
        }
        EXPECT_EQ(file->outstandingLocks(), s.outstanding);
    }
}

// Items arrive one by one; what is written before an item arrives with it.
const char* arriving = R"(
    section flags=2
    header 0 0 100 100
    blk: data hex:aabb
    r: rec SO_LINE point:0,0 point:10,10
    tg: entry 16 @r 0xA0150000 7
    palette 0x112233
    ctl 2
    data hex:cc
)";

// The source makes five items: section, header, record, palette and control. With n of them
// published, ids 0 to n - 1 can be read, and id n gives CH_ERR_NOTYET rather than CH_ERR_NOITEM,
// so a caller can tell waiting from the end.
TEST(ChunkArrival, TheFirstUnpublishedIdGives37AndLeavesNextAlone)
{
    auto file = chunkFromSource(arriving);
    ASSERT_TRUE(file);
    for (uint32_t published = 0; published < 5; ++published) {
        SCOPED_TRACE("published " + std::to_string(published));
        file->setPublishedItems(published);
        ChunkItemInfo item{};
        // A marker again: a caller that keeps its position in next must find it unchanged when it
        // tries again later.
        uint32_t next = 0xABCD;
        EXPECT_EQ(CHGetItem(file->handle(), CLASS_ITEM, published, &item, &next), CH_ERR_NOTYET);
        EXPECT_EQ(next, 0xABCDu);
        EXPECT_EQ(CHNextItemId(file->handle(), CLASS_ITEM, published, &next), CH_ERR_NOTYET);
        EXPECT_EQ(next, 0xABCDu);
        if (published > 0) {
            ASSERT_EQ(CHGetItem(file->handle(), CLASS_ITEM, published - 1, &item, &next), 0);
            EXPECT_EQ(next, published) << "the last published item points at the one still to come";
        }
        // The count grows with the limit, unlike the result for an id, which already tells a late
        // item from one that does not exist.
        uint32_t count = 0;
        ASSERT_EQ(CHGetItemCount(file->handle(), CLASS_ITEM, &count), 0);
        EXPECT_EQ(count, published);
    }
    file->publishAll();
    ChunkItemInfo item{};
    uint32_t next = 0;
    // With everything published, the successor of the last item turns into the end marker.
    EXPECT_EQ(CHGetItem(file->handle(), CLASS_ITEM, 4, &item, &next), 0);
    EXPECT_EQ(next, WQ_NO_ITEM);
}

// An entry becomes visible together with the next item written after it. The tag stands between
// the record (item 2) and the palette (item 3), so three published items are not enough for it and
// four are. The trailing byte cc follows the last item and comes with the fifth.
TEST(ChunkArrival, DataArrivesWithTheItemThatFollowsIt)
{
    auto file = chunkFromSource(arriving);
    ASSERT_TRUE(file);
    const uint8_t* p = nullptr;
    uint32_t tag = 0, pal = 0, hdr = 0;
    // The ids are fetched while the whole file is still published; once the limit drops, the same
    // call would give CH_ERR_NOTYET. The ids themselves do not change with the limit.
    ASSERT_EQ(CHGetItemId(file->handle(), CLASS_TAG, 0, &tag), 0);
    ASSERT_EQ(CHGetItemId(file->handle(), CLASS_PALETTE, 0, &pal), 0);
    ASSERT_EQ(CHGetItemId(file->handle(), CLASS_HEADER, 0, &hdr), 0);
    struct Case {
        const char* what;
        uint32_t published;
        int cls;
        uint32_t position, length;
        int result;
    } cases[] = {
        {"header entry before its item", 1, CLASS_HEADER, hdr, 1, CH_ERR_NOTYET},
        {"header entry with its item", 2, CLASS_HEADER, hdr, 1, 0},
        {"data block before the record after it", 2, CLASS_DATA, 0, 2, CH_ERR_NOTYET},
        {"data block with the record after it", 3, CLASS_DATA, 0, 2, 0},
        {"record data before its item", 2, CLASS_RECORD, 0, 16, CH_ERR_NOTYET},
        {"record data with its item", 3, CLASS_RECORD, 0, 16, 0},
        {"tag before the palette item after it", 3, CLASS_TAG, tag, 1, CH_ERR_NOTYET},
        {"tag and palette with the palette item", 4, CLASS_TAG, tag, 1, 0},
        {"palette entries before their item", 3, CLASS_PALETTE, pal, 1, CH_ERR_NOTYET},
        {"palette entries with their item", 4, CLASS_PALETTE, pal, 1, 0},
        {"data after the last item, all but the last published", 4, CLASS_DATA, 2, 1, CH_ERR_NOTYET},
        {"data after the last item, all published", 5, CLASS_DATA, 2, 1, 0},
        {"a range past the class is out of range, not pending", 0, CLASS_DATA, 0, 4, CH_ERR_RANGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases move the limit back as well as forward, on one open file. The bounds of a
        // class come from the whole file: four bytes of a three-byte class are out of range even
        // with nothing published.
        file->setPublishedItems(c.published);
        EXPECT_EQ(CHLockItemRange(file->handle(), c.cls, c.position, c.length, &p), c.result);
        if (c.result == 0)
            CHUnlockItemRange(file->handle(), c.cls, c.position, c.length);
    }

    // With three items out, the tag is still to come. Reading it and asking for its id both report
    // that, while its count succeeds and says 0.
    file->setPublishedItems(3);
    uint8_t out[12];
    uint32_t id = 0xABCD;
    EXPECT_EQ(CHGetItem(file->handle(), CLASS_TAG, tag, out, nullptr), CH_ERR_NOTYET);
    EXPECT_EQ(CHGetItemId(file->handle(), CLASS_TAG, 0, &id), CH_ERR_NOTYET);
    EXPECT_EQ(id, 0xABCDu);
    uint32_t count = 9;
    ASSERT_EQ(CHGetItemCount(file->handle(), CLASS_TAG, &count), 0);
    EXPECT_EQ(count, 0u);
}

// The published extents follow the limit wherever it moves (forward a step
// at a time, back, forward in a jump) and whatever order the file keeps its
// arrival rows in: the writer's item order, or grouped by class.
TEST(ChunkArrival, ExtentsFollowTheLimitWhereverItMoves)
{
    // The document's own extentAt gives the expected count for each limit and class, so the file's
    // running extents are checked against a separate calculation.
    auto written = chunkFromSource(arriving);
    ASSERT_TRUE(written);
    const picta::ChunkDocument& doc = written->document();
    std::vector<uint8_t> inItemOrder = doc.serialise();
    // The same rows, grouped by class (each class's own still rising).
    std::vector<uint8_t> byClass = inItemOrder;
    WQBytes v = wqBytes(inItemOrder.data(), inItemOrder.size());
    // The class rows follow the 24-byte header, 24 bytes each, with their count at offset 16. The
    // arrival rows come after them, 12 bytes each: class, item, extent.
    const size_t rows = 24 + size_t(wqGetU32(v, 16)) * 24;
    const uint32_t markCount = wqGetU32(v, 20);
    std::vector<std::array<uint32_t, 3>> marks;
    for (uint32_t i = 0; i < markCount; ++i)
        marks.push_back({wqGetU32(v, rows + i * 12), wqGetU32(v, rows + i * 12 + 4), wqGetU32(v, rows + i * 12 + 8)});
    // The sort has to be stable: the rows of one class must keep their rising order, or the file
    // would be refused as out of order.
    std::stable_sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a[0] > b[0]; });
    ASSERT_NE(marks.front()[1], 0u) << "the grouping must move a later item's row first";
    for (uint32_t i = 0; i < markCount; ++i)
        for (int k = 0; k < 3; ++k)
            wqPutU32(&byClass[rows + i * 12 + size_t(k) * 4], marks[i][size_t(k)]);
    // The rows have changed, so the checksum must be made to match again before the file will
    // open.
    picta::chunkReseal(byClass);

    const uint32_t items = doc.itemCount();
    std::vector<uint32_t> limits;
    for (uint32_t n = 0; n <= items; ++n)
        limits.push_back(n);
    // Counting down with the decrement inside the test visits items down to 0 without the unsigned
    // counter wrapping.
    for (uint32_t n = items + 1; n-- > 0;)
        limits.push_back(n);
    // Jumps in both directions, including a limit three past the last item, which must give the
    // same extents as extentAt does.
    limits.insert(limits.end(), {1, items, 2, 0, items + 3, 3});
    for (const auto* bytes : {&inItemOrder, &byClass}) {
        std::string error;
        auto file = ChunkFile::fromBytes(*bytes, error);
        ASSERT_TRUE(file) << error;
        for (uint32_t n : limits) {
            file->setPublishedItems(n);
            for (const picta::ChunkClassLayout& layout : picta::chunkClassLayouts()) {
                SCOPED_TRACE("published " + std::to_string(n) + ", class " + std::to_string(layout.cls));
                uint32_t count = 0;
                ASSERT_EQ(CHGetItemCount(file->handle(), layout.cls, &count), 0);
                EXPECT_EQ(count, doc.extentAt(layout.cls, n));
            }
        }
    }
}

// The items are section, control, section, control. Section 1 therefore starts at item 2, and its
// four words are that item, the base, the flags and the first item of the following section, or
// WQ_NO_ITEM when none follows.
TEST(ChunkSections, SectionInfoGivesTheFirstItemAndTheBasePosition)
{
    auto file = chunkFromSource(R"(
        section flags=2 base=0
        ctl 2
        section flags=6 base=5000
        ctl 2
    )");
    ASSERT_TRUE(file);
    uint32_t info[4] = {9, 9, 9, 9};
    ASSERT_EQ(CHGetSectionInfo(file->handle(), 1, info), 0);
    EXPECT_EQ(info[0], 2u);
    EXPECT_EQ(info[1], 5000u);
    EXPECT_EQ(info[2], 6u);
    EXPECT_EQ(info[3], WQ_NO_ITEM);
    ASSERT_EQ(CHGetSectionInfo(file->handle(), 0, info), 0);
    EXPECT_EQ(info[1], 0u);
    EXPECT_EQ(info[3], 2u);
    info[1] = 9;
    // There is no section 2, and the array must come back as it was; the 9 put in just before
    // shows it.
    EXPECT_EQ(CHGetSectionInfo(file->handle(), 2, info), CH_ERR_NOITEM);
    EXPECT_EQ(info[1], 9u);
    // Items 0 and 1 are out, but section 1 begins at item 2, so it exists and is still to come.
    file->setPublishedItems(2);
    EXPECT_EQ(CHGetSectionInfo(file->handle(), 1, info), CH_ERR_NOTYET);
    EXPECT_EQ(CHReadAhead(file->handle()), 0);
}

// ---- damaged files -------------------------------------------------------

std::vector<uint8_t> goodFile()
{
    // This source has data both before the record and after the last item, which gives the data
    // class the two arrival marks that the tests below change.
    return picta::test::packSource(arriving);
}

// An empty expected text matches any message, for damage where the check that fires depends on the
// byte. The message has to fit on one line in each case.
void refused(const std::vector<uint8_t>& bytes, const char* expected)
{
    std::string error;
    auto file = ChunkFile::fromBytes(bytes, error);
    EXPECT_FALSE(file);
    EXPECT_NE(error.find(expected), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
}

// Starts from zero bytes, so cuts inside the header are included. Since the header states the
// file's length, one byte too many is noticed just like one too few.
TEST(ChunkDamage, EveryTruncationIsRefused)
{
    std::vector<uint8_t> bytes = goodFile();
    ASSERT_FALSE(bytes.empty());
    for (size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE("truncated to " + std::to_string(n));
        refused(std::vector<uint8_t>(bytes.begin(), bytes.begin() + n), "truncated");
    }
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    refused(longer, "extended");
}

// Flipping one bit may hit the magic, the version, the length, a table or the data, and each has
// its own check. Therefore no particular message is expected, just a refusal.
TEST(ChunkDamage, EveryFlippedByteIsRefused)
{
    std::vector<uint8_t> bytes = goodFile();
    for (size_t i = 0; i < bytes.size(); ++i) {
        SCOPED_TRACE("byte " + std::to_string(i));
        std::vector<uint8_t> damaged = bytes;
        damaged[i] ^= 0x10;
        refused(damaged, "");
    }
}

// Structural damage behind a valid checksum.  The class table starts at 24,
// one 24-byte row per class in the order 0, 3, 6, 7, 8, 13, 16, 17:
// class, entry size, first id, count, offset, length.
TEST(ChunkDamage, InconsistentTablesAreRefused)
{
    // Row 0 is the item directory, at byte 24, and row 1 the data class, at byte 48. Within a row
    // the entry size is at +4, the first id at +8, the count at +12, the offset at +16 and the
    // length at +20.
    const size_t row = 24, data = row + 1 * 24, items = row;
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        const char* expected;
    } cases[] = {
        {"bad magic", 0, 0x58434B48, "bad magic"},
        {"unknown version", 4, 2, "version"},
        {"more classes than the format has", 16, 9, "class or arrival table"},
        {"arrival table past the end", 20, 100000, "class or arrival table"},
        {"unknown class", data, 5, "unknown class"},
        {"a class twice", data, CLASS_ITEM, "twice"},
        {"wrong entry size", items + 4, 12, "entry size"},
        {"wrong first id", items + 8, 1, "first id"},
        {"count larger than the data", items + 12, 1000, "count does not match"},
        {"count and length larger than the file", items + 12, 1000000, "count does not match"},
        {"data past the end of the file", data + 16, 0x7FFFFFF0, "outside the file"},
        {"data inside the tables", data + 16, 8, "outside the file"},
        {"overlapping classes", data + 16, 0, ""},
    };
    std::vector<uint8_t> bytes = goodFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> damaged = bytes;
        std::string expected = c.expected;
        // The value for this case is not a constant: the items' offset is read from the file and
        // copied into the data row, so both classes start at the same place.
        if (std::string(c.what) == "overlapping classes") {
            // class 3 moved onto the start of the item directory
            wqPutU32(&damaged[data + 16], wqGetU32(wqBytes(damaged.data(), damaged.size()), items + 16));
            expected = "overlap";
        } else if (std::string(c.what) == "count and length larger than the file") {
            // Count and length are changed together, at 16 bytes an item, so that they agree with
            // each other. The check against the end of the file is then the one that has to
            // refuse.
            wqPutU32(&damaged[items + 12], c.value);
            wqPutU32(&damaged[items + 20], c.value * 16);
            expected = "outside the file";
        } else {
            wqPutU32(&damaged[c.at], c.value);
        }
        // Without a matching checksum each case would be refused for that reason, and the table
        // checks would not be reached.
        picta::chunkReseal(damaged);
        refused(damaged, expected.c_str());
    }
}

// Eight class rows put the marks at 24 + 8 * 24 = 216. A mark must name a class other than the
// item directory, an item the file has and an extent within the class's data. The last mark of a
// class must also reach the end of its data.
TEST(ChunkDamage, ArrivalMarksMustRunForwardAndCoverTheData)
{
    std::vector<uint8_t> bytes = goodFile();
    WQBytes v = wqBytes(bytes.data(), bytes.size());
    const size_t marks = 24 + 8 * 24;
    uint32_t markCount = wqGetU32(v, 20);
    ASSERT_GE(markCount, 2u);
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        const char* expected;
    } cases[] = {
        {"mark of the item directory", marks, CLASS_ITEM, "unknown class"},
        {"mark past the last item", marks + 4, 1000, "out of order"},
        {"mark past the class's data", marks + 8, 100000, "out of order"},
        {"last mark dropped", 20, markCount - 1, "do not cover"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> damaged = bytes;
        wqPutU32(&damaged[c.at], c.value);
        picta::chunkReseal(damaged);
        refused(damaged, c.expected);
    }
    // Class 3 has two marks, at items 2 and 5 (rows 1 and 5); its second
    // mark may not repeat the first one's item or its extent.
    const size_t first = marks + 12, second = marks + 5 * 12;
    ASSERT_EQ(wqGetU32(v, first), uint32_t(CLASS_DATA));
    ASSERT_EQ(wqGetU32(v, second), uint32_t(CLASS_DATA));
    // In the good file the marks are item 2 with 2 bytes and item 5 with all 3. The replacements
    // (2, 2), (2, 3) and (5, 2) each leave the item or the extent where it was, so both have to
    // rise from one mark of a class to the next.
    const uint32_t item = wqGetU32(v, first + 4), extent = wqGetU32(v, first + 8);
    const uint32_t laterItem = wqGetU32(v, second + 4), allData = wqGetU32(v, second + 8);
    const struct {
        const char* what;
        uint32_t item, extent;
    } repeats[] = {
        {"the same mark twice", item, extent},
        {"the same item again, with more data", item, allData},
        {"a later item, with no more data", laterItem, extent},
    };
    for (const auto& r : repeats) {
        SCOPED_TRACE(r.what);
        std::vector<uint8_t> damaged = bytes;
        wqPutU32(&damaged[second + 4], r.item);
        wqPutU32(&damaged[second + 8], r.extent);
        picta::chunkReseal(damaged);
        refused(damaged, "out of order");
    }
}

// Every reader call over everything a file claims to hold.
void readEverything(ChunkFile& file)
{
    // Expects a file with everything published. The assertions hold even for a damaged file that
    // was accepted: the items and entries it counts must all be readable.
    uint32_t items = 0;
    ASSERT_EQ(CHGetItemCount(file.handle(), CLASS_ITEM, &items), 0);
    for (uint32_t id = 0; id < items; ++id) {
        ChunkItemInfo item{};
        uint32_t next = 0;
        ASSERT_EQ(CHGetItem(file.handle(), CLASS_ITEM, id, &item, &next), 0);
        const uint8_t* p = nullptr;
        // What a and b mean depends on the item's type, so both byte classes are tried, and a
        // range that is refused is simply passed over.
        for (int cls : {CLASS_DATA, CLASS_RECORD})
            if (CHLockItemRange(file.handle(), cls, item.a, item.b, &p) == 0) {
                // Volatile keeps the compiler from dropping the loop; the sanitizers can report a
                // bad address only if the bytes are really loaded.
                volatile uint8_t sink = 0;
                for (uint32_t i = 0; i < item.b; ++i)
                    sink = sink + p[i];
                CHUnlockItemRange(file.handle(), cls, item.a, item.b);
            }
    }
    for (int cls : {CLASS_HEADER, CLASS_PALETTE, CLASS_GRAPHICOBJECT, CLASS_TAG, CLASS_VALUE}) {
        uint32_t id = 0, next = 0, count = 0;
        // Room for the largest entry read here, the 200-byte graphic object.
        uint8_t out[200];
        ASSERT_EQ(CHGetItemCount(file.handle(), cls, &count), 0);
        if (CHGetItemId(file.handle(), cls, 0, &id) != 0)
            continue;
        const uint8_t* p = nullptr;
        // Locks all the entries of the class in one range, so the count and the first id must fit
        // the data together.
        ASSERT_EQ(CHLockItemRange(file.handle(), cls, id, count, &p), 0);
        CHUnlockItemRange(file.handle(), cls, id, count);
        while (id != WQ_NO_ITEM && CHGetItem(file.handle(), cls, id, out, &next) == 0)
            id = next;
    }
}

// A refusal and an acceptance are both allowed here; what matters is that an accepted file keeps
// its promises. The loop starts at the class count, offset 16, and runs through the class rows and
// the arrival marks.
TEST(ChunkDamage, NoAcceptedTableDamageReadsOutsideTheFile)
{
    // Each byte of the tables set to a few values behind a valid checksum:
    // either the open refuses the file, or every read stays inside it (the
    // sanitizers watch).
    std::vector<uint8_t> bytes = goodFile();
    WQBytes v = wqBytes(bytes.data(), bytes.size());
    size_t tables = 24 + size_t(wqGetU32(v, 16)) * 24 + size_t(wqGetU32(v, 20)) * 12;
    for (size_t at = 16; at < tables; ++at)
        for (uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            std::vector<uint8_t> damaged = bytes;
            // The byte already has this value, so the file would be the undamaged one.
            if (damaged[at] == value)
                continue;
            damaged[at] = value;
            picta::chunkReseal(damaged);
            std::string error;
            auto file = ChunkFile::fromBytes(damaged, error);
            if (file) {
                SCOPED_TRACE("byte " + std::to_string(at) + " = " + std::to_string(value) + " accepted");
                readEverything(*file);
            } else {
                EXPECT_FALSE(error.empty());
            }
        }
}

TEST(ChunkOpen, AMissingFileNamesItsPath)
{
    std::string error;
    EXPECT_FALSE(ChunkFile::open("/nonexistent/doc.pic", error));
    EXPECT_NE(error.find("/nonexistent/doc.pic"), std::string::npos) << error;
}

// Adds a value entry after the last item, so the trailing part of the arrival table makes the
// round trip too. Equal documents and equal bytes are both required: the second also fixes the
// order in which the tables are written.
TEST(ChunkOpen, AWrittenFileReadsBackTheSameDocument)
{
    picta::ChunkDocument doc;
    doc.addBytes(CLASS_DATA, {1, 2, 3});
    doc.addRecord(SO_LINE, std::vector<uint8_t>(16, 7));
    doc.addEntries(CLASS_TAG, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    doc.addItem({ITEM_CONTROL, 2, 0, 0});
    doc.addEntries(CLASS_VALUE, {9});
    std::string path = picta::test::scratchPath("chunk-roundtrip.pic");
    std::vector<uint8_t> bytes = doc.serialise();
    {
        // The file is closed before it is opened for reading, since buffered bytes may not have
        // reached it until then.
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::string error;
    auto file = ChunkFile::open(path, error);
    ASSERT_TRUE(file) << error;
    EXPECT_TRUE(file->document() == doc);
    EXPECT_EQ(file->document().serialise(), bytes);
    std::remove(path.c_str());
}

} // namespace

namespace {

// Bytes this process has read through read calls so far (/proc/self/io).
uint64_t bytesRead()
{
    // Callers compare two results. The reads of this file count in rchar as well, so a limit on
    // the difference needs some room for them. If it cannot be opened, the result is 0.
    FILE* f = std::fopen("/proc/self/io", "r");
    if (!f)
        return 0;
    char key[64];
    unsigned long long value = 0, rchar = 0;
    while (std::fscanf(f, "%63[^:]: %llu\n", key, &value) == 2)
        if (std::strcmp(key, "rchar") == 0)
            rchar = value;
    std::fclose(f);
    return rchar;
}

std::string writeScratch(const std::string& name, const std::string& bytes)
{
    // The length comes from the string, not from a terminator, so contents with zero bytes are
    // written whole.
    const std::string path = picta::test::scratchPath(name);
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

} // namespace

// What is not a chunk file is told apart from its first bytes: nothing past
// the fixed header is read, however large the file.
// A file opened by path is read a window at a time: reading it through,
// twice, gives every record's bytes and every item as written, and locks
// held together keep their bytes while others are taken far away.
namespace {

// Record i holds the words 7i, 7i + 4, 7i + 8 and 7i + 12, so bytes taken from a neighbouring
// record do not match. The control item comes last, which makes the last record's item itemCount()
// - 2.
picta::ChunkDocument manyRecords(uint32_t n)
{
    picta::ChunkDocument doc;
    for (uint32_t i = 0; i < n; ++i) {
        std::vector<uint8_t> data(16);
        for (size_t k = 0; k < data.size(); k += 4)
            wqPutU32(&data[k], i * 7 + uint32_t(k));
        doc.addRecord(SO_RECTANGLE, data);
    }
    doc.addItem({ITEM_CONTROL, 2, 0, 0});
    return doc;
}

std::string writeDocument(const char* name, const picta::ChunkDocument& doc)
{
    const std::string path = picta::test::scratchPath(name);
    const std::vector<uint8_t> bytes = doc.serialise();
    FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_TRUE(f);
    if (f) {
        EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        std::fclose(f);
    }
    return path;
}

} // namespace

// The checksum is zlib's CRC-32 whatever the length, the alignment and the
// pieces it is taken in (the folded form runs on 16-byte lanes and leaves
// the tail to the table).
TEST(ChunkCrc, IsTheCrc32OfAnyRunOfBytes)
{
    // The checksum one bit at a time, without tables or lanes: slow, but a separate calculation
    // for the fast forms to be compared with.
    auto bitwise = [](uint32_t crc, const uint8_t* p, size_t n) {
        crc = ~crc;
        while (n-- > 0) {
            crc ^= *p++;
            for (int k = 0; k < 8; ++k)
                crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
        return ~crc;
    };
    std::vector<uint8_t> bytes(70000);
    // A fixed seed gives the same bytes on each run, so a failing length can be repeated.
    uint32_t seed = 12345;
    for (uint8_t& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = uint8_t(seed >> 16);
    }
    // The published check value of CRC-32, which ties both calculations to the standard and not
    // just to each other.
    EXPECT_EQ(picta::chunkCrc(0, reinterpret_cast<const uint8_t*>("123456789"), 9), 0xCBF43926u);
    // Lengths on both sides of 16, 64, 80 and 128, where work would pass between lanes and tail.
    // The longest, 69990, still fits into the 70000 bytes from the highest start, 7.
    const size_t lengths[] = {0, 1, 15, 16, 17, 63, 64, 65, 79, 80, 127, 128, 129, 1000, 4095, 65536, 69990};
    for (size_t start : {size_t(0), size_t(1), size_t(7)})
        for (size_t n : lengths)
            for (uint32_t from : {0u, 0xFFFFFFFFu, 0x1234ABCDu}) {
                // The starts 1 and 7 give unaligned addresses, and the nonzero initial values
                // stand for a checksum already under way.
                const uint8_t* p = bytes.data() + start;
                EXPECT_EQ(picta::chunkCrc(from, p, n), bitwise(from, p, n)) << "start " << start << ", " << n << " bytes";
            }
    // Taken in pieces, it continues as one.
    const uint32_t whole = picta::chunkCrc(0, bytes.data(), bytes.size());
    // The pieces are 1, 8, 29, 92 bytes and so on, each three times the last plus 5, so the joins
    // fall at uneven places. The last piece is cut to what remains.
    uint32_t pieces = 0;
    for (size_t at = 0, step = 1; at < bytes.size(); at += step, step = step * 3 + 5)
        pieces = picta::chunkCrc(pieces, bytes.data() + at, std::min(step, bytes.size() - at));
    EXPECT_EQ(pieces, whole);
    EXPECT_EQ(whole, bitwise(0, bytes.data(), bytes.size()));
}

// 120000 records of 16 bytes are 1920000 bytes of data, with an item directory of the same order.
// The second pass goes back to the start after the end has been read, when the first bytes may
// have to be fetched again.
TEST(ChunkOpen, AFileReadByWindowsReadsAsWritten)
{
    const picta::ChunkDocument doc = manyRecords(120000);
    const std::string path = writeDocument("chunk-windows.pic", doc);
    std::string error;
    auto file = ChunkFile::open(path, error);
    ASSERT_TRUE(file) << error;
    const std::vector<uint8_t>& records = doc.bytes(CLASS_RECORD);
    for (int pass = 0; pass < 2; ++pass) {
        for (uint32_t id = 0; id < doc.itemCount(); ++id) {
            ChunkItemInfo item{};
            ASSERT_EQ(CHGetItem(file->handle(), CLASS_ITEM, id, &item, nullptr), 0);
            ASSERT_TRUE(item == doc.items()[id]) << "item " << id;
            // The control item has no record behind it, so its a and b must not be used as a
            // range.
            if (item.type != SO_RECTANGLE)
                continue;
            const uint8_t* p = nullptr;
            ASSERT_EQ(CHLockItemRange(file->handle(), CLASS_RECORD, item.a, item.b, &p), 0);
            ASSERT_EQ(std::memcmp(p, records.data() + item.a, item.b), 0) << "record " << id;
            CHUnlockItemRange(file->handle(), CLASS_RECORD, item.a, item.b);
        }
    }
    // Nested locks: the first and last records, a middle one, the first
    // again (the same bytes twice), each still readable while the others
    // are held, and after some of them are let go.
    const uint32_t last = uint32_t(records.size()) - 16, middle = uint32_t(records.size() / 2) & ~15u;
    // The distances are large on purpose: bytes 0, 1919984 and 960000. The lock on the first range
    // is taken twice, so its bytes must survive while the far ranges are brought in.
    const uint32_t at[] = {0, last, middle, 0};
    const uint8_t* held[4] = {};
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(CHLockItemRange(file->handle(), CLASS_RECORD, at[i], 16, &held[i]), 0);
    EXPECT_EQ(held[0], held[3]) << "a range locked twice gives the same bytes";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::memcmp(held[i], records.data() + at[i], 16), 0) << "lock " << i;
    CHUnlockItemRange(file->handle(), CLASS_RECORD, last, 16);
    const uint8_t* again = nullptr;
    // Takes a new range close to the one just released while three locks are still held; their
    // pointers are then read again and must show the same bytes.
    ASSERT_EQ(CHLockItemRange(file->handle(), CLASS_RECORD, last - 4096, 16, &again), 0);
    EXPECT_EQ(std::memcmp(again, records.data() + last - 4096, 16), 0);
    for (int i : {0, 2, 3})
        EXPECT_EQ(std::memcmp(held[i], records.data() + at[i], 16), 0) << "lock " << i << " after others moved";
    for (int i : {0, 2, 3})
        CHUnlockItemRange(file->handle(), CLASS_RECORD, at[i], 16);
    CHUnlockItemRange(file->handle(), CLASS_RECORD, last - 4096, 16);
    EXPECT_EQ(file->outstandingLocks(), 0u);
    // A record's first word, read without a lock, as the lock gives it.
    for (uint32_t id : {0u, 1u, 60000u, doc.itemCount() - 2}) {
        const ChunkItemInfo& it = doc.items()[id];
        uint32_t word = 0;
        ASSERT_TRUE(file->recordWord(it.a, it.b, word)) << "item " << id;
        EXPECT_EQ(word, wqGetU32(wqBytes(records.data() + it.a, 4), 0)) << "item " << id;
    }
    uint32_t word = 0;
    // A word needs four bytes, so a length of 3 is refused. The next call starts two bytes before
    // the end of the records and would run two past it.
    EXPECT_FALSE(file->recordWord(0, 3, word)) << "no whole word";
    EXPECT_FALSE(file->recordWord(uint32_t(records.size()) - 2, 4, word)) << "past the records";
    EXPECT_TRUE(file->document() == doc) << "the whole document reads back from the file";
    std::remove(path.c_str());
}

// A file shortened after it was opened reads as a store error where its
// bytes are gone, not as bytes it does not hold; what is still there reads
// as before.
TEST(ChunkOpen, AFileShortenedWhileOpenReadsAsAStoreError)
{
    // 40000 records take 640000 bytes, far more than the 4096 the file is cut to, so the last item
    // and the last record are certainly gone.
    const picta::ChunkDocument doc = manyRecords(40000);
    const std::string path = writeDocument("chunk-shortened.pic", doc);
    std::string error;
    auto file = ChunkFile::open(path, error);
    ASSERT_TRUE(file) << error;
    ChunkItemInfo first{};
    ASSERT_EQ(CHGetItem(file->handle(), CLASS_ITEM, 0, &first, nullptr), 0);
    ASSERT_EQ(truncate(path.c_str(), 4096), 0);
    const uint32_t lastItem = doc.itemCount() - 2;
    ChunkItemInfo item{};
    // CH_ERR_READ, not CH_ERR_NOITEM: the id is valid by the tables read at opening, but its bytes
    // can no longer be fetched.
    EXPECT_EQ(CHGetItem(file->handle(), CLASS_ITEM, lastItem, &item, nullptr), CH_ERR_READ);
    // The range comes from the document in memory, because the file can no longer say where the
    // record was.
    const ChunkItemInfo& written = doc.items()[lastItem];
    const uint8_t* p = nullptr;
    EXPECT_EQ(CHLockItemRange(file->handle(), CLASS_RECORD, written.a, written.b, &p), CH_ERR_READ);
    EXPECT_EQ(file->outstandingLocks(), 0u) << "a lock that failed is not held";
    // item() has no result code to return, so a failed read shows as an item of type 0.
    EXPECT_EQ(file->item(lastItem).type, 0u);
    std::remove(path.c_str());
}

// The arrival table is read from the file again as the document is
// published: a row rewritten meanwhile to name a class the format does not
// hold, or more records than the file holds, publishes nothing from it on,
// and the records stay bounded by what the file holds.
TEST(ChunkOpen, ArrivalRowsChangedWhileOpenPublishNothingPastThem)
{
    // The record class is counted in bytes, so records is 100 * 16 = 1600, and the second case
    // claims 1664.
    const picta::ChunkDocument doc = manyRecords(100);
    const uint32_t records = doc.count(CLASS_RECORD);
    const std::vector<uint8_t> bytes = doc.serialise();
    // The table follows the fixed header and the class rows.
    const size_t marks = 24 + size_t(wqGetU32(wqBytes(bytes.data(), bytes.size()), 16)) * 24;
    const struct {
        const char* what;
        uint32_t cls, extent;
    } cases[] = {
        {"a class the format does not hold", 1000, 16},
        {"more records than the file holds", CLASS_RECORD, records + 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = writeDocument("chunk-marks.pic", doc);
        std::string error;
        auto file = ChunkFile::open(path, error);
        ASSERT_TRUE(file) << error;
        uint8_t row[12];
        wqPutU32(row, c.cls);
        wqPutU32(row + 4, 0);
        wqPutU32(row + 8, c.extent);
        // Opened for update so that the 12 bytes are replaced in place and the rest is kept. It
        // has to happen after ChunkFile::open, which would refuse the changed row.
        FILE* f = std::fopen(path.c_str(), "r+b");
        ASSERT_TRUE(f);
        ASSERT_EQ(std::fseek(f, long(marks), SEEK_SET), 0);
        ASSERT_EQ(std::fwrite(row, 1, sizeof row, f), sizeof row);
        std::fclose(f);
        // Moving the limit makes the reader go through the arrival rows again. It meets the
        // changed first row and stops there, so no record is published.
        file->setPublishedItems(1);
        uint32_t count = 1;
        ASSERT_EQ(CHGetItemCount(file->handle(), CLASS_RECORD, &count), 0);
        EXPECT_EQ(count, 0u);
        const uint8_t* p = nullptr;
        // Position 1600 is outside the class whatever the row claims, so the larger extent of the
        // second case has not widened the bounds. Position 0 is inside them and merely still to
        // come.
        EXPECT_EQ(CHLockItemRange(file->handle(), CLASS_RECORD, records, 16, &p), CH_ERR_RANGE);
        EXPECT_EQ(CHLockItemRange(file->handle(), CLASS_RECORD, 0, 16, &p), CH_ERR_NOTYET);
        EXPECT_EQ(file->outstandingLocks(), 0u);
        // The changed row is still in the file, yet publishing everything makes the records
        // readable again, with the bytes as written.
        file->publishAll();
        ASSERT_EQ(CHLockItemRange(file->handle(), CLASS_RECORD, 0, 16, &p), 0);
        EXPECT_EQ(std::memcmp(p, doc.bytes(CLASS_RECORD).data(), 16), 0);
        CHUnlockItemRange(file->handle(), CLASS_RECORD, 0, 16);
        std::remove(path.c_str());
    }
}

TEST(ChunkOpen, WhatIsNotAChunkFileIsRefusedFromItsHeader)
{
    const std::vector<uint8_t> good = chunkFromSource("rec SO_LINE point:1,2 point:3,4\nctl 2\n")->document().serialise();
    const std::string whole(good.begin(), good.end());
    const std::string zeros = picta::test::scratchPath("zeros.pic");
    {
        // 2 GiB of zeros, without the disk space: a sparse file.
        FILE* f = std::fopen(zeros.c_str(), "wb");
        ASSERT_TRUE(f);
        ASSERT_EQ(ftruncate(fileno(f), off_t(2) << 30), 0);
        std::fclose(f);
    }
    const std::string fifo = picta::test::scratchPath("pipe.pic");
    // Opening a pipe for reading normally waits for a writer, and there is none here. The kind of
    // file must be found out without such a wait, or the test would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string longer = whole + "xx", wrongVersion = whole;
    // Byte 7 is the low byte of the version word at offset 4. The checksum is left as it was, so
    // the version has to be judged before it.
    wrongVersion[7] = 9;
    struct Case {
        std::string path;
        const char* says;
    } cases[] = {
        {zeros, "not a chunk file (bad magic)"},
        {writeScratch("text.pic", "section\nheader 0 0 10 10\n"), "not a chunk file (bad magic)"},
        {writeScratch("short.pic", "PCH"), "truncated: 3 bytes is shorter than the file header"},
        {writeScratch("empty.pic", ""), "truncated: 0 bytes"},
        {writeScratch("half.pic", whole.substr(0, whole.size() / 2)), "truncated or extended"},
        {writeScratch("longer.pic", longer), "truncated or extended"},
        {writeScratch("version.pic", wrongVersion), "unsupported chunk file version"},
        {"/dev/zero", "character device, not a regular file"},
        {fifo, "a pipe, not a regular file"},
        {picta::test::scratchDir(), "it is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        // Taken just before the open, so the difference covers that call and the small reads of
        // the counter itself, within the 4096 bytes allowed.
        const uint64_t before = bytesRead();
        EXPECT_FALSE(ChunkFile::open(c.path, error));
        EXPECT_LT(bytesRead() - before, 4096u) << "read no more than the header";
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // A match at position 0 means that the message begins with the path.
        EXPECT_EQ(error.rfind(c.path, 0), 0u) << "names the file first: " << error;
    }
    std::remove(zeros.c_str());
    std::remove(fifo.c_str());
}

// The reader takes as many bytes as the header states and then looks for more, so a stream with
// one byte extra is refused as well. A stated length of 5, less than the header's 24 bytes, must
// be refused too.
TEST(ChunkOpen, AStreamIsReadToTheLengthItsHeaderStates)
{
    const std::vector<uint8_t> good = chunkFromSource("rec SO_LINE point:1,2 point:3,4\nctl 2\n")->document().serialise();
    const std::string whole(good.begin(), good.end());
    struct Case {
        std::string stream;
        const char* says; // empty: accepted
    } cases[] = {
        {whole, ""},
        {whole.substr(0, whole.size() - 1), "truncated or extended: the file is"},
        {whole + "x", "more than"},
        {whole.substr(0, 10), "truncated: 10 bytes"},
        {std::string(1 << 15, '\0'), "not a chunk file (bad magic)"},
        {whole.substr(0, 8) + std::string("\0\0\0\x05", 4) + whole.substr(12), "less than the header itself"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // A pipe holds 64 KiB: enough for every case, so no writer thread.
        ASSERT_EQ(write(fds[1], c.stream.data(), c.stream.size()), ssize_t(c.stream.size()));
        // Closing the writing end gives the reader an end of stream. Were it left open, the cases
        // with too few bytes would wait for more and never return.
        close(fds[1]);
        std::vector<uint8_t> bytes;
        std::string error;
        const bool ok = picta::readChunkStream(fds[0], bytes, error);
        close(fds[0]);
        if (!*c.says) {
            ASSERT_TRUE(ok) << error;
            EXPECT_EQ(bytes, good);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
        }
    }
}
