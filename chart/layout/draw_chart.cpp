/* The drawing sequence of a chart: defaults, plot area, axes, legend, the
 * data in two passes and the titles, in one fixed order. */
#include "chart/layout/layout.h"
#include "chart/render/render.h"

/* pending: chart drawing */
void DrawChart(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, ChartInfo* /*chart*/) {}
