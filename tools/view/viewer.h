// picta-view: a document shown in an X11/Motif window, the engine hosted
// through DEProc with the drawing layer on the window.
#ifndef PICTA_TOOLS_VIEW_VIEWER_H
#define PICTA_TOOLS_VIEW_VIEWER_H

#include <cstdint>
#include <string>

namespace picta::viewer {

struct Options {
    std::string document;
    int width = 640;            // client area at start, pixels
    int height = 480;
    uint32_t scalingMode = 1;   // option 0x528A3
    long arrive = 0;            // items published per idle message, 0 = all at once
    std::string title;
};

// Parses the command line; on a usage error fills `error` and returns false.
// `help` is set for --help.
bool parseOptions(int argc, char** argv, Options& options, bool& help, std::string& error);
const char* usage();

// Runs the viewer until its window is closed or `q` is pressed.  Returns the
// process exit code.
int run(int argc, char** argv, const Options& options);

// The navigation sub-codes of message 10120.
enum {
    NAV_LINE_DOWN = 10121,
    NAV_LINE_UP = 10122,
    NAV_LINE_LEFT = 10123,
    NAV_LINE_RIGHT = 10124,
    NAV_PAGE_UP = 10125,
    NAV_PAGE_DOWN = 10126,
    NAV_HOME = 10127,
    NAV_END = 10128
};

// Modifier bits of the mouse messages, as this host assigns them.
enum { MOUSE_ZOOM_OFF = 0x1, MOUSE_ZOOM_IN = 0x2 };

} // namespace picta::viewer

#endif
