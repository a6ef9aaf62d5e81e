/* Text-frame records and referenced text. */
#include "primitives/primitives.h"
#include "engine/view/view.h"

/* pending: text frames */
void Play_BEGINTEXTFRAME(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const RecordHeader* /*record*/, WQBytes /*data*/, uint32_t /*id*/, uint32_t* /*next*/) {}
