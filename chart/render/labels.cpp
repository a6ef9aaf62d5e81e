/* Data labels of bars, points and pie slices (the labels pass). */
#include "chart/render/render.h"

/* pending: chart data labels */
void DrawSeriesLabel(HDC, DisplayInfo*, VectorInfo*, ChartInfo*, SeriesInfo*, uint32_t, WQRect) {}

/* pending: pie slice labels */
void DrawPieDataLabels(HDC, DisplayInfo*, VectorInfo*, ChartInfo*, SeriesInfo*, int32_t, int32_t, int32_t, int32_t)
{
}
