// The chunk document: building it, writing it and parsing it back.
#include "picta/host/chunk_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>


#include "picta/bytes.h"

namespace picta {

namespace {

// Builds a chunk document in memory, writes it as one flat file image and checks and parses such
// an image back. Bytes and entries go in first and the item that uses them after, because each
// added item records how far every class had grown by then; these arrival marks later tell how
// much of a class a partly published document may show. Writing and indexing both follow this
// table, which fixes each class's entry size, whether it has ids, and its first id. Parsing
// indexes the whole image before copying anything, so the copying itself needs no checks.
const std::vector<ChunkClassLayout> layouts = {
    {CLASS_ITEM, 16, true, 0},
    {CLASS_DATA, 1, false, 0},
    {CLASS_HEADER, CH_HEADER_SIZE, true, 0x00060000u},
    {CLASS_RECORD, 1, false, 0},
    {CLASS_PALETTE, CH_PALETTE_SIZE, true, 0x00080000u},
    {CLASS_GRAPHICOBJECT, CH_GRAPHICOBJECT_SIZE, true, 0x000D0000u},
    {CLASS_TAG, CH_TAG_SIZE, true, 0x00100000u},
    {CLASS_VALUE, CH_VALUE_SIZE, true, 0x00110000u},
};

// The magic and the version are also held in chunk_open.cpp, whose header check refuses a file
// before the parser here sees it: change both together.
constexpr uint8_t magic[4] = {'P', 'C', 'H', 'K'};
constexpr uint32_t formatVersion = 1;
// Six 32-bit words: magic, version, file length at 8, checksum at 12, class count at 16, mark
// count at 20. A class row is six words too, and a mark row three.
constexpr size_t fixedHeader = 24;
constexpr size_t classRow = 24;
constexpr size_t markRow = 12;

void putU32(std::vector<uint8_t>& out, uint32_t v)
{
    uint8_t b[4];
    wqPutU32(b, v);
    out.insert(out.end(), b, b + 4);
}

std::string className(int cls)
{
    return "class " + std::to_string(cls);
}

} // namespace

// The checksum starts at byte 16, so it covers neither itself nor the length, and the two can be
// filled in either order. It does cover both counts, the tables and all data, so any change there
// needs another call. A buffer shorter than the header is left as it is.
void chunkReseal(std::vector<uint8_t>& bytes)
{
    if (bytes.size() < fixedHeader)
        return;
    wqPutU32(&bytes[8], static_cast<uint32_t>(bytes.size()));
    wqPutU32(&bytes[12], chunkCrc(0, bytes.data() + 16, bytes.size() - 16));
}

const ChunkClassLayout* chunkClassLayout(int cls)
{
    // Every CH call looks its class up: index the layouts by class number.
    static const std::array<const ChunkClassLayout*, CLASS_VALUE + 1> byClass = [] {
        // Slots start null, so a number in range without a row in the table gives null just as one
        // out of range does. The pointers stay valid because the table is constant.
        std::array<const ChunkClassLayout*, CLASS_VALUE + 1> t{};
        for (const ChunkClassLayout& s : layouts)
            t[static_cast<size_t>(s.cls)] = &s;
        return t;
    }();
    return cls >= 0 && cls <= CLASS_VALUE ? byClass[static_cast<size_t>(cls)] : nullptr;
}

const std::vector<ChunkClassLayout>& chunkClassLayouts()
{
    return layouts;
}

ChunkDocument::ChunkDocument() = default;

std::vector<uint8_t>& ChunkDocument::mutableBytes(int cls)
{
    const ChunkClassLayout* layout = chunkClassLayout(cls);
    // Items are kept as structs in items_ and become bytes only in serialise(), so their class has
    // no buffer to hand out.
    if (!layout || cls == CLASS_ITEM)
        throw std::out_of_range(className(cls) + " holds no bytes");
    return classes_[static_cast<size_t>(cls)];
}

const std::vector<uint8_t>& ChunkDocument::bytes(int cls) const
{
    // Static because a reference is returned: the empty result must outlive the call.
    static const std::vector<uint8_t> none;
    return cls > CLASS_ITEM && cls <= CLASS_VALUE ? classes_[static_cast<size_t>(cls)] : none;
}

uint32_t ChunkDocument::count(int cls) const
{
    const ChunkClassLayout* layout = chunkClassLayout(cls);
    if (!layout)
        return 0;
    if (cls == CLASS_ITEM)
        return itemCount();
    // The division rounds down, so a trailing part of an entry is not counted. For classes with an
    // entry size of 1 the count is the length in bytes.
    return static_cast<uint32_t>(bytes(cls).size() / layout->entrySize);
}

uint32_t ChunkDocument::nextId(int cls) const
{
    const ChunkClassLayout* layout = chunkClassLayout(cls);
    // Ids run on from the class's first id: with three palettes stored, the next is 0x00080003.
    return layout ? layout->baseId + count(cls) : WQ_NO_ITEM;
}

// Whatever a class gained since its last mark is credited to this item, so data must be added
// before the item that refers to it. If item 0 brings 10 record bytes, the mark is {CLASS_RECORD,
// 0, 10}; a following item that adds nothing leaves no mark.
void ChunkDocument::markArrivals(uint32_t item)
{
    // Runs for every item added: the extents straight from the classes.
    for (const ChunkClassLayout& s : layouts) {
        if (s.cls == CLASS_ITEM)
            continue;
        const uint32_t extent = static_cast<uint32_t>(classes_[static_cast<size_t>(s.cls)].size() / s.entrySize);
        if (extent != marked_[s.cls]) {
            marks_.push_back({static_cast<uint32_t>(s.cls), item, extent});
            marked_[s.cls] = extent;
        }
    }
}

std::vector<ArrivalMark> ChunkDocument::allMarks() const
{
    std::vector<ArrivalMark> all = marks_;
    for (const ChunkClassLayout& s : layouts) {
        if (s.cls == CLASS_ITEM)
            continue;
        uint32_t extent = count(s.cls);
        // Data added after the last item has no mark yet. It gets one naming the item count, one
        // past the last id, made only in this copy so that a later addItem() can still credit the
        // data to a real item.
        if (extent != marked_[static_cast<size_t>(s.cls)])
            all.push_back({static_cast<uint32_t>(s.cls), itemCount(), extent});
    }
    return all;
}

uint32_t ChunkDocument::extentAt(int cls, uint32_t publishedItems) const
{
    if (cls == CLASS_ITEM)
        return std::min(publishedItems, itemCount());
    // With everything published the whole class counts, including data added after the last item,
    // which marks_ does not cover.
    if (publishedItems >= itemCount())
        return count(cls);
    uint32_t extent = 0;
    // With marks of extent 10 at item 0 and 25 at item 3, publishing three items gives 10, and
    // publishing four gives 25.
    for (const ArrivalMark& m : marks_)
        if (static_cast<int>(m.cls) == cls && m.item < publishedItems)
            extent = std::max(extent, m.extent);
    return extent;
}

uint32_t ChunkDocument::addItem(const ChunkItemInfo& item)
{
    uint32_t id = itemCount();
    items_.push_back(item);
    markArrivals(id);
    return id;
}

uint32_t ChunkDocument::addRecord(uint32_t type, const std::vector<uint8_t>& data)
{
    // The bytes go in before the item, so that the item's own mark covers them. The item then
    // holds the record's position and length.
    uint32_t position = addBytes(CLASS_RECORD, data);
    return addItem({type, position, static_cast<uint32_t>(data.size()), 0});
}

uint32_t ChunkDocument::addBytes(int cls, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t>& b = mutableBytes(cls);
    uint32_t position = static_cast<uint32_t>(b.size());
    b.insert(b.end(), data.begin(), data.end());
    return position;
}

uint32_t ChunkDocument::addEntries(int cls, const std::vector<uint8_t>& data)
{
    const ChunkClassLayout* layout = chunkClassLayout(cls);
    // Taken before the append, since the id depends on the present count.
    uint32_t first = nextId(cls);
    // An unknown class throws here, before its null layout is used for the padding below.
    std::vector<uint8_t>& b = mutableBytes(cls);
    b.insert(b.end(), data.begin(), data.end());
    // Zeros fill up the last entry so the next one starts on a boundary: with entries of 8 bytes,
    // 10 bytes of data leave a rest of 2 and gain 6 zeros.
    size_t rest = data.size() % layout->entrySize;
    if (rest)
        b.insert(b.end(), layout->entrySize - rest, 0);
    return first;
}

uint64_t ChunkDocument::storedSize() const
{
    // An upper bound, not the exact size: allMarks() can add at most one mark per class, so room
    // for one in every class is counted without working them out. That is at most 96 bytes too
    // many for the eight classes.
    uint64_t n = fixedHeader + layouts.size() * classRow + (marks_.size() + layouts.size()) * markRow +
                 uint64_t(items_.size()) * 16;
    // Asked after every line compiled: only the classes the format holds.
    for (const ChunkClassLayout& s : layouts)
        n += classes_[static_cast<size_t>(s.cls)].size();
    return n;
}

std::vector<uint8_t> ChunkDocument::serialise() const
{
    // Lengths and offsets in the file are 32-bit words. A document that may not fit gives an empty
    // vector, which callers must tell from a written file.
    if (storedSize() > 0xFFFFFFFFull)
        return {};
    std::vector<ArrivalMark> all = allMarks();
    size_t dataStart = fixedHeader + layouts.size() * classRow + all.size() * markRow;

    // Sized once: a large document would otherwise be copied as it grows.
    std::vector<uint8_t> items;
    items.reserve(items_.size() * 16);
    for (const ChunkItemInfo& it : items_) {
        putU32(items, it.type);
        putU32(items, it.a);
        putU32(items, it.b);
        putU32(items, it.c);
    }

    std::vector<uint8_t> out;
    size_t total = dataStart + items.size();
    for (const ChunkClassLayout& s : layouts)
        if (s.cls != CLASS_ITEM)
            total += bytes(s.cls).size();
    out.reserve(total);
    out.insert(out.end(), magic, magic + 4);
    putU32(out, formatVersion);
    putU32(out, 0); // length, filled below
    putU32(out, 0); // checksum, filled below
    putU32(out, static_cast<uint32_t>(layouts.size()));
    putU32(out, static_cast<uint32_t>(all.size()));
    // Offsets are summed up before any data is written, so the loop that appends the data must
    // visit the classes in the same order as this one. An empty class gets the same offset as the
    // class after it.
    size_t offset = dataStart;
    for (const ChunkClassLayout& s : layouts) {
        size_t length = s.cls == CLASS_ITEM ? items.size() : bytes(s.cls).size();
        putU32(out, static_cast<uint32_t>(s.cls));
        putU32(out, s.entrySize);
        putU32(out, s.baseId);
        putU32(out, static_cast<uint32_t>(length / s.entrySize));
        putU32(out, static_cast<uint32_t>(offset));
        putU32(out, static_cast<uint32_t>(length));
        offset += length;
    }
    for (const ArrivalMark& m : all) {
        putU32(out, m.cls);
        putU32(out, m.item);
        putU32(out, m.extent);
    }
    for (const ChunkClassLayout& s : layouts) {
        const std::vector<uint8_t>& b = s.cls == CLASS_ITEM ? items : bytes(s.cls);
        out.insert(out.end(), b.begin(), b.end());
    }
    chunkReseal(out);
    return out;
}

// Reads through fetch, so the same checks serve a file in memory and one on disk. A fetched
// pointer may hold only until the next fetch, as with the reader's window, so every value needed
// later is copied out first. The index is assigned only on success; on failure out keeps its old
// value and error says why.
bool indexChunkFile(uint64_t size, ChunkFetch fetch, void* context, ChunkIndex& out, std::string& error,
                    bool checkChecksum)
{
    auto fail = [&](const std::string& why) {
        error = why;
        return false;
    };
    const std::string unreadable = "cannot read: the file changed or a read failed";
    if (size < fixedHeader)
        return fail("truncated: " + std::to_string(size) + " bytes is shorter than the file header");
    const uint8_t* head = fetch(0, fixedHeader, context);
    if (!head)
        return fail(unreadable);
    WQBytes v = wqBytes(head, fixedHeader);
    if (std::memcmp(head, magic, 4) != 0)
        return fail("not a chunk file (bad magic)");
    uint32_t version = wqGetU32(v, 4), length = wqGetU32(v, 8), check = wqGetU32(v, 12);
    uint32_t classCount = wqGetU32(v, 16), markCount = wqGetU32(v, 20);
    if (version != formatVersion)
        return fail("unsupported chunk file version " + std::to_string(version));
    if (length != size)
        return fail("truncated or extended: the file is " + std::to_string(size) + " bytes, its header says " +
                    std::to_string(length));
    if (checkChecksum) {
        // A piece at a time: a file read from disk is never held whole.
        constexpr size_t kPiece = size_t(64) << 10;
        uint32_t crc = 0;
        for (uint64_t at = 16; at < size;) {
            const size_t n = static_cast<size_t>(std::min<uint64_t>(kPiece, size - at));
            const uint8_t* piece = fetch(at, n, context);
            if (!piece)
                return fail(unreadable);
            // Each piece continues from the previous result. A file of 100000 bytes is taken as
            // 65536 bytes from offset 16, then the remaining 34448.
            crc = chunkCrc(crc, piece, n);
            at += n;
        }
        if (crc != check)
            return fail("checksum mismatch: the file is damaged");
    }
    // Worked out in 64 bits, as a large mark count times 12 would wrap in 32 bits and seem to fit.
    const uint64_t dataStart = fixedHeader + uint64_t(classCount) * classRow + uint64_t(markCount) * markRow;
    if (classCount > layouts.size() || dataStart > size)
        return fail("class or arrival table runs past the end of the file");

    struct Region {
        uint64_t offset, length;
        int cls;
    };
    std::array<Region, CLASS_VALUE + 1> regions{};
    size_t regionCount = 0;
    ChunkIndex index;
    std::array<bool, CLASS_VALUE + 1> seen{};
    // With no classes the header pointer merely stands in as non-null; the loop below then reads
    // nothing from it.
    const uint8_t* table = classCount ? fetch(fixedHeader, size_t(classCount) * classRow, context) : head;
    if (!table)
        return fail(unreadable);
    WQBytes classes = wqBytes(table, size_t(classCount) * classRow);
    for (uint32_t i = 0; i < classCount; ++i) {
        size_t row = size_t(i) * classRow;
        uint32_t cls = wqGetU32(classes, row), entrySize = wqGetU32(classes, row + 4), base = wqGetU32(classes, row + 8);
        uint32_t count = wqGetU32(classes, row + 12), offset = wqGetU32(classes, row + 16),
                 bytes = wqGetU32(classes, row + 20);
        const ChunkClassLayout* layout = cls < 256 ? chunkClassLayout(static_cast<int>(cls)) : nullptr;
        if (!layout)
            return fail("unknown class " + std::to_string(cls) + " in the class table");
        // A repeated class is refused, but a missing one is not: its offset stays 0, which parse()
        // takes as absent. No listed class can have offset 0, since data must start after the
        // tables.
        if (seen[static_cast<size_t>(layout->cls)])
            return fail(className(layout->cls) + " appears twice in the class table");
        seen[static_cast<size_t>(layout->cls)] = true;
        if (entrySize != layout->entrySize || base != layout->baseId)
            return fail(className(layout->cls) + ": entry size or first id does not match the format");
        if (uint64_t(count) * entrySize != bytes)
            return fail(className(layout->cls) + ": its count does not match its length");
        // Keeps every id, and the one after the last, from passing WQ_NO_ITEM, which the reader
        // returns for the end of a class.
        if (layout->keyed && uint64_t(base) + count > WQ_NO_ITEM)
            return fail(className(layout->cls) + ": too many entries for 32-bit ids");
        if (offset < dataStart || uint64_t(offset) + bytes > size)
            return fail(className(layout->cls) + ": its data lies outside the file");
        regions[regionCount++] = {offset, bytes, layout->cls};
        index.offset[static_cast<size_t>(layout->cls)] = offset;
        index.count[static_cast<size_t>(layout->cls)] = count;
    }
    // Once sorted by offset, comparing neighbours is enough to find any overlap. Regions may
    // touch, as 500 + 40 followed by 540, and gaps are accepted.
    std::sort(regions.begin(), regions.begin() + static_cast<std::ptrdiff_t>(regionCount),
              [](const Region& a, const Region& b) { return a.offset < b.offset; });
    for (size_t i = 1; i < regionCount; ++i)
        if (regions[i - 1].offset + regions[i - 1].length > regions[i].offset)
            return fail(className(regions[i - 1].cls) + " and " + className(regions[i].cls) + " overlap");

    // Per class: the item of its last mark + 1, and that mark's extent.
    std::array<std::pair<uint32_t, uint32_t>, CLASS_VALUE + 1> last{};
    const uint64_t marksAt = fixedHeader + uint64_t(classCount) * classRow;
    uint32_t previousItem = 0;
    // Looked up for every row.
    std::array<const ChunkClassLayout*, CLASS_VALUE + 1> byClass{};
    for (const ChunkClassLayout& s : layouts)
        byClass[static_cast<size_t>(s.cls)] = &s;
    constexpr uint32_t kRowsPerPiece = 4096;
    for (uint32_t first = 0; first < markCount; first += kRowsPerPiece) {
        const uint32_t rows = std::min(kRowsPerPiece, markCount - first);
        const uint8_t* piece = fetch(marksAt + uint64_t(first) * markRow, size_t(rows) * markRow, context);
        if (!piece)
            return fail(unreadable);
        for (uint32_t r = 0; r < rows; ++r) {
            // A view of the one row, which the piece holds whole.
            const WQBytes row = wqBytes(piece + size_t(r) * markRow, markRow);
            uint32_t cls = wqGetU32(row, 0), item = wqGetU32(row, 4), extent = wqGetU32(row, 8);
            const ChunkClassLayout* layout = cls <= CLASS_VALUE ? byClass[cls] : nullptr;
            if (!layout || layout->cls == CLASS_ITEM)
                return fail("arrival mark for unknown class " + std::to_string(cls));
            auto& prev = last[static_cast<size_t>(layout->cls)];
            // Within a class both item and extent must rise strictly. After item 4 with extent 10,
            // prev is {5, 10}: another mark for item 4 is refused, as is item 5 with extent 10,
            // while item 5 with extent 11 passes. An item equal to the item count is allowed for
            // data that follows the last item. The sum is 64-bit so that the largest item number
            // does not wrap to 0.
            if (item > index.itemCount() || extent > index.count[static_cast<size_t>(layout->cls)] ||
                item + uint64_t(1) <= prev.first || extent <= prev.second)
                return fail(className(layout->cls) + ": arrival marks out of order or past its data");
            prev = {item + 1, extent};
            // Order across classes is only noted, not required: the reader sorts the rows itself
            // when this is false.
            if (item < previousItem)
                index.marksInItemOrder = false;
            previousItem = item;
        }
    }
    // The last mark of a class must reach its full count, or some data would never be published.
    // An empty class needs no mark.
    for (const ChunkClassLayout& s : layouts)
        if (s.cls != CLASS_ITEM && last[static_cast<size_t>(s.cls)].second != index.count[static_cast<size_t>(s.cls)])
            return fail(className(s.cls) + ": arrival marks do not cover its data");
    index.marksOffset = marksAt;
    index.markCount = markCount;
    out = index;
    return true;
}

namespace {

struct InMemory {
    const uint8_t* data;
    size_t size;
};

const uint8_t* fetchInMemory(uint64_t offset, size_t n, void* context)
{
    const auto* m = static_cast<const InMemory*>(context);
    // Compared by subtraction, since offset + n could wrap round and pass.
    return offset <= m->size && n <= m->size - offset ? m->data + offset : nullptr;
}

} // namespace

bool indexChunkFile(const uint8_t* data, size_t size, ChunkIndex& out, std::string& error, bool checkChecksum)
{
    InMemory bytes{data, size};
    return indexChunkFile(size, fetchInMemory, &bytes, out, error, checkChecksum);
}

// Built in a local document and moved out at the end, so a failed parse leaves out unchanged.
bool ChunkDocument::parse(const uint8_t* data, size_t size, ChunkDocument& out, std::string& error)
{
    ChunkIndex index;
    if (!indexChunkFile(data, size, index, error))
        return false;
    ChunkDocument doc;
    const uint8_t* items = data + index.offset[CLASS_ITEM];
    doc.items_.reserve(index.itemCount());
    for (uint32_t k = 0; k < index.itemCount(); ++k) {
        WQBytes item = wqBytes(items + size_t(k) * 16, 16);
        doc.items_.push_back({wqGetU32(item, 0), wqGetU32(item, 4), wqGetU32(item, 8), wqGetU32(item, 12)});
    }
    for (const ChunkClassLayout& s : layouts) {
        const size_t cls = static_cast<size_t>(s.cls);
        if (s.cls != CLASS_ITEM && index.offset[cls])
            doc.classes_[cls].assign(data + index.offset[cls], data + index.offset[cls] + size_t(index.count[cls]) * s.entrySize);
    }
    WQBytes marks = wqBytes(data + index.marksOffset, size_t(index.markCount) * markRow);
    for (uint32_t i = 0; i < index.markCount; ++i) {
        uint32_t cls = wqGetU32(marks, size_t(i) * markRow), item = wqGetU32(marks, size_t(i) * markRow + 4),
                 extent = wqGetU32(marks, size_t(i) * markRow + 8);
        // A mark past the last item is dropped, and marked_ stays at the earlier extent.
        // allMarks() then makes the mark afresh when writing, or the next addItem() credits the
        // data to the new item; keeping it would record that data twice.
        if (item < doc.itemCount()) {
            doc.marks_.push_back({cls, item, extent});
            // A class's marks come in rising order, so the last one kept leaves the right extent,
            // whatever the order between classes.
            doc.marked_[cls] = extent;
        }
    }
    // Readers walk the marks in item order; a class's own marks keep theirs.
    std::stable_sort(doc.marks_.begin(), doc.marks_.end(),
                     [](const ArrivalMark& a, const ArrivalMark& b) { return a.item < b.item; });
    out = std::move(doc);
    return true;
}

} // namespace picta

// Outside the namespace because ChunkItemInfo is global: standard algorithms and containers find
// the operator through the type's own namespace.
bool operator==(const ChunkItemInfo& a, const ChunkItemInfo& b)
{
    return a.type == b.type && a.a == b.a && a.b == b.b && a.c == b.c;
}
