/* Curves: arc boxes from angles, splines as Bezier chains, Bezier
 * flattening and ellipses as Bezier chains.
 *
 * Integer geometry throughout: divisions truncate toward zero.  Sums and
 * products that can leave 32 bits are formed in 64 bits; a result that is
 * then out of range is clamped, so every result inside the range is the one
 * 32-bit arithmetic gives. */
#include <cmath>

#include "primitives/primitives.h"

namespace {

/* The value of pi every angle conversion uses; results depend on it. */
constexpr double kPi = 3.14159265359;

int32_t half(int64_t a, int64_t b)
{
    return wqClampI32((a + b) / 2);
}

/* One spline coordinate set: a is the 32-bit field of a point. */
using Coord = int32_t WQPoint::*;

void splineControls(WQPoint* p, int32_t n, Coord c)
{
    const int32_t m = 3 * (n - 1);
    p[1].*c = wqClampI32(int64_t{p[0].*c} - SplineEnd(p[0].*c, p[3].*c, p[6].*c));
    p[m - 1].*c = wqClampI32(int64_t{p[m].*c} - SplineEnd(p[m].*c, p[m - 3].*c, p[m - 6].*c));
    for (int32_t k = 3; k < m; k += 3) {
        const int32_t f = SplineFuse(p[k - 3].*c, p[k].*c, p[k + 3].*c);
        p[k - 1].*c = wqClampI32(int64_t{p[k].*c} - f);
        p[k + 1].*c = wqClampI32(int64_t{p[k].*c} + f);
    }
}

} // namespace

ArcBox* ArcInfoToPoints(const void* /*context*/, const ArcAngleRecord* record, ArcBox* box)
{
    const WQRect& r = record->rect;
    const int32_t cx = half(r.left, r.right);
    const int32_t cy = half(r.top, r.bottom);
    const double rx = static_cast<double>(int64_t{r.right} - cx);
    const double ry = static_cast<double>(int64_t{r.bottom} - cy);
    box->left = r.left;
    box->top = r.top;
    box->right = r.right;
    box->bottom = r.bottom;
    const int32_t angles[2] = {record->startAngle, record->endAngle};
    WQPoint ends[2];
    for (int i = 0; i < 2; ++i) {
        const double a = angles[i] * kPi / 1800.0;
        ends[i].x = wqClampI32(int64_t{cx} + wqSatI32(rx * std::cos(a)));
        ends[i].y = wqClampI32(int64_t{cy} - wqSatI32(ry * std::sin(a)));
    }
    box->startX = ends[0].x;
    box->startY = ends[0].y;
    box->endX = ends[1].x;
    box->endY = ends[1].y;
    return box;
}

int32_t SplineFuse(int32_t a, int32_t /*b*/, int32_t c)
{
    return static_cast<int32_t>((int64_t{c} - a) / 6);
}

int32_t SplineEnd(int32_t a, int32_t b, int32_t c)
{
    return wqClampI32((3 * (int64_t{a} - b) - (int64_t{b} - c)) / 6);
}

int32_t WQMSplineToBezier(VectorInfo* vi, PolyRecord* poly, PointBuffer* /*ignored*/)
{
    PointBuffer* buffer = &vi->polyBuffer;
    const int32_t n = WQMUsedPoints(buffer);
    const uint32_t kind = poly->kind == 5 ? 3 : 4;
    if (n < 2) {
        /* Nothing to draw; the Bezier of fewer than four points draws nothing. */
        poly->kind = kind;
        return 0;
    }
    if (n == 2) {
        /* The end rule needs three points; two points make a straight segment. */
        if (WQMGetPoints(buffer, 4) < 4)
            return 0;
        WQPoint* p = WQMLockPoints(buffer);
        p[3] = p[1];
        p[2] = p[1];
        p[1] = p[0];
        WQMUnlockPoints(buffer);
        poly->kind = kind;
        WQMSetUsedPoints(buffer, 4);
        return 0;
    }
    if (WQMGetPoints(buffer, 3 * n + 1) < 3 * n + 1)
        return 0;
    WQPoint* p = WQMLockPoints(buffer);
    for (int32_t k = n - 1; k >= 1; --k)
        p[3 * k] = p[k];
    poly->kind = kind;
    splineControls(p, n, &WQPoint::x);
    splineControls(p, n, &WQPoint::y);
    WQMUnlockPoints(buffer);
    WQMSetUsedPoints(buffer, static_cast<int16_t>(3 * n - 2));
    return 0;
}

int32_t WQMBezierCurve(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                       WQPoint* out, int32_t n)
{
    /* One point cannot hold a segment and would divide by zero; a caller
     * asking for fewer than two has no room for the two of a straight one. */
    if (n < 2)
        return 0;
    if (x0 == x1 && y0 == y1 && x2 == x3 && y2 == y3) {
        out[0] = {x0, y0};
        out[1] = {x3, y3};
        return 2;
    }
    const int64_t m = n - 1;
    const int64_t cube = m * m * m;
    /* The four weights sum to the cube, so every result lies within the
     * control points' range; 64 bits hold the products for any coordinate. */
    auto at = [cube](int64_t i, int64_t t, int64_t a, int64_t b, int64_t c, int64_t d) {
        return wqClampI32((a * t * t * t + (3 * i * t) * (b * t + c * i) + d * i * i * i) / cube);
    };
    for (int32_t i = 0; i < n; ++i) {
        const int64_t t = m - i;
        out[i].x = at(i, t, x0, x1, x2, x3);
        out[i].y = at(i, t, y0, y1, y2, y3);
    }
    return n;
}

int32_t AddEllipseToBezier(const WQRect* rect, VectorInfo* vi, int32_t rotation)
{
    PointBuffer* buffer = &vi->polyBuffer;
    const int32_t used = WQMUsedPoints(buffer);
    if (WQMGetPoints(buffer, used + 13) < used + 13)
        return 0;
    const int32_t l = rect->left, t = rect->top, r = rect->right, b = rect->bottom;
    const int32_t cx = half(l, r);
    const int32_t cy = half(t, b);
    const WQPoint chain[13] = {
        {cx, t},          {half(l, cx), t}, {l, half(t, cy)}, {l, cy},         {l, half(cy, b)},
        {half(l, cx), b}, {cx, b},          {half(cx, r), b}, {r, half(cy, b)}, {r, cy},
        {r, half(t, cy)}, {half(cx, r), t}, {cx, t},
    };
    WQPoint* out = WQMLockPoints(buffer) + used;
    const WQPoint centre = {cx, cy};
    for (int i = 0; i < 13; ++i) {
        out[i] = chain[i];
        if (rotation == 0)
            continue;
        const int64_t d = GetDistance(vi, centre, chain[i]);
        const int32_t a = wqClampI32(int64_t{rotation} + GetAngle(vi, centre, chain[i]));
        out[i].x = wqClampI32(cx + d * cosval(a) / 10000 * vi->axisSignX);
        out[i].y = wqClampI32(cy - d * sinval(a) / 10000 * vi->axisSignY);
    }
    WQMUnlockPoints(buffer);
    WQMAddUsedPoints(buffer, 13);
    return 1;
}
