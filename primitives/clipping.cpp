/* Clip mode and path clipping: paths and tagged paths as clip regions
 * combined with the base clip.
 *
 * The low four bits of a clip mode are the combine operation of the drawing
 * layer's DUCombineRgn: 1 AND (the path's region within the other), 2 OR,
 * 3 XOR, 4 DIFF (the path's region less the other), 5 COPY (the path's region
 * alone); any other value leaves the path's region as it is
 * (docs/clipping.md). */
#include <cstdlib>
#include <vector>

#include "primitives/primitives.h"
#include "engine/view/view.h"
#include "vector/player.h"

namespace {

/* Tagged clip paths that clip to tagged paths in turn (directly or through
 * others) stop at this depth. */
enum { CLIP_TAG_NESTING = 8 };

/* The kind of a tag that names a clip path (or a picture fill). */
constexpr uint32_t PATH_TAG_KIND = 0xA0150000u;

/* The region of the path's completed sub-paths in device units, or 0. */
HRGN pathRegion(HDC hdc, VectorInfo* vi, int* noMemory)
{
    const VectorPath& path = vi->path;
    WQPoint* copy = static_cast<WQPoint*>(UTGlobalAllocFunction(static_cast<size_t>(path.total) * sizeof(WQPoint)));
    if (!copy) {
        *noMemory = 1;
        return nullptr;
    }
    for (uint32_t i = 0; i < path.total; ++i)
        copy[i] = path.points[i];
    DULPtoDP(hdc, copy, path.total > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(path.total));

    /* The counts as the region calls take them, never naming more points
     * than the path holds. */
    std::vector<int32_t> counts;
    uint64_t used = 0;
    for (int32_t i = 0; i < path.closedSubPaths && static_cast<uint64_t>(i) * 4 < path.countsSize; ++i) {
        const uint32_t c = path.counts[i];
        if (used + c > path.total)
            break;
        counts.push_back(static_cast<int32_t>(c));
        used += c;
    }
    HRGN region = counts.size() == 1
                      ? DUCreatePolygonRgn(copy, counts[0], vi->fillMode)
                      : DUCreatePolyPolygonRgn(copy, counts.data(), static_cast<int32_t>(counts.size()), vi->fillMode);
    std::free(copy);
    return region;
}

/* The item id of the block tagged as a path with this id; 0 when no tag
 * carries it. */
int findPathTag(DisplayInfo* display, uint32_t tagId, uint32_t* value)
{
    uint32_t id = 0;
    if (CHGetItemId(display->chunkFile, CLASS_TAG, 0, &id) != 0)
        return 0;
    for (;;) {
        uint8_t entry[CH_TAG_SIZE] = {};
        uint32_t next = WQ_NO_ITEM;
        if (CHGetItem(display->chunkFile, CLASS_TAG, id, entry, &next) != 0)
            return 0;
        const WQBytes tag = wqBytes(entry, sizeof entry);
        if (wqGetU32(tag, 8) == tagId && wqGetU32(tag, 4) == PATH_TAG_KIND) {
            *value = wqGetU32(tag, 0);
            return 1;
        }
        if (next == WQ_NO_ITEM || next == id)
            return 0;
        id = next;
    }
}

/* Plays the records after the item that opens the block, up to its end. */
void playBlock(HDC hdc, DisplayInfo* display, VectorInfo* vi, uint32_t opener)
{
    CHFILE file = display->chunkFile;
    ChunkItemInfo item = {};
    uint32_t next = WQ_NO_ITEM;
    if (CHGetItem(file, CLASS_ITEM, opener, &item, &next) != 0)
        return;
    uint32_t id = next;
    int err = CHGetItem(file, CLASS_ITEM, id, &item, &next);
    while (err == 0 && item.type != ITEM_ENDBLOCK) {
        if (item.type >= 0x100 && item.type <= 0x4FF) {
            RecordHeader header = {static_cast<uint16_t>(item.type), static_cast<uint16_t>(item.b & 0xFFFF), nullptr};
            int lockErr = 0;
            if (header.length != 0)
                lockErr = CHLockItemRange(file, CLASS_RECORD, item.a, item.b, &header.data);
            if (lockErr == 0) {
                PlayVectorRecord(hdc, display, vi, &header, id, &next);
                if (header.length != 0)
                    CHUnlockItemRange(file, CLASS_RECORD, item.a, item.b);
            }
        }
        if (next == WQ_NO_ITEM)
            break;
        id = next;
        err = CHGetItem(file, CLASS_ITEM, id, &item, &next);
    }
}

} // namespace

int32_t SetClipMode(HDC hdc, const uint32_t* word, VectorInfo* vi, DisplayInfo* /*display*/)
{
    const uint16_t mode = word ? static_cast<uint16_t>(*word & 0xFFFF) : vi->clipMode;
    if (mode == 0) {
        DUSelectClipRgn(hdc, vi->baseClipRegion);
        if (vi->pathClipRegion) {
            DUDeleteRgn(vi->pathClipRegion);
            vi->pathClipRegion = nullptr;
        }
    } else if (vi->path.total > 0 && vi->path.counts && vi->path.points) {
        int noMemory = 0;
        HRGN region = pathRegion(hdc, vi, &noMemory);
        if (noMemory)
            return 0;
        const HRGN other =
            (mode & 0x10) && vi->pathClipRegion && vi->clipMode != 0 ? vi->pathClipRegion : vi->baseClipRegion;
        if (region && other)
            DUCombineRgn(region, region, other, mode & 0xF);
        if (region) {
            DUSelectClipRgn(hdc, region);
            if (vi->pathClipRegion && XEqualRegion(vi->pathClipRegion, region)) {
                DUDeleteRgn(region);
            } else {
                if (vi->pathClipRegion)
                    DUDeleteRgn(vi->pathClipRegion);
                vi->pathClipRegion = region;
            }
        }
    }
    vi->clipMode = mode;
    return 1;
}

void ClipPathFromTag(HDC hdc, VectorInfo* vi, DisplayInfo* display, WQBytes data)
{
    const uint32_t tagId = wqGetU32(data, 0);
    const uint32_t word = wqGetU32(data, 4);
    uint32_t opener = 0;
    /* No path tagged with this id: nothing to clip to, and nothing of
     * another tag's block is played. */
    if (vi->clipTagDepth >= CLIP_TAG_NESTING || !findPathTag(display, tagId, &opener))
        return;

    const VectorPath savedPath = vi->path;
    const uint16_t savedState = vi->pathState;
    const uint16_t savedMode = vi->clipMode;
    vi->path = VectorPath{};
    vi->pathState = 0;
    vi->clipMode = static_cast<uint16_t>(word & 0xFFFF);

    ++vi->clipTagDepth;
    HOBJ kept = DUSelectStockObject(hdc, DU_STOCK_NULL_PEN);
    playBlock(hdc, display, vi, opener);
    if (kept)
        DUSelectObject(hdc, kept);
    --vi->clipTagDepth;

    SetClipMode(hdc, &word, vi, display);
    FreePath(vi);
    vi->path = savedPath;
    vi->pathState = savedState;
    vi->clipMode = savedMode;
}
