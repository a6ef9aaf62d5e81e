/* Drawing a laid-out frame: its runs in their colours (palette words
 * resolved, the background painted where the style is opaque), underline and
 * strike-out, turned about the frame's corner; then the records of the text
 * through the frame-change callback in their order: its inline boxes drawn
 * at their turned places, the others passed over. */
#include <pango/pangocairo.h>

#include <cmath>

#include "host/draw/draw_internal.h"
#include "host/text/frame_layout.h"

using namespace picta::du;

namespace {

constexpr double kPi = 3.14159265359;

/* Device pixels per logical unit along each axis of hdc's mapping. */
void deviceScale(HDC hdc, int32_t left, int32_t top, double* sx, double* sy, WQPoint* origin)
{
    constexpr int32_t kStep = 10000;
    WQPoint p[3] = {{left, top}, {wqClampI32(int64_t{left} + kStep), top}, {left, wqClampI32(int64_t{top} + kStep)}};
    const int64_t stepX = int64_t{p[1].x} - left, stepY = int64_t{p[2].y} - top;
    DULPtoDP(hdc, p, 3);
    *origin = p[0];
    *sx = stepX ? std::fabs(static_cast<double>(int64_t{p[1].x} - p[0].x) / stepX) : 1.0;
    *sy = stepY ? std::fabs(static_cast<double>(int64_t{p[2].y} - p[0].y) / stepY) : 1.0;
}

void paintText(HDC hdc, FrameLayout& L, int32_t left, int32_t top, double radians)
{
    if (!L.pango)
        return;
    cairo_t* cr = cairoFor(hdc);
    if (!cr)
        return;
    double sx = 1, sy = 1;
    WQPoint origin{};
    deviceScale(hdc, left, top, &sx, &sy, &origin);
    PangoAttrList* attrs = runAttributes(L, hdc, true);
    pango_layout_set_attributes(L.pango, attrs);
    pango_attr_list_unref(attrs);
    cairo_translate(cr, origin.x, origin.y);
    /* Counter-clockwise as seen: against Cairo's turn on a y-down device. */
    cairo_rotate(cr, -radians);
    cairo_scale(cr, sx * L.scaleX / L.scaleY, sy);
    cairo_move_to(cr, L.margin * L.scaleY / L.scaleX, 0);
    pango_cairo_show_layout(cr, L.pango);
    cairo_destroy(cr);
}

} // namespace

void DUDisplayFrame(const FrameObject* frame, int32_t left, int32_t top, int32_t angle, const WQRect* /*rect*/)
{
    FrameLayout* L = frame ? layoutOf(frame->layout) : nullptr;
    if (!L)
        return;
    OutputInfo* output = L->display ? L->display->outputInfo : nullptr;
    HDC hdc = output ? output->hdc : nullptr;
    traceCall(hdc, strf("DUDisplayFrame(%d,%d,%d) \"%s\"", left, top, angle, L->text().c_str()));
    const double radians = (angle % 3600) * kPi / 1800.0;
    if (!L->fixed)
        paintText(hdc, *L, left, top, radians);
    if (!L->callback)
        return;
    /* The boxes' corners turned with the frame, in the logical directions
     * the frame runs in. */
    const double c = std::cos(radians), s = std::sin(radians);
    const int32_t signX = (L->flags & FRAME_X_REVERSED) ? -1 : 1;
    const int32_t signY = (L->flags & FRAME_Y_REVERSED) ? -1 : 1;
    /* Copies: the callback may create and destroy frames of its own. */
    const std::vector<PlacedBox> boxes = L->boxes;
    const std::vector<MeasuredItem> measured = L->measured;
    const FrameChangeCallback callback = L->callback;
    FrameCallbackData* data = L->data;
    size_t next = 0;
    for (const MeasuredItem& m : measured) {
        FrameCallbackItem item = m.item;
        FrameCallbackResult result{};
        if (!m.box || next >= boxes.size()) {
            callback(nullptr, FRAME_MSG_SKIP, &item, &result, data);
            continue;
        }
        const PlacedBox& b = boxes[next++];
        const double u = b.x, v = b.y;
        item.refX = signX * wqSatI32(std::floor(u * c + v * s + 0.5));
        item.refY = signY * wqSatI32(std::floor(-u * s + v * c + 0.5));
        callback(nullptr, FRAME_MSG_DRAW, &item, &result, data);
    }
}
