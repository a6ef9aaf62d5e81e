/* Paths: poly objects collected into sub-paths, stroked, filled or both, with
 * pen changes along the stroke.
 *
 * The path's counts are unsigned 32-bit, its points signed 32-bit pairs after
 * every transform.  The drawing calls take signed counts; a path never holds
 * more points than a poly buffer can give it at a time times the records of
 * a picture, but the counts are clamped where they are handed on all the
 * same. */
#include <cstdlib>
#include <cstring>
#include <vector>

#include "primitives/primitives.h"
#include "engine/platform/platform.h"
#include "engine/view/view.h"
#include "picta/records.h"

namespace {

enum { COUNTS_STEP_BYTES = 40, PEN_CHANGE_STEP = 3 };

/* The points of the poly object as the path takes them: curves flattened,
 * polylines and polygons as they stand. */
PointBuffer* pathSource(DisplayInfo* display, VectorInfo* vi)
{
    const uint32_t kind = vi->polyRecord.kind;
    if (kind >= 3 && kind <= 6) {
        WQMPolyObject(nullptr, display, vi, &vi->polyRecord, &vi->polyBuffer, 0);
        return &vi->flatBuffer;
    }
    return &vi->polyBuffer;
}

int32_t clampCount(uint32_t n)
{
    return n > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int32_t>(n);
}

/* The counts of the completed sub-paths, as the drawing calls take them. */
std::vector<int32_t> completedCounts(const VectorPath& path)
{
    std::vector<int32_t> counts;
    const int32_t n = path.closedSubPaths;
    for (int32_t i = 0; i < n && static_cast<uint64_t>(i) * 4 < path.countsSize; ++i)
        counts.push_back(clampCount(path.counts[i]));
    return counts;
}

bool samePoint(WQPoint a, WQPoint b)
{
    return a.x == b.x && a.y == b.y;
}

/* Strokes every completed sub-path on its own, so that line ends apply to
 * each. */
void strokeSubPaths(HDC hdc, DisplayInfo* display, VectorInfo* vi, const std::vector<int32_t>& counts)
{
    uint64_t at = 0;
    for (int32_t c : counts) {
        if (at + static_cast<uint64_t>(c) > vi->path.total)
            break;
        VUPolylineExt(hdc, display, vi, vi->path.points + at, c);
        at += static_cast<uint64_t>(c);
    }
}

/* Non-zero when every completed sub-path ends where it starts. */
bool allClosed(const VectorPath& path, const std::vector<int32_t>& counts)
{
    uint64_t at = 0;
    for (int32_t c : counts) {
        if (c <= 0 || at + static_cast<uint64_t>(c) > path.total)
            return false;
        if (!samePoint(path.points[at], path.points[at + static_cast<uint64_t>(c) - 1]))
            return false;
        at += static_cast<uint64_t>(c);
    }
    return true;
}

void selectRecordedPen(HDC hdc, DisplayInfo* display, VectorInfo* vi, uint32_t id)
{
    ChunkItemInfo item = {};
    if (CHGetItem(display->chunkFile, CLASS_ITEM, id, &item, nullptr) != 0)
        return;
    const uint8_t* data = nullptr;
    if (CHLockItemRange(display->chunkFile, CLASS_RECORD, item.a, item.b, &data) != 0)
        return;
    PenRecord pen = {};
    /* A pen record too short for a pen is skipped like one that cannot be
     * read. */
    if (wqPenRecord(wqBytes(data, item.b), 0, &pen))
        WQMSelectPenNP(hdc, display, vi, &pen);
    CHUnlockItemRange(display->chunkFile, CLASS_RECORD, item.a, item.b);
}

} // namespace

void AddRecordToPath(DisplayInfo* display, VectorInfo* vi, const RecordHeader* record)
{
    if (record->type != SO_ENDPOLY)
        return;
    PointBuffer* source = pathSource(display, vi);
    const int32_t n = WQMUsedPoints(source);
    if (n <= 0)
        return;
    VectorPath& path = vi->path;

    if (!path.counts) {
        path.counts = static_cast<uint32_t*>(UTGlobalAllocFunction(COUNTS_STEP_BYTES));
        if (!path.counts)
            return;
        std::memset(path.counts, 0, COUNTS_STEP_BYTES);
        path.countsSize = COUNTS_STEP_BYTES;
    } else if ((static_cast<uint64_t>(path.closedSubPaths) + 1) * 4 > path.countsSize) {
        const uint32_t grown = (static_cast<uint32_t>(path.closedSubPaths) / 10 + 1) * COUNTS_STEP_BYTES;
        void* p = std::realloc(path.counts, grown);
        if (!p)
            return;
        path.counts = static_cast<uint32_t*>(p);
        std::memset(reinterpret_cast<uint8_t*>(path.counts) + path.countsSize, 0, grown - path.countsSize);
        path.countsSize = grown;
    }

    /* Room for the new points and the spare that a closing point takes. */
    const uint64_t room = static_cast<uint64_t>(path.total) + static_cast<uint64_t>(n) + 1;
    if (room > 0xFFFFFFFFu || room * sizeof(WQPoint) > SIZE_MAX / 2)
        return;
    void* p = path.points ? std::realloc(path.points, room * sizeof(WQPoint))
                          : UTGlobalAllocFunction(room * sizeof(WQPoint));
    if (!p)
        return;
    path.points = static_cast<WQPoint*>(p);

    std::memcpy(path.points + path.total, WQMLockPoints(source), static_cast<size_t>(n) * sizeof(WQPoint));
    WQMUnlockPoints(source);
    path.counts[path.closedSubPaths] += static_cast<uint32_t>(n);
    path.total += static_cast<uint32_t>(n);
    vi->pathState = 3;
}

void FreePath(VectorInfo* vi)
{
    VectorPath& path = vi->path;
    path.countsSize = 0;
    std::free(path.counts);
    path.counts = nullptr;
    std::free(path.points);
    path.points = nullptr;
    path.closedSubPaths = 0;
    path.total = 0;
    vi->pathState = 0;
}

void CloseSubPath(VectorInfo* vi, int16_t close)
{
    VectorPath& path = vi->path;
    if ((vi->pathState & 0x1) && path.total > 0 && path.points && path.counts) {
        uint32_t& count = path.counts[path.closedSubPaths];
        if (close && count > 0 && count <= path.total) {
            const WQPoint last = path.points[path.total - 1];
            const WQPoint first = path.points[path.total - count];
            /* The spare place after the last point takes the closing point. */
            if (!samePoint(first, last)) {
                path.points[path.total] = first;
                ++count;
                ++path.total;
            }
        }
        /* A sub-path that fills the last count slot stays the last one: the
         * next poly object grows the array before it writes. */
        if (path.closedSubPaths < 0x7FFF)
            ++path.closedSubPaths;
    }
    vi->pathState = 0;
}

void DrawPath(HDC hdc, DisplayInfo* display, VectorInfo* vi, int16_t mode)
{
    const VectorPath& path = vi->path;
    if (path.total == 0 || !path.counts || !path.points)
        return;
    const std::vector<int32_t> counts = completedCounts(path);
    if (counts.empty())
        return;
    switch (mode & 3) {
    case 2: {
        HOBJ kept = DUSelectStockObject(hdc, DU_STOCK_NULL_PEN);
        if (counts.size() == 1)
            VUPolygonExt(hdc, display, vi, path.points, counts[0]);
        else
            VUPolyPolygonExt(hdc, display, vi, path.points, counts.data(), static_cast<int32_t>(counts.size()));
        DUSelectObject(hdc, kept);
        break;
    }
    case 1:
        strokeSubPaths(hdc, display, vi, counts);
        break;
    case 3: {
        const bool closed = allClosed(path, counts);
        HOBJ kept = nullptr;
        if (!closed)
            kept = DUSelectStockObject(hdc, DU_STOCK_NULL_PEN);
        if (counts.size() == 1)
            VUPolygonExt(hdc, display, vi, path.points, counts[0]);
        else
            DUPolyPolygon(hdc, path.points, counts.data(), static_cast<int32_t>(counts.size()));
        /* Closed sub-paths have had their outline drawn with the fill. */
        if (closed)
            break;
        DUSelectObject(hdc, kept);
        strokeSubPaths(hdc, display, vi, counts);
        break;
    }
    default:
        break;
    }
}

void DrawPathWithPenChanges(HDC hdc, DisplayInfo* display, VectorInfo* vi)
{
    if (!vi->penChanges)
        return;
    const VectorPath& path = vi->path;
    if (path.total > 0 && path.points) {
        const uint64_t total = path.total;
        uint64_t i = 0;
        for (uint32_t k = 0; i < total && k < vi->penChangeCount; ++k) {
            const PenChange change = vi->penChanges[k];
            /* The walk stays inside the path's points whatever index the
             * change names. */
            const uint64_t upTo = change.pointIndex < total ? change.pointIndex : total;
            while (i + 1 < upTo) {
                DUDrawLine(hdc, path.points + i);
                ++i;
            }
            /* The segment that leads into the change's point is left out. */
            if (change.pointIndex != 0)
                ++i;
            if (change.penItemId != 0xFFFFFFFFu)
                selectRecordedPen(hdc, display, vi, change.penItemId);
            if (i >= total)
                break;
        }
    }
    std::free(vi->penChanges);
    vi->penChanges = nullptr;
    vi->penChangeCapacity = 0;
    vi->penChangeCount = 0;
    vi->penChangesRecorded = 0;
}

void AddPenChange(VectorInfo* vi, uint32_t penItemId)
{
    if (vi->penChangeCount >= vi->penChangeCapacity) {
        const uint64_t capacity = static_cast<uint64_t>(vi->penChangeCapacity) + PEN_CHANGE_STEP;
        void* p = capacity > 0xFFFFFFFFu ? nullptr
                  : vi->penChanges         ? std::realloc(vi->penChanges, capacity * sizeof(PenChange))
                                           : UTGlobalAllocFunction(capacity * sizeof(PenChange));
        if (!p) {
            UTBailOut(13);
            return;
        }
        vi->penChanges = static_cast<PenChange*>(p);
        vi->penChangeCapacity = static_cast<uint32_t>(capacity);
    }
    if (!vi->penChanges) {
        UTBailOut(18);
        return;
    }
    const uint32_t at = vi->pathDepth != 0 ? vi->path.total : static_cast<uint32_t>(WQMUsedPoints(&vi->polyBuffer));
    if (vi->penChangeCount > 0 && vi->penChanges[vi->penChangeCount - 1].pointIndex == at)
        --vi->penChangeCount;
    vi->penChanges[vi->penChangeCount] = {penItemId, at};
    vi->penChangesRecorded = 1;
    ++vi->penChangeCount;
}
