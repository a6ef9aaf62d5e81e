// The chunk file reader and the CH calls the engine makes on it.
#include <cstring>
#include <new>

#include "picta/host/chunk_file.h"

using picta::ChunkClassSpec;

CHFileRec::CHFileRec(picta::ChunkDocument document) : doc_(std::move(document)), published_(doc_.itemCount())
{
    // The document does not change once it is open.
    for (const ChunkClassSpec& s : picta::chunkClassSpecs()) {
        total_[s.cls] = doc_.count(s.cls);
        spec_[s.cls] = &s;
        bytes_[s.cls] = &doc_.bytes(s.cls);
    }
    locks_.reserve(8);
    refreshArrived();
}

// Every read checks what has arrived, so the extents are worked out once per
// change of the published limit rather than on each call.
void CHFileRec::refreshArrived()
{
    for (const ChunkClassSpec& s : picta::chunkClassSpecs())
        arrived_[s.cls] = doc_.extentAt(s.cls, published_);
}

std::unique_ptr<CHFileRec> CHFileRec::fromBytes(const std::vector<uint8_t>& bytes, std::string& error)
{
    picta::ChunkDocument doc;
    if (!picta::ChunkDocument::parse(bytes.data(), bytes.size(), doc, error))
        return nullptr;
    return std::make_unique<CHFileRec>(std::move(doc));
}

std::unique_ptr<CHFileRec> CHFileRec::open(const std::string& path, std::string& error)
{
    std::vector<uint8_t> bytes;
    if (!picta::readChunkFile(path, bytes, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    std::unique_ptr<CHFileRec> file;
    try {
        file = fromBytes(bytes, error);
    } catch (const std::bad_alloc&) {
        error = "the document does not fit in memory";
    }
    if (!file)
        error = path + ": " + error;
    return file;
}

void CHFileRec::setPublishedItems(uint32_t n)
{
    published_ = std::min(n, doc_.itemCount());
    refreshArrived();
}

void CHFileRec::publishAll()
{
    setPublishedItems(doc_.itemCount());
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
    if (cls == CLASS_ITEM)
        *static_cast<ChunkItemInfo*>(out) = doc_.items()[index];
    else
        std::memcpy(out, bytes_[cls]->data() + size_t(index) * spec->entrySize, spec->entrySize);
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
    const std::vector<uint8_t>& bytes = *bytes_[cls];
    size_t offset = size_t(first) * spec->entrySize;
    *out = offset < bytes.size() ? bytes.data() + offset : &empty;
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
    const std::vector<ChunkItemInfo>& items = doc_.items();
    uint32_t seen = 0;
    for (uint32_t id = 0; id < items.size(); ++id) {
        if (items[id].type != ITEM_SECTION || seen++ != section)
            continue;
        if (id >= published_)
            return CH_ERR_NOTYET;
        uint32_t following = WQ_NO_ITEM;
        for (uint32_t k = id + 1; k < items.size(); ++k)
            if (items[k].type == ITEM_SECTION) {
                following = k;
                break;
            }
        info[0] = id;
        info[1] = items[id].c;
        info[2] = items[id].b;
        info[3] = following;
        return CH_OK;
    }
    return CH_ERR_NOITEM;
}

int CHFileRec::readAhead()
{
    // The whole file is in memory once it is open; there is nothing to fetch.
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
