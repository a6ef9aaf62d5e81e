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

/* The font block of DUCreateFont, in the caller's storage: ascent and
 * descent in logical units (a line is ascent + descent high, its baseline the
 * ascent below its top), then the host's handle of the font (0: none; a
 * handle is never reused, so a stale one is ignored). */
struct DUFontBlock {
    uint16_t ascent;
    uint16_t descent;
    uint32_t handle;
};

/* The font of a font description, em size its height in logical units (12
 * when it has none), in the one Pango context the frame engine uses. */
void DUCreateFont(DisplayInfo* display, int32_t reserved, const FontSpec* spec, DUFontBlock* font);
void DUDestroyFont(DisplayInfo* display, DUFontBlock* font);
/* The width in logical units of length characters of text (UTF-16). */
int32_t DUGetTextWidth(DisplayInfo* display, const DUFontBlock* font, const uint16_t* text, int32_t length);
/* length characters of text in the font and the output block's text colour,
 * the left end of the baseline at (x, y), on the output block's surface. */
void DUTextOut(DisplayInfo* display, const DUFontBlock* font, int32_t x, int32_t y, const uint16_t* text,
               int32_t length, int32_t r1, int32_t r2, int32_t r3);
/* Loads the host's label style styleId (docs/text.md, "Label styles") into
 * style: face, size and attributes, text colour, backgrounds and mode.  An
 * id the table does not hold loads the default style. */
void DUGetStyle(DisplayInfo* display, int32_t styleId, TextStyle* style);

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

/* ---- the frame cache ---------------------------------------------------------- */

/* The control block of a frame cache, in the caller's storage for as long as
 * the cache lives; its frames are the host's.  A zeroed block is an empty
 * cache that holds nothing. */
struct DUFrameCache {
    void* entries;                /* the host's; 0 before DUInitFrameCache */
    int32_t capacity;             /* the hint given */
    int32_t count;                /* frames kept */
};
/* Starts an empty cache (capacity is a hint only). */
void DUInitFrameCache(int32_t capacity, DUFrameCache* cache);
/* Keeps a copy of the frame under key; the caller no longer destroys it.  A
 * frame kept before under the same key is destroyed.  Without a started
 * cache the frame is destroyed at once, so that it never leaks. */
void DUCacheFrame(FrameObject* frame, int32_t key, DUFrameCache* cache);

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
