/* Point mapping: data points through the axes into the plot rectangle, and
 * the facing test of projected faces. */
#include <cmath>
#include <cstdint>

#include "chart/render/render.h"
#include "picta/bytes.h"

namespace {

double logSigned(double v)
{
    if (v > 0.0)
        return std::log10(v);
    if (v < 0.0)
        return -std::log10(-v);
    return 0.0;
}

/* The share of the extent: multiplied first, divided second.  An axis with
 * no range (only an unscaled axis has one) puts every point at its start,
 * and results beyond 32 bits saturate. */
int32_t along(int32_t extent, double u, double lo, double hi)
{
    const double range = hi - lo;
    if (!(range != 0.0))
        return 0;
    return wqSatI32(static_cast<double>(extent) * (u - lo) / range);
}

void place(const ChartInfo* chart, const AxisInfo& axis, int32_t k, int32_t kh, SPt* out)
{
    const WQRect& p = chart->plotArea.rect;
    const bool reversed = (axis.flags & AXISF_REVERSED) != 0;
    switch (axis.placement) {
    case SIDE_TOP:
    case SIDE_BOTTOM:
        out->x = wqClampI32(reversed ? static_cast<int64_t>(p.right) - k : static_cast<int64_t>(p.left) + k);
        break;
    case SIDE_LEFT:
    case SIDE_RIGHT:
        out->y = wqClampI32(reversed ? static_cast<int64_t>(p.top) + kh : static_cast<int64_t>(p.bottom) - kh);
        break;
    default:
        break;
    }
}

} // namespace

int ChartAxisIndexValid(int32_t i) { return i >= 0 && i < CHART_AXIS_COUNT; }

SPt DPtToSPt(const ChartInfo* chart, double x, double y, double total, int32_t xAxis, int32_t yAxis,
             uint16_t xIsIndex)
{
    const WQRect& p = chart->plotArea.rect;
    /* A point that no axis places stays at the plot's top left; an axis
     * index from outside the model places nothing. */
    SPt out = {p.left, p.top};
    if (!ChartAxisIndexValid(xAxis) || !ChartAxisIndexValid(yAxis))
        return out;
    const AxisInfo& X = chart->axes[xAxis];
    const AxisInfo& Y = chart->axes[yAxis];

    if (Y.flags & AXISF_PERCENT)
        y = total != 0.0 ? y / total : 0.0;

    double lo;
    double hi;
    if (X.flags & AXISF_LOG) {
        lo = X.minimum > 0.0 ? std::log10(X.minimum) : (X.minimum < 0.0 ? -std::log10(-X.minimum) : 0.0);
        hi = X.maximum > 0.0 ? std::log10(X.maximum) : (X.maximum < 0.0 ? -std::log10(-X.maximum) : 0.0);
        if (!xIsIndex)
            x = x > 0.0 ? std::log10(x) : 0.0;
    } else {
        lo = X.minimum;
        hi = X.maximum;
    }
    double ylo;
    double yhi;
    if (Y.flags & AXISF_LOG) {
        ylo = logSigned(Y.minimum);
        yhi = logSigned(Y.maximum);
        y = y > 0.0 ? std::log10(y) : 0.0;
    } else {
        ylo = Y.minimum;
        yhi = Y.maximum;
    }

    if (!xIsIndex) {
        if (x < lo)
            x = lo;
        if (x > hi)
            x = hi;
    } else if (x < lo || x > hi) {
        x = lo + x * (hi - lo) / (static_cast<double>(chart->categoryCount) + 2.0);
    }
    if (y < ylo)
        y = ylo;
    if (y > yhi)
        y = yhi;

    const int32_t W = wqClampI32(static_cast<int64_t>(p.right) - p.left);
    const int32_t H = wqClampI32(static_cast<int64_t>(p.bottom) - p.top);
    place(chart, X, along(W, x, lo, hi), along(H, x, lo, hi), &out);
    place(chart, Y, along(W, y, ylo, yhi), along(H, y, ylo, yhi), &out);
    return out;
}

int32_t TestZDir(const DisplayInfo* display, SPt a, SPt b)
{
    /* Wide enough for any two 32-bit edges. */
    const int64_t cross = static_cast<int64_t>(a.x) * b.y - static_cast<int64_t>(a.y) * b.x;
    const int64_t sign = static_cast<int64_t>(display->axisSignX) * display->axisSignY;
    const bool negative = cross < 0;
    const bool signNegative = sign < 0;
    if (cross == 0 || sign == 0)
        return 1;
    return negative != signNegative ? 1 : 0;
}
