/* Point buffers and poly objects.
 *
 * A point buffer is a growable array of points with 16-bit counts.  Its
 * storage grows in steps of 128 points and is replaced only by WQMGetPoints,
 * so a locked pointer stays valid until the next growth of the same buffer.
 * A poly object is the poly record of VectorInfo (kind and declared count)
 * over the poly buffer; WQMPolyObject draws it, or flattens its curves into
 * the flattening buffer for the path. */
#include <cstdlib>
#include <cstring>

#include "primitives/primitives.h"

namespace {

constexpr int32_t kGrowStep = 128;
/* The largest capacity a signed 16-bit count holds in steps of 128. */
constexpr int32_t kMaxPoints = 255 * kGrowStep;
constexpr int32_t kBezierSegmentPoints = 16;

/* Counts never leave 0..capacity: every reader takes the used count as the
 * number of points it may read from the storage. */
int16_t clampUsed(const PointBuffer* buffer, int32_t n)
{
    if (n < 0)
        return 0;
    if (n > buffer->capacity)
        return buffer->capacity;
    return static_cast<int16_t>(n);
}

/* Flattens the Bezier segments of points[0..n) into the flattening buffer.
 * Open curves hand each segment to the polyline primitive by itself while
 * drawing; closed ones collect every segment and are closed afterwards. */
void flattenBezier(HDC hdc, DisplayInfo* display, VectorInfo* vi, const WQPoint* points, int32_t n, bool closed,
                   bool draw)
{
    PointBuffer* flat = &vi->flatBuffer;
    WQMSetUsedPoints(flat, 0);
    const int32_t reserve = kBezierSegmentPoints + (closed ? 1 : 0);
    for (int32_t i = 0; i < n - 3; i += 3) {
        const int32_t used = WQMUsedPoints(flat);
        if (WQMGetPoints(flat, used + reserve) < used + reserve)
            break;
        WQPoint* out = WQMLockPoints(flat) + used;
        const WQPoint* p = points + i;
        const int32_t k = WQMBezierCurve(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, out,
                                         kBezierSegmentPoints);
        if (!closed && draw) {
            VUPolylineExt(hdc, display, vi, out, k);
            WQMSetUsedPoints(flat, 0);
        } else {
            WQMAddUsedPoints(flat, static_cast<int16_t>(k));
        }
        WQMUnlockPoints(flat);
    }
    if (!closed)
        return;
    const int32_t used = WQMUsedPoints(flat);
    if (used == 0)
        return; /* fewer than four control points: no segment, nothing to close */
    WQPoint* out = WQMLockPoints(flat);
    /* Every segment reserved one spare point, so the closing point fits. */
    if (out[used - 1].x != out[0].x || out[used - 1].y != out[0].y) {
        out[used] = out[0];
        WQMAddUsedPoint(flat);
    }
    if (draw)
        VUPolygonExt(hdc, display, vi, out, WQMUsedPoints(flat));
    WQMUnlockPoints(flat);
}

} // namespace

void WQMInitializePoints(PointBuffer* buffer)
{
    buffer->used = 0;
    buffer->capacity = 0;
    buffer->points = nullptr;
}

void WQMClearPoints(PointBuffer* buffer)
{
    buffer->used = 0;
}

void WQMFreePoints(PointBuffer* buffer)
{
    std::free(buffer->points);
    WQMInitializePoints(buffer);
}

int32_t WQMMaxPoints(const PointBuffer* buffer)
{
    return buffer->capacity;
}

int32_t WQMSetUsedPoints(PointBuffer* buffer, int16_t n)
{
    buffer->used = clampUsed(buffer, n);
    return buffer->used;
}

int32_t WQMAddUsedPoints(PointBuffer* buffer, int16_t n)
{
    buffer->used = clampUsed(buffer, int32_t{buffer->used} + n);
    return buffer->used;
}

int32_t WQMAddUsedPoint(PointBuffer* buffer)
{
    return WQMAddUsedPoints(buffer, 1);
}

int32_t WQMUsedPoints(const PointBuffer* buffer)
{
    return buffer->used;
}

WQPoint* WQMLockPoints(PointBuffer* buffer)
{
    return buffer->points;
}

void WQMUnlockPoints(PointBuffer* /*buffer*/) {}

int32_t WQMGetPoints(PointBuffer* buffer, int32_t n)
{
    if (n <= buffer->capacity)
        return buffer->capacity;
    if (n > kMaxPoints) {
        UTBailOut(30);
        return 0;
    }
    /* The next multiple of 128 above n, but never past what the 16-bit
     * capacity holds: a request of 32513 to 32640 points gets exactly 32640. */
    int32_t capacity = n - n % kGrowStep + kGrowStep;
    if (capacity > kMaxPoints)
        capacity = kMaxPoints;
    const size_t bytes = static_cast<size_t>(capacity) * sizeof(WQPoint);
    void* storage = buffer->points ? std::realloc(buffer->points, bytes) : UTGlobalAllocFunction(bytes);
    if (!storage) {
        /* The old storage, if any, is still the buffer's. */
        UTBailOut(30);
        return 0;
    }
    buffer->points = static_cast<WQPoint*>(storage);
    buffer->capacity = static_cast<int16_t>(capacity);
    return capacity;
}

void WQMPolyObject(HDC hdc, DisplayInfo* display, VectorInfo* vi, PolyRecord* poly, PointBuffer* buffer, int32_t flag)
{
    const bool draw = static_cast<uint16_t>(flag) != 0;
    WQPoint* points = WQMLockPoints(buffer);
    int32_t n = WQMUsedPoints(buffer);
    switch (poly->kind) {
    case 1:
    case 7:
        if (draw)
            VUPolylineExt(hdc, display, vi, points, n);
        break;
    case 2:
    case 8:
        if (draw)
            VUPolygonExt(hdc, display, vi, points, n);
        break;
    case 5:
    case 6:
        WQMUnlockPoints(buffer);
        WQMSplineToBezier(vi, poly, buffer);
        points = WQMLockPoints(buffer);
        n = WQMUsedPoints(buffer);
        /* A spline that could not be converted keeps its kind and is not
         * read as Bezier control points. */
        if (poly->kind == 3 || poly->kind == 4)
            flattenBezier(hdc, display, vi, points, n, poly->kind == 4, draw);
        break;
    case 3:
    case 4:
        flattenBezier(hdc, display, vi, points, n, poly->kind == 4, draw);
        break;
    default:
        break;
    }
    WQMUnlockPoints(buffer);
}
