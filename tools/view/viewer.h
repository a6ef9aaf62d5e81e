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
    uint32_t scalingMode = 1;   // option OPT_SCALING_MODE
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

} // namespace picta::viewer

#endif
