/* Chart titles: the chart and axis titles and the free texts, placed around
 * OccupiedRect. */
#include "chart/layout/layout.h"

/* pending: chart titles */
void DrawTitles(HDC, DisplayInfo*, VectorInfo*, ChartInfo*) {}
