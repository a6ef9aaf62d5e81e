/* The 3D view of a chart: the unit cube from -1 to 1 (x categories, y values,
 * z series) projected onto the plot rectangle, in perspective or obliquely,
 * and the two walls and the floor that the view shows. */
#include <cmath>
#include <cstdint>

#include "chart/layout/layout.h"
#include "picta/bytes.h"

namespace {

/* The chart code's pi: with truncation toward zero the projected points sit
 * where stored pictures expect them. */
constexpr double kPi = 3.14159265359;

/* Walls are painted through these. */
enum Face { FACE_SIDE, FACE_FLOOR, FACE_BACK };

// Both ends are kept because perspective makes the extent lopsided about zero: the sum of the ends
// gives the shift, their difference the scale.
struct Extent {
    double smallest;
    double largest;
};

/* The projected extent of the cube's eight corners along one screen axis:
 * `numerator` gives the corner's coordinate before the perspective division. */
template <class Numerator>
Extent cornerExtent(double a, double b, int32_t d, Numerator numerator)
{
    const double dd = d;
    // The ends start reversed, so the first corner replaces both.
    Extent e = {1.7e308, -1.7e308};
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            for (int z = -1; z <= 1; z += 2) {
                // The divisor is d times the bottom row of the perspective matrix in Init3DInfo,
                // and the numerators match its first two rows without their scale. The two places
                // must change together, or the scale no longer fits the points drawn.
                const double u = dd * numerator(x, y, z) /
                                 (dd - x * std::sin(a) * std::cos(b) + y * std::sin(b) + z * std::cos(a) * std::cos(b));
                if (u < e.smallest)
                    e.smallest = u;
                if (u > e.largest)
                    e.largest = u;
            }
    return e;
}

} // namespace

// Returns half the extent and also shifts projectionOffsetX, so a second call shifts it again.
// With ends -1 and 1.5 and a plot 100 wide, the offset drops by 20 and the result is 1.25.
double GetMaxProjectedWidth(ChartInfo* chart, double a, double b, int32_t d)
{
    const Extent e =
        cornerExtent(a, b, d, [&](int x, int, int z) { return x * std::cos(a) + z * std::sin(a); });
    const WQRect& p = chart->plotArea.rect;
    const double w = static_cast<double>(p.right) - p.left;
    chart->projectionOffsetX -= w * (e.largest + e.smallest) / (e.largest - e.smallest);
    return (e.largest - e.smallest) / 2;
}

// The vertical counterpart of GetMaxProjectedWidth. The shift is added here because the vertical
// scale has the opposite sign to the plot's height.
double GetMaxProjectedHeight(ChartInfo* chart, double a, double b, int32_t d)
{
    const Extent e = cornerExtent(a, b, d, [&](int x, int y, int z) {
        return x * std::sin(a) * std::sin(b) + y * std::cos(b) - z * std::cos(a) * std::sin(b);
    });
    const WQRect& p = chart->plotArea.rect;
    const double h = static_cast<double>(p.bottom) - p.top;
    chart->projectionOffsetY += h * (e.largest + e.smallest) / (e.largest - e.smallest);
    return (e.largest - e.smallest) / 2;
}

// Fills the matrix and offsets that ProjectPoint reads, so it must run before any point is
// projected, and again after the plot area, the view or the series change.
void Init3DInfo(HDC, DisplayInfo*, VectorInfo*, ChartInfo* chart)
{
    const WQRect& p = chart->plotArea.rect;
    const double w2 = (static_cast<double>(p.right) - p.left) / 2;
    // Top minus bottom, so that larger y values go toward the plot's top.
    const double h2 = (static_cast<double>(p.top) - p.bottom) / 2;
    Chart3DView& view = chart->view3D;
    const double a = view.rotation * kPi / 180;
    const double b = -static_cast<double>(view.elevation) * kPi / 180;
    double(&m)[4][4] = chart->projection;

    // The two extent functions add to these offsets, so they must start from zero.
    chart->projectionOffsetX = 0.0;
    chart->projectionOffsetY = 0.0;
    for (auto& row : m)
        for (double& cell : row)
            cell = 0.0;

    if (view.perspective != 0) {
        /* A perspective of -4 has no distance by the formula; it gets the
         * farthest viewer the formula gives (that of -3), the flattest view. */
        const int64_t divisor = static_cast<int64_t>(view.perspective) + 4;
        int64_t d = divisor == 0 ? 250 : 250 / divisor;
        // The corners reach at most the square root of 3, about 1.73, toward the viewer, so a
        // distance of 2 keeps the perspective divisor positive. A perspective of 30 gives 250 / 34
        // = 7; one of 200 gives 1, raised to 2.
        if (d < 2)
            d = 2;
        view.viewerDistance = static_cast<int32_t>(d);
        const int32_t di = view.viewerDistance;
        // The factor 1.2 leaves a border: in a plot 240 wide the cube's corners span 200, before
        // the depth scaling below.
        const double sx = w2 / (1.2 * GetMaxProjectedWidth(chart, a, b, di));
        const double sy = h2 / (1.2 * GetMaxProjectedHeight(chart, a, b, di));
        const double ca = std::cos(a), sa = std::sin(a), cb = std::cos(b), sb = std::sin(b);
        m[0][0] = sx * ca;
        m[0][2] = sx * sa;
        m[1][0] = sy * sa * sb;
        m[1][1] = sy * cb;
        m[1][2] = -sy * ca * sb;
        // This row yields the divisor in ProjectPoint, which grows with distance from the viewer.
        m[3][0] = -sa * cb / di;
        m[3][1] = sb / di;
        m[3][2] = ca * cb / di;
        m[3][3] = 1;
    } else {
        const double g = std::cos(kPi / 4);
        const double h = std::sin(kPi / 4);
        const double sx = w2 / ((1 + g) * 1.2);
        const double sy = h2 / ((1 + h) * 1.2);
        const double ca = std::cos(a), sa = std::sin(a);
        // The oblique view turns the cube by the rotation, then draws depth at 45 degrees. The
        // elevation plays no part, and the divisor stays 1.
        m[0][0] = sx * (ca - g * sa);
        m[0][2] = sx * (sa + g * ca);
        m[1][0] = -sy * h * sa;
        m[1][1] = sy;
        m[1][2] = sy * h * ca;
        m[3][3] = 1;
    }

    if (chart->chartFlags & CHARTF_STACKED) {
        for (int i = 0; i < 4; ++i)
            m[i][2] /= 4.0;
    } else if (chart->chartType != CHART_SURFACE) {
        int32_t k = 0;
        const int32_t nS = chart->seriesCount;
        if (chart->series) {
            const int32_t n = nS < chart->seriesCapacity ? nS : chart->seriesCapacity;
            for (int32_t s = 0; s < n; ++s)
                if (chart->series[s].flags & CHARTF_STACKED)
                    ++k;
            // Several series with none stacked count as k = 1, which makes stackedDepthTerm 0.
            if (k == 0 && nS > 1)
                k = 1;
            chart->stackedDepthTerm = k - 1;
        }
        // Depth grows with the number of separate rows: four unstacked series give 0.4, four
        // stacked ones 0.1.
        const double factor = static_cast<double>(static_cast<int64_t>(nS) - k + 1) * 0.1;
        for (int i = 0; i < 3; ++i)
            m[i][2] *= factor;
    }

    // Added rather than assigned, to keep the shift the perspective branch has stored.
    chart->projectionOffsetX += (static_cast<double>(p.left) + p.right) / 2;
    chart->projectionOffsetY += (static_cast<double>(p.top) + p.bottom) / 2;
}

// Multiplies the point by the matrix, divides by the fourth component and then adds the offsets,
// which are therefore not scaled by perspective.
WQPoint ProjectPoint(const ChartInfo* chart, const ProjectionPoint* v)
{
    const double in[4] = {v->x, v->y, v->z, v->w};
    double r[4];
    for (int i = 0; i < 4; ++i) {
        r[i] = 0.0;
        for (int j = 0; j < 4; ++j)
            r[i] += chart->projection[i][j] * in[j];
    }
    return {wqSatI32(r[0] / r[3] + chart->projectionOffsetX), wqSatI32(r[1] / r[3] + chart->projectionOffsetY)};
}

// The first nonzero of nx and ny picks the wall and its value is the plane's coordinate: -1, 0, 0
// is the side wall at x = -1. With both zero it is the back wall at z = nz.
void DrawWall(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, int32_t nx, int32_t ny, int32_t nz)
{
    const Chart3DView& view = chart->view3D;
    ProjectionPoint corners[4];
    const PenRecord* pen;
    const BrushRecord* brush;
    if (nx != 0) {
        const double x = nx;
        // The corners run round the edge in order; swapping two neighbours would make the polygon
        // cross itself.
        corners[0] = {x, -1, -1, 1};
        corners[1] = {x, -1, 1, 1};
        corners[2] = {x, 1, 1, 1};
        corners[3] = {x, 1, -1, 1};
        pen = &view.sideWallPen;
        brush = &view.sideWallBrush;
    } else if (ny != 0) {
        const double y = ny;
        corners[0] = {-1, y, -1, 1};
        corners[1] = {-1, y, 1, 1};
        corners[2] = {1, y, 1, 1};
        corners[3] = {1, y, -1, 1};
        pen = &view.floorPen;
        brush = &view.floorBrush;
    } else {
        const double z = nz;
        corners[0] = {-1, -1, z, 1};
        corners[1] = {1, -1, z, 1};
        corners[2] = {1, 1, z, 1};
        corners[3] = {-1, 1, z, 1};
        pen = &view.backWallPen;
        brush = &view.backWallBrush;
    }
    WQMSelectPenNP(hdc, display, vi, pen);
    WQMSelectBrushNP(hdc, display, vi, brush);
    WQPoint points[4];
    for (int i = 0; i < 4; ++i)
        points[i] = ProjectPoint(chart, &corners[i]);
    VUPolygonExt(hdc, display, vi, points, 4);
}

void Draw3DFrame(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart)
{
    Chart3DView& view = chart->view3D;
    // The remainder keeps the sign of the rotation, so -30 stays -30 and becomes 330.
    int32_t r = view.rotation % 360;
    if (r < 0)
        r += 360;
    view.rotation = r;

    // Each quadrant takes the two walls farther from the viewer, those with the larger divisor. At
    // 30 degrees sine and cosine are both positive, which makes them z = 1 and x = -1.
    if (r < 90) {
        DrawWall(hdc, display, vi, chart, 0, 0, 1);
        DrawWall(hdc, display, vi, chart, -1, 0, 0);
    } else if (r < 180) {
        DrawWall(hdc, display, vi, chart, -1, 0, 0);
        DrawWall(hdc, display, vi, chart, 0, 0, -1);
    } else if (r < 270) {
        DrawWall(hdc, display, vi, chart, 0, 0, -1);
        DrawWall(hdc, display, vi, chart, 1, 0, 0);
    } else {
        DrawWall(hdc, display, vi, chart, 1, 0, 0);
        DrawWall(hdc, display, vi, chart, 0, 0, 1);
    }
    // From below, the floor would be the nearer face and lie in front of the chart, so a negative
    // elevation leaves it out.
    if (view.elevation >= 0)
        DrawWall(hdc, display, vi, chart, 0, -1, 0);
}
