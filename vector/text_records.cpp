/* Font selection and the text records: text at a point, at the current point
 * and on an arc. */
#include "primitives/primitives.h"
#include "engine/view/view.h"

/* pending: text records */
void WQMSelectFont(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

/* pending: text records */
void Play_TEXTATPOINT(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/, uint32_t /*id*/, uint32_t* /*next*/) {}

/* pending: text records */
void Play_CPTEXTATPOINT(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/, uint32_t /*id*/, uint32_t* /*next*/) {}

/* pending: text records */
void Play_TEXTATARCANGLE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/, uint32_t /*id*/, uint32_t* /*next*/) {}
