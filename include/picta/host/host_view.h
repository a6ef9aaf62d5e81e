/* What the drawing layer asks of the view that owns a DisplayInfo.
 *
 * A few drawing-layer calls take the DisplayInfo rather than a surface (the
 * vertical scroll bar, glyph tables, palettes).  The host puts a pointer to
 * its HostView in DisplayInfo::hostData; the drawing layer forwards those
 * calls there.  A DisplayInfo whose hostData is null gets the calls ignored.
 */
#ifndef PICTA_HOST_HOST_VIEW_H
#define PICTA_HOST_HOST_VIEW_H

#include <cstdint>

struct DisplayInfo;

namespace picta {

class HostView {
public:
    virtual ~HostView() = default;
    virtual void vScrollPos(int16_t position) = 0;
    virtual void vScrollRange(int16_t minimum, int16_t maximum) = 0;
    virtual void freeGlyphWidthTables() {}
};

inline HostView* hostViewOf(DisplayInfo* display);

} // namespace picta

#include "picta/display.h"

inline picta::HostView* picta::hostViewOf(DisplayInfo* display)
{
    return display ? static_cast<HostView*>(display->hostData) : nullptr;
}

#endif
