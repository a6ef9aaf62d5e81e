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

/* ==== paths, clipping, transform workers, text, fills and graphic frames ==== */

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
