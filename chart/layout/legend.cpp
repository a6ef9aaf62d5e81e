/* The legend: its box beside the plot, its entries with their markers, and
 * the automatic markers it settles for the renderers. */
#include "chart/layout/layout.h"

/* pending: chart legend */
void DrawLegend(HDC, DisplayInfo*, VectorInfo*, ChartInfo*) {}
