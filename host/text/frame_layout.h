/* The text-frame engine's inner structures: one laid-out frame, its runs,
 * lines and inline boxes, and the two ways of measuring it (Pango, or the
 * fixed metrics of tests).  Nothing outside host/text includes this header. */
#ifndef PICTA_HOST_TEXT_FRAME_LAYOUT_H
#define PICTA_HOST_TEXT_FRAME_LAYOUT_H

#include <pango/pango.h>

#include <memory>
#include <string>
#include <vector>

#include "picta/display.h"
#include "picta/host/text.h"

namespace picta::du {

/* The largest inline box, across or down: a frame's lines place their bottoms
 * and baselines in 16 bits, and a larger measure (a damaged picture's box can
 * span the whole 32-bit plane) would overflow the layout's sums and Pango's
 * units, which are a 1024th of a logical unit in 32 bits. */
constexpr int32_t kMaxBoxExtent = 32767;

/* A stretch of the text in one style, or one inline box (an item the
 * frame-change callback measured). */
struct TextRun {
    std::string text;            /* UTF-8; U+FFFC for a box */
    TextStyle style;
    bool box = false;
    int32_t boxWidth = 0;        /* logical units */
    int32_t boxHeight = 0;
    FrameCallbackItem item{};
};

/* Where an inline box sits: its item and its top-left corner, logical units
 * from the frame's top-left, before any turn. */
struct PlacedBox {
    FrameCallbackItem item;
    int32_t x;
    int32_t y;
};

/* A record the callback measured, in the order of the text: an inline box
 * (drawn, message 3) or a record without a size (passed over, message 4, so
 * that the transforms and groups of the text are played again in step). */
struct MeasuredItem {
    FrameCallbackItem item;
    bool box;
};

struct FrameLayout {
    DisplayInfo* display = nullptr;
    FrameChangeCallback callback = nullptr;
    FrameCallbackData* data = nullptr;
    uint32_t flags = 0;
    int32_t givenWidth = 0;
    /* Logical units of the frame per layout unit, down and across. */
    double scaleY = 1.0;
    double scaleX = 1.0;
    int32_t margin = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<TextRun> runs;
    std::vector<FrameLineInfo> lines;
    std::vector<PlacedBox> boxes;
    std::vector<MeasuredItem> measured;
    bool fixed = false;
    FixedTextMetrics metrics{};
    PangoLayout* pango = nullptr;   /* owned; null with fixed metrics */

    FrameLayout() = default;
    FrameLayout(const FrameLayout&) = delete;
    FrameLayout& operator=(const FrameLayout&) = delete;
    ~FrameLayout();

    std::string text() const;
};

/* The fixed metrics in force, or null for Pango. */
const FixedTextMetrics* fixedMetrics();

/* Measures the runs: lines, width, height and box places (frame_measure.cpp). */
void measurePango(FrameLayout& layout);
void measureFixed(FrameLayout& layout);
/* The Pango attributes of the runs; with colours, those of hdc's surface. */
PangoAttrList* runAttributes(const FrameLayout& layout, HDC hdc, bool colours);

/* The layout of a frame handle, or null when it is stale (frames.cpp). */
FrameLayout* layoutOf(uint32_t handle);

} // namespace picta::du

#endif
