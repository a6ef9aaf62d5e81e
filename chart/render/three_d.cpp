/* The 3D shapes of the standard renderer: ribbons and slabs of line and area
 * rows, and the boxes of 3D bars. */
#include "chart/render/render.h"

/* pending: 3D lines and areas */
void Draw3DLine(HDC, DisplayInfo*, VectorInfo*, ChartInfo*, SeriesInfo*, const ChartPoint3D*, int32_t, double) {}

/* pending: 3D bars */
void DrawA3DBar(HDC, DisplayInfo*, VectorInfo*, ChartInfo*, SeriesInfo*, double, double, int32_t, int32_t, uint16_t)
{
}
