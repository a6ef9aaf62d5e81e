/* Path and group records: the brackets of paths and groups, the transforms
 * they push, and group culling. */
#include "primitives/primitives.h"
#include "engine/view/view.h"

/* pending: path and group records */
void Play_BEGINPATH(VectorInfo* /*vi*/, WQBytes /*data*/) {}

/* pending: path and group records */
void Play_ENDPATH(VectorInfo* /*vi*/) {}

/* pending: path and group records */
void Play_CLOSEPATH(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

/* pending: path and group records */
void Play_BEGINGROUP(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

/* pending: path and group records */
void Play_ENDGROUP(VectorInfo* /*vi*/) {}
