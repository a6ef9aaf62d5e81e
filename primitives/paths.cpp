/* Paths: poly objects collected into sub-paths, stroked, filled or both, with
 * pen changes along the stroke. */
#include "primitives/primitives.h"
#include "engine/view/view.h"

/* pending: paths */
void AddRecordToPath(DisplayInfo* /*display*/, VectorInfo* /*vi*/, const RecordHeader* /*record*/) {}

/* pending: paths */
void FreePath(VectorInfo* /*vi*/) {}

/* pending: paths */
void CloseSubPath(VectorInfo* /*vi*/, int16_t /*close*/) {}

/* pending: paths */
void DrawPath(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, int16_t /*mode*/) {}

/* pending: paths */
void DrawPathWithPenChanges(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/) {}

/* pending: paths */
void AddPenChange(VectorInfo* /*vi*/, uint32_t /*penItemId*/) {}
