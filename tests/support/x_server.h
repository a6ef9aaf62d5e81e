// Tests that need an X server.  Without one they fail, so that a run that
// could not try them does not pass; PICTA_SKIP_X_TESTS=1 in the environment
// says to skip them instead (CONTRIBUTING.md).
#ifndef PICTA_X_SERVER_H
#define PICTA_X_SERVER_H

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace picta::test {

// A connection to the X server that DISPLAY names; null when there is none.
// A virtual server resets when its last client leaves and refuses
// connections meanwhile, so a refusal is tried again for a while.
inline Display* openXDisplay()
{
    if (!std::getenv("DISPLAY"))
        return nullptr;
    for (int attempt = 0; attempt < 150; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr))
            return display;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return nullptr;
}

// Xlib's default error handler ends the process.  A test that talks to
// windows of other clients counts the errors instead and judges them
// itself: a window that XQueryTree listed may be gone by the next request,
// and a program that quit may have destroyed the window an event was last
// sent to.
struct XErrorLog {
    int count = 0;
    unsigned char code = 0, request = 0;
    XID resource = 0;
};

inline XErrorLog& xErrors()
{
    static XErrorLog log;
    return log;
}

inline int countXError(Display*, XErrorEvent* e)
{
    XErrorLog& log = xErrors();
    ++log.count;
    log.code = e->error_code;
    log.request = e->request_code;
    log.resource = e->resourceid;
    return 0;
}

inline bool mayRunWithoutX()
{
    const char* skip = std::getenv("PICTA_SKIP_X_TESTS");
    return skip && *skip && std::strcmp(skip, "0") != 0;
}

} // namespace picta::test

// Ends the current test (or its SetUp) for want of an X server: skipped when
// PICTA_SKIP_X_TESTS says so, failed otherwise.
#define PICTA_NO_X_SERVER(why)                                                                                   \
    do {                                                                                                         \
        if (picta::test::mayRunWithoutX())                                                                       \
            GTEST_SKIP() << (why);                                                                               \
        else                                                                                                     \
            GTEST_FAIL() << (why) << " (PICTA_SKIP_X_TESTS=1 skips the tests that need an X server)";            \
    } while (0)

#endif
