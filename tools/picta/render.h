/* The render subcommand and what it draws from. */
#ifndef PICTA_TOOLS_PICTA_RENDER_H
#define PICTA_TOOLS_PICTA_RENDER_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "picta/host.h"
#include "picta/types.h"
#include "files.h"

namespace picta::du {
class Target;
}

namespace picta::render {

/* An opened document and the part of it published to the view. */
class Document {
public:
    /* Opens a chunk file; null with *problem set when it is missing or
     * damaged. */
    static std::unique_ptr<Document> open(const std::string& path, std::string* problem);
    virtual ~Document() = default;
    virtual CHFILE file() = 0;
    virtual uint32_t items() const = 0;
    /* The leading items that describe the document (section, header,
     * palette, host id): those before its first record or stream item. */
    virtual uint32_t headerItems() const = 0;
    /* Publishes the first n items only. */
    virtual void publish(uint32_t n) = 0;
    /* Publishes n more; false when everything was published already. */
    virtual bool publishMore(uint32_t n) = 0;
    virtual bool allPublished() const = 0;
};

struct Options {
    uint32_t scalingMode = 1; /* keep the natural size */
    uint32_t arrive = 0;      /* items published per idle message; 0: all at once */
    /* With arrive: the window, as painted so far, is written to
     * framePrefix-K.png before each arrival and when the picture is done
     * (empty: no frames, and a window that draws nothing). */
    std::string framePrefix;
    /* The part of the picture to draw, in pixels of the picture as the view
     * shows it (left, top, right, bottom; right and bottom exclusive);
     * hasSelection false draws the whole picture. */
    bool hasSelection = false;
    WQRect selection{};
    /* Keep the harness's log of what the view told its host, and print it
     * to standard error at the end (it grows with every call, so it is off
     * unless asked for). */
    bool log = false;
};

/* Opens a view of the document on a window of the target's size; a
 * document that arrives over time is painted there, with idle messages,
 * until the picture is complete (or drawn as far as it goes).  Then draws the whole picture at the view's scale, or the
 * selection scaled into the target, onto the target through the
 * draw-to-rectangle service. */
struct Frames {
    /* Written, synced and closed, but not yet in place: they replace what
     * was there only once the whole render has succeeded. */
    std::vector<std::unique_ptr<tool::Output>> files;
    /* The frame that could not be written, named in the error line. */
    std::string failed;
};

bool drawDocument(Document& doc, du::Target& target, const Options& options, std::string* problem, Frames* frames);

/* The subcommand: argv holds the arguments after "render". */
int run(int argc, char** argv);

} // namespace picta::render

#endif
