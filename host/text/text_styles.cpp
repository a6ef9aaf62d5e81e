/* Text styles and the frame state: the defaults the text-frame engine starts
 * every style and frame from. */
#include <cstring>

#include "host/draw/draw_internal.h"

using namespace picta::du;

namespace {

void setFace(FontSpec& font, const char* face)
{
    memset(font.faceName, 0, sizeof font.faceName);
    for (size_t i = 0; face[i] && i + 1 < sizeof font.faceName / sizeof font.faceName[0]; i++)
        font.faceName[i] = static_cast<uint8_t>(face[i]);
}

/* Black text in DejaVu Sans, 12 points, on a transparent white background. */
void defaultStyle(TextStyle& style)
{
    style = TextStyle{};
    setFace(style.font, "DejaVu Sans");
    style.font.height = 12;
    style.textColour = 0x00000000;
    style.frameBkColour = 0x00FFFFFF;
    style.fillColour = 0x00FFFFFF;
    style.bkColour = 0x00FFFFFF;
    style.bkMode = 1;
}

} // namespace

/* ---- text style and frame state defaults --------------------------------- */

void DUSetStyleDefaultVal(DisplayInfo* display, TextStyle* style)
{
    if (Trace* t = traceFor(display))
        t->add("DUSetStyleDefaultVal()");
    if (style)
        defaultStyle(*style);
}

void DUSetFrameStateDefaultVal(DisplayInfo* display, FrameState* state)
{
    if (Trace* t = traceFor(display))
        t->add("DUSetFrameStateDefaultVal()");
    if (!state)
        return;
    state->word20 = 0;
    state->word24 = 0;
    memset(state->hostWords, 0, sizeof state->hostWords);
    defaultStyle(state->style);
}
