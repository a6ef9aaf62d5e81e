/* Lines, arcs and polylines with their line ends: the direction each end
 * points in, the pull-back of the stroke by the end's length, the stroke
 * itself and the figures at the unshortened end points. */
#include <math.h>

#include "primitives/primitives.h"

namespace {

const double kPi = 3.14159265359;

int32_t turn(int32_t angle, int32_t by)
{
    return (angle + by) % 3600;
}

/* Squares compared exactly: coordinates span 32 bits, so a squared distance
 * needs more than 64. */
__int128 squaredDistance(WQPoint a, WQPoint b)
{
    const __int128 dx = static_cast<int64_t>(a.x) - b.x;
    const __int128 dy = static_cast<int64_t>(a.y) - b.y;
    return dx * dx + dy * dy;
}

__int128 squared(uint16_t length)
{
    return static_cast<__int128>(length) * length;
}

/* Moves an end point back into the line by length, against direction. */
void pullBack(const VectorInfo* vi, uint16_t length, int32_t direction, WQPoint* p)
{
    const double a = turn(direction, 1800) * kPi / 1800;
    const int64_t dx = static_cast<int64_t>(floor(0.5 + length * cos(a)));
    const int64_t dy = static_cast<int64_t>(floor(0.5 + length * sin(a)));
    p->x = wqClampI32(p->x + dx * vi->axisSignX);
    p->y = wqClampI32(p->y - dy * vi->axisSignY);
}

bool wantsPullBack(const LineEndDescriptor* s)
{
    return EnderInUse(s) && (s->flags & LE_PULL_BACK);
}

void drawEnd(DisplayInfo* display, VectorInfo* vi, const LineEndDescriptor* s, WQPoint at, int32_t direction)
{
    SetupAndDrawEndCap(display, vi, at.x, at.y, s->shape, s->flags, s->widthRatio, s->lengthRatio, direction);
}

/* The figure at the end of a stroke; a reversed end points back along it. */
void drawFinalEnd(DisplayInfo* display, VectorInfo* vi, WQPoint at, int32_t direction)
{
    if (vi->endLineEnd.flags & LE_REVERSED)
        direction = turn(direction, 1800);
    drawEnd(display, vi, &vi->endLineEnd, at, direction);
}

} // namespace

void VUDrawLineExt(HDC hdc, DisplayInfo* display, VectorInfo* vi, const WQPoint line[2])
{
    WQPoint copy[2] = {line[0], line[1]};
    const LineEndDescriptor* start = &vi->startLineEnd;
    const LineEndDescriptor* end = &vi->endLineEnd;
    const bool hasStart = EnderInUse(start), hasEnd = EnderInUse(end);
    if (!hasStart && !hasEnd) {
        DUDrawLine(hdc, copy);
        return;
    }
    const int32_t a0 = GetAngle(vi, line[1], line[0]);
    const int32_t a1 = turn(a0, 1800);
    // A line no longer than its end keeps its full length.
    const __int128 whole = squaredDistance(line[0], line[1]);
    if (wantsPullBack(start)) {
        const uint16_t length = GetEnderLength(display, vi, start);
        if (squared(length) < whole)
            pullBack(vi, length, a0, &copy[0]);
    }
    if (wantsPullBack(end)) {
        const uint16_t length = GetEnderLength(display, vi, end);
        if (squared(length) < whole)
            pullBack(vi, length, a1, &copy[1]);
    }
    DUDrawLine(hdc, copy);
    if (hasStart)
        drawEnd(display, vi, start, line[0], a0);
    if (hasEnd)
        drawFinalEnd(display, vi, line[1], a1);
}

void VUArcExt(HDC hdc, DisplayInfo* display, VectorInfo* vi, const ArcBox* arc, int16_t clockwise)
{
    ArcBox copy = *arc;
    const WQPoint centre = {static_cast<int32_t>((static_cast<int64_t>(arc->left) + arc->right) / 2),
                            static_cast<int32_t>((static_cast<int64_t>(arc->top) + arc->bottom) / 2)};
    // A clockwise caller has exchanged the rays: the arc's own start is then
    // the box's end ray point.
    const WQPoint boxStart = {arc->startX, arc->startY}, boxEnd = {arc->endX, arc->endY};
    const WQPoint s = clockwise ? boxEnd : boxStart;
    const WQPoint e = clockwise ? boxStart : boxEnd;
    WQPoint workStart = boxStart, workEnd = boxEnd;
    WQPoint* sWork = clockwise ? &workEnd : &workStart;
    WQPoint* eWork = clockwise ? &workStart : &workEnd;

    const LineEndDescriptor* start = &vi->startLineEnd;
    const LineEndDescriptor* end = &vi->endLineEnd;
    const bool hasStart = EnderInUse(start), hasEnd = EnderInUse(end);
    int32_t aS = 0, aE = 0;
    // The tangents, pointing away from the arc.
    if (hasStart) {
        aS = turn(GetAngle(vi, centre, s), clockwise ? 900 : 2700);
        if (start->flags & LE_PULL_BACK)
            pullBack(vi, GetEnderLength(display, vi, start), aS, sWork);
    }
    if (hasEnd) {
        aE = turn(GetAngle(vi, centre, e), clockwise ? 2700 : 900);
        if (end->flags & LE_PULL_BACK)
            pullBack(vi, GetEnderLength(display, vi, end), aE, eWork);
    }
    copy.startX = workStart.x;
    copy.startY = workStart.y;
    copy.endX = workEnd.x;
    copy.endY = workEnd.y;
    DUArc(hdc, &copy);
    if (hasStart)
        drawEnd(display, vi, start, s, aS);
    if (hasEnd)
        drawFinalEnd(display, vi, e, aE);
}

void VUPolylineExt(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQPoint* points, int32_t n)
{
    if (n <= 0 || !points)
        return;
    const LineEndDescriptor* start = &vi->startLineEnd;
    const LineEndDescriptor* end = &vi->endLineEnd;
    const bool hasStart = EnderInUse(start), hasEnd = EnderInUse(end);
    // Fewer than two points give no direction: such a polyline is drawn
    // without its ends rather than reading points it does not have.
    if ((!hasStart && !hasEnd) || n < 2) {
        DUPolyline(hdc, points, n);
        return;
    }
    const WQPoint p0 = points[0], p1 = points[1], pm = points[n - 2], pl = points[n - 1];
    WQPoint* first = points;
    int32_t count = n;
    int32_t a0 = 0, a1 = 0;
    if (hasStart) {
        a0 = GetAngle(vi, p1, p0);
        if (start->flags & LE_PULL_BACK) {
            const uint16_t length = GetEnderLength(display, vi, start);
            if (squared(length) > squaredDistance(p1, p0)) {
                ++first;
                --count;
            } else {
                pullBack(vi, length, a0, &points[0]);
            }
        }
    }
    if (hasEnd) {
        a1 = GetAngle(vi, pm, pl);
        if (end->flags & LE_PULL_BACK) {
            const uint16_t length = GetEnderLength(display, vi, end);
            if (squared(length) > squaredDistance(pm, pl))
                --count;
            else
                pullBack(vi, length, a1, &points[n - 1]);
        }
    }
    DUPolyline(hdc, first, count);
    if (hasStart)
        drawEnd(display, vi, start, p0, a0);
    if (hasEnd)
        drawFinalEnd(display, vi, pl, a1);
}
