/* The borders of graphic frames: four bands inside the frame's rectangle,
 * each with its own width, colour and style (docs/fills.md). */
#include <algorithm>
#include <cmath>

#include "host/draw/draw_internal.h"
#include "picta/bytes.h"
#include "picta/display.h"
#include "picta/graphic_objects.h"

using namespace picta::du;

namespace {

struct Border {
    int32_t width;    /* logical units */
    uint32_t colour;
    uint32_t style;
};

Border borderAt(const uint8_t* descriptors, int side)
{
    const WQBytes v = wqBytes(descriptors + size_t(side) * BD_BYTES, BD_BYTES);
    return {wqGetI32(v, BD_WIDTH), wqGetU32(v, BD_COLOUR), wqGetU32(v, BD_STYLE)};
}

/* A band of the border in device pixels: x0..x1 across, y0..y1 down. */
struct Band {
    double x0, y0, x1, y1;
};

// The band must have positive thickness and length, which DUDrawBorder checks first: a dash list
// of zeros puts a Cairo context into an error state that it never leaves.
void paintBand(cairo_t* cr, const Band& b, uint32_t rgb, uint32_t style, bool across)
{
    // The context is shared with other figures, so the dash, line width and cap set below must not
    // outlive this band.
    cairo_save(cr);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    const double thick = across ? b.y1 - b.y0 : b.x1 - b.x0;
    // A double band thinner than 3 pixels falls through to the solid fill; at 9 pixels it becomes
    // two lines of 3 with a gap of 3.
    if (style == BD_STYLE_DOUBLE && thick >= 3) {
        /* Two lines of a third each, the middle third open. */
        const double third = thick / 3;
        if (across) {
            cairo_rectangle(cr, b.x0, b.y0, b.x1 - b.x0, third);
            cairo_rectangle(cr, b.x0, b.y1 - third, b.x1 - b.x0, third);
        } else {
            cairo_rectangle(cr, b.x0, b.y0, third, b.y1 - b.y0);
            cairo_rectangle(cr, b.x1 - third, b.y0, third, b.y1 - b.y0);
        }
        cairo_fill(cr);
    } else if (style == BD_STYLE_DASHED || style == BD_STYLE_DOTTED) {
        // Lengths follow the thickness: a 4 pixel band gets dashes of 12 or square dots of 4, each
        // followed by a gap of 4.
        const double dash[2] = {style == BD_STYLE_DASHED ? 3 * thick : thick, thick};
        cairo_set_dash(cr, dash, 2, 0);
        // A stroke spreads half its width to either side of its path, so a line along the middle
        // fills the band: y 10 to 14 is stroked at 12 with width 4.
        cairo_set_line_width(cr, thick);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        if (across) {
            cairo_move_to(cr, b.x0, (b.y0 + b.y1) / 2);
            cairo_line_to(cr, b.x1, (b.y0 + b.y1) / 2);
        } else {
            cairo_move_to(cr, (b.x0 + b.x1) / 2, b.y0);
            cairo_line_to(cr, (b.x0 + b.x1) / 2, b.y1);
        }
        cairo_stroke(cr);
    } else {
        cairo_rectangle(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

std::string borderText(const Border& b)
{
    return strf("[%d,", b.width) + fmtColour(b.colour) + strf(",%u]", b.style);
}

} // namespace

void DUDrawBorder(BorderInfo* info)
{
    if (!info || !info->borders)
        return;
    HDC hdc = info->surface;
    if (!hdc && info->display && info->display->outputInfo)
        hdc = info->display->outputInfo->hdc;
    if (!liveContext(hdc))
        return;
    // The order is top, left, bottom, right; the loop below uses one index for this array, for
    // bits and for the BD_ cases, so all three must agree.
    const Border sides[4] = {borderAt(info->borders, BD_TOP), borderAt(info->borders, BD_LEFT),
                             borderAt(info->borders, BD_BOTTOM), borderAt(info->borders, BD_RIGHT)};
    // Recorded before the context is asked for, so that a target that draws nothing still traces
    // the call.
    record(hdc, [&] {
        return strf("DUDrawBorder(0x%X,%d,%d,%d,%d,", info->flags, info->rect.left, info->rect.top, info->rect.right,
                    info->rect.bottom) +
               borderText(sides[0]) + borderText(sides[1]) + borderText(sides[2]) + borderText(sides[3]) + ")";
    });
    cairo_t* cr = surfaceContext(hdc);
    if (!cr)
        return;

    const WQPoint a = toDevice(hdc->map, {info->rect.left, info->rect.top});
    const WQPoint b = toDevice(hdc->map, {info->rect.right, info->rect.bottom});
    const double l = std::min(a.x, b.x), r = std::max(a.x, b.x);
    const double t = std::min(a.y, b.y), bt = std::max(a.y, b.y);
    const WQPoint origin = toDevice(hdc->map, {0, 0});
    /* A width in device pixels, no wider than the frame. */
    auto across = [&](int32_t w) {
        // Subtracting the mapped origin removes the offset and leaves the scale: if 0 maps to 40
        // and w to 55, the band is 15 pixels, or 10 in a frame 10 wide.
        const WQPoint p = toDevice(hdc->map, {w, 0});
        return std::min(std::fabs(double(p.x) - origin.x), r - l);
    };
    auto down = [&](int32_t w) {
        const WQPoint p = toDevice(hdc->map, {0, w});
        return std::min(std::fabs(double(p.y) - origin.y), bt - t);
    };
    const bool black = info->display && info->display->outputInfo && info->display->outputInfo->secondaryObjects;
    const uint32_t bits[4] = {BORDER_TOP, BORDER_LEFT, BORDER_BOTTOM, BORDER_RIGHT};
    // Each band runs the full length of its edge, so at a corner the later side paints over the
    // earlier one.
    for (int side = 0; side < 4; ++side) {
        const Border& s = sides[side];
        if (!(info->flags & bits[side]) || s.width <= 0)
            continue;
        Band band{};
        switch (side) {
        case BD_TOP: band = {l, t, r, t + down(s.width)}; break;
        case BD_BOTTOM: band = {l, bt - down(s.width), r, bt}; break;
        case BD_LEFT: band = {l, t, l + across(s.width), bt}; break;
        default: band = {r - across(s.width), t, r, bt}; break;
        }
        // A width that maps to 0 pixels, or a frame without area, leaves nothing to paint.
        if (band.x1 <= band.x0 || band.y1 <= band.y0)
            continue;
        const uint32_t rgb = black ? 0 : resolveColour(hdc->target, s.colour);
        paintBand(cr, band, rgb, s.style, side == BD_TOP || side == BD_BOTTOM);
    }
}
