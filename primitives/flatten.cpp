/* Flattening into poly objects: arcs, chords and pies as polylines and
 * polygons, the arc element of a line-end shape, rounded rectangles as
 * closed Beziers, plain points, and the copy of a record for rebuilding.
 *
 * An arc is walked in tenths of a degree over its first and last degree and
 * in whole degrees between, so a full turn takes 378 points and a full pie
 * 380, within the 385 reserved before the walk. */
#include <cstring>
#include <utility>

#include "primitives/primitives.h"
#include "picta/records.h"

namespace {

constexpr int32_t kArcBudget = 385;
/* The largest semi-axis whose product with a divisor of 10000 fits 32 bits. */
constexpr int64_t kLargestAxis = 214748;

struct ArcWalk {
    const VectorInfo* vi;
    WQPoint m;
    int64_t hx, hy;
    int64_t kx, ky;
    int32_t rotation;
    WQPoint* out;
    int32_t n;
};

WQPoint turned(const ArcWalk& w, WQPoint p)
{
    if (w.rotation == 0)
        return p;
    int32_t b = w.rotation + GetAngle(w.vi, w.m, p);
    if (b > 3600)
        b -= 3600;
    const int64_t d = GetDistance(w.vi, w.m, p);
    return {wqClampI32(w.m.x + d * cosval(b) / 10000 * w.vi->axisSignX),
            wqClampI32(w.m.y - d * sinval(b) / 10000 * w.vi->axisSignY)};
}

void place(ArcWalk& w, WQPoint p)
{
    /* Two places stay free for the closing points of a chord or pie. */
    if (w.n < kArcBudget - 2)
        w.out[w.n++] = turned(w, p);
}

WQPoint onEllipse(const ArcWalk& w, int32_t a)
{
    return {wqClampI32(w.m.x + w.hx * cosval(a) / w.kx * w.vi->axisSignX),
            wqClampI32(w.m.y - w.hy * sinval(a) / w.ky * w.vi->axisSignY)};
}

/* Halves a semi-axis and its divisor together while their product would pass
 * 32 bits.  An axis so large that the divisor would reach 0 is kept whole
 * with the full divisor: the products are 64-bit, and the point stays on the
 * ellipse. */
void fitAxis(int64_t* h, int64_t* k)
{
    const int64_t axis = *h;
    while (*h > kLargestAxis) {
        if (*k / 2 == 0) {
            *h = axis;
            *k = 10000;
            return;
        }
        *h /= 2;
        *k /= 2;
    }
}

WQPoint centreOf(const ArcBox* box)
{
    return {static_cast<int32_t>((int64_t{box->left} + box->right) / 2),
            static_cast<int32_t>((int64_t{box->top} + box->bottom) / 2)};
}

int sign(int64_t v)
{
    return (v > 0) - (v < 0);
}

/* The low 16 bits of an offset, as a signed value: line-end shapes are small. */
int32_t low16(int64_t v)
{
    return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF));
}

} // namespace

int32_t ArcToPolyObject(VectorInfo* vi, const ArcBox* box, uint16_t type, int32_t rotation)
{
    PointBuffer* buffer = &vi->polyBuffer;
    WQMSetUsedPoints(buffer, 0);
    vi->polyRecord.kind = (type == SO_CHORD || type == SO_PIE) ? 2 : 1;
    if (WQMGetPoints(buffer, kArcBudget) < kArcBudget)
        return 0;
    ArcWalk w{};
    w.vi = vi;
    w.m = centreOf(box);
    w.hx = (int64_t{w.m.x} - box->left) * vi->axisSignX;
    w.hy = (int64_t{w.m.y} - box->top) * vi->axisSignY;
    w.kx = w.ky = 10000;
    w.rotation = rotation;
    w.out = WQMLockPoints(buffer);
    const WQPoint start = {box->startX, box->startY};
    const WQPoint end = {box->endX, box->endY};
    int32_t a0 = GetAngle2(vi, w.m, start);
    int32_t a1 = GetAngle2(vi, w.m, end);
    fitAxis(&w.hx, &w.kx);
    fitAxis(&w.hy, &w.ky);

    if (ArcIsShort(vi, box, type, a0, a1)) {
        place(w, start);
        place(w, end);
    } else {
        /* From the start ray to the end ray in the arc's own direction, a
         * tenth of a degree at a time near either end and a whole degree
         * between. */
        const int32_t dir = type == SO_ARCCLOCKWISE ? -1 : 1;
        if (dir > 0 && a0 >= a1)
            a0 -= 3600;
        if (dir < 0 && a1 >= a0)
            a1 -= 3600;
        const int32_t span = (a1 - a0) * dir;
        bool near = span >= 10;
        int32_t step = 1;
        place(w, start);
        for (int32_t t = 1; t < span; t += step) {
            place(w, onEllipse(w, a0 + dir * t));
            if (near && t >= 10) {
                near = false;
                step = 10;
            } else if (step != 1 && span - t <= 10) {
                step = 1;
            }
        }
    }
    /* Closing points are copies and centre, never turned again. */
    if (type == SO_PIE)
        w.out[w.n++] = w.m;
    if (type == SO_CHORD || type == SO_PIE)
        w.out[w.n++] = w.out[0];
    WQMUnlockPoints(buffer);
    WQMAddUsedPoints(buffer, static_cast<int16_t>(w.n));
    return 1;
}

int32_t ArcIsShort(VectorInfo* vi, const ArcBox* box, uint16_t type, int32_t startAngle, int32_t endAngle)
{
    if (startAngle != endAngle)
        return 0;
    /* Only the signs of the offsets count; they are taken from the full
     * difference so that points far apart keep their order. */
    int dx = sign((int64_t{box->endX} - box->startX) * vi->axisSignX);
    int dy = sign((int64_t{box->endY} - box->startY) * vi->axisSignY);
    if (dx == 0 && dy == 0)
        return 0;
    if (type != SO_ARCCLOCKWISE) {
        dx = -dx;
        dy = -dy;
    }
    const int32_t q = startAngle % 3600;
    if ((q >= 0 && q <= 449) || (q >= 3150 && q <= 3599))
        return dy > 0;
    if (q >= 450 && q <= 1349)
        return dx > 0;
    if (q >= 1350 && q <= 2249)
        return dy < 0;
    if (q >= 2250 && q <= 3149)
        return dx < 0;
    return 0;
}

int32_t ArcToPoints(VectorInfo* vi, const ArcBox* box, WQPoint* out)
{
    const WQPoint m = centreOf(box);
    const int64_t hx = (int64_t{m.x} - box->left) * vi->axisSignX;
    const int64_t hy = (int64_t{m.y} - box->top) * vi->axisSignY;
    const WQPoint start = {box->startX, box->startY};
    const WQPoint end = {box->endX, box->endY};
    const int32_t a0 = GetAngle(vi, m, start);
    const int32_t a1 = GetAngle(vi, m, end);
    const int32_t q0 = a0 / 900, q1 = a1 / 900;
    const int64_t sx = (int64_t{start.x} - m.x) * vi->axisSignX;
    const int64_t sy = (int64_t{start.y} - m.y) * vi->axisSignY;
    const int64_t ex = (int64_t{end.x} - m.x) * vi->axisSignX;
    const int64_t ey = (int64_t{end.y} - m.y) * vi->axisSignY;
    const int32_t k = a0 < a1 ? q1 - q0 + 1 : q1 - q0 + 5;
    int32_t n = 0;
    bool started = false;
    for (int32_t i = 0; i < k; ++i) {
        const int32_t q = (q0 + i) & 3;
        for (int32_t j = 0; j < 900; j += 10) {
            const int32_t t = q * 900 + j;
            const WQPoint p = {wqClampI32(m.x + int64_t{low16(hx * cosval(t) / 10000)} * vi->axisSignX),
                               wqClampI32(m.y - int64_t{low16(hy * sinval(t) / 10000)} * vi->axisSignY)};
            const int64_t px = (int64_t{p.x} - m.x) * vi->axisSignX;
            const int64_t py = (int64_t{p.y} - m.y) * vi->axisSignY;
            if (!started && px * sy >= py * sx)
                started = true;
            if (!started)
                continue;
            out[n++] = p;
            if (i == k - 1 && px * ey >= py * ex)
                return n;
        }
    }
    return n;
}

int32_t AddRoundRectToBezier(const int32_t roundRect[6], VectorInfo* vi)
{
    PointBuffer* buffer = &vi->polyBuffer;
    const int32_t used = WQMUsedPoints(buffer);
    if (WQMGetPoints(buffer, used + 25) < used + 25)
        return 0;
    int64_t l = roundRect[0], t = roundRect[1], r = roundRect[2], b = roundRect[3];
    const int64_t xs = vi->axisSignX, ys = vi->axisSignY;
    int64_t rx = roundRect[4] / 2, ry = roundRect[5] / 2;
    if (rx < 0)
        rx = 0;
    if (ry < 0)
        ry = 0;
    const int64_t halfW = (r > l ? r - l : l - r) / 2, halfH = (b > t ? b - t : t - b) / 2;
    if (rx > halfW)
        rx = halfW;
    if (ry > halfH)
        ry = halfH;
    if (ys * t > ys * b)
        std::swap(t, b);
    if (xs * l > xs * r)
        std::swap(l, r);
    const int64_t u = xs * rx, v = ys * ry;
    const int64_t hl = (l + (l + u)) / 2, hr = ((r - u) + r) / 2;
    const int64_t ht = (t + (t + v)) / 2, hb = ((b - v) + b) / 2;
    const int64_t chain[25][2] = {
        {l + u, t}, {hl, t},    {l, ht},    {l, t + v}, {l, t + v}, {l, b - v}, {l, b - v},
        {l, hb},    {hl, b},    {l + u, b}, {l + u, b}, {r - u, b}, {r - u, b}, {hr, b},
        {r, hb},    {r, b - v}, {r, b - v}, {r, t + v}, {r, t + v}, {r, ht},    {hr, t},
        {r - u, t}, {r - u, t}, {l + u, t}, {l + u, t},
    };
    WQPoint* out = WQMLockPoints(buffer) + used;
    for (int i = 0; i < 25; ++i)
        out[i] = {wqClampI32(chain[i][0]), wqClampI32(chain[i][1])};
    WQMUnlockPoints(buffer);
    WQMAddUsedPoints(buffer, 25);
    return 1;
}

int32_t AddPointsToPolyObject(VectorInfo* vi, int16_t count, const WQPoint* points)
{
    if (count <= 0)
        return 1;
    PointBuffer* buffer = &vi->polyBuffer;
    const int32_t used = WQMUsedPoints(buffer);
    if (WQMGetPoints(buffer, used + count) < used + count)
        return 0;
    std::memcpy(WQMLockPoints(buffer) + used, points, static_cast<size_t>(count) * sizeof(WQPoint));
    WQMUnlockPoints(buffer);
    WQMAddUsedPoints(buffer, count);
    return 1;
}

void CopyRecord(RecordHeader* dst, size_t dstCapacity, const RecordHeader* src)
{
    size_t n = src->data ? src->length : 0;
    if (n > dstCapacity)
        n = dstCapacity;
    if (!dst->data)
        n = 0;
    dst->type = src->type;
    dst->length = static_cast<uint16_t>(n);
    if (n > 0)
        std::memmove(const_cast<uint8_t*>(dst->data), src->data, n);
}
