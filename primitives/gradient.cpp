/* Gradient fill: linear, radial and rectangular bands of colour inside a
 * shape's clip. */
#include "primitives/primitives.h"
#include "engine/view/view.h"

/* pending: gradient fills */
void WQMFillClipWithGradient(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, FillBounds* /*bounds*/) {}
