/* Per-record transform workers: records played under a transform are kept,
 * moved, rewritten as another type or flattened into the poly object. */
#include "primitives/primitives.h"
#include "engine/view/view.h"

/* pending: transform workers */
int16_t ApplyTransform(HDC /*hdc*/, VectorInfo* /*vi*/, const RecordHeader* /*record*/) { return {}; }
