/* The radar chart: its spokes, rings and scale, and its series around them. */
#include "chart/render/render.h"

/* pending: radar axis */
void DrawRadarAxis(HDC, DisplayInfo*, VectorInfo*, ChartInfo*) {}

/* pending: radar series */
void DrawRadarGraph(HDC, DisplayInfo*, VectorInfo*, ChartInfo*) {}
