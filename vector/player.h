/* The record player: play driver, record router, caches, point buffers and
 * poly objects, curves, transform stacks and the record handlers.
 *
 * Handlers that read stored record data take it as a WQBytes view; the
 * router has checked the record against its minimum length, and the handler
 * reads it through the decoders of picta/bytes.h. */
#ifndef PICTA_VECTOR_PLAYER_H
#define PICTA_VECTOR_PLAYER_H

#include "picta/bytes.h"
#include "picta/display.h"

/* A rectangle and two angles (tenths of a degree): SO_ARCANGLE and kin. */
struct ArcAngleRecord {
    WQRect rect;
    int32_t startAngle;
    int32_t endAngle;
};

/* ---- play driver ---------------------------------------------------------- */

void InitVectorPlay(HDC hdc, HRGN region, DisplayInfo* display, int32_t mode);
void InitRequiredVectorInfo(DisplayInfo* display, VectorInfo* vi);
void InitVectorInfoForWQVTPlaying(HDC hdc, HRGN region, DisplayInfo* display, VectorInfo* vi);
void InitVectorInfoForOSPlaying(HDC hdc, HRGN region, DisplayInfo* display, VectorInfo* vi);
void InitFrame(DisplayInfo* display, VectorInfo* vi);
int32_t SetVectorAttribs(HDC hdc, DisplayInfo* display);
uint16_t PlayNextVectorChunk(HDC hdc, DisplayInfo* display);
void CleanupVectorPlay(HDC hdc, DisplayInfo* display);

/* ---- record router -------------------------------------------------------- */

void PlayVectorRecord(HDC hdc, DisplayInfo* display, VectorInfo* vi, const RecordHeader* record, uint32_t id,
                      uint32_t* next);
void PlayNormalRecord(HDC hdc, DisplayInfo* display, VectorInfo* vi, const RecordHeader* record, uint32_t id,
                      uint32_t* next);
/* PlayVectorRecord for a caller whose next already holds the id of the item
 * that follows the record (the play step, which has just read it). */
void WQMPlayFollowedRecord(HDC hdc, DisplayInfo* display, VectorInfo* vi, const RecordHeader* record, uint32_t id,
                           uint32_t* next);
uint32_t SkipToEndLabel(DisplayInfo* display, uint32_t id);
/* Non-zero when a record below 0x400 holds every byte its handler reads
 * (counted fields included); the router skips a record that does not. */
int WQMRecordLongEnough(const RecordHeader* record);

/* ---- pen and brush caches ---------------------------------------------------- */

int32_t InitTable(HDC hdc, ObjectTable* table, int32_t stockObject, uint16_t recordSize, ObjectCreateRoutine create,
                  int16_t capacity);
int32_t ClearTable(DisplayInfo* display, HDC hdc, ObjectTable* table, int32_t stockObject);
void SelectObjectIndirect(DisplayInfo* display, HDC hdc, ObjectTable* table, const void* record);

/* The active set is the secondary one while the output block's secondary-object
 * flag is set, the primary one otherwise. */
ObjectTable* WQMCurrentBrushTable(DisplayInfo* display, VectorInfo* vi);
ObjectTable* WQMCurrentPenTable(DisplayInfo* display, VectorInfo* vi);
BrushRecord WQMCurrentBrush(DisplayInfo* display, VectorInfo* vi);
PenRecord WQMCurrentPen(DisplayInfo* display, VectorInfo* vi);
uint32_t WQMCurrentBrushStyle(DisplayInfo* display, VectorInfo* vi);
uint32_t WQMCurrentBrushColor(DisplayInfo* display, VectorInfo* vi);
uint32_t WQMCurrentBrushTagId(DisplayInfo* display, VectorInfo* vi);
uint32_t WQMCurrentBrushHatch(DisplayInfo* display, VectorInfo* vi);
int16_t WQMIsCurrentBrushPattern(DisplayInfo* display, VectorInfo* vi);
/* What a shape asks of the current brush before every fill, read at once. */
struct CurrentBrushKind {
    int16_t isPattern;
    int16_t isGradient;
    uint32_t style;
};
CurrentBrushKind WQMCurrentBrushKind(DisplayInfo* display, VectorInfo* vi);
int16_t WQMIsCurrentBrushGradient(DisplayInfo* display, VectorInfo* vi);
void WQMCurrentBrushIsPattern(DisplayInfo* display, VectorInfo* vi);
void WQMCurrentBrushIsGradient(DisplayInfo* display, VectorInfo* vi);
void WQMCurrentBrushIsDraftMode(DisplayInfo* display, VectorInfo* vi);
HOBJ WQMCurrentBrushHandle(DisplayInfo* display, VectorInfo* vi);
HOBJ WQMCurrentPenHandle(DisplayInfo* display, VectorInfo* vi);

/* ---- page background and text colour ------------------------------------------ */

void WQMDisplayBkgdColor(HDC hdc, BrushRecord* brush, uint32_t colour, DisplayInfo* display);
void WQMSetTextColor(HDC hdc, DisplayInfo* display, VectorInfo* vi, const uint32_t* colour);

/* ---- path and group records ----------------------------------------------------- */

void Play_BEGINPATH(VectorInfo* vi, WQBytes data);
void Play_ENDPATH(VectorInfo* vi);
void Play_CLOSEPATH(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data);
void Play_BEGINGROUP(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data);
void Play_ENDGROUP(VectorInfo* vi);

/* ---- point buffers and poly objects ---------------------------------------------- */

void WQMInitializePoints(PointBuffer* buffer);
void WQMClearPoints(PointBuffer* buffer);
void WQMFreePoints(PointBuffer* buffer);
int32_t WQMMaxPoints(const PointBuffer* buffer);
int32_t WQMSetUsedPoints(PointBuffer* buffer, int16_t n);
int32_t WQMAddUsedPoints(PointBuffer* buffer, int16_t n);
int32_t WQMAddUsedPoint(PointBuffer* buffer);
int32_t WQMUsedPoints(const PointBuffer* buffer);
WQPoint* WQMLockPoints(PointBuffer* buffer);
void WQMUnlockPoints(PointBuffer* buffer);
int32_t WQMGetPoints(PointBuffer* buffer, int32_t n);
void WQMPolyObject(HDC hdc, DisplayInfo* display, VectorInfo* vi, PolyRecord* poly, PointBuffer* buffer, int32_t flag);

/* ---- curves ------------------------------------------------------------------------ */

ArcBox* ArcInfoToPoints(const void* context, const ArcAngleRecord* record, ArcBox* box);
int32_t WQMSplineToBezier(VectorInfo* vi, PolyRecord* poly, PointBuffer* ignored);
int32_t SplineFuse(int32_t a, int32_t b, int32_t c);
int32_t SplineEnd(int32_t a, int32_t b, int32_t c);
int32_t WQMBezierCurve(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                       WQPoint* out, int32_t n);
int32_t AddEllipseToBezier(const WQRect* rect, VectorInfo* vi, int32_t rotation);

/* ---- transform stacks ---------------------------------------------------------------- */

/* Decodes one stored 40-byte transform element. */
int wqTransformElement(WQBytes data, size_t off, TransformElement* out);
/* Pushes a group of n stored elements (40 bytes each, all inside elements). */
int32_t PushTransform(VectorInfo* vi, TransformStack* stack, int32_t n, WQBytes elements);
/* Pushes a group of n elements the engine built itself. */
int32_t PushTransformElements(VectorInfo* vi, TransformStack* stack, int32_t n, const TransformElement* elements);
int32_t PopTransform(TransformStack* stack);
int32_t FreeTransform(TransformStack* stack);

/* ---- per-record transform workers ----------------------------------------------------- */

int16_t ApplyTransform(HDC hdc, VectorInfo* vi, const RecordHeader* record);

/* ---- shape, poly and marker records --------------------------------------------------- */

void Play_STARTPOLY(VectorInfo* vi, WQBytes data);
void Play_ENDPOLY(HDC hdc, DisplayInfo* display, VectorInfo* vi);
void Play_POINTS(VectorInfo* vi, const RecordHeader* record, WQBytes data);
void Play_CPRECTANGLE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data);
void Play_CPELLIPSE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data);
void Play_CPARCTRIPLE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data);
void Play_CPARCANGLE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data);
void Play_CPPIEANGLE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data);
void Play_ARCCLOCKWISE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data);
void Play_ARCANGLECLOCKWISE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data);
void Play_ARCTRIPLE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data);
void Play_PIETRIPLE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data);
void Play_CHORDTRIPLE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data);
void Play_ELLIPSERADII(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data);
void Play_ARCRADII(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data);
void Play_PIERADII(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data);
void Play_CHORDRADII(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data);
void Play_MARKERATPOINT(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data);

/* ---- fonts and text ---------------------------------------------------------------------- */

void WQMSelectFont(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data);
void Play_TEXTATPOINT(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data, uint32_t id, uint32_t* next);
void Play_CPTEXTATPOINT(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data, uint32_t id, uint32_t* next);
void Play_TEXTATARCANGLE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data, uint32_t id, uint32_t* next);
/* The frame-change callback of every vector text frame. */
int32_t WQMTextFrameChangeHandler(void* first, int32_t message, void* item, void* result, void* data);
/* The first item of the text under the TAG_TEXT tag of that id, or 0xFFFFFFFF. */
uint32_t WQMLocateReferencedText(CHFILE file, uint32_t referenceId);
/* 1 when the text that starts at id has arrived up to its end (or the store
 * has nothing more to give); 0 when an item of it is still to come. */
int WQMTextArrived(DisplayInfo* display, uint32_t id);
/* 0 when a text that starts at id may not be drawn now: it is the text of
 * an inline picture being drawn, or pictures nest too deep. */
int WQMTextMayBeDrawn(const VectorInfo* vi, uint32_t id);
void Play_BEGINTEXTFRAME(HDC hdc, DisplayInfo* display, VectorInfo* vi, const RecordHeader* record, WQBytes data,
                         uint32_t id, uint32_t* next);

#endif
