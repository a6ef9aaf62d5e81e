/* Drawing targets, surfaces, mapping and surface attributes. */
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo-xlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "picta/bytes.h"
#include "host/draw/draw_internal.h"
#include "host/draw/png_writer.h"

namespace picta::du {

namespace {

// The set is allocated once and never deleted, so a target destroyed while the program exits can
// still take itself out of it.
std::unordered_set<TargetImpl*>& targets()
{
    static auto* all = new std::unordered_set<TargetImpl*>;
    return *all;
}

// Being in this set is what makes a context live: the window context of each target is added by
// newImpl, private ones by DUGetDC. Lookups compare addresses and do not read through the pointer.
std::unordered_set<DUContext*>& contexts()
{
    static auto* all = new std::unordered_set<DUContext*>;
    return *all;
}

// Must run before the context is freed. The cached pointer goes too, or a freed context would
// still match it. Freeing the context and what it holds is left to the caller.
void retireContext(DUContext* dc)
{
    if (lastLiveContext == dc)
        lastLiveContext = nullptr;
    contexts().erase(dc);
}

/* Scales v - from by the ratio to / over around a new origin, rounding to
 * nearest with halves away from zero, in 64 bits. */
int32_t scaleAxis(int32_t v, int32_t fromOrg, int32_t fromExt, int32_t toOrg, int32_t toExt)
{
    // The subtraction is done in 64 bits since two int32 values can lie almost 2^32 apart. When
    // either extent is zero the scaling is skipped and the value just moves from one origin to the
    // other.
    int64_t d = static_cast<int64_t>(v) - fromOrg;
    // Equal extents (the usual one-to-one mapping) leave d as it is.
    if (fromExt != 0 && toExt != 0 && fromExt != toExt) {
        // |d| < 2^32 and |toExt| <= 2^31, so |d * toExt| < 2^63 and 64 bits
        // hold the product, the quotient and twice the remainder.
        static_assert(sizeof(int32_t) == 4 && sizeof(int64_t) == 8);
        int64_t n = d * toExt;
        int64_t e = fromExt;
        // Division truncates toward zero, so the remainder decides the rounding. With d = 5, toExt
        // = 3 and fromExt = 2, n is 15, q is 7 and r is 1; 2 * 1 >= 2 moves q to 8. With d = -5
        // the same steps give -8.
        int64_t q = n / e;
        int64_t r = n % e;
        if (r < 0)
            r = -r;
        if (e < 0)
            e = -e;
        // The sign comes from n and fromExt because q may already be 0: n = -1 over 2 truncates to
        // 0 and has to become -1, not 1.
        if (2 * r >= e)
            q += ((n < 0) != (fromExt < 0)) ? -1 : 1;
        // A tiny fromExt can leave a quotient near 2^63, and adding toOrg to that could overflow.
        // 2^40 leaves room for the sum and still lies far outside the int32 range, whatever origin
        // is added.
        const int64_t lim = static_cast<int64_t>(1) << 40;
        d = q > lim ? lim : (q < -lim ? -lim : q);
    }
    return wqClampI32(d + toOrg);
}

} // namespace

// Finds the target by the address of its embedded OutputInfo. The argument itself is not read, so
// a pointer that belongs to no registered target just gives null.
TargetImpl* targetOfOutput(const OutputInfo* output)
{
    if (!output)
        return nullptr;
    for (TargetImpl* t : targets())
        if (&t->output == output)
            return t;
    return nullptr;
}

TargetImpl* targetOfDisplay(const DisplayInfo* display)
{
    return display ? targetOfOutput(display->outputInfo) : nullptr;
}

// One-entry cache of the context last found live. liveContextLookup fills it and retireContext
// clears it.
DUContext* lastLiveContext = nullptr;

// A null or retired handle is not in the set and gives false, leaving the cache as it was.
bool liveContextLookup(HDC hdc)
{
    if (contexts().count(hdc) == 0)
        return false;
    lastLiveContext = hdc;
    return true;
}

// The visitor must not create or retire contexts: erasing the current entry or growing the set
// invalidates the iterator of this loop. The order of visits is unspecified.
void forEachContext(void (*visit)(DUContext*, void*), void* data)
{
    for (DUContext* dc : contexts())
        visit(dc, data);
}

// Meant for a fresh context: the clip pointer is overwritten without freeing an earlier region.
// The caller still has to add the context to contexts(), and releaseContextObjects is called
// before the context goes away.
void initContextState(DUContext* dc, TargetImpl* target, bool isPrivate)
{
    dc->target = target;
    dc->isPrivate = isPrivate;
    dc->map = Mapping{};
    holdObject(dc->pen, stockObject(DU_STOCK_PEN));
    holdObject(dc->brush, stockObject(DU_STOCK_BRUSH));
    dc->rop = 13;
    dc->bkMode = 2;
    dc->bkColour = 0x00FFFFFF;
    dc->fillMode = 1;
    dc->clip = nullptr;
    dc->clipSerial = 0;
}

// To be called after each change of dc->clip. Serial 0 stands for no clip, so counting starts at
// 1, and setting an equal region again still yields a new serial.
void clipChanged(DUContext* dc)
{
    // Serials are never reused, so a context that outlives a surface cannot
    // mistake another surface's clip, made later, for the one it holds.
    static uint64_t serials = 0;
    dc->clipSerial = dc->clip ? ++serials : 0;
}

// The flush comes first because clippedContext may replace the clip on the cairo_t that the
// contexts of one target share.
cairo_t* surfaceContext(DUContext* dc)
{
    flushFigures();
    return clippedContext(dc);
}

// Returns the target's single cairo_t, made on first use, with the clip of this context in force.
// The caller borrows it and must not destroy it. Just the clip is tracked here, so other Cairo
// state set by one caller is still there for the next.
cairo_t* clippedContext(DUContext* dc)
{
    TargetImpl* t = dc->target;
    if (!t->surface)
        return nullptr;
    if (!t->cr) {
        t->cr = cairo_create(t->surface);
        if (t->kind == Kind::Image || t->kind == Kind::Xlib)
            cairo_set_antialias(t->cr, CAIRO_ANTIALIAS_NONE);
        // A new cairo_t has no clip, which is what serial 0 means.
        t->crClip = 0;
    }
    // Two contexts drawing in turn on one target, say with serials 1 and 2, swap the clip at each
    // turn; repeated drawing through one context skips this block.
    if (t->crClip != dc->clipSerial) {
        // Cairo intersects each new clip with the current one, so without the reset the clips of
        // successive contexts would add up and shrink the area.
        cairo_reset_clip(t->cr);
        // On pixels, a clip that holds the whole surface cuts nothing and
        // only slows every figure down; vector files keep it as it was set.
        const bool pixels = t->kind == Kind::Image || t->kind == Kind::Xlib;
        if (dc->clip && !(pixels && regionCovers(dc->clip, t->width, t->height)))
            clipToRegion(t->cr, dc->clip);
        // Stored even when the clip was left out as covering the surface, so the cover test is not
        // repeated for each figure.
        t->crClip = dc->clipSerial;
    }
    return t->cr;
}

// Only mode 2 scales; otherwise zero extents are passed, which makes scaleAxis move the origin and
// nothing more. With window origin 0, window extent 100, viewport origin 10 and viewport extent
// 200, x = 25 becomes 50 + 10 = 60. Extents of opposite sign mirror the axis.
WQPoint toDevice(const Mapping& m, WQPoint p)
{
    if (m.mode != 2)
        return {scaleAxis(p.x, m.windowOrg.x, 0, m.viewportOrg.x, 0),
                scaleAxis(p.y, m.windowOrg.y, 0, m.viewportOrg.y, 0)};
    return {scaleAxis(p.x, m.windowOrg.x, m.windowExt.x, m.viewportOrg.x, m.viewportExt.x),
            scaleAxis(p.y, m.windowOrg.y, m.windowExt.y, m.viewportOrg.y, m.viewportExt.y)};
}

// The same mapping with window and viewport exchanged. Rounding means a round trip may not return
// the starting point: with window extent 200 and viewport extent 100, logical 3 becomes device 2,
// which comes back as 4.
WQPoint toLogical(const Mapping& m, WQPoint p)
{
    if (m.mode != 2)
        return {scaleAxis(p.x, m.viewportOrg.x, 0, m.windowOrg.x, 0),
                scaleAxis(p.y, m.viewportOrg.y, 0, m.windowOrg.y, 0)};
    return {scaleAxis(p.x, m.viewportOrg.x, m.viewportExt.x, m.windowOrg.x, m.windowExt.x),
            scaleAxis(p.y, m.viewportOrg.y, m.viewportExt.y, m.windowOrg.y, m.windowExt.y)};
}

// Logical widths of 1 or less, zero and negative ones included, give one device pixel at any
// scale. Wider pens follow the horizontal extents alone: width 5 with a viewport extent of 150
// over a window extent of 100 is 7.5 and rounds to 8. The absolute value keeps mirrored axes from
// giving a negative width.
double penDeviceWidth(const DUContext* dc, int32_t logicalWidth)
{
    if (logicalWidth <= 1)
        return 1.0;
    double w = logicalWidth;
    const Mapping& m = dc->map;
    if (m.mode == 2 && m.windowExt.x != 0 && m.viewportExt.x != 0)
        w = std::fabs(static_cast<double>(logicalWidth) * m.viewportExt.x / m.windowExt.x);
    w = std::floor(w + 0.5);
    if (w < 1.0)
        w = 1.0;
    if (w > 32767.0)
        w = 32767.0;
    return w;
}

/* ---- targets ------------------------------------------------------------ */

static std::unique_ptr<TargetImpl> newImpl(Kind kind, int width, int height, cairo_surface_t* surface)
{
    // A surface Cairo could not make (too large, a file that cannot be
    // written) leaves a target that draws nothing, like the null target.
    if (surface && cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        // Cairo reports failure through an error surface rather than a null pointer, and that
        // object still has to be released.
        cairo_surface_destroy(surface);
        surface = nullptr;
    }
    auto impl = std::make_unique<TargetImpl>();
    impl->kind = kind;
    impl->width = width;
    impl->height = height;
    impl->surface = surface;
    impl->trace = std::make_unique<Trace>();
    OutputInfo& o = impl->output;
    o.deviceKind = (kind == Kind::Image || kind == Kind::Xlib || kind == Kind::Null) ? DEVICE_WINDOW : DEVICE_PRINTER;
    o.dpiX = 96;
    o.dpiY = 96;
    o.deviceColours = 1u << 24;
    // This pointer and the registry entries below point inside the TargetImpl, so it must stay at
    // one address; it lives on the heap and only its unique_ptr moves.
    o.hdc = &impl->window;
    // The window context is a member of the TargetImpl and not private, which keeps DUReleaseDC
    // and the destructor from deleting it.
    initContextState(&impl->window, impl.get(), false);
    targets().insert(impl.get());
    contexts().insert(&impl->window);
    return impl;
}

Target::Target(std::unique_ptr<TargetImpl> impl) : impl_(std::move(impl))
{
    impl_->owner = this;
}

// Sizes below 1 are raised to 1. A new Cairo image starts with all bytes zero, so it is painted
// white before it is handed out.
std::unique_ptr<Target> Target::image(int width, int height, ImageFormat format)
{
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    cairo_surface_t* s = cairo_image_surface_create(
        format == ImageFormat::RGB24 ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height);
    std::unique_ptr<Target> t(new Target(newImpl(Kind::Image, width, height, s)));
    t->clear(0x00FFFFFF);
    return t;
}

std::unique_ptr<Target> Target::pdf(const std::string& path, int width, int height)
{
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    cairo_surface_t* s = cairo_pdf_surface_create(path.c_str(), width, height);
    std::unique_ptr<Target> t(new Target(newImpl(Kind::Pdf, width, height, s)));
    // One unit of the surface is one point, hence 72 dots per inch in place of the 96 set by
    // newImpl.
    t->impl_->output.dpiX = t->impl_->output.dpiY = 72;
    return t;
}

std::unique_ptr<Target> Target::svg(const std::string& path, int width, int height)
{
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    cairo_surface_t* s = cairo_svg_surface_create(path.c_str(), width, height);
    std::unique_ptr<Target> t(new Target(newImpl(Kind::Svg, width, height, s)));
    t->impl_->output.dpiX = t->impl_->output.dpiY = 72;
    return t;
}

namespace {

// A sink that returns false puts the surface into a write error state, which Target::finish then
// reports.
cairo_status_t writeToSink(void* closure, const unsigned char* data, unsigned int length)
{
    return (*static_cast<ByteSink*>(closure))(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

} // namespace

/* Pages of pixels scaled onto points: the target keeps its pixel size, and
 * its dots per inch follow from the scale. */
std::unique_ptr<Target> Target::streamed(Kind kind, ByteSink sink, int width, int height, double pageWidth,
                                         double pageHeight)
{
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    // Written as negated comparisons so that NaN is caught as well. One bad side replaces both,
    // giving one point per pixel.
    if (!(pageWidth > 0) || !(pageHeight > 0)) {
        pageWidth = width;
        pageHeight = height;
    }
    // Cairo keeps the raw address of the sink, so the sink sits on the heap, where it does not
    // move when ownership passes to the target below.
    auto held = std::make_unique<ByteSink>(std::move(sink));
    cairo_surface_t* s = kind == Kind::Pdf
                             ? cairo_pdf_surface_create_for_stream(writeToSink, held.get(), pageWidth, pageHeight)
                             : cairo_svg_surface_create_for_stream(writeToSink, held.get(), pageWidth, pageHeight);
    // Done before newImpl, which may destroy a failed surface and leave s dangling. A width of
    // 1000 pixels on 500 points gives a scale of 0.5 and, below, 72 * 1000 / 500 = 144 dots per
    // inch.
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS)
        cairo_surface_set_device_scale(s, pageWidth / width, pageHeight / height);
    std::unique_ptr<Target> t(new Target(newImpl(kind, width, height, s)));
    t->impl_->sink = std::move(held);
    t->impl_->output.dpiX = int32_t(std::lround(72.0 * width / pageWidth));
    t->impl_->output.dpiY = int32_t(std::lround(72.0 * height / pageHeight));
    return t;
}

std::unique_ptr<Target> Target::pdf(ByteSink sink, int width, int height, double pageWidth, double pageHeight)
{
    return streamed(Kind::Pdf, std::move(sink), width, height, pageWidth, pageHeight);
}

std::unique_ptr<Target> Target::svg(ByteSink sink, int width, int height, double pageWidth, double pageHeight)
{
    return streamed(Kind::Svg, std::move(sink), width, height, pageWidth, pageHeight);
}

// The display and the drawable stay the caller's: the destructor releases the Cairo surface and
// closes neither. They must therefore outlive the target.
std::unique_ptr<Target> Target::xlib(Display* display, Drawable drawable, Visual* visual, int width, int height)
{
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    // Without a connection there is nothing to draw on: the target draws
    // nothing, as when Cairo cannot make a surface.
    cairo_surface_t* s =
        display && drawable && visual ? cairo_xlib_surface_create(display, drawable, visual, width, height) : nullptr;
    std::unique_ptr<Target> t(new Target(newImpl(Kind::Xlib, width, height, s)));
    OutputInfo& o = t->impl_->output;
    o.xDisplay = display;
    o.xDrawable = drawable;
    o.xWindow = drawable;
    return t;
}

// Has no surface, yet it is registered and has a window context, so mapping, attributes and
// tracing work on it as on other kinds.
std::unique_ptr<Target> Target::null(int width, int height)
{
    return std::unique_ptr<Target>(new Target(newImpl(Kind::Null, width < 1 ? 1 : width, height < 1 ? 1 : height, nullptr)));
}

// The order matters: contexts go first, then objects, palettes and the cairo_t, and the surface
// last. The TargetImpl with its trace and sink is freed after this body.
Target::~Target()
{
    flushFigures();
    TargetImpl* t = impl_.get();
    // Private surfaces still held point at this target; they are retired
    // with it so that a late DUReleaseDC finds nothing to free twice.
    std::vector<DUContext*> owned;
    // Contexts are gathered first because retireContext erases from the set being walked. The
    // window context is among them.
    for (DUContext* dc : contexts())
        if (dc->target == t)
            owned.push_back(dc);
    for (DUContext* dc : owned) {
        retireContext(dc);
        releaseContextObjects(dc);
        if (dc->clip)
            XDestroyRegion(dc->clip);
        if (dc->isPrivate)
            delete dc;
    }
    releaseTargetObjects(t);
    releaseTargetPalettes(t);
    // The trace is freed along with this target and must not remain the current one.
    if (currentTrace() == t->trace.get())
        setCurrentTrace(nullptr);
    if (t->cr)
        cairo_destroy(t->cr);
    if (t->surface) {
        // Finishing writes out what remains of a PDF or SVG, so it has to happen while the sink
        // still exists. After an earlier Target::finish it does nothing more.
        cairo_surface_finish(t->surface);
        cairo_surface_destroy(t->surface);
    }
    targets().erase(t);
}

Kind Target::kind() const { return impl_->kind; }
int Target::width() const { return impl_->width; }
int Target::height() const { return impl_->height; }
OutputInfo* Target::output() { return &impl_->output; }
HDC Target::hdc() { return &impl_->window; }
// The surface remains owned by the target. It is null when the target draws nothing.
cairo_surface_t* Target::surface()
{
    flushFigures();
    return impl_->surface;
}
// Affects later DUGetDC calls; private contexts already handed out stay live.
void Target::setPrivateSurfaces(bool allowed) { impl_->allowPrivate = allowed; }
bool Target::tracing() const { return impl_->tracing; }
Trace& Target::trace() { return *impl_->trace; }

// There is one current trace, and switching a target on takes it over. Switching off clears it
// only if it is still this target's, so another target's trace is left in place.
void Target::setTracing(bool on)
{
    impl_->tracing = on;
    if (on)
        setCurrentTrace(impl_->trace.get());
    else if (currentTrace() == impl_->trace.get())
        setCurrentTrace(nullptr);
}

// Gives 0xRRGGBB, and 0 for a point outside or a target without pixels, which cannot be told from
// black. Colours of an ARGB32 image are premultiplied by their alpha.
uint32_t Target::pixel(int x, int y) const
{
    flushFigures();
    if (impl_->kind != Kind::Image || !impl_->surface || x < 0 || y < 0 || x >= impl_->width || y >= impl_->height)
        return 0;
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(impl_->surface);
    const unsigned char* row = cairo_image_surface_get_data(impl_->surface) +
                               static_cast<size_t>(y) * cairo_image_surface_get_stride(impl_->surface);
    uint32_t v;
    // Each pixel is a 32-bit value in native byte order, so copying it whole gives the same result
    // on machines of either order.
    memcpy(&v, row + 4 * static_cast<size_t>(x), 4);
    return v & 0x00FFFFFF;
}

// Rows are stride() bytes apart. The pointer belongs to the surface; after further drawing, call
// this again so that the flushes are repeated before reading.
const unsigned char* Target::data() const
{
    flushFigures();
    if (impl_->kind != Kind::Image || !impl_->surface)
        return nullptr;
    cairo_surface_flush(impl_->surface);
    return cairo_image_surface_get_data(impl_->surface);
}

int Target::stride() const
{
    return impl_->kind == Kind::Image && impl_->surface ? cairo_image_surface_get_stride(impl_->surface) : 0;
}

// Uses a cairo_t of its own, so the clip and state of the shared one neither limit the fill nor
// are changed by it. The SOURCE operator replaces old pixels, alpha included, instead of blending.
// For 0xFF8000 the channels are 1.0, 128/255 and 0; the top byte is ignored.
void Target::clear(uint32_t rgb)
{
    flushFigures();
    if (!impl_->surface)
        return;
    cairo_t* cr = cairo_create(impl_->surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(impl_->surface);
}

// Opening the file empties an existing one before encoding starts, so a later failure leaves a
// partial file behind.
bool Target::writePng(const std::string& path) const
{
    flushFigures();
    if (!impl_->surface || impl_->kind != Kind::Image)
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const ByteSink sink = [file](const unsigned char* data, size_t size) {
        return std::fwrite(data, 1, size, file) == size;
    };
    const bool written = writeImagePng(impl_->surface, sink);
    // fclose stands first so that the file is closed even when writing failed. It also writes out
    // buffered bytes, so its own failure counts as a failed write.
    return std::fclose(file) == 0 && written;
}

bool Target::writePng(const ByteSink& sink) const
{
    flushFigures();
    if (!impl_->surface || impl_->kind != Kind::Image)
        return false;
    return writeImagePng(impl_->surface, sink);
}

// Ends the output: the closing parts of a PDF or SVG reach the file or sink here. A target without
// a surface gives false.
bool Target::finish()
{
    flushFigures();
    // Cairo finishes a surface only once no context holds it.
    if (impl_->cr) {
        cairo_destroy(impl_->cr);
        impl_->cr = nullptr;
    }
    if (!impl_->surface)
        return false;
    cairo_surface_finish(impl_->surface);
    // A write error of the file's stream is kept as the surface's status.
    return cairo_surface_status(impl_->surface) == CAIRO_STATUS_SUCCESS;
}

void Target::flush()
{
    flushFigures();
    if (!impl_->surface)
        return;
    cairo_surface_flush(impl_->surface);
    // Cairo's flush hands its drawing to Xlib, which may still buffer requests; XFlush sends them
    // to the server without waiting for them to be carried out.
    if (impl_->kind == Kind::Xlib && impl_->output.xDisplay)
        XFlush(impl_->output.xDisplay);
}

bool Target::drawing() const
{
    return impl_->surface != nullptr;
}

// Cairo cannot see an X window change size, so its surface is told here together with the stored
// size that clippedContext reads. Sizes below 1 are ignored, not raised to 1 as at creation.
void Target::resize(int width, int height)
{
    flushFigures();
    if (impl_->kind != Kind::Xlib || width < 1 || height < 1)
        return;
    cairo_xlib_surface_set_size(impl_->surface, width, height);
    impl_->width = width;
    impl_->height = height;
}

// Unlike clippedContext, this makes a new cairo_t that the caller owns and must destroy. It takes
// the clip as it is now; later clip changes do not reach it.
cairo_t* cairoFor(HDC hdc)
{
    flushFigures();
    if (!liveContext(hdc) || !hdc->target->surface)
        return nullptr;
    cairo_t* cr = cairo_create(hdc->target->surface);
    if (hdc->target->kind == Kind::Image)
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    if (hdc->clip)
        clipToRegion(cr, hdc->clip);
    return cr;
}

uint32_t rgbOf(HDC hdc, uint32_t colour)
{
    return resolveColour(liveContext(hdc) ? hdc->target : nullptr, colour);
}

} // namespace picta::du

using namespace picta::du;

/* ---- surfaces --------------------------------------------------------------- */

HDC DUGetDC(OutputInfo* output)
{
    TargetImpl* t = targetOfOutput(output);
    HDC dc = nullptr;
    // A known target that does not allow private surfaces gives null too. A context made here
    // lasts until DUReleaseDC or the end of its target.
    if (t && t->allowPrivate) {
        dc = new DUContext{};
        initContextState(dc, t, true);
        contexts().insert(dc);
    }
    // A traced target logs the call even when no context was made. An unknown output has no trace
    // of its own, so that failure goes to the current one.
    if (t && t->tracing)
        t->trace->add("DUGetDC()=" + fmtHandle(t->trace.get(), dc, "dc"));
    else if (Trace* c = currentTrace(); c && !t)
        c->add("DUGetDC()=0");
    return dc;
}

void DUReleaseDC(HDC hdc)
{
    if (!liveContext(hdc))
        return;
    // Recorded while the trace still knows the handle, which is forgotten below because a later
    // context may get the same address.
    record(hdc, [&] { return "DUReleaseDC(" + fmtHandle(traceOf(hdc), hdc, "dc") + ")"; });
    if (!hdc->isPrivate)
        return;
    if (Trace* t = traceOf(hdc))
        t->forget(hdc);
    // Retired before it is deleted, so the registry and the cache hold no freed pointer.
    retireContext(hdc);
    releaseContextObjects(hdc);
    if (hdc->clip)
        XDestroyRegion(hdc->clip);
    delete hdc;
}

OutputInfo* DUGetOutputInfo(HDC hdc)
{
    if (!liveContext(hdc))
        return nullptr;
    // The result points into the target and is valid as long as the target is.
    return &hdc->target->output;
}

/* ---- mapping ---------------------------------------------------------------- */

int DUSetMapMode(HDC hdc, int32_t mode)
{
    if (!liveContext(hdc))
        return 0;
    // Recorded before the mode is checked, so refused calls show up in the trace as well. 0 can
    // signal refusal because the accepted modes are 1 and 2.
    record(hdc, [&] { return strf("DUSetMapMode(%d)", mode); });
    if (mode != 1 && mode != 2)
        return 0;
    int32_t old = hdc->map.mode;
    hdc->map.mode = mode;
    return old;
}

void DUSetWindowOrg(HDC hdc, int32_t x, int32_t y)
{
    if (!liveContext(hdc))
        return;
    record(hdc, [&] { return strf("DUSetWindowOrg(%d,%d)", x, y); });
    // Origins apply in both modes.
    hdc->map.windowOrg = {x, y};
}

void DUSetWindowExt(HDC hdc, int32_t x, int32_t y)
{
    if (!liveContext(hdc))
        return;
    record(hdc, [&] { return strf("DUSetWindowExt(%d,%d)", x, y); });
    // Kept in either mode but read in mode 2 alone, so extents may be set before or after the
    // mode. A zero is accepted and turns off scaling on that axis.
    hdc->map.windowExt = {x, y};
}

void DUSetViewportOrg(HDC hdc, int32_t x, int32_t y)
{
    if (!liveContext(hdc))
        return;
    record(hdc, [&] { return strf("DUSetViewportOrg(%d,%d)", x, y); });
    hdc->map.viewportOrg = {x, y};
}

void DUSetViewportExt(HDC hdc, int32_t x, int32_t y)
{
    if (!liveContext(hdc))
        return;
    record(hdc, [&] { return strf("DUSetViewportExt(%d,%d)", x, y); });
    hdc->map.viewportExt = {x, y};
}

void DULPtoDP(HDC hdc, WQPoint* points, int32_t n)
{
    if (!liveContext(hdc) || !points || n <= 0)
        return;
    // The points are converted in place, so the input has to be formatted before the loop; that
    // cost is paid only when tracing.
    std::string before = traceOf(hdc) ? fmtPoints(points, n) : std::string();
    for (int32_t i = 0; i < n; i++)
        points[i] = toDevice(hdc->map, points[i]);
    record(hdc, [&] { return "DULPtoDP(" + before + ")=" + fmtPoints(points, n); });
}

void DUDPtoLP(HDC hdc, WQPoint* points, int32_t n)
{
    if (!liveContext(hdc) || !points || n <= 0)
        return;
    std::string before = traceOf(hdc) ? fmtPoints(points, n) : std::string();
    for (int32_t i = 0; i < n; i++)
        points[i] = toLogical(hdc->map, points[i]);
    record(hdc, [&] { return "DUDPtoLP(" + before + ")=" + fmtPoints(points, n); });
}

/* ---- attributes ------------------------------------------------------------- */

int32_t DUSetROP2(HDC hdc, int32_t rop)
{
    if (!liveContext(hdc))
        return 0;
    record(hdc, [&] { return strf("DUSetROP2(%d)", rop); });
    // The lowest accepted value is 1, which leaves 0 free to report a refused value or a dead
    // handle.
    if (rop < 1 || rop > 16)
        return 0;
    int32_t old = hdc->rop;
    hdc->rop = rop;
    return old;
}

int32_t DUSetBkMode(HDC hdc, int32_t mode)
{
    if (!liveContext(hdc))
        return 0;
    record(hdc, [&] { return strf("DUSetBkMode(%d)", mode); });
    if (mode != 1 && mode != 2)
        return 0;
    int32_t old = hdc->bkMode;
    hdc->bkMode = mode;
    return old;
}

uint32_t DUSetBkColor(HDC hdc, uint32_t colour)
{
    if (!liveContext(hdc))
        return 0;
    record(hdc, [&] { return "DUSetBkColor(" + fmtColour(colour) + ")"; });
    uint32_t old = hdc->bkColour;
    // Stored as given, without resolving it. A returned 0 may be a real earlier colour or a dead
    // handle.
    hdc->bkColour = colour;
    return old;
}

int32_t DUSetPolyFillMode(HDC hdc, int32_t mode)
{
    if (!liveContext(hdc))
        return 0;
    record(hdc, [&] { return strf("DUSetPolyFillMode(%d)", mode); });
    if (mode != 1 && mode != 2)
        return 0;
    int32_t old = hdc->fillMode;
    hdc->fillMode = mode;
    return old;
}

uint32_t DUSetTextColor(OutputInfo* output, uint32_t colour)
{
    // Text colour belongs to the target, not to a context, so it is shared by the target's
    // contexts and survives the release of a private one.
    TargetImpl* t = targetOfOutput(output);
    if (!t)
        return 0;
    if (t->tracing)
        t->trace->add("DUSetTextColor(" + fmtColour(colour) + ")");
    uint32_t old = t->textColour;
    t->textColour = colour;
    return old;
}

namespace picta::du {
uint32_t textColourOf(const OutputInfo* output)
{
    TargetImpl* t = targetOfOutput(output);
    return t ? t->textColour : 0;
}
} // namespace picta::du
