/* The drawing primitives: extended shapes, line ends, lines, arcs and
 * polylines, paths and clipping, arc geometry and flattening, point
 * transformation and markers. */
#ifndef WQMDRAW2_H
#define WQMDRAW2_H

#include "wqmdraw.h"

/* ---- embedded graphic objects ------------------------------------------------ */

/* An embedded graphic object: the stored block of CLASS_GRAPHICOBJECT as
 * CHGetItem copies it, big-endian, read and written through wqmbytes.h. */
struct GraphicObject {
    uint8_t bytes[CH_GRAPHICOBJECT_SIZE];
};

enum {
    GO_NATURAL_HEIGHT = 16,
    GO_NATURAL_WIDTH = 20,
    GO_ITEM_ID = 160,
    GO_TARGET_RECT = 164,         /* left, top, right, bottom */
    GO_DRAW_MODE = 196,
    GO_DRAW_RESULT = 198
};

/* ---- extended shapes ------------------------------------------------------ */

/* The bounding box of a shape in logical units, ordered for the device:
 * (left, top) is the corner drawn at the device's top left, so left > right
 * when the x axis is reversed and top > bottom when y is. */
struct FillBounds {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

void VURectangleExt(HDC hdc, DisplayInfo* display, VectorInfo* vi, const WQRect* rect);
/* roundRect: left, top, right, bottom, corner width, corner height. */
void VURoundRectExt(HDC hdc, DisplayInfo* display, VectorInfo* vi, const int32_t roundRect[6]);
void VUPolygonExt(HDC hdc, DisplayInfo* display, VectorInfo* vi, const WQPoint* points, int32_t count);
void VUPolyPolygonExt(HDC hdc, DisplayInfo* display, VectorInfo* vi, const WQPoint* points, const int32_t* counts,
                      int32_t polygons);
void VUEllipseExt(HDC hdc, DisplayInfo* display, VectorInfo* vi, const WQRect* box);
void VUPieExt(HDC hdc, DisplayInfo* display, VectorInfo* vi, const ArcBox* box);

/* Fills of the extended shapes, painted over the bounds under the shape's
 * clip region (the DIB-pattern fill is the platform layer's, wqmproc.h). */
void WQMFillClipWithGradient(HDC hdc, DisplayInfo* display, VectorInfo* vi, FillBounds* bounds);
void WQMFillClipWithPlayTag(HDC hdc, DisplayInfo* display, VectorInfo* vi, FillBounds* bounds);
/* Adds a colour to the view's palette (the text-colour handlers). */
void AddToPalette(HDC hdc, DisplayInfo* display, uint32_t* colour);

/* ---- graphic frames --------------------------------------------------------- */

/* Draws the graphic-frame item `item` whose GraphicFrameData is the data
 * block dataId: 0, or the chunk store's error code. */
int32_t WQMDrawFrame(HDC hdc, DisplayInfo* display, VectorInfo* vi, uint32_t dataId, CHFILE chunkFile,
                     const ChunkItemInfo* item);

/* ---- lines, arcs and polylines with line ends ------------------------------ */

void VUDrawLineExt(HDC hdc, DisplayInfo* display, VectorInfo* vi, const WQPoint line[2]);
void VUArcExt(HDC hdc, DisplayInfo* display, VectorInfo* vi, const ArcBox* arc, int16_t clockwise);
/* A pull-back moves the first or last point of the caller's array. */
void VUPolylineExt(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQPoint* points, int32_t n);

/* ---- paths and pen changes -------------------------------------------------- */

void AddRecordToPath(DisplayInfo* display, VectorInfo* vi, const RecordHeader* record);
void FreePath(VectorInfo* vi);
void CloseSubPath(VectorInfo* vi, int16_t close);
void DrawPath(HDC hdc, DisplayInfo* display, VectorInfo* vi, int16_t mode);
void DrawPathWithPenChanges(HDC hdc, DisplayInfo* display, VectorInfo* vi);
void AddPenChange(VectorInfo* vi, uint32_t penItemId);

/* ---- clip mode and path clipping ----------------------------------------------- */

/* mode: the new clip-mode word, or null to re-apply the current one. */
int32_t SetClipMode(HDC hdc, const uint32_t* mode, VectorInfo* vi, DisplayInfo* display);
void ClipPathFromTag(HDC hdc, VectorInfo* vi, DisplayInfo* display, WQBytes data);

/* ---- arc geometry and conversions ------------------------------------------------ */

int32_t sinval(int32_t angle);
int32_t cosval(int32_t angle);
int32_t GetAngle(const VectorInfo* vi, WQPoint from, WQPoint to);
int32_t GetAngle2(const VectorInfo* vi, WQPoint from, WQPoint to);
int32_t GetDistance(const VectorInfo* vi, WQPoint a, WQPoint b);
int32_t Matrix3x3(int32_t a1, int32_t b1, int32_t a2, int32_t b2, int32_t a3, int32_t b3);
/* data: centre x, centre y, sweep angle (SO_CPARCANGLE). */
void CpArcToPoints(VectorInfo* vi, const int32_t data[3], ArcBox* box);
/* data: radius x, radius y, start angle, sweep angle (SO_CPPIEANGLE). */
void CpPieToPoints(VectorInfo* vi, const int32_t data[4], ArcBox* box);
int32_t ArcTripleToPoints(VectorInfo* vi, const WQPoint points[3], ArcBox* box);
/* points: centre, radius point A, radius point B. */
int32_t EllipseRadiiToPoints(VectorInfo* vi, const WQPoint points[3], WQRect* box);
/* points: centre, A, B, start point, end point. */
int32_t ArcRadiiToPoints(VectorInfo* vi, const WQPoint points[5], ArcBox* box);

/* ---- flattening into poly objects ---------------------------------------------------- */

int32_t ArcToPolyObject(VectorInfo* vi, const ArcBox* box, uint16_t type, int32_t rotation);
int32_t ArcIsShort(VectorInfo* vi, const ArcBox* box, uint16_t type, int32_t startAngle, int32_t endAngle);
int32_t ArcToPoints(VectorInfo* vi, const ArcBox* box, WQPoint* out);
int32_t AddRoundRectToBezier(const int32_t roundRect[6], VectorInfo* vi);
int32_t AddPointsToPolyObject(VectorInfo* vi, int16_t count, const WQPoint* points);
/* Copies into dst, whose data points at a buffer of dstCapacity bytes. */
void CopyRecord(RecordHeader* dst, size_t dstCapacity, const RecordHeader* src);

/* ---- current point and point transformation --------------------------------------------- */

void RelatePoints(VectorInfo* vi, WQPoint* points, int32_t count);
int32_t SetupTransform(VectorInfo* vi);
int32_t CheckTransform(VectorInfo* vi, TransformStack* stack);
int32_t WQMTransformPoints(VectorInfo* vi, TransformStack* stack, WQPoint* dst, const WQPoint* src, int32_t count);

#endif
