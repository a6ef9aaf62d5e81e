// picta-view: the host side of one view on an X window.
#ifndef PICTA_TOOLS_VIEW_VIEW_HOST_H
#define PICTA_TOOLS_VIEW_VIEW_HOST_H

#include <X11/Intrinsic.h>

#include <cstdint>
#include <memory>
#include <string>

struct DisplayInfo;

namespace picta::viewer {

// The engine's view of one document on the drawing area's window.  It owns
// the document, the drawing target on the window and the DisplayInfo, and
// answers every callback the engine makes.
class ViewHost {
public:
    struct Widgets {
        Widget area;
        Widget hBar;
        Widget vBar;
    };

    ViewHost();
    ~ViewHost();
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;

    // Opens the document; false with a message when it cannot be read.
    bool load(const std::string& path, long arrive, std::string& error);
    // Creates the target on the realised drawing area and opens the view.
    void open(const Widgets& widgets, uint32_t scalingMode, int width, int height);
    void close();

    int32_t send(int32_t msg, uint32_t wParam, intptr_t lParam);
    DisplayInfo* display();

    // Expose rectangles gathered into one region, painted on the last one.
    void expose(int x, int y, int width, int height, bool last);
    void resize(int width, int height);
    // One idle message (and, while the document arrives, more of it).  True
    // while there is work left for the next idle call.
    bool idle();
    bool busy() const;
    // A band is dragged past the window's edge: the view auto-scrolls.
    bool dragging() const;
    // A paint is under way or asked for.
    bool painting() const;

    void setOption(uint32_t id, uint32_t value);
    void zoomCommand(uint32_t command);
    void setScalingMode(uint32_t mode);

    // Status: zoom in percent of the natural size, picture size.
    std::string status();
    // The same for programs: "scroll=X,Y scaled=W,H device=W,H client=W,H
    // selection=0|1 busy=0|1 complete=0|1".
    std::string state();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace picta::viewer

#endif
