// picta-view: the host side of one view on the drawing area's X window.
//
// The view harness answers the engine's callbacks; this file gives it a real
// window: a drawing target on the window through cairo-xlib, scroll bars that
// show what the engine sets, contents moved by XCopyArea when the engine
// scrolls, and exposures painted through the engine's paint message.
#include "view_host.h"

#include <Xm/ScrollBar.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "picta/bytes.h"
#include "picta/graphic_objects.h"
#include "picta/host/chunk_file.h"
#include "picta/host/draw_target.h"
#include "picta/harness.h"
#include "picta/deproc.h"

namespace picta::viewer {

namespace {

// The harness view with the vertical scroll bar shown on the Motif widget.
class WindowView : public View {
public:
    using View::View;
    Widget vBar = nullptr;

    void vScrollPos(int16_t position) override
    {
        View::vScrollPos(position);
        if (vBar) {
            int maximum = 1;
            XtVaGetValues(vBar, XmNmaximum, &maximum, nullptr);
            if (position >= 0 && position < maximum)
                XtVaSetValues(vBar, XmNvalue, int(position), nullptr);
        }
    }
    void vScrollRange(int16_t minimum, int16_t maximum) override
    {
        View::vScrollRange(minimum, maximum);
        if (vBar && maximum >= minimum) {
            int value = 0;
            XtVaGetValues(vBar, XmNvalue, &value, nullptr);
            if (value > maximum)
                value = maximum;
            XtVaSetValues(vBar, XmNminimum, int(minimum), XmNmaximum, int(maximum) + 1, XmNvalue, value, nullptr);
        }
    }
};

// What a double click reports of an object: its stored name, or its item id
// when it has none.
std::string objectName(const GraphicObject& object)
{
    const char* name = reinterpret_cast<const char*>(object.bytes + GO_NAME);
    const size_t n = strnlen(name, GO_NAME_BYTES);
    if (n)
        return std::string(name, n);
    return "object " + std::to_string(wqGetU32(wqBytes(object.bytes, sizeof object.bytes), GO_ITEM_ID));
}

} // namespace

struct ViewHost::Impl {
    std::unique_ptr<CHFileRec> file;
    std::unique_ptr<du::Target> target;
    std::unique_ptr<WindowView> view;
    Widgets widgets{};
    Display* xDisplay = nullptr;
    Window window = 0;
    GC gc = nullptr;
    long arrive = 0;
    Region exposed = nullptr;
    int width = 0;
    int height = 0;
    std::string activated;   /* the name of the object last double-clicked */

    void scrollPixels(int32_t dx, int32_t dy)
    {
        if (!xDisplay || (!dx && !dy))
            return;
        cairo_surface_flush(target->surface());
        const int srcX = dx < 0 ? -dx : 0, srcY = dy < 0 ? -dy : 0;
        const int dstX = dx > 0 ? dx : 0, dstY = dy > 0 ? dy : 0;
        const int w = width - (dx < 0 ? -dx : dx), h = height - (dy < 0 ? -dy : dy);
        if (w > 0 && h > 0)
            XCopyArea(xDisplay, window, window, gc, srcX, srcY, unsigned(w), unsigned(h), dstX, dstY);
        cairo_surface_mark_dirty(target->surface());
    }

    bool publishMore(uint32_t n)
    {
        if (file->complete())
            return false;
        const uint64_t next = uint64_t(file->publishedItems()) + n;
        if (next >= file->itemCount())
            file->publishAll();
        else
            file->setPublishedItems(uint32_t(next));
        return true;
    }
};

ViewHost::ViewHost() : impl_(std::make_unique<Impl>()) {}

ViewHost::~ViewHost()
{
    close();
}

bool ViewHost::load(const std::string& path, long arrive, std::string& error)
{
    impl_->file = CHFileRec::open(path, error);
    if (!impl_->file)
        return false;
    impl_->arrive = arrive;
    if (arrive > 0) {
        // The header is read once, at open: what describes the document
        // (section, header, palette, host id) arrives first, the picture N
        // items at a time afterwards.
        const uint32_t leading = impl_->file->headerItems();
        impl_->file->setPublishedItems(leading);
    }
    return true;
}

void ViewHost::open(const Widgets& widgets, uint32_t scalingMode, int width, int height)
{
    Impl& m = *impl_;
    m.widgets = widgets;
    m.xDisplay = XtDisplay(widgets.area);
    m.window = XtWindow(widgets.area);
    m.width = width;
    m.height = height;
    XWindowAttributes attributes{};
    XGetWindowAttributes(m.xDisplay, m.window, &attributes);
    m.target = du::Target::xlib(m.xDisplay, m.window, attributes.visual, width, height);
    OutputInfo* output = m.target->output();
    output->deviceKind = DEVICE_WINDOW;
    output->xDisplay = m.xDisplay;
    output->xWindow = m.window;
    output->xDrawable = m.window;
    m.gc = XCreateGC(m.xDisplay, m.window, 0, nullptr);
    XSetGraphicsExposures(m.xDisplay, m.gc, True);

    m.view = std::make_unique<WindowView>(m.file->handle(), output, width, height);
    m.view->vBar = widgets.vBar;
    DisplayInfo& d = m.view->display();
    d.hScrollBar = widgets.hBar;
    d.vScrollBar = widgets.vBar;
    m.view->setScalingMode(scalingMode);
    m.view->onScrollPixels = [this](int32_t dx, int32_t dy) { impl_->scrollPixels(dx, dy); };
    m.view->onHostMessage = [this](int32_t msg, uint32_t, intptr_t lParam) {
        if (msg == HM_ACTIVATE_OBJECT && lParam)
            impl_->activated = objectName(*reinterpret_cast<const GraphicObject*>(lParam));
    };
    if (m.arrive > 0)
        m.view->setArrival(uint32_t(m.arrive), [this](uint32_t n) { return impl_->publishMore(n); });
    m.view->open();
    m.view->clearLog();
}

void ViewHost::close()
{
    Impl& m = *impl_;
    if (m.view && m.view->isOpen())
        m.view->close();
    m.view.reset();
    m.target.reset();
    if (m.exposed) {
        XDestroyRegion(m.exposed);
        m.exposed = nullptr;
    }
    if (m.gc) {
        XFreeGC(m.xDisplay, m.gc);
        m.gc = nullptr;
    }
}

int32_t ViewHost::send(int32_t msg, uint32_t wParam, intptr_t lParam)
{
    return impl_->view ? impl_->view->send(msg, wParam, lParam) : 0;
}

DisplayInfo* ViewHost::display()
{
    return impl_->view ? &impl_->view->display() : nullptr;
}

void ViewHost::expose(int x, int y, int width, int height, bool last)
{
    Impl& m = *impl_;
    if (!m.view)
        return;
    if (!m.exposed)
        m.exposed = XCreateRegion();
    XRectangle r{short(x), short(y), (unsigned short)(width), (unsigned short)(height)};
    XUnionRectWithRegion(&r, m.exposed, m.exposed);
    if (!last)
        return;
    DisplayInfo& d = m.view->display();
    d.paintRegion = m.exposed;
    m.view->send(DE_PAINT);
    d.paintRegion = nullptr;
    XDestroyRegion(m.exposed);
    m.exposed = nullptr;
}

void ViewHost::resize(int width, int height)
{
    Impl& m = *impl_;
    if (!m.view || (width == m.width && height == m.height))
        return;
    m.width = width;
    m.height = height;
    m.target->resize(width, height);
    m.view->resize(width, height);
}

bool ViewHost::idle()
{
    Impl& m = *impl_;
    if (!m.view)
        return false;
    // A repaint of the whole view starts from the window's background: the
    // engine paints the picture only, and at a new scale the picture may no
    // longer cover what the old one did.
    if (m.view->repaintPending() && m.view->wholeViewInvalid()) {
        cairo_surface_flush(m.target->surface());
        XClearWindow(m.xDisplay, m.window);
        cairo_surface_mark_dirty(m.target->surface());
    }
    if (!m.view->servicePaint())
        m.view->idle();
    // The log is for tests; a long session keeps none of it.
    m.view->clearLog();
    return busy();
}

bool ViewHost::busy() const
{
    const Impl& m = *impl_;
    if (!m.view)
        return false;
    const DisplayInfo& d = m.view->display();
    if (d.flags & (DF_BACKGROUND_PAINT | DF_REPAINT_DEFERRED | DF_DRAGGING))
        return true;
    if (m.view->repaintPending())
        return true;
    return m.arrive > 0 && !m.file->complete();
}

bool ViewHost::dragging() const
{
    return impl_->view && (impl_->view->display().flags & DF_DRAGGING);
}

bool ViewHost::painting() const
{
    const Impl& m = *impl_;
    if (!m.view)
        return false;
    return (m.view->display().flags & (DF_BACKGROUND_PAINT | DF_REPAINT_DEFERRED)) || m.view->repaintPending();
}

void ViewHost::setOption(uint32_t id, uint32_t value)
{
    if (impl_->view)
        impl_->view->changeOption(id, value);
}

void ViewHost::zoomCommand(uint32_t command)
{
    setOption(OPT_ZOOM_COMMAND, command);
}

void ViewHost::setScalingMode(uint32_t mode)
{
    setOption(OPT_SCALING_MODE, mode);
}

std::string ViewHost::status()
{
    Impl& m = *impl_;
    if (!m.view)
        return "";
    const auto block = m.view->scaledSizeOption();
    int32_t picture[2] = {0, 0}, scaled[2] = {0, 0};
    m.view->send(DE_GET_PICTURE_SIZE, 0, reinterpret_cast<intptr_t>(picture));
    m.view->send(DE_GET_SCALED_SIZE, 0, reinterpret_cast<intptr_t>(scaled));
    const DisplayInfo& d = m.view->display();
    char text[256];
    const unsigned zoom = block[1] ? unsigned(uint64_t(block[0]) * 100 / block[1]) : 100;
    std::snprintf(text, sizeof text, "Zoom %u%%   picture %d x %d units, %d x %d pixels%s%s%s", zoom, picture[0],
                  picture[1], d.deviceWidth, d.deviceHeight, d.selectionExists ? "   selection" : "",
                  (d.flags & DF_BACKGROUND_PAINT) ? "   painting" : "",
                  (m.arrive > 0 && !m.file->complete()) ? "   arriving" : "");
    return m.activated.empty() ? std::string(text) : std::string(text) + "   double-clicked: " + m.activated;
}

} // namespace picta::viewer

namespace picta::viewer {

std::string ViewHost::state()
{
    Impl& m = *impl_;
    if (!m.view)
        return "";
    // What is published as shown must have reached the server: a reader of
    // the state may take the window's pixels at once.
    cairo_surface_flush(m.target->surface());
    const DisplayInfo& d = m.view->display();
    const bool complete = m.view->complete();
    char text[256];
    std::snprintf(text, sizeof text,
                  "scroll=%d,%d scaled=%d,%d device=%d,%d client=%d,%d selection=%d busy=%d complete=%d",
                  d.scrollX, d.scrollY, d.scaledWidth, d.scaledHeight, d.deviceWidth, d.deviceHeight,
                  d.clientWidth, d.clientHeight, d.selectionExists ? 1 : 0, busy() ? 1 : 0, complete ? 1 : 0);
    return text;
}

} // namespace picta::viewer
