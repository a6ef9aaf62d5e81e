/* The host's text services as the engine calls them: text styles, the frame
 * state defaults and the text-frame engine that lays out and draws the text
 * of the item stream (docs/text.md). */
#ifndef PICTA_HOST_TEXT_H
#define PICTA_HOST_TEXT_H

#include "picta/bytes.h"
#include "picta/types.h"

struct DisplayInfo;
struct TextStyle;
struct FontSpec;
struct FrameState;
struct FrameObject;
struct FrameParams;
struct FrameCallbackData;
struct FrameLineInfo;

/* ---- text styles and frame state defaults ----------------------------- */

void DUSetStyleDefaultVal(DisplayInfo* display, TextStyle* style);
void DUSetFrameStateDefaultVal(DisplayInfo* display, FrameState* state);

/* ---- fonts ---------------------------------------------------------------- */

/* Turns a stored font record (84 bytes) into a font description: face, height,
 * attribute bits, pitch and family and character set; fields the record does
 * not name keep their value.  Returns 0 (and changes nothing) when the record
 * is shorter than 84 bytes. */
int DUFontFromRecord(WQBytes record, FontSpec* font);

/* ---- text frames ------------------------------------------------------------ */

/* Lays out the text that starts at params->startItemId into frame, asking the
 * frame-change callback about every item; the final style of the text is left
 * in out->style.  `in` gives the style the text starts with (it may be out). */
void DUCreateFrame(FrameObject* frame, const FrameParams* params, const FrameState* in, FrameState* out,
                   FrameCallbackData* data);
/* Draws a laid-out frame with its top-left corner at (left, top), turned
 * counter-clockwise as seen by angle (tenths of a degree) about that corner,
 * on the surface the view draws on (its output block's hdc). */
void DUDisplayFrame(const FrameObject* frame, int32_t left, int32_t top, int32_t angle, const WQRect* rect);
void DUDestroyFrame(FrameObject* frame);
/* The frame's lines (frame->lineCount of them), or null. */
const FrameLineInfo* DUGetLineInfoHnd(const FrameObject* frame);

#ifdef __cplusplus
namespace picta::du {

/* Metrics of a frame engine that measures every character alike and draws
 * nothing but its trace, for tests of exact placement: null goes back to
 * Pango.  A line is lineHeight high with its baseline at ascent; a frame
 * that fits its text is 2 x margin wider than its longest line. */
struct FixedTextMetrics {
    int32_t advance;
    int32_t lineHeight;
    int32_t ascent;
    int32_t margin;
};
void setFixedTextMetrics(const FixedTextMetrics* metrics);

} // namespace picta::du
#endif

#endif
