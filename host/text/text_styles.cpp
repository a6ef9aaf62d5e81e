/* Text styles and the frame state: the defaults the text-frame engine starts
 * every style and frame from, and the label styles of chart texts. */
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

struct LabelStyle {
    int32_t id;
    int16_t height;        /* em size, logical units */
    uint32_t attributes;   /* FontSpec attribute bits */
};

/* Black on a transparent background in the default face; only size, weight
 * and slant tell the kinds apart, so that a chart reads as one piece.  The
 * table is documented in docs/text.md ("Label styles"). */
constexpr LabelStyle kLabelStyles[] = {
    {0, 12, 0x0},  // the default text
    {1, 18, 0x4},  // chart title
    {2, 14, 0x0},  // subtitle
    {3, 12, 0x4},  // axis title
    {4, 10, 0x0},  // tick label
    {5, 10, 0x0},  // legend entry
    {6, 9, 0x0},   // data label
    {7, 9, 0x2},   // scale label
};

} // namespace

/* ---- label styles ---------------------------------------------------------- */

void DUGetStyle(DisplayInfo* display, int32_t styleId, TextStyle* style)
{
    if (Trace* t = traceFor(display))
        t->add(strf("DUGetStyle(%d)", styleId));
    if (!style)
        return;
    const LabelStyle* found = &kLabelStyles[0];
    for (const LabelStyle& s : kLabelStyles)
        if (s.id == styleId)
            found = &s;
    defaultStyle(*style);
    style->styleId = static_cast<uint32_t>(found->id);
    style->font.height = found->height;
    style->font.attributes = found->attributes;
}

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
