/* Chart layout and axes: the drawing sequence of a chart, its defaults, the
 * plot area and frames, the 3D view, axis scaling and drawing, titles and the
 * legend. */
#ifndef PICTA_CHART_LAYOUT_LAYOUT_H
#define PICTA_CHART_LAYOUT_LAYOUT_H

#include "chart/model/chart_model.h"

/* ---- the drawing sequence ---------------------------------------------- */

/* Draws a completed chart model onto hdc (called at its chart-end record):
 * defaults, plot area, axes, legend, data in two passes, titles, axes again. */
void DrawChart(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart);
/* Fills the per-series defaults: background modes, series types, pie count. */
void CheckDefaults(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart);
/* Pass 0 scales all six axes and draws them; pass 1 draws them again. */
void DrawAxes(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, uint32_t pass);
/* The series totals, then the data of the chart type, shapes pass then labels pass. */
void DrawGraph(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart);

/* The clip a chart is drawn in: the picture's bounds within the clip in
 * force, so that no text, legend entry or label of the chart reaches past
 * the picture (docs/charts.md).  Begin selects it and makes it the play's
 * base clip for the chart; End gives both back. */
struct ChartClip {
    HRGN region;    /* the chart's clip, or 0 when none was made */
    HRGN keptBase;  /* the play's base clip, given back at the end */
};
void BeginChartClip(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartClip* clip);
void EndChartClip(HDC hdc, VectorInfo* vi, ChartClip* clip);

/* ---- plot area and frames ------------------------------------------------- */

/* Settles the plot rectangle, sets up the 3D view, draws the plot-area box
 * and the walls, and starts OccupiedRect as the plot rectangle. */
void DrawGraphFrame(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart);
/* Draws one boxed element: its fill with an invisible outline, then its four
 * borders (left, bottom, right, top), each with its own pen. */
void DrawAFrame(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartFrame frame);
/* The pen of one border side: style, width and colour (widthY untouched). */
void WQMBorderToPen(BorderRecord border, PenRecord* pen);

/* ---- the 3D view ------------------------------------------------------------ */

/* A point handed to the projection: cube coordinates -1 to 1, w = 1. */
struct ProjectionPoint {
    double x;
    double y;
    double z;
    double w;
};

/* The projection matrix, offsets, viewer distance and stacked depth term. */
void Init3DInfo(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart);
/* Half the projected width (height) of the cube; each shifts one offset. */
double GetMaxProjectedWidth(ChartInfo* chart, double a, double b, int32_t d);
double GetMaxProjectedHeight(ChartInfo* chart, double a, double b, int32_t d);
/* A cube point in the picture's logical coordinates (truncated, saturating). */
WQPoint ProjectPoint(const ChartInfo* chart, const ProjectionPoint* v);
/* Normalises the rotation into 0 to 359 and draws two walls and the floor. */
void Draw3DFrame(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart);
/* Draws the cube face x = nx, y = ny or z = nz (the first non-zero one). */
void DrawWall(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, int32_t nx, int32_t ny, int32_t nz);

/* ---- axis scaling ------------------------------------------------------------ */

/* Minimum, maximum, units, counts and placement of axis `axis` (0 to 5). */
void GetAxisBounds(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, int32_t axis);
/* x rounded to 1, 2, 5 or 10 times a power of ten; downward when roundUp is 0. */
double NiceNumber(double x, uint16_t roundUp);
/* base to the power of the exponent truncated toward zero. */
double WQMpow(double base, double exponent);
/* The decade exponents a logarithmic axis from minimum to maximum spans,
 * rounded outward; limits in one decade still span one. */
void AxisLogRange(double minimum, double maximum, double* lo, double* hi);
/* The offset that moves a category or x axis onto the value axis's zero line. */
WQPoint AdjustEndPoints(const ChartInfo* chart, int32_t axis);

/* ---- axis drawing -------------------------------------------------------------- */

/* Draws axis `axis` for one axis pass: line, ticks, gridlines (pass 0 only),
 * tick labels and scale label. */
void DrawAnAxis(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, int32_t axis, uint32_t pass);

/* Where one axis lies in one DrawAnAxis call, and the state its labels keep
 * from tick to tick within that call. */
struct AxisDrawing {
    int32_t axis;
    uint32_t pass;
    uint16_t threeD;
    int32_t rotation;       /* the normalised rotation, 3D only */
    WQPoint start;          /* axis line, after the offset and the reversal */
    WQPoint end;
    WQPoint vector;         /* end - start */
    WQPoint tick;           /* the 2D tick vector: one mark length into the plot */
    WQPoint offset;         /* onto the value axis's zero line; (0, 0) in 3D */
    double lo;              /* tick range: minimum and maximum, decades on a log axis */
    double hi;
    double majorStep;
    /* Label state: the style label fonts are made from, the next tick label
     * text and the result of the last store read of the label walk. */
    TextStyle workingStyle;
    uint32_t cursor;
    int32_t storeError;
};

/* One major tick as its label sees it. */
struct AxisTick {
    double value;           /* position, in the units of lo and hi */
    uint32_t index;         /* 0 for the first major tick */
    WQPoint point;
    WQPoint tick;           /* tick vector at this tick */
    WQPoint inner;          /* mark ends; both the tick point when no mark is drawn */
    WQPoint outer;
};

/* The tick point and tick vector of position u on the axis; g is the inward
 * fraction of a 3D mark (0.9 major ticks and labels, 0.95 minor ticks). */
void AxisTickAt(const ChartInfo* chart, const AxisDrawing* drawing, double u, double g, WQPoint* point,
                WQPoint* tick);

/* ---- chart text frames -------------------------------------------------------------- */

/* The frame-change callback of every chart text: message 1 classifies an
 * item (2 at SO_ENDLABEL, 1 at a continue control item, 0 otherwise), 2 to 4
 * go on to WQMVectorSpecial, any other message is answered 0. */
int32_t WQMChartFrameChangeHandler(void* first, int32_t message, void* item, void* result, void* data);
/* Stores WQMChartFrameChangeHandler in the frame-change slot: before every
 * chart frame, since the record player's texts store their own. */
void StoreChartFrameHandler(DisplayInfo* display);
/* The frame flags of a label, a legend entry or a data label: sized from its
 * text, and turned with the view's axes. */
uint32_t ChartLabelFrameFlags(const DisplayInfo* display);

/* ---- axis labels ------------------------------------------------------------------ */

/* The fixed text of a scale label without a text of its own. */
void WQMGetScaleText(ScaleLabel* label, uint16_t* text);

/* The label of one major tick, right after its gridline and mark. */
void DrawAxisTickLabel(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, AxisDrawing* drawing,
                       const AxisTick* tick);
/* The scale label of an axis, after its last major tick. */
void DrawAxisScaleLabel(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, AxisDrawing* drawing);

/* ---- legend and titles ------------------------------------------------------------- */

/* Places and draws the legend beside the plot; settles automatic markers. */
void DrawLegend(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart);
/* Places and draws the chart and axis titles and the free texts. */
void DrawTitles(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart);

#endif
