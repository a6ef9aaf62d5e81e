/* Arc geometry: sines and cosines in tenths of a degree, directions and
 * distances between points, and the conversions of every stated form of an
 * arc, chord or pie to the one box form.
 *
 * Integer geometry: divisions truncate toward zero, and a double is turned
 * back into an integer by truncation.  Products and sums that leave 32 bits
 * at ordinary coordinates (squares of distances, the determinants of a
 * circle through three points, radii times sines) are formed in 64 or 128
 * bits; the results inside the 32-bit range are those of 32-bit arithmetic
 * and results outside it are clamped. */
#include <cmath>
#include <cstdlib>

#include "primitives/primitives.h"

namespace {

/* The value of pi every angle conversion uses; results depend on it (a
 * vertical direction measures 900 tenths with it, 910 with the exact value). */
constexpr double kPi = 3.14159265359;

using Wide = __int128;

int32_t clampWide(Wide v)
{
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

Wide det3(Wide a1, Wide b1, Wide a2, Wide b2, Wide a3, Wide b3)
{
    return a1 * b2 + a2 * b3 + a3 * b1 - a3 * b2 - a2 * b1 - a1 * b3;
}

/* The point of direction a on the ellipse of radii rx, ry about m. */
WQPoint polar(const VectorInfo* vi, WQPoint m, int64_t rx, int64_t ry, int32_t a)
{
    return {wqClampI32(m.x + rx * cosval(a) / 10000 * vi->axisSignX),
            wqClampI32(m.y - ry * sinval(a) / 10000 * vi->axisSignY)};
}

/* The box of a circle or ellipse of radii rx, ry about m, along the axis signs. */
void boxAround(const VectorInfo* vi, WQPoint m, int64_t rx, int64_t ry, ArcBox* out)
{
    out->left = wqClampI32(m.x - rx * vi->axisSignX);
    out->top = wqClampI32(m.y - ry * vi->axisSignY);
    out->right = wqClampI32(m.x + rx * vi->axisSignX);
    out->bottom = wqClampI32(m.y + ry * vi->axisSignY);
}

/* Direction in degrees of (dx, dy) within its quadrant, and the quadrant. */
double quadrantAngle(const VectorInfo* vi, WQPoint from, WQPoint to, int* quadrant)
{
    const int64_t dx = (int64_t{to.x} - from.x) * vi->axisSignX;
    const int64_t dy = (int64_t{from.y} - to.y) * vi->axisSignY;
    if (dy >= 0)
        *quadrant = dx >= 0 ? 0 : 1;
    else
        *quadrant = dx < 0 ? 2 : 3;
    if (dx == 0 && dy == 0)
        return 0.0;
    return std::atan2(std::fabs(static_cast<double>(dy)), std::fabs(static_cast<double>(dx))) * (180.0 / kPi);
}

int32_t fromQuadrant(int quadrant, int32_t t)
{
    switch (quadrant) {
    case 0:
        return t;
    case 1:
        return 1800 - t;
    case 2:
        return 1800 + t;
    default:
        return 3600 - t;
    }
}

/* The box of an ellipse given by its centre and two radius points, without
 * axis signs: top is the larger y.  An ellipse is the same figure whichever
 * way up its box lies, so this form serves the ellipse records; an arc's box
 * is written along the axis signs instead (see ArcRadiiToPoints). */
void radiiBox(const VectorInfo* vi, const WQPoint points[], WQRect* box)
{
    const WQPoint m = points[0];
    const int64_t r1 = GetDistance(vi, m, points[1]);
    const int64_t r2 = GetDistance(vi, m, points[2]);
    box->left = wqClampI32(m.x - r1);
    box->top = wqClampI32(m.y + r2);
    box->right = wqClampI32(m.x + r1);
    box->bottom = wqClampI32(m.y - r2);
}

} // namespace

int32_t sinval(int32_t angle)
{
    return static_cast<int32_t>(std::sin(angle * kPi / 1800.0) * 10000.0);
}

int32_t cosval(int32_t angle)
{
    return static_cast<int32_t>(std::cos(angle * kPi / 1800.0) * 10000.0);
}

int32_t GetAngle(const VectorInfo* vi, WQPoint from, WQPoint to)
{
    int quadrant;
    const double a = quadrantAngle(vi, from, to, &quadrant);
    const int32_t t = a < 0.1 ? 0 : 10 * static_cast<int32_t>(a + 1.0);
    return fromQuadrant(quadrant, t);
}

int32_t GetAngle2(const VectorInfo* vi, WQPoint from, WQPoint to)
{
    int quadrant;
    const double a = quadrantAngle(vi, from, to, &quadrant);
    const int32_t t = a < 0.1 ? 0 : static_cast<int32_t>((a + 0.1) * 10.0);
    return fromQuadrant(quadrant, t);
}

int32_t GetDistance(const VectorInfo* /*vi*/, WQPoint a, WQPoint b)
{
    const Wide dx = int64_t{b.x} - a.x;
    const Wide dy = int64_t{b.y} - a.y;
    const Wide s = dx * dx + dy * dy;
    /* The whole square root of the exact sum: the double estimate is put
     * right where the sum has more digits than a double holds. */
    Wide r = static_cast<Wide>(std::sqrt(static_cast<long double>(s)));
    while (r > 0 && r * r > s)
        --r;
    while ((r + 1) * (r + 1) <= s)
        ++r;
    return clampWide(r);
}

int32_t Matrix3x3(int32_t a1, int32_t b1, int32_t a2, int32_t b2, int32_t a3, int32_t b3)
{
    return clampWide(det3(a1, b1, a2, b2, a3, b3));
}

void CpArcToPoints(VectorInfo* vi, const int32_t data[3], ArcBox* box)
{
    WQPoint m = {data[0], data[1]};
    const WQPoint p = vi->currentPoint;
    RelatePoints(vi, &m, 1);
    const int32_t a0 = GetAngle(vi, m, p);
    const int32_t a1 = static_cast<int32_t>((int64_t{a0} + data[2]) % 3600);
    const int32_t c0 = cosval(a0);
    int64_t r = c0 != 0 ? (int64_t{p.x} - m.x) * 10000 / c0 : int64_t{p.y} - m.y;
    r = wqClampI32(std::llabs(r));
    boxAround(vi, m, r, r, box);
    box->startX = p.x;
    box->startY = p.y;
    const WQPoint end = polar(vi, m, r, r, a1);
    box->endX = end.x;
    box->endY = end.y;
}

void CpPieToPoints(VectorInfo* vi, const int32_t data[4], ArcBox* box)
{
    const WQPoint m = vi->currentPoint;
    const int32_t rx = data[0], ry = data[1];
    const int32_t a0 = data[2];
    const int32_t a1 = static_cast<int32_t>((int64_t{a0} + data[3]) % 3600);
    boxAround(vi, m, rx, ry, box);
    const WQPoint start = polar(vi, m, rx, ry, a0);
    const WQPoint end = polar(vi, m, rx, ry, a1);
    box->startX = start.x;
    box->startY = start.y;
    box->endX = end.x;
    box->endY = end.y;
}

int32_t ArcTripleToPoints(VectorInfo* vi, const WQPoint points[3], ArcBox* box)
{
    Wide x[3], y[3], k[3];
    for (int i = 0; i < 3; ++i) {
        x[i] = points[i].x / 10;
        y[i] = points[i].y / 10;
        k[i] = -x[i] * x[i] - y[i] * y[i];
    }
    const Wide d = det3(x[0], y[0], x[1], y[1], x[2], y[2]);
    if (d == 0)
        return 0;
    const Wide dx = det3(k[0], y[0], k[1], y[1], k[2], y[2]);
    const Wide dy = det3(x[0], k[0], x[1], k[1], x[2], k[2]);
    /* Nearly collinear points put the centre far away: clamped, not wrapped. */
    const WQPoint m = {clampWide((-dx / (2 * d)) * 10), clampWide((-dy / (2 * d)) * 10)};
    const int32_t r = GetDistance(vi, m, points[0]);
    boxAround(vi, m, r, r, box);
    box->startX = points[0].x;
    box->startY = points[0].y;
    box->endX = points[2].x;
    box->endY = points[2].y;
    const int32_t g1 = GetAngle(vi, m, points[0]);
    int32_t d2 = GetAngle(vi, m, points[1]) - g1;
    int32_t d3 = GetAngle(vi, m, points[2]) - g1;
    if (d2 < 0)
        d2 += 3600;
    if (d3 < 0)
        d3 += 3600;
    return d2 > d3 ? 2 : 1;
}

int32_t EllipseRadiiToPoints(VectorInfo* vi, const WQPoint points[3], WQRect* box)
{
    radiiBox(vi, points, box);
    const int32_t rot = GetAngle(vi, points[0], points[1]);
    if (rot % 1800 == 0)
        return 0;
    vi->polyRecord.kind = 4;
    WQMSetUsedPoints(&vi->polyBuffer, 0);
    AddEllipseToBezier(box, vi, rot);
    return 1;
}

int32_t ArcRadiiToPoints(VectorInfo* vi, const WQPoint points[5], ArcBox* box)
{
    const WQPoint m = points[0];
    /* Along the axis signs, as every other arc conversion writes its box: the
     * flattening reads its semi-axes as (centre - left) * x sign and
     * (centre - top) * y sign, so a box with the larger y in top would give a
     * y-down picture a negative y semi-axis (and a box with the smaller x in
     * left a picture whose x grows leftward a negative x semi-axis) and trace
     * the arc mirrored
     * against its own start and end rays (and against the same record drawn
     * by the host's arc when its ellipse is axis-aligned).  Where x grows to
     * the right and y upward this is the box with the larger y in top. */
    boxAround(vi, m, GetDistance(vi, m, points[1]), GetDistance(vi, m, points[2]), box);
    const int32_t rot = GetAngle(vi, m, points[1]);
    WQPoint ends[2] = {points[3], points[4]};
    if (rot % 1800 != 0) {
        for (WQPoint& p : ends) {
            const int64_t d = GetDistance(vi, m, p);
            int32_t a = GetAngle(vi, m, p) - rot;
            if (a < 0)
                a += 3600;
            p = polar(vi, m, d, d, a);
        }
    }
    box->startX = ends[0].x;
    box->startY = ends[0].y;
    box->endX = ends[1].x;
    box->endY = ends[1].y;
    if (rot % 1800 == 0)
        return 0;
    vi->polyRecord.kind = 2;
    WQMSetUsedPoints(&vi->polyBuffer, 0);
    return rot;
}
