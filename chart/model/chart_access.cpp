/* Checked reads of the model for drawing: series values and the pie
 * block's colour and explode series name indexes that come from the
 * records, so every read is measured against what the model holds. */
#include "chart/model/chart_model.h"

#include "picta/bytes.h"

const SeriesInfo* ChartSeriesAt(const ChartInfo* chart, int32_t index)
{
    if (!chart || !chart->series || index < 0)
        return nullptr;
    const int32_t held = chart->seriesCount < chart->seriesCapacity ? chart->seriesCount : chart->seriesCapacity;
    return index < held ? &chart->series[index] : nullptr;
}

int ChartSeriesValue(const SeriesInfo* series, int32_t index, double* value)
{
    if (!series || !series->values || index < 0 || index >= series->valueCapacity)
        return 0;
    *value = series->values[index];
    return 1;
}

uint32_t ChartColourFromValue(double value)
{
    /* Colour words are unsigned: the value's fraction dropped, clamped to
     * the 32 bits, a NaN black. */
    if (!(value == value) || value <= 0.0)
        return 0;
    if (value >= 4294967295.0)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(value);
}

int ChartPieColour(const ChartInfo* chart, int32_t category, uint32_t* colour)
{
    double v = 0.0;
    if (!chart || !ChartSeriesValue(ChartSeriesAt(chart, chart->pie.colourSeries), category, &v))
        return 0;
    *colour = ChartColourFromValue(v);
    return 1;
}

int ChartPieExplode(const ChartInfo* chart, int32_t category, int32_t* percent)
{
    double v = 0.0;
    if (!chart || !ChartSeriesValue(ChartSeriesAt(chart, chart->pie.explodeSeries), category, &v))
        return 0;
    *percent = wqSatI32(v);
    return 1;
}
