/* The chunk file: the document store the engine reads through the CH calls.
 *
 * A ChunkDocument is the in-memory form of one document: the item directory
 * (class 0), the byte classes 3 (data) and 7 (records), and the id-keyed
 * classes of fixed-size entries (6 headers, 8 palette colours, 13 graphic
 * objects, 16 tags, 17 stored numbers).  The source compiler fills one, the
 * writer serialises it, the reader parses it back.
 *
 * A ChunkFile (the CHFILE handle of DisplayInfo::chunkFile) is an opened
 * document as the engine sees it, optionally limited to a published prefix of
 * its items so that tests and the viewer can let a document arrive over time.
 * docs/chunk-file.md describes the byte layout and the rules.
 */
#ifndef PICTA_HOST_CHUNK_FILE_H
#define PICTA_HOST_CHUNK_FILE_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "picta/host.h"

bool operator==(const ChunkItemInfo& a, const ChunkItemInfo& b);

namespace picta {

// What the format knows of one class.
struct ChunkClassLayout {
    int cls;
    uint32_t entrySize; // 1 for the byte classes
    bool keyed;         // entries addressed by id (class 0 and the id-keyed classes)
    uint32_t baseId;    // id of the first entry; 0 for class 0 and the byte classes
};

// Rewrites the length and checksum words of serialised chunk-file bytes after
// they were changed (tests use it to reach the checks behind the checksum).
void chunkReseal(std::vector<uint8_t>& bytes);

// Bytes of the fixed header that begins every chunk file.
constexpr size_t kChunkFixedHeader = 24;

// Checks the first `have` bytes of a file of fileSize bytes: the magic, the
// version and the length word against the size.  False with a one-line reason.
bool checkChunkHeader(const uint8_t* header, size_t have, uint64_t fileSize, std::string& error);

// Opens a chunk file after checking, before anything else is read, that it is
// a regular file whose fixed header passes checkChunkHeader: a directory, a
// device, a pipe or a file that is not a chunk file costs one small read.
// Returns the descriptor (the caller closes it) and the file's size, or -1
// and a one-line reason without the path.
int openChunkFile(const std::string& path, uint64_t& size, std::string& error);
// openChunkFile, then the whole file into bytes.
bool readChunkFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);
// Reads a chunk file from a stream (standard input, a pipe): the fixed header
// first, then exactly the length it states, in pieces as the data comes, so
// that a stream that is not a chunk file is refused after 24 bytes.  A stream
// that ends early or goes on past the length is refused.
bool readChunkStream(int fd, std::vector<uint8_t>& bytes, std::string& error);

// The classes of the format, in file order; null for a class the format does not hold.
const ChunkClassLayout* chunkClassLayout(int cls);
const std::vector<ChunkClassLayout>& chunkClassLayouts();

// Once more than `item` items are published, `extent` bytes or entries of
// class `cls` have arrived.
struct ArrivalMark {
    uint32_t cls;
    uint32_t item;
    uint32_t extent;
    bool operator==(const ArrivalMark&) const = default;
};

// Where the parts of a chunk file lie, once its tables are checked: offsets
// into the file, nothing copied.
struct ChunkIndex {
    // Where the bytes of each class begin (0 for a class the file does not
    // hold: no class lies in the fixed header) and its extent: items of
    // class 0, entries of an id-keyed class, bytes of a byte class.
    std::array<uint64_t, CLASS_VALUE + 1> offset{};
    std::array<uint32_t, CLASS_VALUE + 1> count{};
    // The arrival table as stored: 12-byte rows of class, item index, extent.
    uint64_t marksOffset = 0;
    uint32_t markCount = 0;
    // Whether the rows run in item order across the classes (the writer's
    // order); each class's own rows always do.
    bool marksInItemOrder = true;
    uint32_t itemCount() const { return count[CLASS_ITEM]; }
};

// The CRC-32 of a chunk file's bytes (as zlib computes it), continued from
// crc over n more bytes; 0 starts one.
uint32_t chunkCrc(uint32_t crc, const uint8_t* p, size_t n);

// Hands the checks n bytes of the file from offset (offset + n never passes
// the file's size), valid until the next call; null when they cannot be read.
using ChunkFetch = const uint8_t* (*)(uint64_t offset, size_t n, void* context);

// Checks a chunk file of size bytes (its header, its checksum unless the
// caller checked it already, its class and arrival tables) and indexes it,
// reading it a piece at a time through fetch.  A damaged file gives false and
// a one-line reason.
bool indexChunkFile(uint64_t size, ChunkFetch fetch, void* context, ChunkIndex& out, std::string& error,
                    bool checkChecksum = true);
// The same for a file's bytes in memory.
bool indexChunkFile(const uint8_t* data, size_t size, ChunkIndex& out, std::string& error, bool checkChecksum = true);

class ChunkDocument {
public:
    ChunkDocument();

    // Appends a directory item and returns its id.  Everything added to the
    // other classes since the previous item arrives together with it.
    uint32_t addItem(const ChunkItemInfo& item);
    // Appends data to class 7 and an item of the given type for it (a = position, b = length).
    uint32_t addRecord(uint32_t type, const std::vector<uint8_t>& data);
    // Appends bytes to a byte class (3 or 7) and returns their position.
    uint32_t addBytes(int cls, const std::vector<uint8_t>& bytes);
    // Appends entries to an id-keyed class, the bytes cut into its entry size
    // (the last entry zero-padded), and returns the first new id.
    uint32_t addEntries(int cls, const std::vector<uint8_t>& bytes);

    // The id the next entry of an id-keyed class will get (the position for a byte class).
    uint32_t nextId(int cls) const;
    uint32_t itemCount() const { return static_cast<uint32_t>(items_.size()); }
    // Bytes of a byte class, entries of an id-keyed class, items of class 0.
    uint32_t count(int cls) const;

    const std::vector<ChunkItemInfo>& items() const { return items_; }
    // Stored bytes of a class other than 0.
    const std::vector<uint8_t>& bytes(int cls) const;
    const std::vector<ArrivalMark>& marks() const { return marks_; }

    // Extent (bytes or entries) of a class once n items are published.
    uint32_t extentAt(int cls, uint32_t publishedItems) const;

    // Bytes of the file that serialise() would write (a chunk file holds at most 4 GiB).
    uint64_t storedSize() const;
    // The file's bytes; empty for a document too large for the format.
    std::vector<uint8_t> serialise() const;
    // Parses a chunk file; a damaged file gives false and a one-line reason.
    static bool parse(const uint8_t* data, size_t size, ChunkDocument& out, std::string& error);

    bool operator==(const ChunkDocument& other) const = default;

private:
    void markArrivals(uint32_t item);
    // The marks as written: those of the items, then the data after the last item.
    std::vector<ArrivalMark> allMarks() const;
    std::vector<uint8_t>& mutableBytes(int cls);

    // Indexed by class number; the slots of numbers the format does not
    // hold stay empty.
    std::vector<ChunkItemInfo> items_;
    std::array<std::vector<uint8_t>, CLASS_VALUE + 1> classes_;
    std::array<uint32_t, CLASS_VALUE + 1> marked_{}; // extent already marked per class
    std::vector<ArrivalMark> marks_; // marks of the items; trailing data is added when written
};

} // namespace picta

/* The CHFILE handle is the reader itself.  A file opened by path is read a
 * window at a time where it is asked for (directory items and entries are
 * decoded, locked ranges copied into a window or a buffer of their own), so
 * that what a play holds in memory does not grow with the document; a
 * document in memory is read where it lies. */
struct CHFileRec {
public:
    // Serves a document built in memory (tests, benchmarks) from its bytes.
    explicit CHFileRec(picta::ChunkDocument document);
    ~CHFileRec();
    // The reader keeps pointers into its own bytes.
    CHFileRec(const CHFileRec&) = delete;
    CHFileRec& operator=(const CHFileRec&) = delete;

    // Opens a chunk file from a path or from its bytes; null and a one-line
    // reason when it cannot be read or is damaged.  A file opened by path
    // stays open and is read as it is asked for: one changed or shortened
    // meanwhile reads as a store error, never as bytes it does not hold.
    static std::unique_ptr<CHFileRec> open(const std::string& path, std::string& error);
    static std::unique_ptr<CHFileRec> fromBytes(const std::vector<uint8_t>& bytes, std::string& error);

    CHFILE handle() { return this; }
    // The whole document in memory, made on first use (the dumper, tests);
    // an empty document when the file can no longer be read.
    const picta::ChunkDocument& document() const;
    uint32_t itemCount() const { return index_.itemCount(); }
    // Directory item `id` (below itemCount()), published or not; all zeros
    // when the file can no longer be read.
    ChunkItemInfo item(uint32_t id) const;
    // The same, false when it cannot be read (out is then left alone).
    bool item(uint32_t id, ChunkItemInfo& out) const { return id < itemCount() && readItem(id, out); }
    // The first 32-bit word of the record bytes [position, position +
    // length) that have arrived, without locking them; false when there is
    // no such word or it cannot be read.
    bool recordWord(uint32_t position, uint32_t length, uint32_t& word) const;
    // The leading items that describe the document (section, header,
    // palette, host id): those before its first record or stream item.
    uint32_t headerItems() const;

    // Arrival: only the first n items (and what arrives with them) can be read.
    void setPublishedItems(uint32_t n);
    void publishAll();
    uint32_t publishedItems() const { return published_; }
    bool complete() const { return published_ >= itemCount(); }

    // Locks not yet unlocked, for tests and for the harness's close.
    size_t outstandingLocks() const;

    int getItem(int cls, uint32_t id, void* out, uint32_t* next);
    int nextItemId(int cls, uint32_t id, uint32_t* next);
    int getItemId(int cls, uint32_t which, uint32_t* id);
    int getItemCount(int cls, uint32_t* count);
    int lockRange(int cls, uint32_t position, uint32_t length, const uint8_t** out);
    int unlockRange(int cls, uint32_t position, uint32_t length);
    int sectionInfo(uint32_t section, uint32_t info[4]);
    int readAhead();

private:
    CHFileRec() = default;
    // Indexes the bytes (in memory, or the file) and sets up the reader.
    bool adopt(std::string& error, bool checkChecksum);
    // Entries (or bytes) of a class that can be read now (a known class).
    uint32_t available(int cls) const { return arrived_[cls]; }
    int checkEntry(const picta::ChunkClassLayout& layout, uint32_t id) const;
    void refreshArrived();
    bool readItem(uint32_t id, ChunkItemInfo& out) const;
    // getItem for any class, with every check.  It, lockApart and
    // unlockApart are kept out of line so that the common case of their
    // callers, which needs no call, needs no stack frame either.
    [[gnu::noinline]] int getEntry(int cls, uint32_t id, void* out, uint32_t* next);

    // Bytes of the file read where they are asked for: a window holds a
    // stretch of it, filled again when a read falls outside.
    struct Window {
        std::vector<uint8_t> bytes;
        uint64_t start = 0;
        size_t held = 0;
    };
    static constexpr size_t kWindowBytes = size_t(64) << 10;
    // Where the window holds n bytes from offset; null when it does not.
    static const uint8_t* windowHolds(const Window& w, uint64_t offset, size_t n)
    {
        // An offset before the window wraps to past anything it holds.
        const uint64_t into = offset - w.start;
        if (into <= w.held && n <= w.held - into)
            return w.bytes.data() + into;
        return nullptr;
    }
    // n bytes from offset (within the file), valid until the window is read
    // again; null when they cannot be read.
    const uint8_t* fetch(Window& w, uint64_t offset, size_t n) const
    {
        if (fd_ < 0)
            return bytes_ + offset;
        if (const uint8_t* in = windowHolds(w, offset, n))
            return in;
        return refill(w, offset, n);
    }
    const uint8_t* refill(Window& w, uint64_t offset, size_t n) const;
    // n bytes from offset into to; false when they cannot all be read.
    bool readAt(uint64_t offset, size_t n, uint8_t* to) const;

    // An outstanding lock of one range and how many times it is held, with
    // where its bytes are: where they lie (a document in memory, an empty
    // range), the lock window (shared by the locks that lie in it) or, for a
    // file read by windows, a copy of its own.  A play takes and releases a
    // lock for every record, so the entry is plain data, cheap to push and
    // pop; the rare copies are owned apart, in copies_.
    enum class Held : uint8_t { inPlace, inWindow, copy };
    struct Lock {
        int cls;
        uint32_t position;
        uint32_t length;
        uint32_t count;
        const uint8_t* data;
        Held held;
        bool is(int c, uint32_t p, uint32_t n) const { return position == p && length == n && cls == c; }
    };
    Lock* findLock(int cls, uint32_t position, uint32_t length);
    // The entry (or byte) of its class that a position names: positions of
    // an id-keyed class are ids, and its lengths count entries.
    static uint64_t entryOf(const picta::ChunkClassLayout& layout, uint32_t position)
    {
        return layout.keyed ? position - layout.baseId : position;
    }
    // Where the bytes of a range that passed the checks lie in the file.
    struct Span {
        uint64_t offset;
        size_t bytes;
    };
    Span spanOf(const picta::ChunkClassLayout& layout, uint64_t first, uint32_t length) const;
    // Where a lock's bytes are and how they are held; null data when not yet.
    struct Placed {
        const uint8_t* data;
        Held held;
    };
    // Where the bytes of a lock can be had without reading: in memory or
    // in the lock window.
    Placed placeHere(Span span) const;
    // Locks what placeHere cannot place, or with no free slot for it: the
    // window moved there when no lock holds it, else a copy of its own.
    [[gnu::noinline]] int lockApart(int cls, uint32_t position, uint32_t length, const uint8_t** out);
    const uint8_t* copyOf(Span span);
    int takeLock(int cls, uint32_t position, uint32_t length, Placed at, const uint8_t** out);
    void dropCopy(const uint8_t* data);
    // unlockRange for any lock: one held more than once, not the latest,
    // or holding a copy; or none at all.
    [[gnu::noinline]] int unlockApart(int cls, uint32_t position, uint32_t length);

    // The file's bytes: owned (a document in memory), or the open file.
    std::vector<uint8_t> owned_;
    const uint8_t* bytes_ = nullptr;
    size_t size_ = 0;
    int fd_ = -1;
    mutable Window items_, entries_, marksRead_, locked_;
    // The directory rows that can be read where they lie: all of them for a
    // document in memory, else those the items window holds.
    struct Rows {
        const uint8_t* data = nullptr;
        uint32_t first = 0;
        uint32_t count = 0;
    };
    mutable Rows rows_;
    const uint8_t* rowHeld(uint32_t id) const
    {
        return id - rows_.first < rows_.count ? rows_.data + size_t(id - rows_.first) * 16 : nullptr;
    }
    uint32_t lockedPins_ = 0; // locks whose bytes lie in locked_
    picta::ChunkIndex index_;
    mutable std::unique_ptr<picta::ChunkDocument> doc_;

    // The last section asked for: the engine asks for the same one at every
    // open of a view, and finding it walks the directory.
    struct Section {
        uint32_t number = WQ_NO_ITEM;
        uint32_t id = 0;
        uint32_t following = 0;
        ChunkItemInfo item{};
    };
    Section lastSection_;

    // The arrival rows in item order (the file's own, or a sorted copy when
    // the file orders them otherwise), and how far publishing has taken
    // them: the extents of the rows of items below published_, kept as the
    // limit moves forward so that publishing a document item by item costs
    // one pass over its rows.
    std::vector<uint8_t> sortedMarks_;
    uint32_t markCursor_ = 0;
    uint32_t markExtent_[CLASS_VALUE + 1] = {};

    uint32_t published_ = 0;
    uint32_t arrived_[CLASS_VALUE + 1] = {}; // extent of each class at the published limit
    uint32_t total_[CLASS_VALUE + 1] = {};   // extent of each class in the whole document
    // Looked up on every call, so resolved once: the class layout of each
    // class (null for a class the format does not hold).
    const picta::ChunkClassLayout* layout_[CLASS_VALUE + 1] = {};
    const picta::ChunkClassLayout* layoutOf(int cls) const
    {
        return cls >= 0 && cls <= CLASS_VALUE ? layout_[cls] : nullptr;
    }
    // Locks nest and are seldom more than one or two deep, so a short list
    // searched from its most recent end beats any keyed container.  The
    // locks held are the first lockCount_ slots; the slots are kept when a
    // lock is released, so that taking one stores an entry and nothing more.
    std::vector<Lock> locks_;
    size_t lockCount_ = 0;
    std::vector<std::unique_ptr<uint8_t[]>> copies_; // the bytes of the locks held as a copy
};

namespace picta {
using ChunkFile = ::CHFileRec;
// A hint for a user who hands a program a text source instead of a chunk file:
// empty unless the path ends in ".src".
inline std::string packHint(const std::string& path)
{
    const std::string ending = ".src";
    if (path.size() < ending.size() || path.compare(path.size() - ending.size(), ending.size(), ending) != 0)
        return {};
    return " (it looks like a text source: pack it first with 'picta pack " + path + "')";
}

} // namespace picta

#endif
