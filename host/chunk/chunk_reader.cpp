// The chunk file reader and the CH calls the engine makes on it.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "picta/bytes.h"

#include "picta/host/chunk_file.h"

using picta::ChunkClassSpec;

namespace {

constexpr size_t kMarkRow = 12;
constexpr size_t kItemRow = 16;

uint32_t markItem(const uint8_t* row)
{
    return wqGetU32(wqBytes(row, kMarkRow), 4);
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
    if (map_)
        munmap(map_, mapSize_);
}

bool CHFileRec::adopt(std::string& error, bool checkChecksum)
{
    // A mapped file's arrival table is given back as it is checked.
    auto release = [](const uint8_t* data, size_t size, void* context) {
        auto* self = static_cast<CHFileRec*>(context);
        const auto base = reinterpret_cast<uintptr_t>(self->map_);
        const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
        const uintptr_t from = (reinterpret_cast<uintptr_t>(data) - base) / page * page;
        madvise(static_cast<uint8_t*>(self->map_) + from, reinterpret_cast<uintptr_t>(data) - base + size - from,
                MADV_DONTNEED);
    };
    if (!picta::indexChunkFile(bytes_, size_, index_, error, checkChecksum, map_ ? +release : nullptr, this))
        return false;
    marks_ = index_.marks;
    if (!index_.marksInItemOrder) {
        // Rows grouped otherwise (by class, say) are put in item order once;
        // a class's own rows keep their order.
        std::vector<uint32_t> order(index_.markCount);
        for (uint32_t i = 0; i < index_.markCount; ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
            return markItem(index_.marks + a * kMarkRow) < markItem(index_.marks + b * kMarkRow);
        });
        sortedMarks_.resize(size_t(index_.markCount) * kMarkRow);
        for (uint32_t i = 0; i < index_.markCount; ++i)
            std::memcpy(&sortedMarks_[size_t(i) * kMarkRow], index_.marks + size_t(order[i]) * kMarkRow, kMarkRow);
        marks_ = sortedMarks_.data();
    }
    // The document does not change once it is open.
    for (const ChunkClassSpec& s : picta::chunkClassSpecs()) {
        total_[s.cls] = index_.count[static_cast<size_t>(s.cls)];
        spec_[s.cls] = &s;
    }
    published_ = index_.itemCount();
    locks_.reserve(8);
    refreshArrived();
    return true;
}

ChunkItemInfo CHFileRec::item(uint32_t id) const
{
    touched(kItemRow);
    WQBytes row = wqBytes(index_.data[CLASS_ITEM] + size_t(id) * kItemRow, kItemRow);
    return {wqGetU32(row, 0), wqGetU32(row, 4), wqGetU32(row, 8), wqGetU32(row, 12)};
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
        picta::ChunkDocument::parse(bytes_, size_, *doc, error);
        doc_ = std::move(doc);
    }
    return *doc_;
}

// Every read checks what has arrived, so the extents are worked out once per
// change of the published limit rather than on each call.
void CHFileRec::refreshArrived()
{
    const bool all = published_ >= index_.itemCount();
    for (const ChunkClassSpec& s : picta::chunkClassSpecs())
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
    try {
        void* map = size > 0 ? mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
        if (map != MAP_FAILED) {
            file->map_ = map;
            file->mapSize_ = static_cast<size_t>(size);
            file->bytes_ = static_cast<const uint8_t*>(map);
            file->size_ = file->mapSize_;
        } else {
            // A file system that cannot map: one read of the whole file.
            ::close(fd);
            std::vector<uint8_t> bytes;
            if (!picta::readChunkFile(path, bytes, error)) {
                error = path + ": " + error;
                return nullptr;
            }
            file->owned_ = std::move(bytes);
            file->bytes_ = file->owned_.data();
            file->size_ = file->owned_.size();
        }
    } catch (const std::bad_alloc&) {
        if (!file->map_)
            ::close(fd);
        error = path + ": the document does not fit in memory";
        return nullptr;
    }
    if (file->map_)
        ::close(fd);
    // The checksum is taken a window at a time, each given back once read,
    // so that opening a large file does not keep all of it in memory.
    bool checked = true;
    if (file->map_) {
        const uint8_t* base = file->bytes_;
        uint32_t crc = 0;
        for (size_t at = 16; at < file->size_;) {
            const size_t end = std::min(file->size_, (at / kTrimBytes + 1) * kTrimBytes);
            crc = picta::chunkCrc(crc, base + at, end - at);
            const size_t window = at / kTrimBytes * kTrimBytes;
            madvise(const_cast<uint8_t*>(base) + window, end - window, MADV_DONTNEED);
            at = end;
        }
        if (crc != wqGetU32(wqBytes(base, file->size_), 12)) {
            error = path + ": checksum mismatch: the file is damaged";
            return nullptr;
        }
        checked = false;
    }
    try {
        if (!file->adopt(error, checked)) {
            error = path + ": " + error;
            return nullptr;
        }
    } catch (const std::bad_alloc&) {
        error = path + ": the document does not fit in memory";
        return nullptr;
    }
    // Checking the tables read the whole arrival table.
    if (file->map_)
        file->trim();
    return file;
}

void CHFileRec::trim() const
{
    // A private mapping that was never written reads the file again where
    // it is touched next: giving its pages back loses nothing.
    madvise(map_, mapSize_, MADV_DONTNEED);
    touched_ = 0;
}

void CHFileRec::setPublishedItems(uint32_t n)
{
    n = std::min(n, index_.itemCount());
    if (n < published_) {
        // Back to an earlier limit: the rows are taken again from the start.
        markCursor_ = 0;
        std::fill(std::begin(markExtent_), std::end(markExtent_), 0);
    }
    WQBytes rows = wqBytes(marks_, size_t(index_.markCount) * kMarkRow);
    while (markCursor_ < index_.markCount) {
        const size_t row = size_t(markCursor_) * kMarkRow;
        if (wqGetU32(rows, row + 4) >= n)
            break;
        // Rows of one class rise in extent: the latest is the largest.
        markExtent_[wqGetU32(rows, row)] = wqGetU32(rows, row + 8);
        ++markCursor_;
        touched(kMarkRow);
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
    for (const Lock& l : locks_)
        n += l.count;
    return n;
}

// 0 when the entry with this id can be read now.
int CHFileRec::checkEntry(const ChunkClassSpec& spec, uint32_t id) const
{
    if (id < spec.baseId || id - spec.baseId >= total_[spec.cls])
        return CH_ERR_NOITEM;
    if (id - spec.baseId >= available(spec.cls))
        return CH_ERR_NOTYET;
    return CH_OK;
}

int CHFileRec::getItem(int cls, uint32_t id, void* out, uint32_t* next)
{
    const ChunkClassSpec* spec = specOf(cls);
    if (!spec || !spec->keyed || !out)
        return CH_ERR_BADARG;
    if (int err = checkEntry(*spec, id))
        return err;
    uint32_t index = id - spec->baseId;
    if (cls == CLASS_ITEM) {
        *static_cast<ChunkItemInfo*>(out) = item(index);
    } else {
        std::memcpy(out, index_.data[static_cast<size_t>(cls)] + size_t(index) * spec->entrySize, spec->entrySize);
        touched(spec->entrySize);
    }
    if (next)
        *next = index + 1 < total_[cls] ? id + 1 : WQ_NO_ITEM;
    return CH_OK;
}

int CHFileRec::nextItemId(int cls, uint32_t id, uint32_t* next)
{
    const ChunkClassSpec* spec = specOf(cls);
    if (!spec || !spec->keyed || !next)
        return CH_ERR_BADARG;
    if (int err = checkEntry(*spec, id))
        return err;
    *next = id - spec->baseId + 1 < total_[cls] ? id + 1 : WQ_NO_ITEM;
    return CH_OK;
}

int CHFileRec::getItemId(int cls, uint32_t which, uint32_t* id)
{
    const ChunkClassSpec* spec = specOf(cls);
    if (!spec || !spec->keyed || !id)
        return CH_ERR_BADARG;
    if (which >= total_[cls]) {
        *id = WQ_NO_ITEM;
        return CH_ERR_NOITEM;
    }
    if (which >= available(cls))
        return CH_ERR_NOTYET;
    *id = spec->baseId + which;
    return CH_OK;
}

int CHFileRec::getItemCount(int cls, uint32_t* count)
{
    if (!specOf(cls) || !count)
        return CH_ERR_BADARG;
    *count = available(cls);
    return CH_OK;
}

int CHFileRec::lockRange(int cls, uint32_t position, uint32_t length, const uint8_t** out)
{
    const ChunkClassSpec* spec = specOf(cls);
    if (!spec || cls == CLASS_ITEM || !out)
        return CH_ERR_BADARG;
    // Positions of an id-keyed class are ids; its lengths count entries.
    uint64_t first = position;
    if (spec->keyed) {
        if (position < spec->baseId)
            return CH_ERR_RANGE;
        first = position - spec->baseId;
    }
    uint64_t end = first + length;
    if (end > total_[cls])
        return CH_ERR_RANGE;
    if (end > available(cls))
        return CH_ERR_NOTYET;
    static const uint8_t empty = 0;
    const uint8_t* bytes = index_.data[static_cast<size_t>(cls)];
    const size_t offset = size_t(first) * spec->entrySize;
    *out = offset < size_t(total_[cls]) * spec->entrySize ? bytes + offset : &empty;
    touched(size_t(length) * spec->entrySize);
    if (Lock* held = findLock(cls, position, length))
        ++held->count;
    else
        locks_.push_back({cls, position, length, 1});
    return CH_OK;
}

CHFileRec::Lock* CHFileRec::findLock(int cls, uint32_t position, uint32_t length)
{
    // The lock to find is nearly always the latest one taken.
    for (size_t i = locks_.size(); i-- > 0;) {
        Lock& l = locks_[i];
        if (l.position == position && l.length == length && l.cls == cls)
            return &l;
    }
    return nullptr;
}

int CHFileRec::unlockRange(int cls, uint32_t position, uint32_t length)
{
    Lock* held = findLock(cls, position, length);
    if (!held)
        return CH_ERR_BADARG;
    if (--held->count == 0)
        locks_.erase(locks_.begin() + (held - locks_.data()));
    return CH_OK;
}

int CHFileRec::sectionInfo(uint32_t section, uint32_t info[4])
{
    if (!info)
        return CH_ERR_BADARG;
    const uint32_t items = index_.itemCount();
    uint32_t seen = 0;
    for (uint32_t id = 0; id < items; ++id) {
        const ChunkItemInfo at = item(id);
        if (at.type != ITEM_SECTION || seen++ != section)
            continue;
        if (id >= published_)
            return CH_ERR_NOTYET;
        uint32_t following = WQ_NO_ITEM;
        for (uint32_t k = id + 1; k < items; ++k)
            if (item(k).type == ITEM_SECTION) {
                following = k;
                break;
            }
        info[0] = id;
        info[1] = at.c;
        info[2] = at.b;
        info[3] = following;
        return CH_OK;
    }
    return CH_ERR_NOITEM;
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
