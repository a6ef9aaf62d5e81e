/* Axis scaling: the range, units and counts of each of the six axes, from
 * the series that use it, the categories' x values, the numbers stored with
 * the axis, or the category and series counts; automatic placement; the
 * rounding of units to 1, 2 or 5 times a power of ten; and the offset that
 * moves a category axis onto the value axis's zero line. */
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "chart/layout/layout.h"
#include "picta/bytes.h"
#include "picta/host/util.h"

namespace {

/* Data beyond this magnitude are held at it: the range of the axis, its
 * rounding to whole steps and the quarter taken for the step all stay finite
 * (sums of stacked values can leave the double range otherwise). */
constexpr double kDataLimit = 1e307;

/* Counts of given units that are accepted before the automatic step is used. */
constexpr double kMajorCountLimit = 1000.0;
constexpr double kMinorCountLimit = 2000.0;

/* A power of ten is found by multiplication; beyond this many factors the
 * double has long since run out of range either way. */
constexpr int32_t kPowerLimit = 4096;

int32_t seriesInModel(const ChartInfo* chart)
{
    if (!chart->series)
        return 0;
    return chart->seriesCount < chart->seriesCapacity ? chart->seriesCount : chart->seriesCapacity;
}

double held(double v)
{
    if (v > kDataLimit)
        return kDataLimit;
    if (v < -kDataLimit)
        return -kDataLimit;
    return v;
}

/* The scan's range as scaling uses it: an axis whose series gave no value
 * (the range is still empty, or not a number) spans 0 to 1. */
void settleScan(double* lo, double* hi)
{
    if (!(*lo <= *hi)) {
        *lo = 0.0;
        *hi = 1.0;
        return;
    }
    *lo = held(*lo);
    *hi = held(*hi);
}

/* A count of given units: above the limit, below 0 or not a number falls
 * back to the automatic step. */
bool countAccepted(double count, double limit)
{
    return count >= 0.0 && count <= limit;
}

/* The decades of a logarithmic axis, as its drawing counts them (the axis's
 * exponents rounded outward). */
double drawnDecades(double minimum, double maximum)
{
    double lo, hi;
    AxisLogRange(minimum, maximum, &lo, &hi);
    return hi - lo;
}

/* Minimum, maximum, units and counts from the data range of a value or
 * x-value axis.  xValues: the three differences of an x-value axis. */
void scaleRange(AxisInfo& a, double MIN, double MAX, bool xValues)
{
    const uint32_t flags = a.flags;
    const bool log = flags & AXISF_LOG;

    double minimum, maximum;
    if (flags & AXISF_MIN_GIVEN) {
        minimum = GetNumberNP(&a.givenMinimum);
    } else if (flags & AXISF_PERCENT) {
        minimum = (!xValues && MIN < 0.0) ? -1.0 : 0.0;
        a.flags |= AXISF_MIN_GIVEN;
    } else if (log) {
        minimum = MIN > 0.0 ? WQMpow(10.0, std::floor(std::log10(MIN))) : 1.0;
    } else {
        minimum = MIN;
    }
    if (flags & AXISF_MAX_GIVEN) {
        maximum = GetNumberNP(&a.givenMaximum);
    } else if (flags & AXISF_PERCENT) {
        maximum = 1.0;
        a.flags |= AXISF_MAX_GIVEN;
    } else if (log) {
        maximum = MAX > 0.0 ? WQMpow(10.0, std::ceil(std::log10(MAX))) : 1.0;
    } else {
        maximum = MAX;
    }
    /* A given number that does not convert to a finite value counts as the
     * nearest finite one. */
    if (!std::isfinite(minimum))
        minimum = std::isnan(minimum) ? 0.0 : held(minimum);
    if (!std::isfinite(maximum))
        maximum = std::isnan(maximum) ? 1.0 : held(maximum);

    if (log) {
        if (minimum >= maximum)
            minimum = maximum / 10;
        if (!xValues && minimum == 0.0) {
            minimum = maximum;
            maximum = minimum * 10;
        }
        double D;
        if (maximum > 0.0)
            D = minimum > 0.0 ? std::log10(maximum) - std::log10(minimum)
                              : std::log10(maximum) + std::log10(-minimum);
        else
            D = std::log10(-minimum) - std::log10(-maximum);
        /* A bound of 0 has no logarithm: count the decades the drawing shows. */
        if (!std::isfinite(D))
            D = drawnDecades(minimum, maximum);

        /* Given units of a logarithmic axis are decades, as its drawing
         * reads them: a unit of 1 is one major tick per decade. */
        bool major = false;
        if (flags & AXISF_MAJOR_UNIT_GIVEN) {
            a.majorUnit = GetNumberNP(&a.givenMajorUnit);
            a.majorCount = std::ceil(D / a.majorUnit);
            major = countAccepted(a.majorCount, kMajorCountLimit);
        }
        if (!major) {
            a.majorCount = D;
            a.majorUnit = 1.0;
        }
        bool minor = false;
        if (flags & AXISF_MINOR_UNIT_GIVEN) {
            a.minorUnit = GetNumberNP(&a.givenMinorUnit);
            a.minorCount = std::ceil(D / a.minorUnit);
            minor = countAccepted(a.minorCount, kMinorCountLimit);
        }
        if (!minor) {
            a.minorCount = a.majorCount * 10;
            a.minorUnit = 0.1;
        }
    } else {
        if (xValues ? !(maximum > minimum) : maximum == minimum)
            maximum = minimum + 1;
        /* Beyond 2^53 a unit is below the resolution of the bound. */
        if (maximum == minimum)
            maximum = minimum + std::fabs(minimum);
        double step = NiceNumber((maximum - minimum) / 4, 0);
        /* A range so small that its power of ten underflows keeps its
         * quarter, unrounded. */
        if (!(step > 0.0) || !std::isfinite(step))
            step = std::fabs(maximum - minimum) / 4;
        if (!(step > 0.0))
            step = 1.0;
        if (!(a.flags & AXISF_MIN_GIVEN))
            minimum = step * std::floor(minimum / step);
        if (!(a.flags & AXISF_MAX_GIVEN))
            maximum = step * std::ceil(maximum / step);
        const double range = maximum - minimum;

        bool major = false;
        if (flags & AXISF_MAJOR_UNIT_GIVEN) {
            a.majorUnit = GetNumberNP(&a.givenMajorUnit);
            a.majorCount = std::ceil(range / a.majorUnit);
            major = countAccepted(a.majorCount, kMajorCountLimit);
        }
        if (!major) {
            a.majorCount = range / step;
            a.majorUnit = step;
        }
        bool minor = false;
        if (flags & AXISF_MINOR_UNIT_GIVEN) {
            a.minorUnit = GetNumberNP(&a.givenMinorUnit);
            a.minorCount = std::ceil(range / a.minorUnit);
            minor = countAccepted(a.minorCount, kMinorCountLimit);
        }
        if (!minor) {
            a.minorCount = range * 2 / step;
            a.minorUnit = step / 2;
        }
    }
    a.minimum = minimum;
    a.maximum = maximum;
}

/* Steps 4 to 9 for a value axis; false when no series uses it (the axis is
 * then gone) or the work storage could not be had. */
bool scaleValueAxis(ChartInfo* chart, AxisInfo& a, int32_t axis)
{
    double MIN = CHART_RANGE_START;
    double MAX = -CHART_RANGE_START;
    if ((a.flags & AXISF_MIN_GIVEN) && (a.flags & AXISF_MAX_GIVEN)) {
        MAX = GetNumberNP(&a.givenMaximum);
        MIN = GetNumberNP(&a.givenMinimum);
    } else {
        const int32_t nC = chart->categoryCount > 0 ? chart->categoryCount : 0;
        double* positive = nullptr;
        double* negative = nullptr;
        if (nC > 0) {
            const size_t bytes = static_cast<size_t>(nC) * sizeof(double);
            positive = static_cast<double*>(UTGlobalAllocFunction(bytes));
            negative = static_cast<double*>(UTGlobalAllocFunction(bytes));
            if (!positive || !negative) {
                std::free(positive);
                std::free(negative);
                UTBailOut(30);
                return false;
            }
            std::memset(positive, 0, bytes);
            std::memset(negative, 0, bytes);
        }
        const bool threeD = chart->chartFlags & CHARTF_3D;
        bool used = false;
        bool seen = false;
        const int32_t nS = seriesInModel(chart);
        for (int32_t s = 0; s < nS; ++s) {
            const SeriesInfo& series = chart->series[s];
            if (series.valueAxis != axis || series.type == SERIES_EXCLUDED)
                continue;
            used = true;
            const bool stacked = (chart->chartFlags & CHARTF_STACKED) || (series.flags & CHARTF_STACKED);
            if (stacked && series.values) {
                seen = true;
                const int32_t n = nC < series.valueCapacity ? nC : series.valueCapacity;
                for (int32_t c = 0; c < n; ++c) {
                    const double v = series.values[c];
                    if (threeD && series.type == SERIES_AREA)
                        positive[c] += std::fabs(v);
                    else if (v < 0.0)
                        negative[c] += v;
                    else
                        positive[c] += v;
                }
            } else {
                if (series.minimum < MIN)
                    MIN = series.minimum;
                if (series.maximum > MAX)
                    MAX = series.maximum;
            }
        }
        if (used && seen)
            for (int32_t c = 0; c < nC; ++c) {
                if (positive[c] > MAX)
                    MAX = positive[c];
                if (negative[c] < MIN)
                    MIN = negative[c];
            }
        std::free(positive);
        std::free(negative);
        if (!used) {
            a.present = 0;
            return false;
        }
    }
    settleScan(&MIN, &MAX);
    scaleRange(a, MIN, MAX, false);
    return true;
}

void scaleXValueAxis(ChartInfo* chart, AxisInfo& a)
{
    if (!chart->categories || chart->categoryCapacity <= 0)
        return;
    double MIN, MAX;
    if ((a.flags & AXISF_MIN_GIVEN) && (a.flags & AXISF_MAX_GIVEN)) {
        MIN = GetNumberNP(&a.givenMinimum);
        MAX = GetNumberNP(&a.givenMaximum);
    } else {
        MIN = chart->categories[0].minimum;
        MAX = chart->categories[0].maximum;
    }
    settleScan(&MIN, &MAX);
    scaleRange(a, MIN, MAX, true);
}

void scaleCategoryAxis(const ChartInfo* chart, AxisInfo& a)
{
    const double nC = chart->categoryCount;
    a.maximum = nC;
    a.majorUnit = 1.0;
    a.minorUnit = 0.5;
    const int32_t type = chart->chartType;
    if (type == CHART_LINE || type == CHART_AREA || type == CHART_SURFACE) {
        a.minimum = 1.0;
        a.majorCount = nC - 1;
    } else {
        a.minimum = 0.0;
        a.majorCount = nC;
    }
    a.minorCount = a.majorCount * 2;
    if (a.maximum == a.minimum)
        a.maximum += 1;
}

void scaleSeriesAxis(const ChartInfo* chart, AxisInfo& a)
{
    double maximum;
    if (chart->chartFlags & CHARTF_STACKED)
        maximum = 1.0;
    else if (chart->chartType == CHART_SURFACE)
        maximum = static_cast<double>(chart->seriesCount) - 1;
    else
        maximum = chart->seriesCount;
    a.maximum = maximum;
    a.minimum = 0.0;
    a.majorCount = maximum;
    a.majorUnit = 1.0;
    a.minorUnit = 0.5;
    if (a.maximum == a.minimum)
        a.maximum += 1;
}

void placeAxis(const ChartInfo* chart, AxisInfo& a, int32_t axis)
{
    if (a.placement != SIDE_AUTO)
        return;
    const bool horizontal = chart->chartFlags & CHARTF_HORIZONTAL;
    const bool even = axis % 2 == 0;
    switch (a.kind) {
    case AXISKIND_VALUE:
        a.placement = horizontal ? (even ? SIDE_BOTTOM : SIDE_TOP) : (even ? SIDE_LEFT : SIDE_RIGHT);
        break;
    case AXISKIND_SERIES:
        a.placement = SIDE_RIGHT;
        break;
    default:
        a.placement = horizontal ? (even ? SIDE_LEFT : SIDE_RIGHT) : (even ? SIDE_BOTTOM : SIDE_TOP);
        break;
    }
}

} // namespace

void AxisLogRange(double minimum, double maximum, double* lo, double* hi)
{
    if (minimum > 0.0)
        *lo = std::floor(std::log10(minimum));
    else if (minimum < 0.0)
        *lo = -std::ceil(std::log10(-minimum));
    else
        *lo = 0.0;
    if (maximum > 0.0)
        *hi = std::ceil(std::log10(maximum));
    else if (maximum < 0.0)
        *hi = -std::floor(std::log10(-maximum));
    else
        *hi = 0.0;
    /* Limits that round to the same decade (0 to 1, say) still get one
     * decade, so that positions along the axis are defined. */
    if (!(*hi > *lo) && !(*hi < *lo))
        *hi = *lo + 1;
}

double WQMpow(double base, double exponent)
{
    /* Refused: an exponent that is not a finite number gives the power 0. */
    if (!std::isfinite(exponent))
        return 1.0;
    int64_t n = wqSatI32(exponent);
    if (n < 0)
        n = -n;
    if (n > kPowerLimit)
        n = kPowerLimit;
    double r = 1.0;
    for (int64_t i = 0; i < n; ++i) {
        r *= base;
        if (r == 0.0 || std::isinf(r))
            break;
    }
    return exponent < 0.0 ? 1.0 / r : r;
}

double NiceNumber(double x, uint16_t roundUp)
{
    if (x == 0.0)
        return 0.0;
    if (x < 0.0)
        return NiceNumber(-x, roundUp == 0 ? 1 : 0);
    const double e = std::floor(std::log10(x));
    const double p = WQMpow(10.0, e);
    const double f = x / p;
    double n;
    if (roundUp == 0)
        n = f >= 10 ? 10 : f >= 5 ? 5 : f >= 2 ? 2 : 1;
    else
        n = f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10;
    return n * p;
}

void GetAxisBounds(HDC, DisplayInfo*, VectorInfo*, ChartInfo* chart, int32_t axis)
{
    if (!chart || axis < 0 || axis >= CHART_AXIS_COUNT)
        return;
    AxisInfo& a = chart->axes[axis];
    if (a.present == 0 || a.placement == SIDE_HIDDEN || !chart->series)
        return;
    if (!(a.flags & AXISF_MAJOR_MULT_GIVEN))
        a.majorMultiplier = 1;
    if (!(a.flags & AXISF_MINOR_MULT_GIVEN))
        a.minorMultiplier = 1;
    if (!(a.flags & AXISF_LABEL_INTERVAL_GIVEN))
        a.labelInterval = 1;

    switch (a.kind) {
    case AXISKIND_VALUE:
        if (!scaleValueAxis(chart, a, axis))
            return;
        break;
    case AXISKIND_XVALUE:
        scaleXValueAxis(chart, a);
        break;
    case AXISKIND_CATEGORY:
        scaleCategoryAxis(chart, a);
        break;
    case AXISKIND_SERIES:
        scaleSeriesAxis(chart, a);
        break;
    default:
        break;
    }
    placeAxis(chart, a, axis);
}

WQPoint AdjustEndPoints(const ChartInfo* chart, int32_t axis)
{
    const WQPoint none = {0, 0};
    if (!chart || axis < 0 || axis >= CHART_AXIS_COUNT)
        return none;
    const uint32_t kind = chart->axes[axis].kind;
    if (kind != AXISKIND_CATEGORY && kind != AXISKIND_XVALUE)
        return none;
    const AxisInfo* V = nullptr;
    for (int32_t i = 0; i < CHART_AXIS_COUNT && !V; ++i)
        if (chart->axes[i].present != 0 && chart->axes[i].kind == AXISKIND_VALUE)
            V = &chart->axes[i];
    if (!V)
        return none;
    if (V->minimum > 0.0 || V->maximum < 0.0)
        return none;
    /* Equal limits give no ratio along the axis, and only the four sides
     * give it an extent: no move. */
    if (!(V->maximum != V->minimum))
        return none;
    const WQRect& p = chart->plotArea.rect;
    int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    switch (V->placement) {
    case SIDE_LEFT:
    case SIDE_RIGHT:
        y0 = p.bottom;
        y1 = p.top;
        break;
    case SIDE_TOP:
    case SIDE_BOTTOM:
        x0 = p.left;
        x1 = p.right;
        break;
    default:
        return none;
    }
    if (V->flags & AXISF_REVERSED) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const double ratio = (0.0 - V->minimum) / (V->maximum - V->minimum);
    return {wqSatI32(static_cast<double>(x1 - x0) * ratio), wqSatI32(static_cast<double>(y1 - y0) * ratio)};
}
