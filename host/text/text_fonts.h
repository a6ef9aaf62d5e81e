/* The font layer of the host's text services: face names decoded by their
 * character set, faces resolved through fontconfig, and Pango font
 * descriptions of a FontSpec.  The frame engine and the font calls of chart
 * text share it.  Nothing outside host/text includes this header. */
#ifndef PICTA_HOST_TEXT_TEXT_FONTS_H
#define PICTA_HOST_TEXT_TEXT_FONTS_H

#include <pango/pango.h>

#include <string>

#include "picta/play_state.h"

namespace picta::du {

/* The face name of a font as UTF-8, its characters taken by their low byte and
 * decoded by the font's character set. */
std::string faceName(const FontSpec& font);
/* The family fontconfig has for a face: the face itself when installed, the
 * default sans face otherwise (also for an empty name). */
std::string resolvedFamily(const std::string& face);
/* The one Pango context of all text: metrics unhinted and glyphs grey
 * antialiased, so that text measures the same at every scale and on every
 * kind of surface.  Layouts made from it are drawn with pango_cairo_show_layout
 * on a context scaled to the device, without updating them to it. */
PangoContext* textContext();
/* The default face that missing faces fall back to. */
const char* defaultFamily();
/* A Pango font description of the font at an em size in layout units;
 * the caller frees it. */
PangoFontDescription* fontDescription(const FontSpec& font, double emSize);
/* The em size of a font in logical units: the magnitude of its height, 12 when
 * it has none. */
int32_t fontEm(const FontSpec& font);

} // namespace picta::du

#endif
