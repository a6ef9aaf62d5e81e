/* Chart series renderers: point mapping, the standard renderer, bars, stacked
 * series, pies, 3D lines and areas, radar and surface charts, data labels and
 * series markers. */
#ifndef PICTA_CHART_RENDER_RENDER_H
#define PICTA_CHART_RENDER_RENDER_H

#include "chart/model/chart_model.h"

/* The bar, line, area, XY, high-low, combination, pie and doughnut data of a
 * chart, in the pass the model names. */
void DrawStandardGraph(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart);
/* The spokes, rings and scale of a radar chart (first axis pass only). */
void DrawRadarAxis(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart);
/* The series of a radar chart, in the pass the model names. */
void DrawRadarGraph(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart);
/* The cells of a surface chart, in the pass the model names. */
void DrawSurfaceGraph(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart);

#endif
