/* The surface chart: the cells of its grid, coloured by their value band. */
#include "chart/render/render.h"

/* pending: surface chart */
void DrawSurfaceGraph(HDC, DisplayInfo*, VectorInfo*, ChartInfo*) {}
