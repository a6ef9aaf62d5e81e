// picta-view: command line.
#include "viewer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace picta::viewer {

// One text for both uses in main(): on stdout with --help, and on stderr after an error message.
const char* usage()
{
    return "usage: picta-view [options] DOC\n"
           "Shows the picture of the chunk file DOC in a window.\n"
           "\n"
           "options:\n"
           "  --size WxH      client area at start (default 640x480)\n"
           "  --scale MODE    natural, fit, fit-height, fit-width or stretch (default natural)\n"
           "  --arrive N      publish the document N items at a time, as if it were still arriving\n"
           "  --title TEXT    window title (default the document's name)\n"
           "  --help          this text\n"
           "\n"
           "keys: arrows scroll by a line, Page Up/Down by a page, Home/End to the corners;\n"
           "  + zoom in, - zoom out, z zoom to the selection, 0 zoom off, a select all,\n"
           "  1..5 scaling mode (natural, fit, fit height, fit width, stretch), q quit.\n"
           "mouse: drag with button 1 to select; Ctrl+click zooms in about the point,\n"
           "  Ctrl+Shift+click zooms out about it, Shift+click turns the zoom off.\n";
}

namespace {

// Accepts a decimal number only if it takes up the rest of the text, so "12x" and an empty string
// fail. `out` is set only on success.
bool parseLong(const char* text, long& out)
{
    char* end = nullptr;
    // strtol() reports a number out of range through errno but doesn't clear it on success, so an
    // old error would look like a new one.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno || end == text || *end)
        return false;
    out = value;
    return true;
}

// Turns a mode's name into its number, 1 to 5 in the order of the viewer's digit keys. An unknown
// name leaves `mode` as it was.
bool parseScale(const char* text, uint32_t& mode)
{
    static const struct {
        const char* name;
        uint32_t mode;
    } modes[] = {{"natural", 1}, {"fit", 2}, {"fit-height", 3}, {"fit-width", 4}, {"stretch", 5}};
    for (const auto& m : modes)
        if (std::strcmp(text, m.name) == 0) {
            mode = m.mode;
            return true;
        }
    return false;
}

} // namespace

// Fills `options` from the arguments and sets `error` when it returns false. Options that are not
// given keep the values they came in with, except for the title.
bool parseOptions(int argc, char** argv, Options& options, bool& help, std::string& error)
{
    help = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Moves i on to the value, so the loop doesn't see it as an argument of its own: "--title
        // --help" sets the title to "--help".
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            // Stops at once, without asking for a document, so the caller must look at `help`
            // before it uses the options.
            help = true;
            return true;
        } else if (std::strcmp(arg, "--size") == 0) {
            const char* v = value(arg);
            if (!v)
                return false;
            int w = 0, h = 0;
            char tail = 0;
            // The %c catches anything after the height: "640x480" fills two fields and passes,
            // "640x480a" fills three and is refused.
            if (std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 1 || h < 1 || w > 8192 || h > 8192) {
                error = std::string("bad size '") + v + "' (expected WxH, 1 to 8192)";
                return false;
            }
            options.width = w;
            options.height = h;
        } else if (std::strcmp(arg, "--scale") == 0) {
            const char* v = value(arg);
            if (!v)
                return false;
            if (!parseScale(v, options.scalingMode)) {
                error = std::string("unknown scaling mode '") + v + "'";
                return false;
            }
        } else if (std::strcmp(arg, "--arrive") == 0) {
            const char* v = value(arg);
            if (!v)
                return false;
            if (!parseLong(v, options.arrive) || options.arrive < 1) {
                error = std::string("bad item count '") + v + "' for --arrive (expected a whole number above 0)";
                return false;
            }
        } else if (std::strcmp(arg, "--title") == 0) {
            const char* v = value(arg);
            if (!v)
                return false;
            options.title = v;
        } else if (arg[0] == '-' && arg[1] != 0) {
            error = std::string("unknown option '") + arg + "'";
            return false;
        } else if (options.document.empty()) {
            // A lone "-" also counts as a document name, since only a dash with something after it
            // is taken for an option.
            options.document = arg;
        } else {
            error = "more than one document given";
            return false;
        }
    }
    if (options.document.empty()) {
        error = "no document given";
        return false;
    }
    // Done after the loop, because the document may come after the other options. An empty --title
    // gets this default too.
    if (options.title.empty())
        options.title = "picta-view: " + options.document;
    return true;
}

} // namespace picta::viewer

int main(int argc, char** argv)
{
    using namespace picta::viewer;
    Options options;
    bool help = false;
    std::string error;
    // Bad arguments end with status 2 and help with 0; otherwise the status is what run() returns.
    if (!parseOptions(argc, argv, options, help, error)) {
        std::fprintf(stderr, "picta-view: %s\n%s", error.c_str(), usage());
        return 2;
    }
    if (help) {
        std::fputs(usage(), stdout);
        return 0;
    }
    return run(argc, argv, options);
}
