/* The order in which the cells of a chart are drawn: rows of series in 2D,
 * combination charts grouped by series type, the position of the current
 * bar series among the side-by-side bars. */
#include <cmath>
#include <cstdint>

#include "chart/render/render.h"

namespace {

constexpr double kPi = 3.14159265359;

bool is3D(const ChartInfo* chart) { return (chart->chartFlags & CHARTF_3D) != 0; }

int32_t seriesType(const ChartInfo* chart, int32_t s)
{
    if (!chart->series || s < 0 || s >= chart->seriesCapacity)
        return SERIES_UNSET;
    return chart->series[s].type;
}

/* The first series at or after `from` whose type is `type`; nS when none. */
int32_t firstOfType(const ChartInfo* chart, int32_t from, int32_t type)
{
    for (int32_t i = from; i < chart->seriesCount; ++i)
        if (seriesType(chart, i) == type)
            return i;
    return chart->seriesCount;
}

int32_t firstOther(const ChartInfo* chart)
{
    for (int32_t i = 0; i < chart->seriesCount; ++i) {
        const int32_t t = seriesType(chart, i);
        if (t != SERIES_BAR && t != SERIES_AREA)
            return i;
    }
    return chart->seriesCount;
}

double depth(const ChartInfo* chart, int32_t s, int32_t c)
{
    const double e = chart->view3D.elevation * kPi / 180.0;
    const double r = chart->view3D.rotation * kPi / 180.0;
    return s * (std::cos(r) * std::cos(e)) - c * (std::sin(r) * std::cos(e));
}

/* The series of the first cell, in the order series by series and category
 * by category, whose depth is the largest of all cells.  The walk asks for
 * it at every step, so it is found without visiting every cell: the depth
 * is s times one factor less c times another, and with rounding it stays
 * monotone in each of s and c.  So a row's largest depth lies at one of its
 * ends, the rows' largest depths run the way the series factor says, and
 * when they grow the first row that reaches the last one's is found by
 * halving; when they fall or stay, it is the first row. */
int32_t deepestSeries(const ChartInfo* chart)
{
    const int32_t nS = chart->seriesCount;
    const int32_t nC = chart->categoryCount;
    if (nS <= 0 || nC <= 0)
        return 0;
    auto rowDepth = [chart, nC](int32_t s) {
        const double first = depth(chart, s, 0), last = depth(chart, s, nC - 1);
        return last > first ? last : first;
    };
    const double top = rowDepth(nS - 1);
    if (!(top > rowDepth(0)))
        return 0;
    int32_t low = 0, high = nS - 1; /* rowDepth(low) < top == rowDepth(high) */
    while (high - low > 1) {
        const int32_t middle = low + (high - low) / 2;
        if (rowDepth(middle) < top)
            low = middle;
        else
            high = middle;
    }
    return high;
}

int32_t finalCheck(const ChartInfo* chart, int32_t s, int32_t c)
{
    return s >= chart->seriesCount || c >= chart->categoryCount ? 1 : 0;
}

/* The category step of the row walks: toward the far end from the first
 * category; 1 when the categories of the row have run out. */
bool stepCategory(const ChartInfo* chart, int32_t* c, uint16_t* rowEnd)
{
    const int32_t fc = GetFirstCat(const_cast<ChartInfo*>(chart));
    const int32_t nC = chart->categoryCount;
    *c += fc != 0 ? -1 : 1;
    *rowEnd = *c == (fc != 0 ? 0 : nC - 1) ? 1 : 0;
    if (*c == (fc != 0 ? -1 : nC)) {
        *c = fc;
        /* A row of one category ends where it starts. */
        *rowEnd = nC == 1 ? 1 : 0;
        return true;
    }
    return false;
}

/* Steps s toward the far end from the first series; 1 when done. */
bool stepSeries(const ChartInfo* chart, int32_t* s)
{
    const int32_t fs = GetFirstSeries(const_cast<ChartInfo*>(chart));
    *s += fs != 0 ? -1 : 1;
    return *s == -1 || *s >= chart->seriesCount;
}

int32_t combinationStep(ChartInfo* chart, int32_t* s, int32_t* c, uint16_t* rowEnd)
{
    if (!stepCategory(chart, c, rowEnd))
        return finalCheck(chart, *s, *c);
    if (is3D(chart)) {
        if (stepSeries(chart, s))
            return 1;
        return finalCheck(chart, *s, *c);
    }
    const int32_t type = seriesType(chart, *s);
    if (type == SERIES_BAR)
        chart->BarSlot += 1;
    const int32_t next = firstOfType(chart, *s + 1, type);
    if (next < chart->seriesCount) {
        *s = next;
        return finalCheck(chart, *s, *c);
    }
    if (type == SERIES_AREA) {
        const int32_t bar = firstOfType(chart, 0, SERIES_BAR);
        if (bar < chart->seriesCount) {
            *s = bar;
            chart->BarSlot = 0;
        } else {
            chart->BarSlot = -1;
            *s = firstOther(chart);
        }
    } else if (type == SERIES_BAR) {
        chart->BarSlot = -1;
        *s = firstOther(chart);
    } else {
        chart->BarSlot = -1;
        return 1;
    }
    return finalCheck(chart, *s, *c);
}

int32_t defaultStep(ChartInfo* chart, int32_t* s, int32_t* c, uint16_t* rowEnd)
{
    const bool bars = chart->chartType == CHART_BAR;
    *c += 1;
    *rowEnd = *c == chart->categoryCount - 1 ? 1 : 0;
    if (*c >= chart->categoryCount) {
        *c = 0;
        *rowEnd = chart->categoryCount == 1 ? 1 : 0;
        *s += 1;
        if (*s >= chart->seriesCount) {
            if (bars)
                chart->BarSlot = -1;
            return 1;
        }
        if (bars)
            chart->BarSlot = *s;
    }
    return finalCheck(chart, *s, *c);
}

} // namespace

int32_t GetFirstSeries(ChartInfo* chart)
{
    const int32_t type = chart->chartType;
    if (!is3D(chart)) {
        if (type == CHART_COMBINATION) {
            int32_t bar = -1;
            for (int32_t i = 0; i < chart->seriesCount; ++i) {
                const int32_t t = seriesType(chart, i);
                if (t == SERIES_AREA)
                    return i;
                if (t == SERIES_BAR && bar < 0)
                    bar = i;
            }
            return bar >= 0 ? bar : 0;
        }
        if (type == CHART_BAR)
            chart->BarSlot = 0;
        return 0;
    }
    if ((type == CHART_BAR || type == CHART_COMBINATION) && chart->view3D.perspective != 0)
        return deepestSeries(chart);
    if ((chart->chartFlags & CHARTF_STACKED) || type == CHART_PIE || type == CHART_MULTIPIE ||
        type == CHART_DOUGHNUT)
        return 0;
    if (type == CHART_BAR || type == CHART_LINE || type == CHART_AREA || type == CHART_COMBINATION) {
        const int32_t last = chart->seriesCount > 0 ? chart->seriesCount - 1 : 0;
        const int32_t r = chart->view3D.rotation;
        if (r < 90)
            return last;
        if (r < 270)
            return 0;
        return last;
    }
    /* The default walk counts series up: it starts at the first. */
    return 0;
}

int32_t GetFirstCat(ChartInfo* chart)
{
    const int32_t type = chart->chartType;
    if (!is3D(chart) || type == CHART_PIE || type == CHART_MULTIPIE || type == CHART_DOUGHNUT)
        return 0;
    if ((type == CHART_BAR || type == CHART_COMBINATION) && chart->view3D.perspective != 0) {
        const int32_t nS = chart->seriesCount;
        const int32_t nC = chart->categoryCount;
        const int32_t ss = nS < 2 ? 1 : nS - 1;
        const int32_t cs = nC < 2 ? 1 : nC - 1;
        double best = -1.7e308;
        int32_t found = 0;
        for (int32_t s = 0; s < nS; s += ss)
            for (int32_t c = 0; c < nC; c += cs) {
                const double d = depth(chart, s, c);
                if (d > best) {
                    best = d;
                    found = c;
                }
            }
        return found;
    }
    if (type == CHART_BAR && !(chart->chartFlags & CHARTF_STACKED))
        return Bar3DFirstCat(chart);
    return 0;
}

int32_t GetNextIndices(ChartInfo* chart, int32_t* s, int32_t* c, uint16_t* rowEnd)
{
    if (chart->seriesCount <= 0 || chart->categoryCount <= 0)
        return 1;
    switch (chart->chartType) {
    case CHART_LINE:
    case CHART_AREA:
        if (stepCategory(chart, c, rowEnd) && stepSeries(chart, s))
            return 1;
        return finalCheck(chart, *s, *c);
    case CHART_COMBINATION:
        return combinationStep(chart, s, c, rowEnd);
    case CHART_SURFACE:
        return SurfaceNextIndices(chart, s, c);
    case CHART_BAR:
        if (is3D(chart)) {
            if (chart->chartFlags & CHARTF_STACKED) {
                /* Stacked series share one depth row: category by category. */
                if (stepSeries(chart, s)) {
                    *s = GetFirstSeries(chart);
                    if (stepCategory(chart, c, rowEnd))
                        return 1;
                }
                return finalCheck(chart, *s, *c);
            }
            return Bar3DNextIndices(chart, s, c, rowEnd);
        }
        return defaultStep(chart, s, c, rowEnd);
    default:
        return defaultStep(chart, s, c, rowEnd);
    }
}
