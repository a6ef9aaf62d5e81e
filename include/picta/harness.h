// The view harness: the host's side of DEProc for one view.
//
// A View owns the DisplayInfo of one open view and the host's record of the
// section shown, answers every callback the engine makes (options, host
// messages, the client rectangle, repaint requests, scrolling the contents,
// begin and end drawing, inverted drawing, chart notices, the message entry)
// and logs everything it receives, in order, for tests to assert on.
//
// The drawing target (its OutputInfo) and the chunk file are the caller's;
// the View only points at them.  Programs and tests build both and hand them
// over; tests/support has helpers that do it from an inline source.
#ifndef PICTA_HARNESS_H
#define PICTA_HARNESS_H

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <cairo.h>

#include "picta/host/chunk_file.h"
#include "picta/deproc.h"
#include "picta/host/draw_target.h"
#include "picta/host/host_view.h"

namespace picta {

// One thing the view received from the engine: the callback's name (or the
// HostView call's) and its arguments as numbers.  Pointer arguments are
// logged by what they point at: the answer of HM_SECTION_START, the item id of a
// graphic object, the four words of an option value.
struct HarnessEvent {
    std::string name;
    std::vector<int64_t> args;

    // "name(a,b,c)"; option ids in hex, e.g. "readOption(0x528A7,2)".
    std::string str() const;
    bool operator==(const HarnessEvent&) const = default;
};

class View : public HostView {
public:
    // file and output must outlive the View.  The client rectangle starts
    // at (0, 0) with the given size.
    View(CHFILE file, OutputInfo* output, int32_t width, int32_t height);
    // A view that owns its chunk file and drawing target; the client area is
    // the target's size, and scrolling moves the pixels of an image target.
    View(std::unique_ptr<ChunkFile> file, std::unique_ptr<du::Target> target);
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    DisplayInfo& display() { return display_; }
    const DisplayInfo& display() const { return display_; }
    OutputInfo* output() const { return display_.outputInfo; }
    SectionRecord& section() { return section_; }
    // The owned chunk file and target (null for a view that only points at them).
    ChunkFile* file() { return ownedFile_.get(); }
    du::Target* target() { return ownedTarget_.get(); }

    // ---- driving the view ------------------------------------------------
    int32_t send(int32_t msg, uint32_t wParam = 0, intptr_t lParam = 0);
    void open();
    void dataArrived();
    // Sends paint with the region of what needs it (0: the whole view) and
    // forgets the pending repaint.
    void paint();
    // One idle message; in arrival mode the store first publishes more and
    // the view is told that data arrived.
    void idle();
    // Paints, then services repaint requests and sends idle messages until
    // the picture is complete (DE_IS_COMPLETE answers 1) or maxSteps have been sent.
    // Returns whether the picture is complete.
    bool paintUntilComplete(int maxSteps = 100000);
    // Paints when a repaint was asked for; returns whether it painted.
    bool servicePaint();
    // New client size at the same origin (DE_SIZE).
    void resize(int32_t width, int32_t height);
    void setClientRect(int32_t left, int32_t top, int32_t width, int32_t height);
    void close();
    // The draw-to-rectangle steps (init, map, draw, deinit) on the view's own
    // display, drawing into output: the mapping is asked while the display's
    // output block is its window's, the drawing is clipped to p's destination,
    // and the palette made for the drawing is deleted.  Returns the draw
    // step's answer.
    int32_t drawToRect(DrawToRectParams& p, OutputInfo* output);
    bool isOpen() const { return opened_ && !closed_; }
    bool complete() { return send(DE_IS_COMPLETE) == 1; }

    // ---- options -----------------------------------------------------------
    // The known options have their sizes; defaults: scaling mode 1, page
    // background on screen and on devices on, graphic frames on.
    void setOption(uint32_t id, uint32_t value);
    void setOptionBytes(uint32_t id, std::vector<uint8_t> bigEndian);
    // The host no longer knows the option: reads leave the destination alone.
    void removeOption(uint32_t id) { options_.erase(id); }
    // Sets the option and tells the engine (DE_OPTION_CHANGED).
    void changeOption(uint32_t id, uint32_t value);
    uint32_t option(uint32_t id) const;
    const std::vector<uint8_t>* optionBytes(uint32_t id) const;
    std::array<uint32_t, 4> scaledSizeOption() const;
    void setScalingMode(uint32_t mode) { setOption(OPT_SCALING_MODE, mode); }
    void setPageBackground(bool onScreen, bool onDevice);
    void setGraphicFramesOff(bool off) { setOption(OPT_GRAPHIC_FRAMES_OFF, off ? 1 : 0); }
    // The report of option 0x528A4 back to the engine from inside writeOption
    // (on by default).
    void setReportScaledSize(bool on) { reportScaledSize_ = on; }

    // ---- host answers --------------------------------------------------------
    // The item id answered to HM_SECTION_START for a section; without one the view
    // answers the id of the section's section item in the chunk file.
    void setSectionStart(uint16_t section, uint32_t itemId) { sectionStarts_[section] = itemId; }
    // Called at every begin and end of drawing on the window (for example to
    // flush a window surface at the end).
    std::function<void()> onBeginDraw;
    std::function<void()> onEndDraw;
    // Called for every chart notice after it is logged (2 after a chart
    // begins, 1 once it has been drawn at its end).
    std::function<void(int32_t what)> onChartNotice;
    // Called for every host message after it is logged (HM_DRAW_OBJECT, HM_OBJECT_SIZE, ...).
    std::function<void(int32_t msg, uint32_t wParam, intptr_t lParam)> onHostMessage;
    // Moves the target's pixels for scrollContents; without one only the
    // repaint of the uncovered part is recorded.
    std::function<void(int32_t dx, int32_t dy)> onScrollPixels;
    // Scrolling moves the pixels of this image surface inside the client
    // rectangle (sets onScrollPixels).
    void scrollImageSurface(cairo_surface_t* surface);
    // Arrival mode: publish(n) publishes n more items of the chunk file and
    // returns whether anything new was published.
    void setArrival(uint32_t itemsPerIdle, std::function<bool(uint32_t)> publish);
    // The pointer, in window coordinates, as the view's pointer query (the
    // auto-scroll of a dragged band) finds it, for views without an X
    // window; clearPointer makes the query fail.  Each query is logged as
    // "queryPointer(x,y)" or "queryPointer()".
    void setPointer(int32_t x, int32_t y);
    void clearPointer();
    // Arrival of a chunk file: firstItems are published now (call before
    // open: the header is read once, from what has arrived by then), then
    // itemsPerIdle more at each idle until the whole file has arrived.
    void setArrival(ChunkFile& file, uint32_t firstItems, uint32_t itemsPerIdle);

    // ---- what the view was told ------------------------------------------------
    const std::vector<HarnessEvent>& log() const { return log_; }
    std::vector<std::string> logLines() const;
    std::string logText() const;
    std::vector<HarnessEvent> events(const std::string& name) const;
    size_t count(const std::string& name) const;
    // Host messages with that code, in order.
    std::vector<HarnessEvent> hostMessages(int32_t msg) const;
    void clearLog() { log_.clear(); }
    // Also log every message the harness sends, as "DEProc(msg,w,l)".
    void setLogSends(bool on) { logSends_ = on; }
    // Programs that run for long switch the log off (it grows with every call).
    void setLogging(bool on) { logging_ = on; }

    int repaintRequests() const { return repaintRequests_; }
    bool repaintPending() const { return repaintPending_; }
    // What the next paint will cover: the whole view, or the bounds of and
    // the points in the strips that scrolling uncovered.
    bool wholeViewInvalid() const { return invalidAll_; }
    WQRect invalidBounds() const;
    bool invalidContains(int32_t x, int32_t y) const;
    int drawDepth() const { return drawDepth_; }
    // A begin without its end, or an end without its begin, was seen.
    bool drawUnbalanced() const { return drawUnbalanced_; }

    // Scroll-bar state as the host messages and HostView calls left it.
    struct ScrollBars {
        bool hShown = false;
        bool vShown = false;
        int32_t hPosition = 0;
        int32_t hRange = 0;
        int16_t vPosition = 0;
        int16_t vMinimum = 0;
        int16_t vMaximum = 0;
    };
    const ScrollBars& scrollBars() const { return bars_; }
    bool selectionReported() const { return selectionState_; }

    // ---- HostView ----------------------------------------------------------------
    void vScrollPos(int16_t position) override;
    void vScrollRange(int16_t minimum, int16_t maximum) override;
    void freeGlyphWidthTables() override;

private:
    static View* of(DisplayInfo* display);
    static int32_t cbMessageEntry(int32_t msg, uint32_t wParam, intptr_t lParam, DisplayInfo* display);
    static void cbBeginDraw(DisplayInfo* display);
    static void cbEndDraw(DisplayInfo* display);
    static void cbReadOption(DisplayInfo* display, uint32_t id, uint32_t size, void* destination);
    static void cbWriteOption(DisplayInfo* display, uint32_t id, uint32_t size, const void* source);
    static void cbHostMessage(DisplayInfo* display, int32_t msg, uint32_t wParam, intptr_t lParam);
    static void cbGetClientRect(DisplayInfo* display, int32_t rect[4]);
    static void cbRequestRepaint(DisplayInfo* display, int32_t a, int32_t b);
    static void cbScrollContents(DisplayInfo* display, int32_t dx, int32_t dy, int32_t zero);
    static void cbPrepareInvert(DisplayInfo* display);
    static void cbChartNotice(DisplayInfo* display, int32_t what);
    static int32_t cbQueryPointer(OutputInfo* output, int32_t* x, int32_t* y);

    void record(std::string name, std::vector<int64_t> args);
    void readOption(uint32_t id, uint32_t size, void* destination);
    void writeOption(uint32_t id, const void* source);
    void hostMessage(int32_t msg, uint32_t wParam, intptr_t lParam);
    // Draws an embedded object for message 10407 and reports the result in mode 2.
    void drawObject(GraphicObject& object);
    // Writes an embedded object's natural size for message 10409.
    void measureObject(GraphicObject& object);
    void scrollContents(int32_t dx, int32_t dy);
    uint32_t sectionStart(uint16_t section);
    void invalidate(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void dropInvalidRegion();

    std::unique_ptr<ChunkFile> ownedFile_;
    std::unique_ptr<du::Target> ownedTarget_;
    DisplayInfo display_{};
    SectionRecord section_{};
    std::map<uint32_t, std::vector<uint8_t>> options_;
    std::map<uint16_t, uint32_t> sectionStarts_;
    std::vector<HarnessEvent> log_;
    ScrollBars bars_;
    int32_t clientLeft_ = 0;
    int32_t clientTop_ = 0;
    int32_t clientWidth_ = 0;
    int32_t clientHeight_ = 0;
    int repaintRequests_ = 0;
    bool repaintPending_ = false;
    bool invalidAll_ = false;
    HRGN invalid_ = nullptr;      // what scrolling uncovered, device units
    int drawDepth_ = 0;
    bool drawUnbalanced_ = false;
    bool reportScaledSize_ = true;
    bool logSends_ = false;
    bool logging_ = true;
    bool selectionState_ = false;
    bool opened_ = false;
    bool closed_ = false;
    uint32_t arrivalStep_ = 0;
    bool pointerKnown_ = false;
    int32_t pointerX_ = 0;
    int32_t pointerY_ = 0;
    std::function<bool(uint32_t)> publish_;
};

} // namespace picta

#endif
