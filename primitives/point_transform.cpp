/* The current point and point transformation.
 *
 * SetupTransform sums the three transform stacks up into the flags the
 * router and the drawing code look at on every record; WQMTransformPoints
 * applies one stack to points.  Groups apply from the last pushed to the
 * first, the elements of a group in their order. */
#include <cmath>
#include <cstring>

#include "primitives/primitives.h"

namespace {

constexpr double kPi = 3.14159265359;
constexpr int64_t kElementBytes = 40;
/* The most groups a stack of at most 32767 bytes can hold. */
constexpr int kMaxGroups = 32767 / 4 + 1;

TransformElement elementAt(const TransformStack* stack, int64_t at)
{
    TransformElement e;
    std::memcpy(&e, stack->storage + at, sizeof e);
    return e;
}

uint32_t groupCount(const TransformStack* stack, int64_t at)
{
    uint32_t n;
    std::memcpy(&n, stack->storage + at, sizeof n);
    return n;
}

/* The rotation an element without the rotation flag brings, read from its
 * ratios; 0 when a denominator is 0 (such an element is also skipped when
 * points are transformed). */
int32_t ratioRotation(const TransformElement& e)
{
    if (e.m12Den == 0)
        return 0;
    const double m12 = static_cast<double>(e.m12Num) / e.m12Den;
    if (e.m11Num == 0)
        return m12 < 0 ? -900 : 900;
    if (e.m11Den == 0)
        return 0;
    const double m11 = static_cast<double>(e.m11Num) / e.m11Den;
    const double g = (m11 == 0 && m12 == 0) ? 0.0 : std::atan2(m12, m11) * 1800.0 / kPi;
    return g > 0 ? static_cast<int32_t>(g + 0.5) : static_cast<int32_t>(g - 0.5);
}

void mapPoints(const VectorInfo* vi, const TransformElement& e, WQPoint* dst, const WQPoint* src, int32_t count)
{
    if (vi->translationOnly) {
        for (int32_t i = 0; i < count; ++i) {
            dst[i].x = wqClampI32(int64_t{src[i].x} + e.dx);
            dst[i].y = wqClampI32(int64_t{src[i].y} + e.dy);
        }
        return;
    }
    const double offX = static_cast<double>(int64_t{e.dx} + e.originX);
    const double offY = static_cast<double>(int64_t{e.dy} + e.originY);
    for (int32_t i = 0; i < count; ++i) {
        const double X = static_cast<double>(int64_t{src[i].x} - e.originX);
        const double Y = static_cast<double>(int64_t{src[i].y} - e.originY);
        const double x = std::trunc(e.m11Num * X / e.m11Den + e.m12Num * Y / e.m12Den);
        const double y = std::trunc(e.m21Num * X / e.m21Den + e.m22Num * Y / e.m22Den);
        dst[i].x = wqSatI32(x + offX);
        dst[i].y = wqSatI32(y + offY);
    }
}

} // namespace

void RelatePoints(VectorInfo* vi, WQPoint* points, int32_t count)
{
    if (count <= 0)
        return;
    if (vi->relativeCoords) {
        for (int32_t i = 0; i < count; ++i) {
            points[i].x = wqClampI32(int64_t{points[i].x} + vi->currentPoint.x);
            points[i].y = wqClampI32(int64_t{points[i].y} + vi->currentPoint.y);
            vi->currentPoint = points[i];
        }
        return;
    }
    vi->currentPoint = points[count - 1];
}

int32_t SetupTransform(VectorInfo* vi)
{
    vi->transformActive = 0;
    vi->rotation = vi->baseRotation;
    vi->translationOnly = vi->pathDepth == 0 ? 1 : 0;
    vi->axesKept = vi->translationOnly;
    vi->groupStackInUse = 0;
    vi->documentStackInUse = 0;
    if (CheckTransform(vi, &vi->groupStack))
        vi->groupStackInUse = 1;
    if (CheckTransform(vi, &vi->documentStack))
        vi->documentStackInUse = 1;
    CheckTransform(vi, &vi->lineEndStack);
    return 1;
}

int32_t CheckTransform(VectorInfo* vi, TransformStack* stack)
{
    if (!stack->storage || stack->depth <= 0)
        return 0;
    const int32_t signs = vi->axisSignX * vi->axisSignY;
    int32_t result = 0;
    int64_t at = 0;
    while (at + 4 <= stack->bytesUsed) {
        const uint32_t n = groupCount(stack, at);
        at += 4;
        for (uint32_t i = 0; i < n && at + kElementBytes <= stack->bytesUsed; ++i, at += kElementBytes) {
            const TransformElement e = elementAt(stack, at);
            if (!(e.flags & 0x1)) {
                vi->transformActive = 1;
                result = 1;
            }
            if (e.flags & 0xF0) {
                vi->translationOnly = 0;
                if (!(e.flags & 0x2))
                    vi->rotation = static_cast<int32_t>((int64_t{vi->rotation} + signs * ratioRotation(e)) % 3600);
            }
            if (e.flags & 0xC0)
                vi->axesKept = 0;
            if (e.flags & 0x2)
                vi->rotation = static_cast<int32_t>((int64_t{vi->rotation} + e.angle) % 3600);
        }
    }
    return result;
}

int32_t WQMTransformPoints(VectorInfo* vi, TransformStack* stack, WQPoint* dst, const WQPoint* src, int32_t count)
{
    bool applied = false;
    if (stack->storage && stack->depth > 0 && count > 0) {
        int16_t groups[kMaxGroups];
        int depth = 0;
        for (int64_t at = 0; at + 4 <= stack->bytesUsed && depth < kMaxGroups;
             at += kElementBytes * groupCount(stack, at) + 4)
            groups[depth++] = static_cast<int16_t>(at);
        while (depth-- > 0) {
            const int64_t first = groups[depth] + 4;
            const uint32_t n = groupCount(stack, groups[depth]);
            for (uint32_t i = 0; i < n && first + kElementBytes * (i + 1) <= stack->bytesUsed; ++i) {
                const TransformElement e = elementAt(stack, first + kElementBytes * i);
                if (!vi->translationOnly && (e.m11Den == 0 || e.m12Den == 0 || e.m21Den == 0 || e.m22Den == 0))
                    continue;
                mapPoints(vi, e, dst, applied ? dst : src, count);
                applied = true;
            }
        }
    }
    /* With nothing applied the destination still receives the points, as
     * they stand: the transform workers draw from it. */
    if (!applied && count > 0 && dst != src)
        std::memmove(dst, src, static_cast<size_t>(count) * sizeof(WQPoint));
    return 0;
}

void FixDocUPI(VectorInfo* vi, int32_t* x, int32_t* y, int16_t mode)
{
    if (!x || !y)
        return;
    int32_t* values[2] = {x, y};
    for (int axis = 0; axis < 2; ++axis) {
        /* A test vector of 1000 units along the axis, through the stacks in
         * the order the transform step applies them. */
        WQPoint v[2] = {{0, 0}, {axis == 0 ? 1000 : 0, axis == 0 ? 0 : 1000}};
        for (int i = 0; i < 2; ++i) {
            if (vi->documentStackInUse)
                WQMTransformPoints(vi, &vi->documentStack, &v[i], &v[i], 1);
            if (vi->groupStackInUse)
                WQMTransformPoints(vi, &vi->groupStack, &v[i], &v[i], 1);
        }
        const double dx = static_cast<double>(int64_t{v[1].x} - v[0].x);
        const double dy = static_cast<double>(int64_t{v[1].y} - v[0].y);
        const double scale = std::sqrt(dx * dx + dy * dy) / 1000.0;
        double value = *values[axis];
        if (mode == 2)
            value *= scale;
        else if (scale != 0.0)
            value /= scale;
        /* A transform that collapses the axis leaves a length it would
         * divide by nothing as it was. */
        int32_t result = wqSatI32(value);
        if (result == 0)
            result = 1;
        *values[axis] = result;
    }
}
