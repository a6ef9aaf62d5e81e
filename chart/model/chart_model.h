/* The chart model, as far as the record player and its clean-up see it. */
#ifndef PICTA_CHART_MODEL_CHART_MODEL_H
#define PICTA_CHART_MODEL_CHART_MODEL_H

#include "picta/display.h"

struct SeriesInfo {
    double* values;
    uint32_t* labelStyles;
};

struct CategoryInfo {
    double* xValues;
    double* totals;
};

struct ChartInfo {
    void* titles;
    SeriesInfo* series;
    int32_t seriesCapacity;
    CategoryInfo* categories;
};

/* Releases a chart model and every array it owns (the end of a play). */
void FreeChartInfo(ChartInfo* chart);

/* Plays one record of type 0x400 or above into the chart model. */
void PlayChartRecord(HDC hdc, DisplayInfo* display, VectorInfo* vi, const RecordHeader* record, uint32_t id,
                     uint32_t* next);

#endif
