/* Chart series renderers: point mapping, the standard renderer, bars, stacked
 * series, pies, 3D lines and areas, radar and surface charts, data labels and
 * series markers. */
#ifndef PICTA_CHART_RENDER_RENDER_H
#define PICTA_CHART_RENDER_RENDER_H

#include "chart/model/chart_model.h"

/* The bar, line, area, XY, high-low, combination, pie and doughnut data of a
 * chart, in the pass the model names. */
void DrawStandardGraph(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart);
/* The spokes, rings and scale of a radar chart (first axis pass only). */
void DrawRadarAxis(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart);
/* The series of a radar chart, in the pass the model names. */
void DrawRadarGraph(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart);
/* The cells of a surface chart, in the pass the model names. */
void DrawSurfaceGraph(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart);

/* ---- point mapping ----------------------------------------------------- */

/* A point of the picture's logical space. */
typedef WQPoint SPt;

/* A 3D data point: category position, value, depth position. */
struct ChartPoint3D {
    double x;
    double y;
    double z;
};

/* A data point through two axes into the plot rectangle.  xIsIndex: x is a
 * category position (no logarithm, no clamp, remapped only outside the axis). */
SPt DPtToSPt(const ChartInfo* chart, double x, double y, double total, int32_t xAxis, int32_t yAxis,
             uint16_t xIsIndex);
/* A 3D data point through up to three axes and the projection. */
SPt ThreeDPtToSPt(const ChartInfo* chart, const AxisInfo* xAxis, const AxisInfo* yAxis, const AxisInfo* zAxis,
                  double total, const ChartPoint3D* point);
/* 1 when the face with edge vectors a and b is seen from the front. */
int32_t TestZDir(const DisplayInfo* display, SPt a, SPt b);
/* 1 when axis index i names one of the chart's axes. */
int ChartAxisIndexValid(int32_t i);

/* ---- drawing order of cells -------------------------------------------- */

int32_t GetFirstSeries(ChartInfo* chart);
int32_t GetFirstCat(ChartInfo* chart);
/* Steps (s, c) to the next cell; non-zero when the walk is done. */
int32_t GetNextIndices(ChartInfo* chart, int32_t* s, int32_t* c, uint16_t* rowEnd);

/* ---- the renderers the standard renderer calls --------------------------- */

enum { CHART_BRUSH_PATTERN = 3, CHART_BRUSH_PICTURE = 8 };

/* Selects the series pen and a brush with its background colour and mode;
 * a pattern brush also sets the text colour to its foreground (the caller
 * puts the vector play's text colour back after drawing). */
void SelectSeriesFill(HDC hdc, DisplayInfo* display, VectorInfo* vi, const PenRecord* pen, const BrushRecord* brush,
                      uint32_t bkColour, uint32_t bkMode);

/* One bar of series s at category c from lo to hi. */
void DrawABar(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, SeriesInfo* series, double lo,
              double hi, int32_t s, int32_t c, uint16_t oneRow);
/* The side-by-side bar count the bars use: counted when -1 (or not above 0),
 * at least 1; the counted value is kept in the model. */
int32_t BarSideBySide(ChartInfo* chart);
/* One cell of a stacked series on the running totals.  rowBuffer holds SPt
 * (2D) or ChartPoint3D (3D) in the standard renderer's layout. */
void DoStackedGraphCase(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, int32_t s, int32_t c,
                        SeriesInfo* series, double* positiveTotals, double* negativeTotals, double* values,
                        void* rowBuffer, uint16_t* baselineReady, uint16_t* lineRow, double total);
/* One pie slice (or doughnut ring segment); 1 when no more slices are drawn. */
int32_t DrawPieDatum(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, SeriesInfo* series,
                     uint32_t k, int32_t* S, int32_t* E, int32_t s, int32_t c, uint32_t* cursor);
/* The points of an arc of the ellipse inscribed in rect, counter-clockwise
 * from start to end (tenths of a degree); room for max(count, 2) points. */
/* Plays the vector attribute records (pens, brushes, colours, modes) of the
 * slice at *cursor and leaves the cursor after the next slice's label, or at
 * none: the slices and the pie legend walk one chain alike. */
void PlaySliceAttributes(HDC hdc, DisplayInfo* display, VectorInfo* vi, uint32_t* cursor);
void ArcToPoly(const int32_t rect[4], SPt* points, double start, double end, int32_t count);
/* The doughnut's ring width and hole radius, both from one reading of the
 * percentage (the hole is the share of the radius inside the rings). */
int32_t DoughnutRingWidth(const ChartInfo* chart);
int32_t DoughnutHoleRadius(const ChartInfo* chart);
/* The marker of a 2D line, area or tick point (shapes pass only). */
void DrawSeriesMarker(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, SPt point,
                      SeriesInfo* series);
/* The automatic marker word of series s. */
uint32_t AutomaticMarkerShape(int32_t s);
/* The data label of one point (labels pass). */
void DrawSeriesLabel(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, SeriesInfo* series,
                     uint32_t c, WQRect anchor);
/* The item id of the n-th SO_LABEL of series s's custom label list, read from
 * its cursor (which stays as it is): n = 0 gives the list's first item, a list
 * shorter than n the id of its end record.  For other programs: the engine
 * itself does not call it.  The series count bounds s, which the array alone
 * cannot; an s out of range or a series without a list gives CHART_NO_ITEM. */
uint32_t FindSeriesLabel(DisplayInfo* display, const SeriesInfo* series, uint32_t seriesCount, uint32_t s,
                         uint32_t n);
/* The labels of one pie slice at its anchor (labels pass). */
void DrawPieDataLabels(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, SeriesInfo* series,
                       int32_t s, int32_t c, int32_t ax, int32_t ay);
/* The ribbon or slab of one 3D line or area row. */
void Draw3DLine(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, SeriesInfo* series,
                const ChartPoint3D* row, int32_t s, double total);
/* The visible faces of one 3D bar. */
void DrawA3DBar(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, SeriesInfo* series, double lo,
                double hi, int32_t s, int32_t c, uint16_t oneRow);
/* The device corners of face 0 to 5 of that bar's box (back, front, left,
 * right, bottom, top); series is the chart's series array. */
void GetBarPoints(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, SeriesInfo* series, double lo,
                  double hi, int32_t s, int32_t c, uint32_t face, uint16_t oneRow, SPt points[4]);

/* ---- the painter's order and the 3D walks ---------------------------------- */

/* The depth of cell (s, c) under the chart's view; larger is farther. */
double PaintersDepth(const ChartInfo* chart, int32_t s, int32_t c);
/* Steps (s, c) to the next cell of a rows by cols grid in the order of
 * decreasing depth, ties by series then category ascending; from (-1, -1)
 * to the deepest cell.  Non-zero, with (-1, -1), when the walk is done.
 * The order is sorted once per grid and view and kept in the model. */
int32_t PaintersStep(ChartInfo* chart, int32_t rows, int32_t cols, int32_t* s, int32_t* c);
/* The walk of non-stacked 3D bars (painter's with perspective, rows by
 * rotation without), and its first category. */
int32_t Bar3DNextIndices(ChartInfo* chart, int32_t* s, int32_t* c, uint16_t* rowEnd);
int32_t Bar3DFirstCat(const ChartInfo* chart);
/* The walk of the patches of a surface. */
int32_t SurfaceNextIndices(ChartInfo* chart, int32_t* s, int32_t* c);
/* The band of a surface triangle whose corners average mean: the series
 * whose colours fill it. */
int32_t SurfaceBand(const ChartInfo* chart, double mean);

#endif
