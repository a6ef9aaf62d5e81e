// Helpers for the tests of line ends, lines, markers and shape records: a
// display and play state over a traced drawing target with its pen and brush
// caches set up, line-end settings, stored records, and the points of a
// traced drawing call.
#ifndef PICTA_SHAPE_TEST_H
#define PICTA_SHAPE_TEST_H

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "primitives/primitives.h"
#include "picta/host/draw_target.h"
#include "play_rig.h"

namespace picta::test {

// The play rig with the pen and brush caches set up, the point buffer
// allocated, the play state's axis signs +1 and the target tracing.
class ShapeRig : public PlayRig {
public:
    explicit ShapeRig(int width = 64, int height = 64, bool image = false);
    ~ShapeRig();
    ShapeRig(const ShapeRig&) = delete;
    ShapeRig& operator=(const ShapeRig&) = delete;

    void selectPen(int32_t width, uint32_t colour = 0, uint32_t style = 0);
    void selectBrush(uint32_t style, uint32_t colour, uint32_t data = 0);
    void setStart(const LineEndDescriptor& d) { vi().startLineEnd = d; }
    void setEnd(const LineEndDescriptor& d) { vi().endLineEnd = d; }
    // The traced calls that begin with prefix (e.g. "DUPolygon(").
    std::vector<std::string> calls(const std::string& prefix) { return trace().matching(prefix); }
};

using StoredRecord = Record;

// A line-end setting; ratios as numerator << 16 | denominator.
LineEndDescriptor lineEnd(uint32_t shape, uint32_t flags, uint32_t widthRatio = 0x10001, uint32_t lengthRatio = 0x10001);

// The integers of a traced call's arguments, in order (handle names skipped).
std::vector<long long> argsOf(const std::string& line);
// The arguments of a traced call read as pairs of integers.
std::vector<WQPoint> pointsOf(const std::string& line);

std::string str(const std::vector<WQPoint>& points);

} // namespace picta::test

#endif
