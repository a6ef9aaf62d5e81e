/* Chart layout and axes: the drawing sequence of a chart, its defaults, the
 * plot area and frames, the 3D view, axis scaling and drawing, titles and the
 * legend. */
#ifndef PICTA_CHART_LAYOUT_LAYOUT_H
#define PICTA_CHART_LAYOUT_LAYOUT_H

#include "chart/model/chart_model.h"

/* Draws a completed chart model onto hdc (called at its chart-end record). */
void DrawChart(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart);

#endif
