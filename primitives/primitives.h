/* The drawing primitives: extended shapes, line ends, lines, arcs and
 * polylines, paths and clipping, arc geometry and flattening, point
 * transformation and markers. */
#ifndef PICTA_PRIMITIVES_PRIMITIVES_H
#define PICTA_PRIMITIVES_PRIMITIVES_H

#include "picta/graphic_objects.h"
#include "vector/player.h"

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
 * clip region (the DIB-pattern fill is the platform layer's, engine/view/view.h). */
void WQMFillClipWithGradient(HDC hdc, DisplayInfo* display, VectorInfo* vi, FillBounds* bounds);
void WQMFillClipWithPlayTag(HDC hdc, DisplayInfo* display, VectorInfo* vi, FillBounds* bounds);
/* The number of bands of a gradient between two RGB colours: their largest
 * byte distance, 2 to 32 (16 in palette mode), then the definition's
 * maximum when it has one. */
int32_t WQMGradientBandCount(uint32_t start, uint32_t end, int16_t paletteMode, uint32_t maxBands);

/* ---- picture fill and tiling ------------------------------------------------- */

/* Tiles one embedded object over the bounds with the tile settings of the
 * play, one host draw message a tile that the clip lets show. */
void WQMTileEmbeddedObject(HDC hdc, DisplayInfo* display, VectorInfo* vi, FillBounds* bounds, GraphicObject* object);
/* Loads tile settings from the 20 bytes of an SO_TILEINFO record (checked
 * by the caller). */
void WQMLoadTileSettings(VectorInfo* vi, WQBytes data);
/* Finds the tag of that id and kind and gives its value: 0, -1 when the
 * tags ran out, or the chunk store's error. */
int32_t WQMFindTag(CHFILE file, uint32_t tagId, uint32_t kind, uint32_t* value);

/* ---- graphic frames --------------------------------------------------------- */

/* Draws the graphic-frame item `item` whose GraphicFrameData is the data
 * block dataId: 0, or the chunk store's error code. */
int32_t WQMDrawFrame(HDC hdc, DisplayInfo* display, VectorInfo* vi, uint32_t dataId, CHFILE chunkFile,
                     const ChunkItemInfo* item);
/* frame: the GF_BYTES of the frame's data. */
void WQMDrawGraphicObject(HDC hdc, DisplayInfo* display, VectorInfo* vi, GraphicObject* object, WQBytes frame);
/* The width word of a border descriptor (its first BD_BYTES bytes). */
int32_t WQMGetBorderSize(DisplayInfo* display, WQBytes descriptor);
/* Adds a colour to the view's palette (the text-colour handlers). */
void AddToPalette(HDC hdc, DisplayInfo* display, uint32_t* colour);

/* ---- lines, arcs and polylines with line ends ------------------------------ */

void VUDrawLineExt(HDC hdc, DisplayInfo* display, VectorInfo* vi, const WQPoint line[2]);
void VUArcExt(HDC hdc, DisplayInfo* display, VectorInfo* vi, const ArcBox* arc, int16_t clockwise);
/* A pull-back moves the first or last point of the caller's array. */
void VUPolylineExt(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQPoint* points, int32_t n);

/* ---- line-end shapes --------------------------------------------------------- */

/* Flag bits of a LineEndDescriptor. */
enum {
    LE_NO_ROTATION = 0x1,
    LE_OUTLINE = 0x2,
    LE_PEN_FILL = 0x4,
    LE_NO_PEN_FILL = 0x8,
    LE_NO_PEN_FILL2 = 0x20,
    LE_PULL_BACK = 0x40,
    LE_SHIFT = 0x100,
    LE_NO_PEN_SCALE = 0x200,
    LE_DISABLED = 0x400,
    LE_REVERSED = 0x800
};

/* Ops of a shape program. */
enum {
    ENDER_BEGIN_FILLED = 0x11,
    ENDER_BEGIN_OPEN = 0x12,
    ENDER_CONTINUE = 0x13,
    ENDER_DRAW = 0x14,
    ENDER_ELLIPSE = 0x15
};

/* What an element of a figure contributes. */
enum { ENDER_KIND_ARC = 1, ENDER_KIND_POINTS = 2 };

enum {
    ENDER_SHAPE_COUNT = 14,
    ENDER_BUFFER_POINTS = 1440,  /* a fresh figure buffer */
    ENDER_ARC_GROWTH = 360,      /* growth step before an arc */
    ENDER_POINTS_GROWTH = 256,   /* growth step for a point list */
    ARC_TO_POINTS_MAX = 450      /* the most points ArcToPoints writes: five quarter turns */
};

/* One step of a shape program: data is count points (kind 2 and the ellipse's
 * two box corners) or one ArcBox (kind 1); null for a draw step. */
struct EnderElement {
    uint8_t op;
    uint8_t kind;
    uint16_t count;
    const void* data;
};

/* One row of the shape table. */
struct EnderShape {
    uint16_t count;              /* elements in the program */
    int32_t notch;               /* depth of the notch in the back, shape units */
    const EnderElement* program;
};

/* The fourteen shapes; shape n of a setting is enders[n - 1]. */
extern const EnderShape enders[ENDER_SHAPE_COUNT];

/* Non-zero when the setting names a row of enders (1 to 14); any other
 * shape number means no line end at all. */
int32_t EnderInUse(const LineEndDescriptor* setting);
/* Size of a shape in shape units; 1 when written, 0 when disabled, both results
 * absent or the shape outside 1 to 14. */
int32_t GetBaseEnderSize(uint32_t shape, uint16_t disabled, int32_t* length, int32_t* width);
/* Length of the end along the line with the current pen, picture units. */
uint16_t GetEnderLength(DisplayInfo* display, VectorInfo* vi, const LineEndDescriptor* setting);
/* Selects the pen and brush an end is drawn with; fills the handles it sets. */
void SetupEnderPenAndBrush(HDC hdc, DisplayInfo* display, VectorInfo* vi, uint32_t flags, HOBJ* oldBrush,
                           HOBJ* oldPen, HOBJ* newBrush, HOBJ* newPen);
/* box: two opposite corners; points: room for 64.  Returns the points written. */
int32_t EllipseToPolyPoints(VectorInfo* vi, const WQPoint box[2], WQPoint* points);

/* ---- drawing a line end -------------------------------------------------------- */

/* Draws the figure of shape at (x, y) pointing in direction angle (tenths). */
void SetupAndDrawEndCap(DisplayInfo* display, VectorInfo* vi, int32_t x, int32_t y, uint32_t shape, uint32_t flags,
                        uint32_t widthRatio, uint32_t lengthRatio, int32_t angle);
/* Runs the program of enders[shape - 1] through the line-end stack. */
void DrawEndCap(DisplayInfo* display, VectorInfo* vi, uint32_t shape, uint32_t flags);
/* Runs one shape program through the line-end stack (DrawEndCap's worker). */
void RunEnderProgram(DisplayInfo* display, VectorInfo* vi, const EnderShape* row, uint32_t flags);

/* ---- markers ---------------------------------------------------------------------- */

/* Option bits of a marker's shape word; the low 12 bits are the shape code. */
constexpr uint32_t MARKER_SHAPE_MASK = 0xFFF;
constexpr uint32_t MARKER_FLIP = 0x1000;
constexpr uint32_t MARKER_RECT_FIRST = 0x2000;
constexpr uint32_t MARKER_FILLED = 0x4000;
constexpr uint32_t MARKER_HIDDEN = 0x8000;
constexpr uint32_t MARKER_ELLIPSE_FIRST = 0x10000;
constexpr uint32_t MARKER_DEVICE_SIZE = 0x80000000u;

/* Shape codes. */
constexpr uint32_t MARKER_NONE = 1;
constexpr uint32_t MARKER_SQUARE = 2;
constexpr uint32_t MARKER_DIAMOND = 3;
constexpr uint32_t MARKER_PLUS = 4;
constexpr uint32_t MARKER_CIRCLE = 5;
constexpr uint32_t MARKER_CROSS = 6;
constexpr uint32_t MARKER_TRIANGLE = 7;
constexpr uint32_t MARKER_STAR = 8;
constexpr uint32_t MARKER_ASTERISK = 9;
constexpr uint32_t MARKER_SPOKES = 10;
constexpr uint32_t MARKER_VBAR = 11;
constexpr uint32_t MARKER_HBAR = 12;
constexpr uint32_t MARKER_UPPER_HALF_BAR = 13;
constexpr uint32_t MARKER_LOWER_HALF_BAR = 14;
constexpr uint32_t MARKER_LEFT_HALF_BAR = 15;
constexpr uint32_t MARKER_RIGHT_HALF_BAR = 16;
constexpr uint32_t MARKER_DOT = 17;

/* A marker description (36 bytes stored: shape word, size, pen, brush). */
struct MarkerStyle {
    uint32_t shape;   /* shape code and option bits */
    uint32_t size;    /* width and height, logical units; 0 keeps the box */
    PenRecord pen;
    BrushRecord brush;
};

/* The data of SO_MARKERATPOINT (44 bytes stored). */
struct MarkerRecord {
    MarkerStyle style;
    int32_t x;
    int32_t y;
};

enum { MARKER_STYLE_BYTES = 36, MARKER_RECORD_BYTES = 44 };

/* Decode a stored MarkerStyle / MarkerRecord; 0 when the bytes are too short. */
int wqMarkerStyle(WQBytes v, size_t off, MarkerStyle* out);
int wqMarkerRecord(WQBytes v, size_t off, MarkerRecord* out);

/* Draws a marker into box (left, top, right, bottom), which it resizes about
 * its centre and, for a flipped marker, turns over in place. */
void WQMDrawMarker(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQRect* box, MarkerStyle style);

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

/* ---- text frames and embedded vector pictures ----------------------------------------- */

/* rect: left, top, right, bottom in; right and bottom out (the frame's size
 * along the axis signs). */
void WQMCreateFrame(HDC hdc, DisplayInfo* display, VectorInfo* vi, uint32_t textItemId, uint32_t flags, int32_t rect[4],
                    uint16_t useVectorStyle);
void WQMDisplayFrame(HDC hdc, DisplayInfo* display, VectorInfo* vi, const int32_t rect[4]);
/* Answers the frame engine's messages 2 (measure), 3 (draw) and 4 (skip) for
 * transform and group records and inline pictures: 0, or -1 on a store error. */
int32_t WQMVectorSpecial(void* first, int32_t message, void* item, void* result, void* data);
void GetX2YScaleRatio(const TransformStack* stack, uint32_t* ratio);

/* ---- current point and point transformation --------------------------------------------- */

void RelatePoints(VectorInfo* vi, WQPoint* points, int32_t count);
int32_t SetupTransform(VectorInfo* vi);
int32_t CheckTransform(VectorInfo* vi, TransformStack* stack);
int32_t WQMTransformPoints(VectorInfo* vi, TransformStack* stack, WQPoint* dst, const WQPoint* src, int32_t count);
/* Scales two lengths by the scale of the active transforms along x and along
 * y: mode 2 multiplies, any other mode divides.  A result of 0 becomes 1. */
void FixDocUPI(VectorInfo* vi, int32_t* x, int32_t* y, int16_t mode);

#endif
