/* Graphic frames: embedded objects drawn in their frames with borders. */
#include "primitives/primitives.h"
#include "engine/view/view.h"

/* pending: graphic frames */
int32_t WQMDrawFrame(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, uint32_t /*dataId*/, CHFILE /*chunkFile*/, const ChunkItemInfo* /*item*/) { return {}; }
