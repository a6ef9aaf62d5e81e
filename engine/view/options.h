/* Reading host options into the view's fields.
 *
 * Option values travel big-endian.  The engine reads an option into a small
 * buffer that first holds the field's present value, so that an option the
 * host does not know (its callback leaves the buffer alone) leaves the field
 * as it was.
 */
#ifndef PICTA_ENGINE_VIEW_OPTIONS_H
#define PICTA_ENGINE_VIEW_OPTIONS_H

#include "picta/bytes.h"
#include "picta/display.h"

static inline uint16_t readOption16(DisplayInfo* display, uint32_t id, uint16_t current)
{
    uint8_t bytes[2];
    wqPutU16(bytes, current);
    display->readOption(display, id, 2, bytes);
    return wqGetU16(wqBytes(bytes, 2), 0);
}

static inline uint32_t readOption32(DisplayInfo* display, uint32_t id, uint32_t current)
{
    uint8_t bytes[4];
    wqPutU32(bytes, current);
    display->readOption(display, id, 4, bytes);
    return wqGetU32(wqBytes(bytes, 4), 0);
}

#endif
