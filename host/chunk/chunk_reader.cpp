// The chunk file reader and the CH calls the engine makes on it.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include "picta/bytes.h"

#include "picta/host/chunk_file.h"

using picta::ChunkClassLayout;

namespace {

constexpr size_t kMarkRow = 12;
constexpr size_t kItemRow = 16;

uint32_t markItem(const uint8_t* row)
{
    return wqGetU32(wqBytes(row, kMarkRow), 4);
}

// A directory row: type, then the three words.  Stored a field at a time,
// which costs less than gathering the four words into one store.
WQ_ALWAYS_INLINE inline void decodeItem(const uint8_t* row, ChunkItemInfo& out)
{
    WQBytes v = wqBytes(row, kItemRow);
    out.type = wqGetU32(v, 0);
    out.a = wqGetU32(v, 4);
    out.b = wqGetU32(v, 8);
    out.c = wqGetU32(v, 12);
}

} // namespace

CHFileRec::CHFileRec(picta::ChunkDocument document)
{
    owned_ = document.serialise();
    bytes_ = owned_.data();
    size_ = owned_.size();
    std::string error;
    // The bytes were written just now, by the writer the reader checks.
    if (!adopt(error, false))
        throw std::length_error("the document cannot be served: " + error);
    doc_ = std::make_unique<picta::ChunkDocument>(std::move(document));
}

CHFileRec::~CHFileRec()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool CHFileRec::readAt(uint64_t offset, size_t n, uint8_t* to) const
{
    if (offset > size_ || n > size_ - offset)
        return false;
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd_, to + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

const uint8_t* CHFileRec::refill(Window& w, uint64_t offset, size_t n) const
{
    w.held = 0;
    if (offset > size_ || n > size_ - offset)
        return nullptr;
    // A window reads on from where it is asked, as the play does; one made
    // large by a large range is made small again for the next.
    const size_t want = static_cast<size_t>(std::min<uint64_t>(std::max(n, kWindowBytes), size_ - offset));
    try {
        if (w.bytes.size() < want || (w.bytes.size() > 4 * kWindowBytes && want <= kWindowBytes))
            std::vector<uint8_t>(want).swap(w.bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (!readAt(offset, want, w.bytes.data()))
        return nullptr;
    w.start = offset;
    w.held = want;
    return w.bytes.data();
}

bool CHFileRec::adopt(std::string& error, bool checkChecksum)
{
    bool indexed = false;
    if (fd_ >= 0) {
        auto fetch = [](uint64_t offset, size_t n, void* context) {
            auto* self = static_cast<CHFileRec*>(context);
            return self->fetch(self->locked_, offset, n);
        };
        indexed = picta::indexChunkFile(size_, +fetch, this, index_, error, checkChecksum);
        // What the checks read is not read again.
        locked_ = Window{};
    } else {
        indexed = picta::indexChunkFile(bytes_, size_, index_, error, checkChecksum);
    }
    if (!indexed)
        return false;
    if (!index_.marksInItemOrder) {
        // Rows grouped otherwise (by class, say) are put in item order once;
        // a class's own rows keep their order.
        sortedMarks_.resize(size_t(index_.markCount) * kMarkRow);
        if (fd_ < 0) {
            std::memcpy(sortedMarks_.data(), bytes_ + index_.marksOffset, sortedMarks_.size());
        } else if (!readAt(index_.marksOffset, sortedMarks_.size(), sortedMarks_.data())) {
            error = "cannot read: the file changed or a read failed";
            return false;
        }
        std::vector<uint32_t> order(index_.markCount);
        for (uint32_t i = 0; i < index_.markCount; ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
            return markItem(&sortedMarks_[size_t(a) * kMarkRow]) < markItem(&sortedMarks_[size_t(b) * kMarkRow]);
        });
        std::vector<uint8_t> sorted(sortedMarks_.size());
        for (uint32_t i = 0; i < index_.markCount; ++i)
            std::memcpy(&sorted[size_t(i) * kMarkRow], &sortedMarks_[size_t(order[i]) * kMarkRow], kMarkRow);
        sortedMarks_.swap(sorted);
    }
    // The document does not change once it is open.
    for (const ChunkClassLayout& s : picta::chunkClassLayouts()) {
        total_[s.cls] = index_.count[static_cast<size_t>(s.cls)];
        layout_[s.cls] = &s;
    }
    published_ = index_.itemCount();
    if (fd_ < 0)
        rows_ = {bytes_ + index_.offset[CLASS_ITEM], 0, index_.itemCount()};
    locks_.resize(8);
    refreshArrived();
    return true;
}

bool CHFileRec::readItem(uint32_t id, ChunkItemInfo& out) const
{
    const uint8_t* row = rowHeld(id);
    if (!row) {
        const uint64_t offset = index_.offset[CLASS_ITEM] + uint64_t(id) * kItemRow;
        if (fd_ < 0) {
            row = fetch(items_, offset, kItemRow);
        } else {
            // The window is read again: the rows it held are gone.
            rows_ = {};
            row = fetch(items_, offset, kItemRow);
            if (!row)
                return false;
            const size_t after = items_.held - static_cast<size_t>(offset - items_.start);
            rows_ = {row, id, static_cast<uint32_t>(std::min<uint64_t>(after / kItemRow, itemCount() - id))};
        }
    }
    decodeItem(row, out);
    return true;
}

ChunkItemInfo CHFileRec::item(uint32_t id) const
{
    ChunkItemInfo out{};
    if (id >= itemCount() || !readItem(id, out))
        return {};
    return out;
}

bool CHFileRec::recordWord(uint32_t position, uint32_t length, uint32_t& word) const
{
    if (length < 4 || uint64_t(position) + length > available(CLASS_RECORD) || !index_.offset[CLASS_RECORD])
        return false;
    const uint8_t* at = fetch(entries_, index_.offset[CLASS_RECORD] + position, 4);
    if (!at)
        return false;
    word = wqGetU32(wqBytes(at, 4), 0);
    return true;
}

uint32_t CHFileRec::headerItems() const
{
    uint32_t n = 0;
    while (n < itemCount()) {
        const uint32_t type = item(n).type;
        if (type != ITEM_SECTION && type != ITEM_HEADER && type != ITEM_PALETTE && type != ITEM_HOSTID)
            break;
        ++n;
    }
    return n;
}

const picta::ChunkDocument& CHFileRec::document() const
{
    if (!doc_) {
        auto doc = std::make_unique<picta::ChunkDocument>();
        std::string error;
        // The bytes were checked when the file was opened.
        if (fd_ < 0) {
            picta::ChunkDocument::parse(bytes_, size_, *doc, error);
        } else {
            std::vector<uint8_t> bytes(size_);
            if (readAt(0, size_, bytes.data()))
                picta::ChunkDocument::parse(bytes.data(), bytes.size(), *doc, error);
        }
        doc_ = std::move(doc);
    }
    return *doc_;
}

// Every read checks what has arrived, so the extents are worked out once per
// change of the published limit rather than on each call.
void CHFileRec::refreshArrived()
{
    const bool all = published_ >= index_.itemCount();
    for (const ChunkClassLayout& s : picta::chunkClassLayouts())
        arrived_[s.cls] = s.cls == CLASS_ITEM ? published_ : all ? total_[s.cls] : markExtent_[s.cls];
}

std::unique_ptr<CHFileRec> CHFileRec::fromBytes(const std::vector<uint8_t>& bytes, std::string& error)
{
    std::unique_ptr<CHFileRec> file(new CHFileRec);
    file->owned_ = bytes;
    file->bytes_ = file->owned_.data();
    file->size_ = file->owned_.size();
    if (!file->adopt(error, true))
        return nullptr;
    return file;
}

std::unique_ptr<CHFileRec> CHFileRec::open(const std::string& path, std::string& error)
{
    uint64_t size = 0;
    const int fd = picta::openChunkFile(path, size, error);
    if (fd < 0) {
        error = path + ": " + error;
        return nullptr;
    }
    std::unique_ptr<CHFileRec> file(new CHFileRec);
    file->fd_ = fd;
    file->size_ = static_cast<size_t>(size);
    try {
        if (!file->adopt(error, true)) {
            error = path + ": " + error;
            return nullptr;
        }
    } catch (const std::bad_alloc&) {
        error = path + ": the document does not fit in memory";
        return nullptr;
    }
    return file;
}

void CHFileRec::setPublishedItems(uint32_t n)
{
    n = std::min(n, index_.itemCount());
    if (n < published_) {
        // Back to an earlier limit: the rows are taken again from the start.
        markCursor_ = 0;
        std::fill(std::begin(markExtent_), std::end(markExtent_), 0);
    }
    while (markCursor_ < index_.markCount) {
        const uint8_t* row = sortedMarks_.empty()
                                 ? fetch(marksRead_, index_.marksOffset + uint64_t(markCursor_) * kMarkRow, kMarkRow)
                                 : &sortedMarks_[size_t(markCursor_) * kMarkRow];
        // A row that cannot be read publishes nothing past it.
        if (!row)
            break;
        WQBytes v = wqBytes(row, kMarkRow);
        if (wqGetU32(v, 4) >= n)
            break;
        // The rows were checked when the file was opened, but they are read
        // from it again: one that no longer names a class of bytes or
        // entries, or names more of one than the file holds (the file
        // changed), publishes nothing past it either.
        const uint32_t cls = wqGetU32(v, 0), extent = wqGetU32(v, 8);
        if (cls > CLASS_VALUE || !layout_[cls] || cls == CLASS_ITEM || extent > total_[cls])
            break;
        // Rows of one class rise in extent: the latest is the largest.
        markExtent_[cls] = extent;
        ++markCursor_;
    }
    published_ = n;
    refreshArrived();
}

void CHFileRec::publishAll()
{
    setPublishedItems(index_.itemCount());
}

size_t CHFileRec::outstandingLocks() const
{
    size_t n = 0;
    for (size_t i = 0; i < lockCount_; ++i)
        n += locks_[i].count;
    return n;
}

// 0 when the entry with this id can be read now.
int CHFileRec::checkEntry(const ChunkClassLayout& layout, uint32_t id) const
{
    if (id < layout.baseId || id - layout.baseId >= total_[layout.cls])
        return CH_ERR_NOITEM;
    if (id - layout.baseId >= available(layout.cls))
        return CH_ERR_NOTYET;
    return CH_OK;
}

int CHFileRec::getItem(int cls, uint32_t id, void* out, uint32_t* next)
{
    // Directory items are read once for every item played: one that has
    // arrived, in a row that memory or the items window holds, takes no call
    // (what has arrived never passes the whole directory).
    if (cls == CLASS_ITEM && out && id < arrived_[CLASS_ITEM])
        if (const uint8_t* row = rowHeld(id)) {
            decodeItem(row, *static_cast<ChunkItemInfo*>(out));
            if (next)
                *next = id + 1 < total_[CLASS_ITEM] ? id + 1 : WQ_NO_ITEM;
            return CH_OK;
        }
    return getEntry(cls, id, out, next);
}

int CHFileRec::getEntry(int cls, uint32_t id, void* out, uint32_t* next)
{
    const ChunkClassLayout* layout = layoutOf(cls);
    if (!layout || !layout->keyed || !out)
        return CH_ERR_BADARG;
    if (int err = checkEntry(*layout, id))
        return err;
    uint32_t index = id - layout->baseId;
    if (cls == CLASS_ITEM) {
        if (!readItem(index, *static_cast<ChunkItemInfo*>(out)))
            return CH_ERR_READ;
    } else {
        const uint8_t* entry =
            fetch(entries_, index_.offset[static_cast<size_t>(cls)] + uint64_t(index) * layout->entrySize, layout->entrySize);
        if (!entry)
            return CH_ERR_READ;
        std::memcpy(out, entry, layout->entrySize);
    }
    if (next)
        *next = index + 1 < total_[cls] ? id + 1 : WQ_NO_ITEM;
    return CH_OK;
}

int CHFileRec::nextItemId(int cls, uint32_t id, uint32_t* next)
{
    const ChunkClassLayout* layout = layoutOf(cls);
    if (!layout || !layout->keyed || !next)
        return CH_ERR_BADARG;
    if (int err = checkEntry(*layout, id))
        return err;
    *next = id - layout->baseId + 1 < total_[cls] ? id + 1 : WQ_NO_ITEM;
    return CH_OK;
}

int CHFileRec::getItemId(int cls, uint32_t which, uint32_t* id)
{
    const ChunkClassLayout* layout = layoutOf(cls);
    if (!layout || !layout->keyed || !id)
        return CH_ERR_BADARG;
    if (which >= total_[cls]) {
        *id = WQ_NO_ITEM;
        return CH_ERR_NOITEM;
    }
    if (which >= available(cls))
        return CH_ERR_NOTYET;
    *id = layout->baseId + which;
    return CH_OK;
}

int CHFileRec::getItemCount(int cls, uint32_t* count)
{
    if (!layoutOf(cls) || !count)
        return CH_ERR_BADARG;
    *count = available(cls);
    return CH_OK;
}

int CHFileRec::lockRange(int cls, uint32_t position, uint32_t length, const uint8_t** out)
{
    // The directory, class 0, is never locked: a lock names a class above it.
    static_assert(CLASS_ITEM == 0);
    const ChunkClassLayout* layout = cls > CLASS_ITEM && cls <= CLASS_VALUE ? layout_[cls] : nullptr;
    if (!layout || !out)
        return CH_ERR_BADARG;
    if (layout->keyed && position < layout->baseId)
        return CH_ERR_RANGE;
    const uint64_t first = entryOf(*layout, position);
    // What has arrived never passes the whole class.
    const uint64_t end = first + length;
    if (end > available(cls))
        return end > total_[cls] ? CH_ERR_RANGE : CH_ERR_NOTYET;
    // A play locks one record at a time, and nearly always its bytes lie in
    // memory or in the lock window (the records lie one after another, so
    // each lies in the window the previous one read): with no lock held there
    // is none of this range to count again, and a slot is free, so that takes
    // no call.  Anything else is lockApart's.
    if (lockCount_ == 0 && !locks_.empty()) {
        const Placed at = placeHere(spanOf(*layout, first, length));
        if (at.data)
            return takeLock(cls, position, length, at, out);
    }
    return lockApart(cls, position, length, out);
}

CHFileRec::Span CHFileRec::spanOf(const ChunkClassLayout& layout, uint64_t first, uint32_t length) const
{
    return {index_.offset[static_cast<size_t>(layout.cls)] + first * layout.entrySize,
            size_t(length) * layout.entrySize};
}

CHFileRec::Placed CHFileRec::placeHere(Span span) const
{
    static const uint8_t empty = 0;
    if (span.bytes == 0)
        return {&empty, Held::inPlace};
    if (fd_ < 0)
        return {bytes_ + span.offset, Held::inPlace};
    return {windowHolds(locked_, span.offset, span.bytes), Held::inWindow};
}

int CHFileRec::takeLock(int cls, uint32_t position, uint32_t length, Placed at, const uint8_t** out)
{
    locks_[lockCount_++] = {cls, position, length, 1, at.data, at.held};
    lockedPins_ += at.held == Held::inWindow;
    *out = at.data;
    return CH_OK;
}

int CHFileRec::lockApart(int cls, uint32_t position, uint32_t length, const uint8_t** out)
{
    if (Lock* held = findLock(cls, position, length)) {
        ++held->count;
        *out = held->data;
        return CH_OK;
    }
    if (lockCount_ == locks_.size())
        locks_.resize(std::max<size_t>(8, locks_.size() * 2));
    const ChunkClassLayout& layout = *layout_[cls];
    const Span span = spanOf(layout, entryOf(layout, position), length);
    Placed at = placeHere(span);
    if (!at.data) {
        if (lockedPins_ == 0) {
            // The lock window moves on only when no lock holds it.
            at = {refill(locked_, span.offset, span.bytes), Held::inWindow};
        } else {
            // The window's bytes must stay where the locks in it have them.
            at = {copyOf(span), Held::copy};
        }
        if (!at.data)
            return CH_ERR_READ;
    }
    return takeLock(cls, position, length, at, out);
}

const uint8_t* CHFileRec::copyOf(Span span)
{
    try {
        copies_.reserve(copies_.size() + 1);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    std::unique_ptr<uint8_t[]> copy(new (std::nothrow) uint8_t[span.bytes]);
    if (!copy || !readAt(span.offset, span.bytes, copy.get()))
        return nullptr;
    copies_.push_back(std::move(copy));
    return copies_.back().get();
}

void CHFileRec::dropCopy(const uint8_t* data)
{
    // Each copy is an allocation of its own, so its address names it.
    for (size_t i = copies_.size(); i-- > 0;)
        if (copies_[i].get() == data) {
            copies_.erase(copies_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

CHFileRec::Lock* CHFileRec::findLock(int cls, uint32_t position, uint32_t length)
{
    // The lock to find is nearly always the latest one taken.
    for (size_t i = lockCount_; i-- > 0;)
        if (locks_[i].is(cls, position, length))
            return &locks_[i];
    return nullptr;
}

int CHFileRec::unlockRange(int cls, uint32_t position, uint32_t length)
{
    // Nearly always the latest lock taken, held once, where it lies or in the
    // lock window: letting it go frees nothing and moves nothing down.
    if (lockCount_ != 0) {
        const Lock& latest = locks_[lockCount_ - 1];
        if (latest.is(cls, position, length) && latest.count == 1 && latest.held != Held::copy) {
            lockedPins_ -= latest.held == Held::inWindow;
            --lockCount_;
            return CH_OK;
        }
    }
    return unlockApart(cls, position, length);
}

int CHFileRec::unlockApart(int cls, uint32_t position, uint32_t length)
{
    Lock* held = findLock(cls, position, length);
    if (!held)
        return CH_ERR_BADARG;
    if (--held->count != 0)
        return CH_OK;
    if (held->held == Held::copy)
        dropCopy(held->data);
    lockedPins_ -= held->held == Held::inWindow;
    std::copy(held + 1, locks_.data() + lockCount_, held);
    --lockCount_;
    return CH_OK;
}

int CHFileRec::sectionInfo(uint32_t section, uint32_t info[4])
{
    if (!info)
        return CH_ERR_BADARG;
    if (lastSection_.number != section) {
        // Found by walking the directory once; asked again, it is known.
        const uint32_t items = index_.itemCount();
        uint32_t seen = 0, id = 0;
        ChunkItemInfo at{};
        for (; id < items; ++id) {
            if (!readItem(id, at))
                return CH_ERR_READ;
            if (at.type == ITEM_SECTION && seen++ == section)
                break;
        }
        if (id == items)
            return CH_ERR_NOITEM;
        uint32_t following = WQ_NO_ITEM;
        ChunkItemInfo next{};
        for (uint32_t k = id + 1; k < items; ++k) {
            if (!readItem(k, next))
                return CH_ERR_READ;
            if (next.type == ITEM_SECTION) {
                following = k;
                break;
            }
        }
        lastSection_ = {section, id, following, at};
    }
    if (lastSection_.id >= published_)
        return CH_ERR_NOTYET;
    info[0] = lastSection_.id;
    info[1] = lastSection_.item.c;
    info[2] = lastSection_.item.b;
    info[3] = lastSection_.following;
    return CH_OK;
}

int CHFileRec::readAhead()
{
    // The whole file can be read once it is open; there is nothing to fetch.
    return CH_OK;
}

/* ---- the CH calls ----------------------------------------------------- */

int CHGetItem(CHFILE file, int cls, uint32_t id, void* out, uint32_t* next)
{
    return file ? file->getItem(cls, id, out, next) : CH_ERR_BADARG;
}

int CHNextItemId(CHFILE file, int cls, uint32_t id, uint32_t* next)
{
    return file ? file->nextItemId(cls, id, next) : CH_ERR_BADARG;
}

int CHGetItemId(CHFILE file, int cls, uint32_t which, uint32_t* id)
{
    return file ? file->getItemId(cls, which, id) : CH_ERR_BADARG;
}

int CHGetItemCount(CHFILE file, int cls, uint32_t* count)
{
    return file ? file->getItemCount(cls, count) : CH_ERR_BADARG;
}

int CHLockItemRange(CHFILE file, int cls, uint32_t position, uint32_t length, const uint8_t** out)
{
    return file ? file->lockRange(cls, position, length, out) : CH_ERR_BADARG;
}

int CHUnlockItemRange(CHFILE file, int cls, uint32_t position, uint32_t length)
{
    return file ? file->unlockRange(cls, position, length) : CH_ERR_BADARG;
}

int CHGetSectionInfo(CHFILE file, uint32_t section, uint32_t info[4])
{
    return file ? file->sectionInfo(section, info) : CH_ERR_BADARG;
}

int CHReadAhead(CHFILE file)
{
    return file ? file->readAhead() : CH_ERR_BADARG;
}
