// picta-view under a virtual X server: synthetic key, button and scroll-bar
// events drive it, and the drawing area's pixels are compared with the PNG
// that `picta render` gives for the same view.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cairo.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "png_image.h"
#include "scratch.h"
#include "x_server.h"

extern char** environ;

namespace {

const std::string kFixture = std::string(PICTA_FIXTURES) + "/interact-view.src";

using picta::test::scratchPath;

// Viewer tests take turns on one X server: windows of viewers running at once
// would cover each other.  Suites on other servers need not wait for these.
std::string viewerLockPath()
{
    std::string display = std::getenv("DISPLAY");
    for (char& c : display)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    const char* base = std::getenv("TMPDIR");
    return std::string(base && *base ? base : "/tmp") + "/picta-viewer-" + std::to_string(getuid()) + "-" + display +
           ".lock";
}

struct Result {
    int status = -1;
    std::string out;
};

// Runs a program to its end and gives its exit status and what it printed.
Result runProgram(const std::vector<std::string>& args)
{
    const std::string outPath = scratchPath("out.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    Result r;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(outPath);
    std::stringstream ss;
    ss << in.rdbuf();
    r.out = ss.str();
    return r;
}

const std::string& document()
{
    static std::string path = [] {
        const std::string doc = scratchPath("view.pic");
        Result r = runProgram({PICTA_TOOL, "pack", kFixture, "-o", doc});
        return r.status == 0 ? doc : std::string();
    }();
    return path;
}

// The text sample, packed.
const std::string& textDocument()
{
    static std::string path = [] {
        const std::string doc = scratchPath("text.pic");
        Result r = runProgram({PICTA_TOOL, "pack", std::string(PICTA_SAMPLES) + "/text.src", "-o", doc});
        return r.status == 0 ? doc : std::string();
    }();
    return path;
}

using picta::test::Image;

// An image from `picta render`.
Image rendered(const std::vector<std::string>& options, const std::string& doc = document())
{
    static int counter = 0;
    const std::string png = scratchPath("render" + std::to_string(counter++) + ".png");
    std::vector<std::string> args = {PICTA_TOOL, "render", doc, "-o", png};
    args.insert(args.end(), options.begin(), options.end());
    Result r = runProgram(args);
    EXPECT_EQ(r.status, 0) << r.out;
    return picta::test::loadPng(png);
}

struct ViewState {
    int scrollX = 0, scrollY = 0, scaledW = 0, scaledH = 0, deviceW = 0, deviceH = 0, clientW = 0, clientH = 0;
    int selection = 0, busy = 1, complete = 0;
    long ping = -1;
    bool valid = false;
    struct Bar {
        int maximum = 0, slider = 0, value = 0, page = 0;
    } hBar, vBar;
    bool bars = false;
};

ViewState parseState(const std::string& s)
{
    ViewState v;
    v.valid = std::sscanf(s.c_str(),
                          "scroll=%d,%d scaled=%d,%d device=%d,%d client=%d,%d selection=%d busy=%d complete=%d",
                          &v.scrollX, &v.scrollY, &v.scaledW, &v.scaledH, &v.deviceW, &v.deviceH, &v.clientW,
                          &v.clientH, &v.selection, &v.busy, &v.complete) == 11;
    const size_t bars = s.find(" hbar=");
    if (bars != std::string::npos)
        v.bars = std::sscanf(s.c_str() + bars, " hbar=%d,%d,%d,%d vbar=%d,%d,%d,%d", &v.hBar.maximum, &v.hBar.slider,
                             &v.hBar.value, &v.hBar.page, &v.vBar.maximum, &v.vBar.slider, &v.vBar.value,
                             &v.vBar.page) == 8;
    const size_t at = s.find(" ping=");
    if (at != std::string::npos)
        v.ping = std::strtol(s.c_str() + at + 6, nullptr, 10);
    return v;
}

// One picta-view process and its windows.
class Viewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            PICTA_NO_X_SERVER("no X display");
        dpy_ = picta::test::openXDisplay();
        if (!dpy_)
            PICTA_NO_X_SERVER("cannot open the X display");
        XSetErrorHandler(picta::test::countXError);
        picta::test::xErrors() = {};
        ASSERT_FALSE(document().empty()) << "the fixture did not pack";
        lock_ = open(viewerLockPath().c_str(), O_CREAT | O_RDWR, 0600);
        ASSERT_GE(lock_, 0);
        flock(lock_, LOCK_EX);
    }

    void TearDown() override
    {
        // While it runs the viewer keeps its windows: an error about them
        // before the quit means that it went away.
        if (dpy_)
            XSync(dpy_, False);
        const picta::test::XErrorLog& errors = picta::test::xErrors();
        EXPECT_EQ(errors.count, 0) << "X error " << int(errors.code) << " on request " << int(errors.request)
                                   << " for resource 0x" << std::hex << errors.resource;
        stop();
        if (area_) {
            EXPECT_EQ(exitStatus_, 0) << "the viewer did not end cleanly";
        }
        if (dpy_)
            XCloseDisplay(dpy_);
        if (lock_ >= 0) {
            flock(lock_, LOCK_UN);
            close(lock_);
        }
    }

    void start(const std::vector<std::string>& extra = {}, const std::string& doc = document())
    {
        static int counter = 0;
        title_ = "picta-view-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        std::vector<std::string> args = {PICTA_VIEW_TOOL, "--size", "300x200", "--title", title_};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(doc);
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ASSERT_EQ(posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        ASSERT_TRUE(findWindows()) << "the viewer's window did not appear";
        XSelectInput(dpy_, top_, PropertyChangeMask);
        XSelectInput(dpy_, area_, StructureNotifyMask | ExposureMask);
        ASSERT_TRUE(waitViewable()) << "the viewer's drawing area was not mapped";
        waitIdle();
    }

    // Waits for anything from the X server, up to ms milliseconds, and
    // takes what came (the state is read from the properties afterwards).
    void waitEvent(int ms)
    {
        XFlush(dpy_);
        if (!XPending(dpy_)) {
            pollfd fd{ConnectionNumber(dpy_), POLLIN, 0};
            poll(&fd, 1, ms);
        }
        while (XPending(dpy_)) {
            XEvent e;
            XNextEvent(dpy_, &e);
        }
    }

    // Waits until the drawing area and its parents are mapped (its
    // MapNotify and first Expose), so that its pixels can be read.
    bool waitViewable()
    {
        // The bound only keeps a viewer that never maps from hanging the test.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(dpy_, area_, &a) && a.map_state == IsViewable)
                return true;
            waitEvent(100);
        }
        return false;
    }

    void stop()
    {
        if (pid_ <= 0)
            return;
        if (area_) {
            // The viewer quits at the key's press and destroys its windows:
            // a release sent after it may find them gone, which is no fault.
            quitKey();
            // The leak check at its exit takes a while on a loaded machine;
            // the bound only keeps a hung viewer from hanging the test.
            for (int i = 0; i < 6000; ++i) {
                int status = 0;
                if (waitpid(pid_, &status, WNOHANG) == pid_) {
                    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                    pid_ = 0;
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    bool findWindows()
    {
        // Windows of other clients come and go between the listing and the
        // look at their names: errors about them are not the viewer's.
        const picta::test::XErrorLog before = picta::test::xErrors();
        struct Restore {
            picta::test::XErrorLog kept;
            Display* dpy;
            ~Restore()
            {
                XSync(dpy, False);
                picta::test::xErrors() = kept;
            }
        } restore{before, dpy_};
        // A new window of the root is a CreateNotify; its name comes a moment later.
        XSelectInput(dpy_, DefaultRootWindow(dpy_), SubstructureNotifyMask);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            Window root = 0, parent = 0, *children = nullptr;
            unsigned n = 0;
            XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &children, &n);
            for (unsigned i = 0; i < n && !area_; ++i) {
                char* name = nullptr;
                if (XFetchName(dpy_, children[i], &name) && name) {
                    if (title_ == name)
                        readWindows(children[i]);
                    XFree(name);
                }
            }
            if (children)
                XFree(children);
            if (area_) {
                XSelectInput(dpy_, DefaultRootWindow(dpy_), NoEventMask);
                return true;
            }
            waitEvent(20);
        }
        return false;
    }

    void readWindows(Window top)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const Atom prop = XInternAtom(dpy_, "_PICTA_VIEW_WINDOWS", False);
        if (XGetWindowProperty(dpy_, top, prop, 0, 3, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
                Success &&
            data && count == 3) {
            const long* w = reinterpret_cast<const long*>(data);
            top_ = top;
            area_ = Window(w[0]);
            hBar_ = Window(w[1]);
            vBar_ = Window(w[2]);
        }
        if (data)
            XFree(data);
    }

    ViewState state()
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::string text;
        const Atom prop = XInternAtom(dpy_, "_PICTA_VIEW_STATE", False);
        if (XGetWindowProperty(dpy_, top_, prop, 0, 1024, False, XA_STRING, &type, &format, &count, &after, &data) ==
                Success &&
            data)
            text.assign(reinterpret_cast<const char*>(data), count);
        if (data)
            XFree(data);
        return parseState(text);
    }

    // Waits until the view has handled every event sent to it so far, has
    // painted everything and has nothing left to do.  The viewer answers a
    // numbered ping only after the events that came before it, and publishes
    // its state after its drawing, so the state read here is never one from
    // before those events and the window's pixels are those it describes.
    ViewState waitIdle()
    {
        const long ping = ++pings_;
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.display = dpy_;
        e.xclient.window = top_;
        e.xclient.message_type = XInternAtom(dpy_, "_PICTA_VIEW_PING", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = ping;
        XSendEvent(dpy_, top_, False, NoEventMask, &e);
        XFlush(dpy_);
        ViewState s;
        // The viewer publishes its state as a property of its window: each
        // change is a PropertyNotify.  The bound only keeps a stuck viewer
        // from hanging the test.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            XSync(dpy_, False);
            s = state();
            if (s.valid && s.ping == ping && !s.busy && s.complete)
                return s;
            waitEvent(50);
        }
        ADD_FAILURE() << "the viewer did not settle";
        return s;
    }

    void sendKey(Window w, KeySym sym, unsigned state, bool release = true)
    {
        XEvent e{};
        e.xkey.type = KeyPress;
        e.xkey.display = dpy_;
        e.xkey.window = w;
        e.xkey.root = DefaultRootWindow(dpy_);
        e.xkey.keycode = XKeysymToKeycode(dpy_, sym);
        e.xkey.state = state;
        e.xkey.same_screen = True;
        XSendEvent(dpy_, w, True, KeyPressMask, &e);
        if (release) {
            e.xkey.type = KeyRelease;
            XSendEvent(dpy_, w, True, KeyReleaseMask, &e);
        }
        XFlush(dpy_);
    }
    void key(KeySym sym, unsigned state = 0) { sendKey(area_, sym, state); }
    void quitKey() { sendKey(area_, XK_q, 0, false); }

    void pointer(Window w, int type, int x, int y, unsigned state, unsigned button = Button1)
    {
        XEvent e{};
        e.xbutton.type = type;
        e.xbutton.display = dpy_;
        e.xbutton.window = w;
        e.xbutton.root = DefaultRootWindow(dpy_);
        e.xbutton.x = x;
        e.xbutton.y = y;
        e.xbutton.state = state;
        e.xbutton.button = button;
        e.xbutton.same_screen = True;
        long mask = type == ButtonPress ? ButtonPressMask : type == ButtonRelease ? ButtonReleaseMask : Button1MotionMask;
        if (type == MotionNotify) {
            e.xmotion.is_hint = NotifyNormal;
            e.xmotion.state = state | Button1Mask;
        }
        XSendEvent(dpy_, w, True, mask, &e);
        XFlush(dpy_);
    }
    void click(Window w, int x, int y, unsigned state = 0)
    {
        pointer(w, ButtonPress, x, y, state);
        pointer(w, ButtonRelease, x, y, state | Button1Mask);
    }

    // The drawing area's pixels, 0x00RRGGBB.
    Image capture()
    {
        XWindowAttributes a{};
        XGetWindowAttributes(dpy_, area_, &a);
        Image image;
        XImage* xi = XGetImage(dpy_, area_, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
        if (!xi)
            return image;
        image.width = a.width;
        image.height = a.height;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                image.pixels.push_back(uint32_t(XGetPixel(xi, x, y)) & 0xFFFFFF);
        XDestroyImage(xi);
        return image;
    }

    // Pixels of the window that differ from the expected picture seen from
    // (offsetX, offsetY); outside the picture the window is white.
    static std::vector<std::pair<int, int>> differences(const Image& window, const Image& picture, int offsetX,
                                                        int offsetY)
    {
        std::vector<std::pair<int, int>> out;
        for (int y = 0; y < window.height; ++y)
            for (int x = 0; x < window.width; ++x) {
                const int px = x + offsetX, py = y + offsetY;
                const bool inside = px >= 0 && py >= 0 && px < picture.width && py < picture.height;
                const uint32_t want = inside ? picture.at(px, py) : 0xFFFFFF;
                if (window.at(x, y) != want)
                    out.push_back({x, y});
            }
        return out;
    }

    void expectShows(const Image& picture, const ViewState& s, const char* what)
    {
        const Image window = capture();
        ASSERT_EQ(window.width, s.clientW) << what;
        ASSERT_EQ(window.height, s.clientH) << what;
        const auto diff = differences(window, picture, s.scrollX, s.scrollY);
        std::string where;
        for (size_t i = 0; i < diff.size() && i < 8; ++i) {
            const auto [x, y] = diff[i];
            char buf[96];
            std::snprintf(buf, sizeof buf, " (%d,%d) %06X for %06X", x, y, window.at(x, y),
                          picture.at(x + s.scrollX, y + s.scrollY));
            where += buf;
        }
        // Cairo may rasterise a curve cut by the window's edge a pixel
        // differently from the same curve drawn whole; a handful of edge
        // pixels is all that may differ.
        EXPECT_LE(diff.size(), 12u) << what << ": " << diff.size() << " pixels differ at scroll " << s.scrollX << ","
                                  << s.scrollY << ":" << where;
    }

    // The status line as the viewer publishes it.
    std::string statusLine()
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::string text;
        const Atom prop = XInternAtom(dpy_, "_PICTA_VIEW_STATUS", False);
        if (XGetWindowProperty(dpy_, top_, prop, 0, 1024, False, XA_STRING, &type, &format, &count, &after, &data) ==
                Success &&
            data)
            text.assign(reinterpret_cast<const char*>(data), count);
        if (data)
            XFree(data);
        return text;
    }

    // The window against what the fixture is known to draw, independently of
    // picta render: the centres of some of its shapes and a gap of page
    // between them, in pixels of the picture at its natural size, seen at
    // the view's scale and scroll position.
    void expectKnownPixels(const ViewState& s, const char* what)
    {
        static const struct {
            int x, y;
            uint32_t colour;
        } known[] = {
            {50, 50, 0xC62828},   {150, 50, 0x1565C0},  {250, 50, 0x2E7D32}, {50, 150, 0xF9A825},
            {150, 150, 0x6A1B9A}, {100, 100, 0xFFFFFF}, {200, 100, 0xFFFFFF},
        };
        const Image window = capture();
        ASSERT_GT(window.width, 0) << what;
        size_t checked = 0;
        for (const auto& k : known) {
            const int x = int(int64_t(k.x) * s.scaledW / 800) - s.scrollX;
            const int y = int(int64_t(k.y) * s.scaledH / 600) - s.scrollY;
            if (x < 0 || y < 0 || x >= window.width || y >= window.height)
                continue;
            ++checked;
            char buf[64];
            std::snprintf(buf, sizeof buf, "%06X", window.at(x, y));
            char want[16];
            std::snprintf(want, sizeof want, "%06X", k.colour);
            EXPECT_STREQ(buf, want) << what << ": picture point " << k.x << "," << k.y << " at window " << x << ","
                                    << y;
        }
        EXPECT_GT(checked, 0u) << what << ": no known point in the window";
    }

    Display* dpy_ = nullptr;
    int lock_ = -1;
    long pings_ = 0;
    pid_t pid_ = 0;
    int exitStatus_ = -1;
    std::string title_;
    Window top_ = 0, area_ = 0, hBar_ = 0, vBar_ = 0;
};

const Image& naturalPicture()
{
    static Image image = rendered({});
    return image;
}

TEST_F(Viewer, PaintsInIdleTimeAndScrollsWithTheKeys)
{
    const Image& picture = naturalPicture();
    ASSERT_EQ(picture.width, 800);
    ASSERT_EQ(picture.height, 600);
    start();
    ViewState s = waitIdle();
    EXPECT_EQ(s.scaledW, 800);
    EXPECT_EQ(s.clientW, 300);
    expectShows(picture, s, "opened");
    expectKnownPixels(s, "opened");

    struct {
        KeySym key;
        int scrollX, scrollY;
    } steps[] = {
        {XK_Down, 0, 8},      {XK_Down, 0, 16},      {XK_Right, 8, 16},    {XK_Next, 8, 216},
        {XK_End, 500, 400},   {XK_Left, 492, 400},   {XK_Prior, 492, 200}, {XK_Up, 492, 192},
        {XK_Home, 0, 0},
    };
    for (const auto& step : steps) {
        key(step.key);
        s = waitIdle();
        EXPECT_EQ(s.scrollX, step.scrollX) << XKeysymToString(step.key);
        EXPECT_EQ(s.scrollY, step.scrollY) << XKeysymToString(step.key);
        expectShows(picture, s, XKeysymToString(step.key));
    }
}

TEST_F(Viewer, ShowsTheTextSampleScrolledAndZoomedAsRenderDoes)
{
    ASSERT_FALSE(textDocument().empty()) << "the text sample did not pack";
    const Image natural = rendered({}, textDocument());
    start({}, textDocument());
    ViewState s = waitIdle();
    expectShows(natural, s, "text opened");
    for (KeySym k : {XK_Next, XK_Right, XK_Right, XK_End}) {
        key(k);
        s = waitIdle();
        expectShows(natural, s, XKeysymToString(k));
    }
    key(XK_Home);
    click(area_, 150, 100, ControlMask);
    s = waitIdle();
    EXPECT_EQ(s.scaledW, 1500);
    expectShows(rendered({"--size", std::to_string(s.scaledW) + "x" + std::to_string(s.scaledH), "--scale", "stretch"},
                         textDocument()),
                s, "text zoomed in");
}

TEST_F(Viewer, ScrollsWithTheBars)
{
    start();
    XWindowAttributes h{}, v{};
    XGetWindowAttributes(dpy_, hBar_, &h);
    XGetWindowAttributes(dpy_, vBar_, &v);
    // The arrow at the far end of each bar moves one step.
    click(hBar_, h.width - 4, h.height / 2);
    ViewState s = waitIdle();
    EXPECT_GT(s.scrollX, 0);
    EXPECT_EQ(s.scrollY, 0);
    expectShows(naturalPicture(), s, "horizontal arrow");
    click(vBar_, v.width / 2, v.height - 4);
    s = waitIdle();
    EXPECT_GT(s.scrollY, 0);
    expectShows(naturalPicture(), s, "vertical arrow");
    // A click in the trough past the slider moves a page.
    const int before = s.scrollY;
    click(vBar_, v.width / 2, v.height - 24);
    s = waitIdle();
    EXPECT_GT(s.scrollY, before);
    expectShows(naturalPicture(), s, "vertical page");
}

TEST_F(Viewer, TheSlidersShowTheVisiblePartAndATroughClickMovesAWindow)
{
    start();
    ViewState s = waitIdle();
    ASSERT_TRUE(s.bars);
    const int hRange = s.deviceW - s.clientW, vRange = s.deviceH - s.clientH;
    ASSERT_GT(hRange, s.clientW) << "the fixture is more than two windows wide";
    ASSERT_GT(vRange, s.clientH);
    // Each slider is the window over the window plus the engine's range, at
    // the engine's position.
    EXPECT_EQ(s.hBar.slider, s.clientW);
    EXPECT_EQ(s.hBar.maximum, hRange + s.clientW);
    EXPECT_EQ(s.hBar.page, s.clientW);
    EXPECT_EQ(s.vBar.slider, s.clientH);
    EXPECT_EQ(s.vBar.maximum, vRange + s.clientH);
    EXPECT_EQ(s.vBar.page, s.clientH);
    EXPECT_EQ(s.vBar.value, 0);
    XWindowAttributes h{}, v{};
    XGetWindowAttributes(dpy_, hBar_, &h);
    XGetWindowAttributes(dpy_, vBar_, &v);
    // A click in the trough moves one window (on a loaded machine the bar's
    // own repeat may have moved it again before the release arrived).
    auto pages = [](int position, int page, int range) {
        return position == range || (position > 0 && position % page == 0);
    };
    click(vBar_, v.width / 2, v.height - v.width - 4);
    s = waitIdle();
    EXPECT_TRUE(pages(s.scrollY, s.clientH, vRange)) << s.scrollY << " for a window of " << s.clientH;
    EXPECT_EQ(s.vBar.value, s.scrollY);
    click(hBar_, h.width - h.height - 4, h.height / 2);
    s = waitIdle();
    EXPECT_TRUE(pages(s.scrollX, s.clientW, hRange)) << s.scrollX << " for a window of " << s.clientW;
    EXPECT_EQ(s.hBar.value, s.scrollX);
    // Zoomed in, the picture is larger: the sliders shrink with the visible part.
    const int before = s.vBar.slider * 1000 / s.vBar.maximum;
    key(XK_plus);
    s = waitIdle();
    EXPECT_LT(s.vBar.slider * 1000 / s.vBar.maximum, before);
    EXPECT_EQ(s.vBar.slider, s.clientH);
}

TEST_F(Viewer, ZoomsInAboutAClickAndBackOut)
{
    start();
    // Ctrl+click zooms in by 1.5 about the clicked point: picture point
    // (120, 90) comes to the middle of the 300 x 200 window.
    click(area_, 120, 90, ControlMask);
    ViewState s = waitIdle();
    EXPECT_EQ(s.scaledW, 1200);
    EXPECT_EQ(s.scaledH, 900);
    EXPECT_NEAR(s.scrollX, 180 - 150, 1);
    EXPECT_NEAR(s.scrollY, 135 - 100, 1);
    expectShows(rendered({"--size", "1200x900", "--scale", "stretch"}), s, "zoomed in");
    expectKnownPixels(s, "zoomed in");
    // Ctrl+Shift+click zooms out about the clicked point: (270, 165) of the
    // zoomed picture, (180, 110) of the natural one, comes to the middle.
    click(area_, 240, 130, ControlMask | ShiftMask);
    s = waitIdle();
    EXPECT_EQ(s.scaledW, 800);
    EXPECT_EQ(s.scaledH, 600);
    EXPECT_NEAR(s.scrollX, 180 - 150, 1);
    EXPECT_NEAR(s.scrollY, 110 - 100, 1);
    expectShows(naturalPicture(), s, "zoomed out");
    expectKnownPixels(s, "zoomed out");
    click(area_, 150, 100, ControlMask);
    s = waitIdle();
    EXPECT_EQ(s.scaledW, 1200);
    // Shift+click turns the zoom off.
    click(area_, 150, 100, ShiftMask);
    s = waitIdle();
    EXPECT_EQ(s.scaledW, 800);
    expectShows(naturalPicture(), s, "zoom off");
}

TEST_F(Viewer, SelectsWithADragAndClearingRestoresThePixels)
{
    start();
    const Image& picture = naturalPicture();
    pointer(area_, ButtonPress, 50, 40, 0);
    pointer(area_, MotionNotify, 100, 80, 0);
    pointer(area_, MotionNotify, 150, 120, 0);
    pointer(area_, ButtonRelease, 150, 120, Button1Mask);
    ViewState s = waitIdle();
    EXPECT_EQ(s.selection, 1);
    // The band is the rectangle's outline drawn inverted; nothing else changed.
    const Image window = capture();
    const auto diff = differences(window, picture, s.scrollX, s.scrollY);
    EXPECT_FALSE(diff.empty());
    for (const auto& [x, y] : diff) {
        const bool onOutline = ((x == 50 || x == 150) && y >= 40 && y <= 120) || ((y == 40 || y == 120) && x >= 50 && x <= 150);
        EXPECT_TRUE(onOutline) << x << "," << y;
        if (onOutline) {
            EXPECT_EQ(window.at(x, y), ~picture.at(x, y) & 0xFFFFFF) << x << "," << y;
        }
    }
    for (int x = 52; x < 149; x += 7) {
        EXPECT_EQ(window.at(x, 40), ~picture.at(x, 40) & 0xFFFFFF) << x;
        EXPECT_EQ(window.at(x, 120), ~picture.at(x, 120) & 0xFFFFFF) << x;
    }
    // A click elsewhere clears the selection and its band.
    click(area_, 250, 170);
    s = waitIdle();
    EXPECT_EQ(s.selection, 0);
    expectShows(picture, s, "cleared");
}

// The band moves with the contents when the view scrolls, and stays whole
// when the uncovered strip is painted.
TEST_F(Viewer, TheBandFollowsAScroll)
{
    start();
    const Image& picture = naturalPicture();
    pointer(area_, ButtonPress, 50, 40, 0);
    pointer(area_, MotionNotify, 150, 120, 0);
    pointer(area_, ButtonRelease, 150, 120, Button1Mask);
    waitIdle();
    key(XK_Down);
    key(XK_Right);
    const ViewState s = waitIdle();
    ASSERT_EQ(s.scrollX, 8);
    ASSERT_EQ(s.scrollY, 8);
    const Image window = capture();
    const auto diff = differences(window, picture, s.scrollX, s.scrollY);
    size_t outline = 0;
    for (int x = 42; x <= 142; ++x)
        outline += window.at(x, 32) == (~picture.at(x + 8, 40) & 0xFFFFFF) ? 1 : 0;
    EXPECT_EQ(outline, 101u) << "the band's top edge, moved 8 up and left";
    for (const auto& [x, y] : diff) {
        const bool onOutline = ((x == 42 || x == 142) && y >= 32 && y <= 112) || ((y == 32 || y == 112) && x >= 42 && x <= 142);
        EXPECT_TRUE(onOutline) << x << "," << y;
    }
}

TEST_F(Viewer, ScalingModesFromTheKeys)
{
    start();
    struct {
        KeySym key;
        const char* scale;
        int width, height;
    } modes[] = {
        {XK_2, "fit", 266, 200},
        {XK_4, "width", 300, 225},
        {XK_5, "stretch", 300, 200},
        {XK_3, "height", 266, 200},
        {XK_1, "keep", 800, 600},
    };
    for (const auto& m : modes) {
        key(m.key);
        const ViewState s = waitIdle();
        EXPECT_EQ(s.scaledW, m.width) << m.scale;
        EXPECT_EQ(s.scaledH, m.height) << m.scale;
        expectShows(rendered({"--size", "300x200", "--scale", m.scale}), s, m.scale);
    }
}

TEST_F(Viewer, FollowsTheWindowsSize)
{
    start();
    key(XK_2);   // fit the picture to the window
    ViewState s = waitIdle();
    ASSERT_EQ(s.scaledW, 266);
    XWindowAttributes top{};
    XGetWindowAttributes(dpy_, top_, &top);
    XResizeWindow(dpy_, top_, unsigned(top.width + 100), unsigned(top.height + 100));
    // The bound only keeps a viewer that never follows from hanging the test.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((s.clientW != 400 || s.busy) && std::chrono::steady_clock::now() < until) {
        waitEvent(10);
        s = waitIdle();
    }
    ASSERT_EQ(s.clientW, 400);
    ASSERT_EQ(s.clientH, 300);
    EXPECT_EQ(s.scaledW, 400);
    EXPECT_EQ(s.scaledH, 300);
    expectShows(rendered({"--size", "400x300", "--scale", "fit"}), s, "grown");
}

// A band dragged past the window's right edge keeps the view scrolling while
// the mouse stands still there: the idle messages ask the X server where the
// pointer is.
TEST_F(Viewer, AutoScrollsWhileTheBandIsDraggedPastTheEdge)
{
    start();
    pointer(area_, ButtonPress, 100, 100, 0);
    XWarpPointer(dpy_, None, area_, 0, 0, 0, 0, 340, 100);
    XSync(dpy_, False);
    pointer(area_, MotionNotify, 340, 100, 0);
    ViewState s;
    // Each step of the scroll publishes the state (a PropertyNotify); the
    // bound only keeps a stuck view from hanging the test.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        waitEvent(10);
        s = state();
        if (s.valid && s.scrollX == 500)
            break;
    }
    EXPECT_EQ(s.scrollX, 500);
    EXPECT_EQ(s.scrollY, 0);
    pointer(area_, ButtonRelease, 340, 100, Button1Mask);
    s = waitIdle();
    EXPECT_EQ(s.selection, 1);
    EXPECT_EQ(s.scrollX, 500);
    // The picture shows from 500 on; only the band's outline differs.
    const Image window = capture();
    const auto diff = differences(window, naturalPicture(), s.scrollX, s.scrollY);
    size_t band = 0, elsewhere = 0;
    for (const auto& [x, y] : diff)
        ++(y == 100 ? band : elsewhere);
    EXPECT_GE(band, 290u);
    // The strips painted one by one while scrolling cut the curves at their
    // seams, where a few pixels may come out differently.
    EXPECT_LE(elsewhere, 12u);
}

// The zoom keys work about the window's middle, `0` turns the zoom off and
// `a` selects the whole picture.
TEST_F(Viewer, ZoomAndSelectAllKeys)
{
    start();
    ViewState before = waitIdle();
    struct {
        KeySym key;
        int scaledW, scaledH;
        bool aboutTheMiddle;
        int selection;
    } steps[] = {
        {XK_plus, 1200, 900, true, 0}, {XK_equal, 1800, 1350, true, 0}, {XK_minus, 1200, 900, true, 0},
        {XK_0, 800, 600, false, 0},    {XK_a, 800, 600, false, 1},
    };
    for (const auto& step : steps) {
        key(step.key, step.key == XK_plus ? ShiftMask : 0);
        const ViewState s = waitIdle();
        const char* name = XKeysymToString(step.key);
        EXPECT_EQ(s.scaledW, step.scaledW) << name;
        EXPECT_EQ(s.scaledH, step.scaledH) << name;
        EXPECT_EQ(s.selection, step.selection) << name;
        if (step.aboutTheMiddle) {
            // The picture point in the window's middle stays there, but for
            // the rounding of the scale.
            EXPECT_NEAR(s.scrollX + 150, (before.scrollX + 150) * s.scaledW / before.scaledW, 2) << name;
            EXPECT_NEAR(s.scrollY + 100, (before.scrollY + 100) * s.scaledH / before.scaledH, 2) << name;
        }
        if (!step.selection)
            expectKnownPixels(s, name);
        before = s;
    }
}

TEST_F(Viewer, ZoomsToTheSelection)
{
    start();
    pointer(area_, ButtonPress, 50, 40, 0);
    pointer(area_, MotionNotify, 150, 120, 0);
    pointer(area_, ButtonRelease, 150, 120, Button1Mask);
    waitIdle();
    key(XK_z);
    const ViewState s = waitIdle();
    // The 101 x 81 selection fills the window's height: 800 x 200 / 81 by 600 x 200 / 81.
    EXPECT_EQ(s.scaledW, 1975);
    EXPECT_EQ(s.scaledH, 1481);
    EXPECT_EQ(s.selection, 0);
    expectShows(rendered({"--size", "1975x1481", "--scale", "stretch"}), s, "zoomed to the selection");
}

TEST_F(Viewer, ShowsADocumentThatIsStillArriving)
{
    start({"--arrive", "2"});
    const ViewState s = waitIdle();
    expectShows(naturalPicture(), s, "arrived");
}

TEST_F(Viewer, ShowsTheSheetOfTransformsGroupsPathsAndClipping)
{
    const std::string doc = scratchPath("transform.pic");
    const Result packed = runProgram({PICTA_TOOL, "pack", std::string(PICTA_SAMPLES) + "/transform.src", "-o", doc});
    ASSERT_EQ(packed.status, 0) << packed.out;
    const Image picture = rendered({}, doc);
    ASSERT_EQ(picture.width, 1000);
    start({}, doc);
    ViewState s = waitIdle();
    expectShows(picture, s, "opened");
    // The clipped columns at the bottom right.
    key(XK_End);
    s = waitIdle();
    expectShows(picture, s, "scrolled to the end");
}

TEST(ViewerCommandLine, HelpAndErrorsAreClear)
{
    Result help = runProgram({PICTA_VIEW_TOOL, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: picta-view"), std::string::npos);

    Result missing = runProgram({PICTA_VIEW_TOOL, "/nonexistent/doc.pic"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find("picta-view: "), std::string::npos);
    EXPECT_NE(missing.out.find("/nonexistent/doc.pic"), std::string::npos) << missing.out;

    struct {
        std::vector<std::string> args;
        const char* message;
    } bad[] = {
        {{}, "no document given"},
        {{"--size", "0x10", "a.pic"}, "bad size"},
        {{"--scale", "huge", "a.pic"}, "unknown scaling mode"},
        {{"--arrive", "x", "a.pic"}, "bad item count"},
        {{"--frobnicate", "a.pic"}, "unknown option"},
        {{"a.pic", "b.pic"}, "more than one document"},
    };
    for (const auto& b : bad) {
        std::vector<std::string> args = {PICTA_VIEW_TOOL};
        args.insert(args.end(), b.args.begin(), b.args.end());
        Result r = runProgram(args);
        EXPECT_EQ(r.status, 2) << b.message;
        EXPECT_NE(r.out.find(b.message), std::string::npos) << r.out;
    }
}

} // namespace

TEST_F(Viewer, ADoubleClickOnAFramedImageNamesItInTheStatusLine)
{
    const std::string doc = scratchPath("fills.pic");
    ASSERT_EQ(runProgram({PICTA_TOOL, "pack", std::string(PICTA_SAMPLES) + "/fills.src", "-o", doc}).status, 0);
    start({}, doc);
    key(XK_End); // the frame is at the picture's bottom right
    ViewState s = waitIdle();
    ASSERT_GT(s.scaledW, 0);
    // Off every frame: nothing is reported.
    click(area_, 5, 5);
    click(area_, 5, 5);
    waitIdle();
    EXPECT_EQ(statusLine().find("double-clicked"), std::string::npos) << statusLine();
    // Inside the frame 740..940 x 500..630 of the 1000 x 760 picture.
    const int x = int(840LL * s.scaledW / 1000) - s.scrollX;
    const int y = int(590LL * s.scaledH / 760) - s.scrollY;
    ASSERT_TRUE(x >= 0 && y >= 0 && x < s.clientW && y < s.clientH) << x << "," << y;
    click(area_, x, y);
    click(area_, x, y);
    waitIdle();
    EXPECT_NE(statusLine().find("double-clicked: photo: a landscape"), std::string::npos) << statusLine();
    std::remove(doc.c_str());
}
