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


/* ==== paths, clipping, transform workers and text ==== */

void WQMFillClipWithGradient(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, FillBounds* /*bounds*/) {}

void WQMFillClipWithPlayTag(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, FillBounds* /*bounds*/) {}

int32_t WQMDrawFrame(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, uint32_t /*dataId*/, CHFILE /*chunkFile*/, const ChunkItemInfo* /*item*/) { return {}; }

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
