/* A vector-play state for geometry tests: zeroed, axis signs set, the poly
 * buffer holding its 128 points as the play set-up leaves it; everything it
 * owns is released at the end. */
#ifndef PICTA_GEOM_TEST_H
#define PICTA_GEOM_TEST_H

#include <memory>
#include <vector>

#include "primitives/primitives.h"

namespace picta::test {

struct GeomPlay {
    std::unique_ptr<VectorInfo> vi = std::make_unique<VectorInfo>();

    explicit GeomPlay(int32_t xs = 1, int32_t ys = 1)
    {
        vi->axisSignX = xs;
        vi->axisSignY = ys;
        WQMGetPoints(&vi->polyBuffer, 25);
    }
    ~GeomPlay()
    {
        WQMFreePoints(&vi->polyBuffer);
        WQMFreePoints(&vi->flatBuffer);
        FreeTransform(&vi->groupStack);
        FreeTransform(&vi->documentStack);
        FreeTransform(&vi->lineEndStack);
    }
    GeomPlay(const GeomPlay&) = delete;
    GeomPlay& operator=(const GeomPlay&) = delete;

    static std::vector<WQPoint> used(const PointBuffer& b)
    {
        return std::vector<WQPoint>(b.points, b.points + b.used);
    }
    std::vector<WQPoint> poly() const { return used(vi->polyBuffer); }
    std::vector<WQPoint> flat() const { return used(vi->flatBuffer); }
};

inline bool samePoint(WQPoint a, WQPoint b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace picta::test

#endif
