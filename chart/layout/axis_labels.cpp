/* Axis labels: the numeric or text-frame label of each major tick and the
 * scale label of an axis, placed beyond the tick marks; both grow
 * OccupiedRect. */
#include "chart/layout/layout.h"

/* pending: axis tick labels */
void DrawAxisTickLabel(HDC, DisplayInfo*, VectorInfo*, ChartInfo*, AxisDrawing*, const AxisTick*) {}

/* pending: axis scale label */
void DrawAxisScaleLabel(HDC, DisplayInfo*, VectorInfo*, ChartInfo*, AxisDrawing*) {}
