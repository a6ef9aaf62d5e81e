/* Clip mode and path clipping: paths and tagged paths as clip regions
 * combined with the base clip. */
#include "primitives/primitives.h"
#include "engine/view/view.h"

/* pending: clipping */
int32_t SetClipMode(HDC /*hdc*/, const uint32_t* /*mode*/, VectorInfo* /*vi*/, DisplayInfo* /*display*/) { return {}; }

/* pending: clipping */
void ClipPathFromTag(HDC /*hdc*/, VectorInfo* /*vi*/, DisplayInfo* /*display*/, WQBytes /*data*/) {}
