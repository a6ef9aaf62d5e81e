// The host's side of embedded graphic objects: PNG images held in the chunk
// file, and other pictures of the same file, drawn by a view of their own
// into an image that is then painted like a PNG (docs/fills.md).
#include "picta/harness.h"

#include <algorithm>

#include "picta/bytes.h"
#include "picta/graphic_objects.h"

namespace picta {

namespace {

// A picture drawn as an object draws the picture objects inside it as
// nothing: a picture cannot reach itself through its own frames.
int nestedPictures = 0;

// The largest side of the image a picture object is drawn into; a larger
// target shows that image scaled up.
constexpr int32_t kLargestSide = 4096;

uint32_t kindOf(const GraphicObject& object)
{
    return wqGetU32(wqBytes(object.bytes, sizeof object.bytes), GO_KIND);
}

// The section a picture object names, or -1 for one there cannot be.
int32_t sectionOf(const GraphicObject& object)
{
    const uint32_t section = wqGetU32(wqBytes(object.bytes, sizeof object.bytes), GO_DATA_POSITION);
    return section <= 0xFFFF ? int32_t(section) : -1;
}

} // namespace

void View::measureObject(GraphicObject& object)
{
    if (kindOf(object) != GO_KIND_PICTURE) {
        du::measureEmbeddedImage(object);
        return;
    }
    int64_t w = 0, h = 0;
    const int32_t section = sectionOf(object);
    if (nestedPictures == 0 && section >= 0 && object.chunkFile) {
        ++nestedPictures;
        auto probe = du::Target::null(640, 480);
        View nested(object.chunkFile, probe->output(), 640, 480);
        nested.display().sectionNumber = uint16_t(section);
        nested.open();
        nested.dataArrived();
        const DisplayInfo& d = nested.display();
        if (!d.headerPending && d.naturalWidth > 0 && d.naturalHeight > 0) {
            // The natural size is in pixels of the probe; the object's in
            // device units of its own output block.
            const int32_t probeX = probe->output()->dpiX > 0 ? probe->output()->dpiX : 96;
            const int32_t probeY = probe->output()->dpiY > 0 ? probe->output()->dpiY : 96;
            const int32_t dpiX = object.output && object.output->dpiX > 0 ? object.output->dpiX : probeX;
            const int32_t dpiY = object.output && object.output->dpiY > 0 ? object.output->dpiY : probeY;
            w = int64_t(d.naturalWidth) * dpiX / probeX;
            h = int64_t(d.naturalHeight) * dpiY / probeY;
        }
        nested.close();
        --nestedPictures;
    }
    wqPutU32(object.bytes + GO_NATURAL_WIDTH, uint32_t(wqClampI32(w)));
    wqPutU32(object.bytes + GO_NATURAL_HEIGHT, uint32_t(wqClampI32(h)));
}

void View::drawObject(GraphicObject& object)
{
    const WQBytes v = wqBytes(object.bytes, sizeof object.bytes);
    const uint16_t mode = wqGetU16(v, GO_DRAW_MODE);
    int32_t result = GO_RESULT_NOT_DRAWN;
    if (kindOf(object) != GO_KIND_PICTURE || mode == GO_MODE_BLACK) {
        result = du::drawEmbeddedImage(object);
    } else if (nestedPictures == 0 && sectionOf(object) >= 0 && object.chunkFile) {
        HDC hdc = object.surface ? object.surface : (object.output ? object.output->hdc : nullptr);
        WQRect target{};
        wqRect(v, GO_TARGET_RECT, &target);
        const WQRect r = du::deviceRect(hdc, target);
        const int32_t w = std::min<int64_t>(int64_t(r.right) - r.left, kLargestSide);
        const int32_t h = std::min<int64_t>(int64_t(r.bottom) - r.top, kLargestSide);
        if (w > 0 && h > 0) {
            ++nestedPictures;
            auto image = du::Target::image(w, h);
            View nested(object.chunkFile, image->output(), w, h);
            nested.display().sectionNumber = uint16_t(sectionOf(object));
            nested.open();
            nested.dataArrived();
            if (!nested.display().headerPending) {
                DrawToRectParams p{};
                p.wholePicture = 1;
                p.destRight = w;
                p.destBottom = h;
                nested.drawToRect(p, image->output());
                image->flush();
                du::paintImageInto(hdc, target, image->surface());
                result = GO_RESULT_DRAWN;
            }
            nested.close();
            --nestedPictures;
        }
    }
    if (mode == GO_MODE_DRAW)
        wqPutU16(object.bytes + GO_DRAW_RESULT, static_cast<uint16_t>(result));
}

} // namespace picta
