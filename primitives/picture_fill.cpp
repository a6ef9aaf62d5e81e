/* Picture fill: the embedded graphic objects of a tagged block tiled over a
 * shape. */
#include "primitives/primitives.h"
#include "engine/view/view.h"

/* pending: picture fills */
void WQMFillClipWithPlayTag(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, FillBounds* /*bounds*/) {}
