/* The life of a chart model: it is allocated at its chart-begin record and
 * released here, with every array it owns, at the end of the play or at the
 * next chart-begin. */
#include <cstdlib>

#include "chart/model/chart_model.h"

void FreeChartSeries(SeriesInfo* series, int32_t capacity)
{
    if (!series)
        return;
    for (int32_t i = 0; i < capacity; ++i) {
        std::free(series[i].values);
        std::free(series[i].labelStyles);
    }
    std::free(series);
}

void FreeChartInfo(ChartInfo* chart)
{
    if (!chart)
        return;
    FreeChartSeries(chart->series, chart->seriesCapacity);
    std::free(chart->titles);
    std::free(chart->paintersOrder);
    if (chart->categories) {
        for (int32_t i = 0; i < chart->categoryCapacity; ++i)
            std::free(chart->categories[i].values);
        std::free(chart->categories[0].totals);
        std::free(chart->categories);
    }
    std::free(chart);
}
