/* The standard renderer: the cells of bar, line, area, XY, high-low,
 * combination, pie and doughnut charts in two passes. */
#include "chart/render/render.h"

/* pending: chart renderers */
void DrawStandardGraph(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, ChartInfo* /*chart*/) {}
