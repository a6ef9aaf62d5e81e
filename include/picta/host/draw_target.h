/* The drawing layer's own face: drawing targets over Cairo and the trace of
 * DU calls.
 *
 * A Target owns an OutputInfo and its window surface (OutputInfo::hdc).  The
 * engine draws through the DU calls of include/picta/host.h; hosts and tests make
 * a target, hand its OutputInfo to the view, and read pixels or the trace.
 * The rules the layer follows (pixels, mapping, colours, trace format) are
 * written up in docs/drawing-layer.md.
 */
#ifndef PICTA_HOST_DRAW_TARGET_H
#define PICTA_HOST_DRAW_TARGET_H

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "picta/host.h"

struct OutputInfo;
struct DisplayInfo;
struct GraphicObject;

namespace picta::du {

enum class Kind { Image, Pdf, Svg, Xlib, Null };
enum class ImageFormat { ARGB32, RGB24 };

/* The calls a target has received, one readable line each, in order. */
class Trace {
public:
    void add(std::string line) { lines_.push_back(std::move(line)); }
    const std::vector<std::string>& lines() const { return lines_; }
    /* The lines that begin with prefix (e.g. "DURectangle("). */
    std::vector<std::string> matching(std::string_view prefix) const;
    /* All lines joined by newlines. */
    std::string text() const;
    void clear();
    /* A stable short name for a handle within this trace: pen#1, rgn#2, ...
     * (0 for a null handle). */
    std::string name(const void* handle, const char* kind);
    /* A handle that is gone: a later one at the same address gets a new name. */
    void forget(const void* handle) { names_.erase(handle); }

private:
    std::vector<std::string> lines_;
    std::map<const void*, std::string> names_;
    std::map<std::string, int> counters_;
};

struct TargetImpl;

/* Where a file made by a target goes when it is not written by name: each
 * piece in order; false on a write error, which fails the file. */
using ByteSink = std::function<bool(const unsigned char* data, size_t size)>;

class Target {
public:
    /* An image in memory, cleared to white (opaque). */
    static std::unique_ptr<Target> image(int width, int height, ImageFormat format = ImageFormat::ARGB32);
    /* A PDF or SVG file of width x height points; written when the target is
     * finished or destroyed. */
    static std::unique_ptr<Target> pdf(const std::string& path, int width, int height);
    static std::unique_ptr<Target> svg(const std::string& path, int width, int height);
    /* A PDF or SVG file handed to sink as it is made: a page of pageWidth x
     * pageHeight points on which width x height pixels are drawn, scaled to
     * fill it, so that the drawing is the one an image target of that size
     * gets while the page has the picture's physical size. */
    static std::unique_ptr<Target> pdf(ByteSink sink, int width, int height, double pageWidth, double pageHeight);
    static std::unique_ptr<Target> svg(ByteSink sink, int width, int height, double pageWidth, double pageHeight);
    /* An X window (or pixmap) drawn through cairo-xlib. */
    static std::unique_ptr<Target> xlib(Display* display, Drawable drawable, Visual* visual, int width, int height);
    /* Draws nothing; mapping, objects, regions and the trace work as usual. */
    static std::unique_ptr<Target> null(int width, int height);

    ~Target();
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    Kind kind() const;
    int width() const;
    int height() const;
    OutputInfo* output();
    /* The window surface (also OutputInfo::hdc). */
    HDC hdc();
    cairo_surface_t* surface();

    /* Whether DUGetDC hands out private surfaces (default yes). */
    void setPrivateSurfaces(bool allowed);
    /* Tracing on also makes this target's trace the current one, which
     * records the calls that take no surface (regions, bitmaps). */
    void setTracing(bool on);
    bool tracing() const;
    Trace& trace();

    /* The pixel at x, y of an image target as 0x00RRGGBB (0 off the image or
     * on other kinds). */
    uint32_t pixel(int x, int y) const;
    /* The raw bytes of an image target (stride() bytes a row). */
    const unsigned char* data() const;
    int stride() const;
    /* Fills the whole target with an RGB colour (no trace). */
    void clear(uint32_t rgb);
    bool writePng(const std::string& path) const;
    /* The PNG of an image target handed to sink; false when it could not be
     * made or sink refused a piece. */
    bool writePng(const ByteSink& sink) const;
    /* Completes the file of a PDF or SVG target; nothing more is drawn after.
     * False when the file could not be made or written completely. */
    bool finish();
    /* Sends what was drawn on to the device (an Xlib target's X server). */
    void flush();
    /* False for the null target and for a surface Cairo could not make (too
     * large, a file that cannot be written): those draw nothing. */
    bool drawing() const;
    /* An Xlib target follows a window that changed size. */
    void resize(int width, int height);

private:
    explicit Target(std::unique_ptr<TargetImpl> impl);
    static std::unique_ptr<Target> streamed(Kind kind, ByteSink sink, int width, int height, double pageWidth,
                                            double pageHeight);
    std::unique_ptr<TargetImpl> impl_;
};

/* The trace that records calls without a surface, or null.  Tests may set it
 * explicitly; a target's setTracing(true) sets it too. */
Trace* currentTrace();
void setCurrentTrace(Trace* trace);

/* Lets other host modules (text frames, fonts) record their DU calls in the
 * trace of the surface they draw on (hdc may be 0: the current trace). */
void traceCall(HDC hdc, const std::string& line);

/* For host modules that draw on a surface themselves (text frames): a Cairo
 * context in device pixels with the surface's clip applied, or null on the
 * null target.  The caller destroys it. */
cairo_t* cairoFor(HDC hdc);
/* A colour word resolved for the surface, 0x00RRGGBB. */
uint32_t rgbOf(HDC hdc, uint32_t colour);
/* The text colour of an output block (colour word). */
uint32_t textColourOf(const OutputInfo* output);

/* The text-frame module's part of the font calls the engine makes through
 * the drawing layer; unset entries are skipped. */
struct FontServices {
    void (*freeFontCache)(void* block, uint32_t handle);
    void (*freeFontOSHandles)(OutputInfo* output, int32_t which);
    void (*freeGlyphWidthTables)(DisplayInfo* display);
};
void setFontServices(FontServices* services);

/* Pens and brushes, and palettes, not yet deleted (for leak checks).  A
 * target that is destroyed frees what was made on it. */
size_t liveObjectCount();
size_t livePaletteCount();
/* Regions made by DUCreate*Rgn and not yet given to DUDeleteRgn. */
size_t liveRegionCount();

/* How many DUInitCounterTrack calls of an output block are not yet paired. */
int counterTrackDepth(const OutputInfo* output);
/* A palette's colours (0x00RRGGBB), empty for an unknown palette. */
std::vector<uint32_t> paletteColours(HPALETTE palette);
/* The palette selected for an output block's target, or 0. */
HPALETTE selectedPalette(const OutputInfo* output);

/* The host's handlers of embedded images (docs/fills.md): the natural size
 * of an object's PNG in device units of its output block (message 10409;
 * 0 × 0 when it has none or it does not decode), and the image drawn into
 * the object's target rectangle on its surface under the surface's clip, in
 * black in draw mode 1 (message 10407).  Each returns 1 when the object has
 * an image it measured or drew, 0 otherwise. */
int32_t measureEmbeddedImage(GraphicObject& object);
int32_t drawEmbeddedImage(GraphicObject& object);
/* A rectangle of the surface's logical units in device pixels, ordered. */
WQRect deviceRect(HDC hdc, const WQRect& logical);
/* Paints an image scaled into a rectangle of logical units on the surface,
 * under its clip; a null image paints the rectangle black. */
void paintImageInto(HDC hdc, const WQRect& logical, cairo_surface_t* image);

void destroyBitmap(XpBitmap bitmap);
/* Bit (x, y) of a bitmap, 0 outside it. */
bool bitmapBit(XpBitmap bitmap, unsigned x, unsigned y);

} // namespace picta::du

#endif
