/* Embedded images: the PNG images that graphic objects hold in the chunk
 * file, measured and drawn for the view's host (docs/fills.md). */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "host/draw/draw_internal.h"
#include "picta/bytes.h"
#include "picta/display.h"
#include "picta/graphic_objects.h"

using namespace picta::du;

namespace {

/* The last image decoded, kept for the tiles of a picture fill, which draw
 * one object many times over: the bytes it came from and its pixels. */
struct DecodedImage {
    // The bytes and the surface are set and cleared together, so empty bytes mean that no image is
    // held. The struct owns its reference to the surface.
    std::vector<uint8_t> bytes;
    cairo_surface_t* surface = nullptr;
    ~DecodedImage()
    {
        if (surface)
            cairo_surface_destroy(surface);
    }
};

DecodedImage& lastImage()
{
    static DecodedImage image;
    return image;
}

struct PngReader {
    const uint8_t* data;
    size_t size;
    size_t at;
};

cairo_status_t readPng(void* closure, unsigned char* out, unsigned int length)
{
    auto* r = static_cast<PngReader*>(closure);
    // The position never passes size, so the subtraction cannot wrap. Asking for more than is left
    // fails the decode, as with a PNG cut short.
    if (length > r->size - r->at)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, r->data + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

/* The image of an object as Cairo pixels, or null when the object holds
 * none or its bytes do not decode.  The surface stays the cache's. */
cairo_surface_t* imageOf(const GraphicObject& object)
{
    const WQBytes v = wqBytes(object.bytes, sizeof object.bytes);
    if (wqGetU32(v, GO_KIND) != GO_KIND_IMAGE || !object.chunkFile)
        return nullptr;
    const uint32_t position = wqGetU32(v, GO_DATA_POSITION);
    const uint32_t length = wqGetU32(v, GO_DATA_LENGTH);
    const uint8_t* data = nullptr;
    // An empty range ends here, so a length of 0 never matches the empty cache below. Once the
    // lock succeeds, control must reach the unlock at the end.
    if (length == 0 || CHLockItemRange(object.chunkFile, CLASS_DATA, position, length, &data) != CH_OK)
        return nullptr;
    DecodedImage& last = lastImage();
    // The content is compared, not the position, so changed data is noticed and objects with equal
    // bytes share one decode. A mismatch destroys the held surface, so a caller must be done with
    // its result before the next imageOf call.
    if (!data || last.bytes.size() != length || std::memcmp(last.bytes.data(), data, length) != 0) {
        if (last.surface)
            cairo_surface_destroy(last.surface);
        last.surface = nullptr;
        last.bytes.clear();
        if (data) {
            PngReader reader{data, length, 0};
            cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPng, &reader);
            // Cairo reports failure through an error surface rather than null, and that too is
            // released. A failed decode leaves the cache empty, so the next call tries again.
            if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(s) > 0 &&
                cairo_image_surface_get_height(s) > 0) {
                last.surface = s;
                last.bytes.assign(data, data + length);
            } else {
                cairo_surface_destroy(s);
            }
        }
    }
    CHUnlockItemRange(object.chunkFile, CLASS_DATA, position, length);
    return last.surface;
}

/* Image pixels are taken at 96 to the inch. */
int32_t deviceSize(int pixels, int32_t dpi)
{
    // Widened before multiplying, then clamped; the division drops fractions: 300 pixels at 144
    // dpi give 450, and 100 at 100 dpi give 104.
    return wqClampI32(int64_t(pixels) * (dpi > 0 ? dpi : 96) / 96);
}

} // namespace

namespace picta::du {

int32_t measureEmbeddedImage(GraphicObject& object)
{
    cairo_surface_t* image = imageOf(object);
    int32_t w = 0, h = 0;
    if (image) {
        const OutputInfo* out = object.output;
        w = deviceSize(cairo_image_surface_get_width(image), out ? out->dpiX : 96);
        h = deviceSize(cairo_image_surface_get_height(image), out ? out->dpiY : 96);
    }
    // Without an image both sizes are written as 0, so no old measurement stays in the object.
    wqPutU32(object.bytes + GO_NATURAL_WIDTH, uint32_t(w));
    wqPutU32(object.bytes + GO_NATURAL_HEIGHT, uint32_t(h));
    return image ? 1 : 0;
}

WQRect deviceRect(HDC hdc, const WQRect& logical)
{
    if (!liveContext(hdc))
        return {};
    // A mapping may reverse an axis, so the corners are sorted after mapping to keep left below
    // right and top below bottom.
    const WQPoint a = toDevice(hdc->map, {logical.left, logical.top});
    const WQPoint b = toDevice(hdc->map, {logical.right, logical.bottom});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void paintImageInto(HDC hdc, const WQRect& logical, cairo_surface_t* image)
{
    const WQRect r = deviceRect(hdc, logical);
    const double w = double(r.right) - r.left, h = double(r.bottom) - r.top;
    cairo_t* cr = liveContext(hdc) && w > 0 && h > 0 ? surfaceContext(hdc) : nullptr;
    if (!cr)
        return;
    cairo_save(cr);
    // The restore at the end must undo this clip: the shared context is not clipped afresh for
    // each figure, and later ones would be cut to this rectangle.
    cairo_rectangle(cr, r.left, r.top, w, h);
    cairo_clip(cr);
    if (!image) {
        /* A device of secondary objects shows the object's place in black. */
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    } else if (cairo_image_surface_get_width(image) > 0 && cairo_image_surface_get_height(image) > 0) {
        // Moving before scaling keeps the offset in device pixels, and the source is set after
        // both because Cairo fixes its placement under the transformation of that moment. A 200
        // pixel wide image in a 100 pixel target is scaled by 0.5.
        cairo_translate(cr, r.left, r.top);
        cairo_scale(cr, w / cairo_image_surface_get_width(image), h / cairo_image_surface_get_height(image));
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

int32_t drawEmbeddedImage(GraphicObject& object)
{
    HDC hdc = object.surface ? object.surface : (object.output ? object.output->hdc : nullptr);
    if (!liveContext(hdc))
        return GO_RESULT_NOT_DRAWN;
    const WQBytes v = wqBytes(object.bytes, sizeof object.bytes);
    WQRect target{};
    wqRect(v, GO_TARGET_RECT, &target);
    const uint16_t mode = wqGetU16(v, GO_DRAW_MODE);
    record(hdc, [&] {
        return strf("DUDrawEmbeddedObject(%u,%d,%d,%d,%d,%u)", wqGetU32(v, GO_ITEM_ID), target.left, target.top,
                    target.right, target.bottom, mode);
    });
    const WQRect r = deviceRect(hdc, target);
    if (r.right <= r.left || r.bottom <= r.top)
        return GO_RESULT_NOT_DRAWN;
    // Handled before imageOf: black needs no decode, and is drawn even for an object whose image
    // cannot be read.
    if (mode == GO_MODE_BLACK) {
        paintImageInto(hdc, target, nullptr);
        return GO_RESULT_DRAWN;
    }
    cairo_surface_t* image = imageOf(object);
    if (!image)
        return GO_RESULT_NOT_DRAWN;
    paintImageInto(hdc, target, image);
    return GO_RESULT_DRAWN;
}

} // namespace picta::du
