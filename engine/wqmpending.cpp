/* Entry points whose real bodies have not landed yet.
 *
 * Each answers the neutral result (0, null, nothing drawn) so that the engine
 * links and runs while its modules are built.  A module that implements one
 * of these deletes it from here in the same change.  What is still here when a
 * release is cut is listed in README.md as not done.
 */
#include "wqmchart.h"
#include "wqmdraw2.h"
#include "wqmproc.h"

/* ==== open and close (view core) ==== */

void WQMHandleOpenDisplay(DisplayInfo* /*display*/) {}

void WQMInitDisplayStructure(DisplayInfo* /*display*/) {}

void WQMInitDisplayVectorInfo(DisplayInfo* /*display*/) {}

void WQMInitDisplayImage(DisplayInfo* /*display*/) {}

void WQMGetBasePosition(DisplayInfo* /*display*/) {}

void WQMLoadInit(void) {}

void WQMFreeStyle(void* /*style*/, int32_t /*unused*/) {}

void WQMDeInitDisplay(DisplayInfo* /*display*/) {}

void WQMHandleDataArrival(DisplayInfo* /*display*/) {}

void WQMHandleCloseDisplay(DisplayInfo* /*display*/) {}

/* ==== header, palette, hooks, scaling, scroll bars, pens, brushes and caches ==== */

void WQMHandleReadAhead(DisplayInfo* /*display*/) {}

HPALETTE VUSetupPalette(HDC /*surface*/, DisplayInfo* /*display*/, uint16_t* /*entryCount*/, int32_t /*flag*/) { return {}; }

HPALETTE UNIXSetupPalette(DisplayInfo* /*display*/, const ChunkItemInfo* /*item*/) { return {}; }

uint32_t WQGetRGBNP(HDC /*surface*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, uint32_t /*colour*/) { return {}; }

void WQMSetScaleValues(DisplayInfo* /*display*/) {}

void WQMSetImageScaling(DisplayInfo* /*display*/) {}

void WQMSetScaledImageSize(DisplayInfo* /*display*/) {}

void WQSetupScaledDraw(HDC /*hdc*/, DisplayInfo* /*display*/) {}

void WQMSetupScrollBars(DisplayInfo* /*display*/) {}

void WQMHandleHScroll(DisplayInfo* /*display*/, uint32_t /*code*/, uint32_t /*value*/) {}

void WQMHandleVScroll(DisplayInfo* /*display*/, uint32_t /*code*/, uint32_t /*value*/) {}

int32_t WQMIsNativeNP(DisplayInfo* /*display*/) { return {}; }

int32_t WQMLoadNativeNP(DisplayInfo* /*display*/) { return {}; }

void WQMUnloadNativeNP(DisplayInfo* /*display*/) {}

void WQMPlayNativeNP(HDC /*surface*/, DisplayInfo* /*display*/) {}

void WQMSaveStateNP(DisplayInfo* /*display*/) {}

void WQMRestoreStateNP(DisplayInfo* /*display*/) {}

void WQMFillClipWithDIBPattern(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, FillBounds* /*bounds*/) {}

int32_t WQMRenderDataNP(DisplayInfo* /*display*/, intptr_t /*lParam*/) { return {}; }

double GetNumberNP(const ChartNumber* /*number*/) { return {}; }

void WQColorRectNP(DisplayInfo* /*display*/, uint32_t /*colour*/, int32_t /*left*/, int32_t /*top*/, int32_t /*width*/, int32_t /*height*/) {}

void WQMSelectPenNP(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const PenRecord* /*pen*/) {}

void WQMSelectBrushNP(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const BrushRecord* /*brush*/) {}

void WQMSelectPenExNP(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const PenRecord* /*pen*/) {}

void WQMSelectBrushExNP(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const BrushRecord* /*brush*/) {}

HOBJ CreatePenRtnNP(HDC /*hdc*/, const void* /*pen*/, CHFILE /*chunkFile*/, VectorInfo* /*vi*/) { return {}; }

HOBJ CreateBrushRtnNP(HDC /*hdc*/, const void* /*brush*/, CHFILE /*chunkFile*/, VectorInfo* /*vi*/) { return {}; }

int32_t InitTable(HDC /*hdc*/, ObjectTable* /*table*/, int32_t /*stockObject*/, uint16_t /*recordSize*/, ObjectCreateRoutine /*create*/, int16_t /*capacity*/) { return {}; }

int32_t ClearTable(DisplayInfo* /*display*/, HDC /*hdc*/, ObjectTable* /*table*/, int32_t /*stockObject*/) { return {}; }

void SelectObjectIndirect(DisplayInfo* /*display*/, HDC /*hdc*/, ObjectTable* /*table*/, const void* /*record*/) {}

ObjectTable* WQMCurrentBrushTable(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

ObjectTable* WQMCurrentPenTable(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

BrushRecord WQMCurrentBrush(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

PenRecord WQMCurrentPen(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

uint32_t WQMCurrentBrushStyle(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

uint32_t WQMCurrentBrushColor(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

uint32_t WQMCurrentBrushTagId(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

uint32_t WQMCurrentBrushHatch(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

int16_t WQMIsCurrentBrushPattern(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

int16_t WQMIsCurrentBrushGradient(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

void WQMCurrentBrushIsPattern(DisplayInfo* /*display*/, VectorInfo* /*vi*/) {}

void WQMCurrentBrushIsGradient(DisplayInfo* /*display*/, VectorInfo* /*vi*/) {}

void WQMCurrentBrushIsDraftMode(DisplayInfo* /*display*/, VectorInfo* /*vi*/) {}

HOBJ WQMCurrentBrushHandle(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

HOBJ WQMCurrentPenHandle(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

/* ==== painting, play driver, router, page background, extended shapes ==== */

void WQMHandlePaint(DisplayInfo* /*display*/) {}

void WQMHandleIdle(DisplayInfo* /*display*/) {}

void WQMContinueBackgroundPaint(DisplayInfo* /*display*/) {}

uint16_t WQMBackgroundPaint(DisplayInfo* /*display*/) { return {}; }

void CancelBackgroundPaint(DisplayInfo* /*display*/) {}

int32_t WQMPlayFile(HDC /*surface*/, HRGN /*region*/, DisplayInfo* /*display*/, int32_t /*mode*/) { return {}; }

void InitVectorPlay(HDC /*hdc*/, HRGN /*region*/, DisplayInfo* /*display*/, int32_t /*mode*/) {}

void InitRequiredVectorInfo(DisplayInfo* /*display*/, VectorInfo* /*vi*/) {}

void InitVectorInfoForWQVTPlaying(HDC /*hdc*/, HRGN /*region*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/) {}

void InitVectorInfoForOSPlaying(HDC /*hdc*/, HRGN /*region*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/) {}

void InitFrame(DisplayInfo* /*display*/, VectorInfo* /*vi*/) {}

int32_t SetVectorAttribs(HDC /*hdc*/, DisplayInfo* /*display*/) { return {}; }

uint16_t PlayNextVectorChunk(HDC /*hdc*/, DisplayInfo* /*display*/) { return {}; }

void CleanupVectorPlay(HDC /*hdc*/, DisplayInfo* /*display*/) {}

void PlayVectorRecord(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const RecordHeader* /*record*/, uint32_t /*id*/, uint32_t* /*next*/) {}

void PlayNormalRecord(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const RecordHeader* /*record*/, uint32_t /*id*/, uint32_t* /*next*/) {}

uint32_t SkipToEndLabel(DisplayInfo* /*display*/, uint32_t /*id*/) { return {}; }

void WQMDisplayBkgdColor(HDC /*hdc*/, BrushRecord* /*brush*/, uint32_t /*colour*/, DisplayInfo* /*display*/) {}

void WQMSetTextColor(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const uint32_t* /*colour*/) {}

void VURectangleExt(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const WQRect* /*rect*/) {}

void VURoundRectExt(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const int32_t /*roundRect*/[6]) {}

void VUPolygonExt(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const WQPoint* /*points*/, int32_t /*count*/) {}

void VUPolyPolygonExt(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const WQPoint* /*points*/, const int32_t* /*counts*/, int32_t /*polygons*/) {}

void VUEllipseExt(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const WQRect* /*box*/) {}

void VUPieExt(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const ArcBox* /*box*/) {}

void PlayChartRecord(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const RecordHeader* /*record*/, uint32_t /*id*/, uint32_t* /*next*/) {}

/* ==== geometry ==== */

void WQMInitializePoints(PointBuffer* /*buffer*/) {}

void WQMClearPoints(PointBuffer* /*buffer*/) {}

void WQMFreePoints(PointBuffer* /*buffer*/) {}

int32_t WQMMaxPoints(const PointBuffer* /*buffer*/) { return {}; }

int32_t WQMSetUsedPoints(PointBuffer* /*buffer*/, int16_t /*n*/) { return {}; }

int32_t WQMAddUsedPoints(PointBuffer* /*buffer*/, int16_t /*n*/) { return {}; }

int32_t WQMAddUsedPoint(PointBuffer* /*buffer*/) { return {}; }

int32_t WQMUsedPoints(const PointBuffer* /*buffer*/) { return {}; }

WQPoint* WQMLockPoints(PointBuffer* /*buffer*/) { return {}; }

void WQMUnlockPoints(PointBuffer* /*buffer*/) {}

int32_t WQMGetPoints(PointBuffer* /*buffer*/, int32_t /*n*/) { return {}; }

void WQMPolyObject(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, PolyRecord* /*poly*/, PointBuffer* /*buffer*/, int32_t /*flag*/) {}

ArcBox* ArcInfoToPoints(const void* /*context*/, const ArcAngleRecord* /*record*/, ArcBox* /*box*/) { return {}; }

int32_t WQMSplineToBezier(VectorInfo* /*vi*/, PolyRecord* /*poly*/, PointBuffer* /*ignored*/) { return {}; }

int32_t SplineFuse(int32_t /*a*/, int32_t /*b*/, int32_t /*c*/) { return {}; }

int32_t SplineEnd(int32_t /*a*/, int32_t /*b*/, int32_t /*c*/) { return {}; }

int32_t WQMBezierCurve(int32_t /*x0*/, int32_t /*y0*/, int32_t /*x1*/, int32_t /*y1*/, int32_t /*x2*/, int32_t /*y2*/, int32_t /*x3*/, int32_t /*y3*/, WQPoint* /*out*/, int32_t /*n*/) { return {}; }

int32_t AddEllipseToBezier(const WQRect* /*rect*/, VectorInfo* /*vi*/, int32_t /*rotation*/) { return {}; }

int wqTransformElement(WQBytes /*data*/, size_t /*off*/, TransformElement* /*out*/) { return {}; }

int32_t PushTransform(VectorInfo* /*vi*/, TransformStack* /*stack*/, int32_t /*n*/, WQBytes /*elements*/) { return {}; }

int32_t PushTransformElements(VectorInfo* /*vi*/, TransformStack* /*stack*/, int32_t /*n*/, const TransformElement* /*elements*/) { return {}; }

int32_t PopTransform(TransformStack* /*stack*/) { return {}; }

int32_t FreeTransform(TransformStack* /*stack*/) { return {}; }

int32_t sinval(int32_t /*angle*/) { return {}; }

int32_t cosval(int32_t /*angle*/) { return {}; }

int32_t GetAngle(const VectorInfo* /*vi*/, WQPoint /*from*/, WQPoint /*to*/) { return {}; }

int32_t GetAngle2(const VectorInfo* /*vi*/, WQPoint /*from*/, WQPoint /*to*/) { return {}; }

int32_t GetDistance(const VectorInfo* /*vi*/, WQPoint /*a*/, WQPoint /*b*/) { return {}; }

int32_t Matrix3x3(int32_t /*a1*/, int32_t /*b1*/, int32_t /*a2*/, int32_t /*b2*/, int32_t /*a3*/, int32_t /*b3*/) { return {}; }

void CpArcToPoints(VectorInfo* /*vi*/, const int32_t /*data*/[3], ArcBox* /*box*/) {}

void CpPieToPoints(VectorInfo* /*vi*/, const int32_t /*data*/[4], ArcBox* /*box*/) {}

int32_t ArcTripleToPoints(VectorInfo* /*vi*/, const WQPoint /*points*/[3], ArcBox* /*box*/) { return {}; }

int32_t EllipseRadiiToPoints(VectorInfo* /*vi*/, const WQPoint /*points*/[3], WQRect* /*box*/) { return {}; }

int32_t ArcRadiiToPoints(VectorInfo* /*vi*/, const WQPoint /*points*/[5], ArcBox* /*box*/) { return {}; }

int32_t ArcToPolyObject(VectorInfo* /*vi*/, const ArcBox* /*box*/, uint16_t /*type*/, int32_t /*rotation*/) { return {}; }

int32_t ArcIsShort(VectorInfo* /*vi*/, const ArcBox* /*box*/, uint16_t /*type*/, int32_t /*startAngle*/, int32_t /*endAngle*/) { return {}; }

int32_t ArcToPoints(VectorInfo* /*vi*/, const ArcBox* /*box*/, WQPoint* /*out*/) { return {}; }

int32_t AddRoundRectToBezier(const int32_t /*roundRect*/[6], VectorInfo* /*vi*/) { return {}; }

int32_t AddPointsToPolyObject(VectorInfo* /*vi*/, int16_t /*count*/, const WQPoint* /*points*/) { return {}; }

void CopyRecord(RecordHeader* /*dst*/, size_t /*dstCapacity*/, const RecordHeader* /*src*/) {}

void RelatePoints(VectorInfo* /*vi*/, WQPoint* /*points*/, int32_t /*count*/) {}

int32_t SetupTransform(VectorInfo* /*vi*/) { return {}; }

int32_t CheckTransform(VectorInfo* /*vi*/, TransformStack* /*stack*/) { return {}; }

int32_t WQMTransformPoints(VectorInfo* /*vi*/, TransformStack* /*stack*/, WQPoint* /*dst*/, const WQPoint* /*src*/, int32_t /*count*/) { return {}; }

/* ==== shape records, line ends, markers ==== */

void Play_STARTPOLY(VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_ENDPOLY(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/) {}

void Play_POINTS(VectorInfo* /*vi*/, const RecordHeader* /*record*/, WQBytes /*data*/) {}

void Play_CPRECTANGLE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_CPELLIPSE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_CPARCTRIPLE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_CPARCANGLE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_CPPIEANGLE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_ARCCLOCKWISE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_ARCANGLECLOCKWISE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_ARCTRIPLE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_PIETRIPLE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_CHORDTRIPLE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_ELLIPSERADII(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_ARCRADII(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_PIERADII(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_CHORDRADII(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_MARKERATPOINT(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void VUDrawLineExt(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const WQPoint /*line*/[2]) {}

void VUArcExt(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const ArcBox* /*arc*/, int16_t /*clockwise*/) {}

void VUPolylineExt(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQPoint* /*points*/, int32_t /*n*/) {}

/* ==== paths, clipping, transform workers and text ==== */

void Play_BEGINPATH(VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_ENDPATH(VectorInfo* /*vi*/) {}

void Play_CLOSEPATH(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_BEGINGROUP(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_ENDGROUP(VectorInfo* /*vi*/) {}

int16_t ApplyTransform(HDC /*hdc*/, VectorInfo* /*vi*/, const RecordHeader* /*record*/) { return {}; }

void AddRecordToPath(DisplayInfo* /*display*/, VectorInfo* /*vi*/, const RecordHeader* /*record*/) {}

void FreePath(VectorInfo* /*vi*/) {}

void CloseSubPath(VectorInfo* /*vi*/, int16_t /*close*/) {}

void DrawPath(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, int16_t /*mode*/) {}

void DrawPathWithPenChanges(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/) {}

void AddPenChange(VectorInfo* /*vi*/, uint32_t /*penItemId*/) {}

int32_t SetClipMode(HDC /*hdc*/, const uint32_t* /*mode*/, VectorInfo* /*vi*/, DisplayInfo* /*display*/) { return {}; }

void ClipPathFromTag(HDC /*hdc*/, VectorInfo* /*vi*/, DisplayInfo* /*display*/, WQBytes /*data*/) {}

void WQMSelectFont(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_TEXTATPOINT(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/, uint32_t /*id*/, uint32_t* /*next*/) {}

void Play_CPTEXTATPOINT(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/, uint32_t /*id*/, uint32_t* /*next*/) {}

void Play_TEXTATARCANGLE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/, uint32_t /*id*/, uint32_t* /*next*/) {}

void Play_BEGINTEXTFRAME(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const RecordHeader* /*record*/, WQBytes /*data*/, uint32_t /*id*/, uint32_t* /*next*/) {}
