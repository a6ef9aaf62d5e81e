/* The life of a chart model: it is allocated at its chart-begin record and
 * released here, with every array it owns, at the end of the play. */
#include <cstdlib>

#include "chart/model/chart_model.h"

void FreeChartInfo(ChartInfo* chart)
{
    if (chart->series) {
        for (int32_t i = 0; i < chart->seriesCapacity; ++i) {
            std::free(chart->series[i].values);
            std::free(chart->series[i].labelStyles);
        }
        std::free(chart->series);
    }
    std::free(chart->titles);
    if (chart->categories) {
        std::free(chart->categories[0].xValues);
        std::free(chart->categories[0].totals);
        std::free(chart->categories);
    }
    std::free(chart);
}
