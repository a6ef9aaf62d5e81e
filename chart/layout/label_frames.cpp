/* The frame-change callback of every chart text: a chart label's text ends
 * at its end-label item, not at the end of a text frame; embedded pictures
 * go on to the record player.  And the narrowing of 16-bit text that the
 * engine exports for its hosts. */
#include "chart/layout/layout.h"
#include "picta/records.h"
#include "primitives/primitives.h"

int32_t WQMChartFrameChangeHandler(void* first, int32_t message, void* item, void* result, void* data)
{
    switch (message) {
    case FRAME_MSG_CLASSIFY: {
        if (!item || !result)
            return 0;
        const ChunkItemInfo& info = static_cast<const FrameCallbackItem*>(item)->info;
        int32_t value = FRAME_ITEM_OTHER;
        if (info.type == SO_ENDLABEL)
            value = FRAME_ITEM_END;
        else if (info.type == ITEM_CONTROL && info.a == 1)
            value = FRAME_ITEM_CONTINUE;
        static_cast<FrameCallbackResult*>(result)->value = value;
        return 0;
    }
    case FRAME_MSG_MEASURE:
    case FRAME_MSG_DRAW:
    case FRAME_MSG_SKIP:
        return WQMVectorSpecial(first, message, item, result, data);
    default:
        return 0;
    }
}

uint32_t ChartLabelFrameFlags(const DisplayInfo* display)
{
    uint32_t flags = FRAME_FIT_TEXT;
    if (display->axisSignX == -1)
        flags |= FRAME_X_REVERSED;
    if (display->axisSignY == -1)
        flags |= FRAME_Y_REVERSED;
    return flags;
}

void StoreChartFrameHandler(DisplayInfo* display)
{
    display->frameParams.callback = WQMChartFrameChangeHandler;
}

void WQMDBCStoANSI(const uint16_t* source, uint8_t* destination, uint32_t count)
{
    if (!source || !destination)
        return;
    for (uint32_t i = 0; i < count; ++i)
        destination[i] = static_cast<uint8_t>(source[i] & 0xFF);
}
