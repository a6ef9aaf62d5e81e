// Helpers for the tests of line ends, lines, markers and shape records: a
// play rig with a current pen and brush, line-end settings, and the points of
// a traced drawing call.
#ifndef WQMSHAPETEST_H
#define WQMSHAPETEST_H

#include <string>
#include <vector>

#include "wqmdraw2.h"
#include "wqmplayrig.h"

namespace picta::test {

// A play rig whose pen and brush tables are set up, so that the current pen
// is the one a test selects; axis signs +1; tracing on.
class ShapeRig : public PlayRig {
public:
    explicit ShapeRig(int width = 64, int height = 64, Surface surface = Surface::Null);
    ~ShapeRig();
    void selectPen(int32_t width, uint32_t colour = 0, uint32_t style = 0);
    void selectBrush(uint32_t style, uint32_t colour, uint32_t data = 0);
    void setStart(const LineEndDescriptor& d) { vi().startLineEnd = d; }
    void setEnd(const LineEndDescriptor& d) { vi().endLineEnd = d; }
    // The traced calls that begin with prefix (e.g. "DUPolygon(").
    std::vector<std::string> calls(const std::string& prefix) { return trace().matching(prefix); }
};

// A line-end setting; ratios as numerator << 16 | denominator.
LineEndDescriptor lineEnd(uint32_t shape, uint32_t flags, uint32_t widthRatio = 0x10001, uint32_t lengthRatio = 0x10001);

// The integers of a traced call's arguments, in order.
std::vector<long long> argsOf(const std::string& line);
// The arguments of a traced call read as points: pairs of integers after the
// first `skip` integers.
std::vector<WQPoint> pointsOf(const std::string& line, size_t skip = 0);

std::string str(const std::vector<WQPoint>& points);

} // namespace picta::test

#endif
