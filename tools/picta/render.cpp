/* picta render DOC -o OUT: draws a document into a PNG, PDF or SVG file
 * through the view harness, as a host would to print or export: a view is
 * opened on a window of the output's size and painted until the picture is
 * complete (open, size and data arrival, a paint, then idle messages), and
 * the whole picture or a selection of it is then drawn onto the output
 * through the draw-to-rectangle service.
 */
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "picta/bytes.h"
#include "picta/host/chunk_file.h"
#include "picta/host/draw_target.h"
#include "picta/harness.h"
#include "picta/deproc.h"
#include "picta/records.h"
#include "files.h"
#include "render.h"
#include "subcommands.h"

namespace picta::render {

namespace {

enum class Format { Png, Pdf, Svg };

bool endsWith(const std::string& s, const char* tail)
{
    const size_t n = std::strlen(tail);
    if (s.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i])
            return false;
    return true;
}

bool formatNamed(const std::string& name, Format* out)
{
    if (name == "png")
        *out = Format::Png;
    else if (name == "pdf")
        *out = Format::Pdf;
    else if (name == "svg")
        *out = Format::Svg;
    else
        return false;
    return true;
}

bool formatOf(const std::string& path, Format* out)
{
    if (endsWith(path, ".png"))
        *out = Format::Png;
    else if (endsWith(path, ".pdf"))
        *out = Format::Pdf;
    else if (endsWith(path, ".svg"))
        *out = Format::Svg;
    else
        return false;
    return true;
}

bool parseSize(const char* text, int* width, int* height)
{
    char* end = nullptr;
    const long w = std::strtol(text, &end, 10);
    if (end == text || (*end != 'x' && *end != 'X'))
        return false;
    const char* hText = end + 1;
    const long h = std::strtol(hText, &end, 10);
    if (end == hText || *end != '\0')
        return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384)
        return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

bool parseScale(const char* text, uint32_t* mode)
{
    static const struct {
        const char* name;
        uint32_t mode;
    } modes[] = {{"keep", SCALE_KEEP},
                 {"fit", SCALE_FIT},
                 {"height", SCALE_FIT_HEIGHT},
                 {"width", SCALE_FIT_WIDTH},
                 {"stretch", SCALE_STRETCH}};
    for (const auto& m : modes)
        if (std::strcmp(text, m.name) == 0) {
            *mode = m.mode;
            return true;
        }
    return false;
}

bool parseCount(const char* text, uint32_t* out)
{
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || n < 1 || n > 1000000000L)
        return false;
    *out = static_cast<uint32_t>(n);
    return true;
}

bool parseSelection(const char* text, WQRect* out)
{
    long v[4];
    const char* p = text;
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        v[i] = std::strtol(p, &end, 10);
        if (end == p || v[i] < 0 || v[i] > 32767)
            return false;
        if (*end != (i < 3 ? ',' : '\0'))
            return false;
        p = end + 1;
    }
    if (v[2] <= v[0] || v[3] <= v[1])
        return false;
    *out = {int32_t(v[0]), int32_t(v[1]), int32_t(v[2]), int32_t(v[3])};
    return true;
}

/* Selects as a person would: the view scrolled to the selection's top-left
 * corner, then a drag from that pixel to the bottom-right one. */
bool select(View& view, const WQRect& r, std::string* problem)
{
    const DisplayInfo& d = view.display();
    char text[160];
    if (r.right > d.deviceWidth || r.bottom > d.deviceHeight) {
        std::snprintf(text, sizeof text, "the selection must lie inside the picture (%dx%d pixels at the view's scale)",
                      d.deviceWidth, d.deviceHeight);
        *problem = text;
        return false;
    }
    if (r.right - r.left > d.visibleWidth || r.bottom - r.top > d.visibleHeight) {
        std::snprintf(text, sizeof text, "the selection must fit in the window (%dx%d)", d.visibleWidth,
                      d.visibleHeight);
        *problem = text;
        return false;
    }
    view.send(DE_HSCROLL, SB_POSITION, r.left);
    view.send(DE_VSCROLL, SB_POSITION, r.top);
    const int32_t w = r.right - r.left - 1, h = r.bottom - r.top - 1;
    view.send(DE_BUTTON_DOWN, 0, DEPackPoint(0, 0));
    view.send(DE_MOUSE_MOVE, 0, DEPackPoint(w, h));
    view.send(DE_BUTTON_UP, 0, DEPackPoint(w, h));
    if (!d.selectionExists) {
        *problem = "the selection is a single pixel; it needs two at least";
        return false;
    }
    return true;
}

/* The largest rectangle of the selection's shape at the output's top left. */
void fitInto(const WQRect& selection, int width, int height, DrawToRectParams* p)
{
    const int64_t sw = selection.right - selection.left, sh = selection.bottom - selection.top;
    p->destLeft = 0;
    p->destTop = 0;
    if (sw * height >= sh * width) {
        p->destRight = width;
        p->destBottom = int32_t(sh * width / sw);
    } else {
        p->destBottom = height;
        p->destRight = int32_t(sw * height / sh);
    }
}

/* The picture, or the selection fitted into the target, drawn by the
 * draw-to-rectangle steps on the view's own display. */
void drawToTarget(View& view, du::Target& target, const Options& options)
{
    DisplayInfo& d = view.display();
    DrawToRectParams p{};
    p.wholePicture = options.hasSelection ? 0 : 1;
    if (options.hasSelection) {
        fitInto(options.selection, target.width(), target.height(), &p);
    } else {
        p.destLeft = 0;
        p.destTop = 0;
        p.destRight = d.scaledWidth;
        p.destBottom = d.scaledHeight;
    }
    view.drawToRect(p, target.output());
}

int usageError(const std::string& what)
{
    return ::usageError("render", what.c_str());
}

/* The size of a page in points. */
struct Page {
    double width;
    double height;
};

std::unique_ptr<du::Target> makeTarget(Format format, const du::ByteSink& sink, int width, int height, Page page)
{
    switch (format) {
    case Format::Png:
        return du::Target::image(width, height, du::ImageFormat::RGB24);
    case Format::Pdf:
        return du::Target::pdf(sink, width, height, page.width, page.height);
    case Format::Svg:
        return du::Target::svg(sink, width, height, page.width, page.height);
    }
    return nullptr;
}

/* The natural size of the picture in pixels of a device of dpi dots an inch
 * (the default device's 96 unless asked otherwise), asked of a view on a
 * target that draws nothing.  At 72 it is the picture's physical size in
 * points. */
void naturalSize(Document& doc, int* width, int* height, int dpi = 0)
{
    auto probe = du::Target::null(640, 480);
    if (dpi > 0)
        probe->output()->dpiX = probe->output()->dpiY = dpi;
    View view(doc.file(), probe->output(), 640, 480);
    view.open();
    view.dataArrived();
    const DisplayInfo& d = view.display();
    if (d.naturalWidth > 0 && d.naturalHeight > 0 && d.naturalWidth <= 16384 && d.naturalHeight <= 16384) {
        *width = d.naturalWidth;
        *height = d.naturalHeight;
    }
    view.close();
}

class ChunkDocumentFile : public Document {
public:
    explicit ChunkDocumentFile(std::unique_ptr<CHFileRec> file) : file_(std::move(file)) {}
    CHFILE file() override { return file_->handle(); }
    uint32_t items() const override { return file_->itemCount(); }
    uint32_t headerItems() const override { return file_->headerItems(); }
    void publish(uint32_t n) override { file_->setPublishedItems(n); }
    bool publishMore(uint32_t n) override
    {
        if (file_->complete())
            return false;
        const uint64_t next = static_cast<uint64_t>(file_->publishedItems()) + n;
        if (next >= items())
            file_->publishAll();
        else
            file_->setPublishedItems(static_cast<uint32_t>(next));
        return true;
    }
    bool allPublished() const override { return file_->complete(); }

private:
    std::unique_ptr<CHFileRec> file_;
};

} // namespace

std::unique_ptr<Document> Document::open(const std::string& path, std::string* problem)
{
    std::string error;
    std::unique_ptr<CHFileRec> file;
    if (path == "-") {
        std::vector<uint8_t> bytes;
        if (tool::readChunkInput(path, bytes, error))
            file = CHFileRec::fromBytes(bytes, error);
        if (!file)
            error = tool::inputName(path) + ": " + error;
    } else {
        file = CHFileRec::open(path, error);
    }
    if (!file) {
        *problem = error.empty() ? "cannot be read" : error;
        return nullptr;
    }
    return std::make_unique<ChunkDocumentFile>(std::move(file));
}

namespace {

/* Whether the output's drawing may depend on a play of the picture before
 * it.  The view keeps part of its play state from one play to the next (the
 * text and background colours, the current point, the relative-coordinates
 * flag, the tile and line-end settings), so a host that painted its window
 * before printing prints from the state that paint left.  A picture of the
 * plain records below reads none of it before setting it, provided the
 * output's play paints the page background itself (which sets the
 * background colour); when it does not (a printer and a white page), the
 * pens and brushes must also be ones that never show the background colour.
 * Anything else keeps the play on the window. */
bool dependsOnEarlierPlay(Document& doc, const DisplayInfo& d, const OutputInfo& output)
{
    const bool ownBackground = !(output.deviceKind == DEVICE_PRINTER && d.header.pageColour == 0x00FFFFFFu) &&
                               !output.secondaryObjects;
    CHFILE file = doc.file();
    /* The first word of a pen or brush record (its style), a poly record's
     * kind; -1 when it cannot be read. */
    auto firstWord = [file](const ChunkItemInfo& item) -> int64_t {
        uint32_t word = 0;
        return file->recordWord(item.a, item.b, word) ? int64_t(word) : -1;
    };
    for (uint32_t id = 0; id < doc.items(); ++id) {
        // The directory read straight: this walks every item of the document.
        ChunkItemInfo item{};
        if (!file->item(id, item))
            return true;
        switch (item.type) {
        case ITEM_CONTROL:
        case ITEM_SECTION:
        case ITEM_PALETTE:
        case ITEM_HEADER:
        case ITEM_HOSTID:
        case SO_POLYFILLMODE:
        case SO_DRAWMODE:
        case SO_BKMODE:
        case SO_BKCOLOR:
        case SO_ARC:
        case SO_CHORD:
        case SO_ELLIPSE:
        case SO_LINE:
        case SO_PIE:
        case SO_RECTANGLE:
        case SO_ROUNDRECT:
        case SO_SETPIXEL:
        case SO_POINTS:
        case SO_ENDPOLY:
            break;
        case SO_SELECTPEN: {
            /* Solid and null pens; dashes show the background colour. */
            const int64_t style = firstWord(item);
            if (style < 0 || (!ownBackground && (style & 0xF) != 0 && (style & 0xF) != 5) ||
                (ownBackground && (style & 0xF) > 5))
                return true;
            break;
        }
        case SO_SELECTBRUSH: {
            /* Solid, hollow and hatched brushes (a hatch shows the background
             * colour); a pattern takes the text colour. */
            const int64_t style = firstWord(item);
            if (style < 0 || style > 2 || (!ownBackground && style == 2))
                return true;
            break;
        }
        case SO_STARTPOLY: {
            /* Kinds 7 and 8 start at the current point. */
            const int64_t kind = firstWord(item);
            if (kind < 0 || kind == 7 || kind == 8)
                return true;
            break;
        }
        default:
            return true;
        }
    }
    return false;
}

/* Plays the picture on the window as it arrives, painting whenever no play
 * runs and it is not complete yet.  False when it never arrived. */
bool playArrival(Document& doc, View& view, const Options& options, std::string* problem)
{
    /* The first paint may come before the header has arrived.  Every idle
     * message plays at least one item, so the bound is never reached by a
     * picture that can be read to its end. */
    const uint64_t bound = 2ull * doc.items() + (options.arrive ? doc.items() / options.arrive : 0) + 1000;
    bool complete = view.complete();
    for (uint64_t i = 0; i < bound && !complete; ++i) {
        DisplayInfo& d = view.display();
        if (!(d.flags & DF_BACKGROUND_PAINT) && d.playMode == PLAY_NONE)
            view.paint();
        if (!view.servicePaint())
            view.idle();
        complete = view.complete();
        /* A picture without an end marker is drawn as far as it goes. */
        if (doc.allPublished() && d.vectorInfo.nextItemId == WQ_NO_ITEM)
            break;
    }
    if (!complete && !doc.allPublished()) {
        *problem = "the document did not arrive completely";
        return false;
    }
    return true;
}

} // namespace

bool drawDocument(Document& doc, du::Target& target, const Options& options, std::string* problem, Frames* frames)
{
    /* The view's window: the output's size, drawing nothing unless its
     * frames are wanted. */
    const bool framesWanted = frames && options.arrive && !options.framePrefix.empty();
    std::unique_ptr<du::Target> window = framesWanted
                                             ? du::Target::image(target.width(), target.height(), du::ImageFormat::RGB24)
                                             : du::Target::null(target.width(), target.height());
    View view(doc.file(), window->output(), target.width(), target.height());
    view.setLogging(options.log);
    view.setScalingMode(options.scalingMode);
    int frame = 0;
    bool framesWritten = true;
    std::string frameError;
    /* Each frame goes to a temporary file of its own, as every output does;
     * the first that cannot be written ends the render. */
    auto writeFrame = [&] {
        if (!framesWanted || !framesWritten)
            return;
        const std::string path = options.framePrefix + "-" + std::to_string(++frame) + ".png";
        auto out = std::make_unique<tool::Output>();
        bool ok = out->open(path, frameError);
        if (ok) {
            ok = window->writePng([&out, &frameError](const unsigned char* data, size_t size) {
                return frameError.empty() && out->write(data, size, frameError);
            });
            if (!ok && frameError.empty())
                frameError = "cannot write: the drawing could not be encoded";
        }
        if (ok)
            ok = out->finish(frameError);
        if (ok) {
            frames->files.push_back(std::move(out));
        } else {
            framesWritten = false;
            frames->failed = path;
        }
    };
    if (options.arrive) {
        /* The view reads the header once, when it opens: what describes the
         * document has arrived by then, the picture arrives afterwards. */
        doc.publish(doc.headerItems());
        view.setArrival(options.arrive, [&doc, &writeFrame](uint32_t n) {
            if (doc.allPublished())
                return false;
            writeFrame();
            return doc.publishMore(n);
        });
    }
    view.open();
    view.resize(target.width(), target.height());
    view.dataArrived();
    /* A document read at once is drawn once, into the output: a play on the
     * window, which nobody sees, would only draw it twice, unless what the
     * output shows depends on it.  One that arrives over time is played as
     * it comes, as a host's window shows it, and a selection is made as a
     * person makes it, on the window painted. */
    if ((options.arrive || options.hasSelection ||
         dependsOnEarlierPlay(doc, view.display(), *target.output())) &&
        !playArrival(doc, view, options, problem)) {
        view.close();
        return false;
    }
    writeFrame();
    if (!framesWritten) {
        view.close();
        *problem = frameError;
        return false;
    }
    if (options.hasSelection && !select(view, options.selection, problem)) {
        view.close();
        return false;
    }
    drawToTarget(view, target, options);
    if (options.log)
        for (const std::string& line : view.logLines())
            std::fprintf(stderr, "%s\n", line.c_str());
    view.close();
    return true;
}

int run(int argc, char** argv)
{
    std::string input, output, formatName;
    int width = 0, height = 0;
    Options options;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "-o") {
            if (!value)
                return usageError("-o needs a file name");
            output = value;
            ++i;
        } else if (a == "--format") {
            Format ignored;
            if (!value || !formatNamed(value, &ignored))
                return usageError("--format needs png, pdf or svg");
            formatName = value;
            ++i;
        } else if (a == "--size") {
            if (!value || !parseSize(value, &width, &height))
                return usageError("--size needs WIDTHxHEIGHT in pixels, 1 to 16384 each");
            ++i;
        } else if (a == "--scale") {
            if (!value || !parseScale(value, &options.scalingMode))
                return usageError("--scale needs keep, fit, height, width or stretch");
            ++i;
        } else if (a == "--arrive") {
            if (!value || !parseCount(value, &options.arrive))
                return usageError("--arrive needs a number of items, 1 or more");
            ++i;
        } else if (a == "--frames") {
            if (!value || !*value)
                return usageError("--frames needs a file name prefix");
            options.framePrefix = value;
            ++i;
        } else if (a == "--selection") {
            if (!value || !parseSelection(value, &options.selection))
                return usageError("--selection needs LEFT,TOP,RIGHT,BOTTOM in pixels, right above left and bottom "
                                  "above top");
            options.hasSelection = true;
            ++i;
        } else if (a == "--log") {
            options.log = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return usageError("unknown option " + a);
        } else if (input.empty()) {
            input = a;
        } else {
            return usageError("only one document can be rendered");
        }
    }
    if (input.empty())
        return usageError("no document given");
    if (!options.framePrefix.empty() && !options.arrive)
        return usageError("--frames goes with --arrive");
    if (output.empty())
        return usageError("no output file given (-o OUT)");
    Format format = Format::Png;
    if (!formatName.empty())
        formatNamed(formatName, &format);
    else if (output != "-" && !formatOf(output, &format))
        return usageError("the output file must end in .png, .pdf or .svg, or --format must say which");
    if (tool::sameFile(input, output))
        return tool::fail("render", output, "is the input file " + input + "; refusing to write over it");

    std::string problem;
    std::unique_ptr<Document> doc = Document::open(input, &problem);
    if (!doc) // the store's message names the file already
        return tool::fail("render", "", problem + packHint(input));
    /* A PDF or SVG page shows what the PNG shows, on a page of the
     * picture's physical size (a 640 x 480 unit picture at 72 units an inch
     * is a 640 x 480 pt page), or of the asked size at 96 pixels an inch. */
    const bool sized = width != 0;
    if (!sized) {
        width = 640;
        height = 480;
        naturalSize(*doc, &width, &height);
    }
    Page page{width * 0.75, height * 0.75};
    if (!sized && format != Format::Png) {
        int w = 0, h = 0;
        naturalSize(*doc, &w, &h, 72);
        if (w > 0 && h > 0)
            page = {double(w), double(h)};
    }
    /* Made before the drawing, so that an output that cannot be written
     * costs no drawing; written into only through the sink, whose first
     * failure is kept. */
    tool::Output out;
    std::string writeError;
    if (!out.open(output, writeError))
        return tool::fail("render", tool::outputName(output), writeError);
    const du::ByteSink sink = [&out, &writeError](const unsigned char* data, size_t size) {
        return writeError.empty() && out.write(data, size, writeError);
    };
    std::unique_ptr<du::Target> target = makeTarget(format, sink, width, height, page);
    if (!target || !target->drawing()) {
        const std::string why = format == Format::Png ? "cannot make an image of " + std::to_string(width) + "x" +
                                                            std::to_string(height) + " pixels (not enough memory)"
                                                      : "cannot create the output";
        return tool::fail("render", tool::outputName(output), writeError.empty() ? why : writeError);
    }
    Frames frames;
    if (!drawDocument(*doc, *target, options, &problem, &frames))
        return tool::fail("render", frames.failed.empty() ? tool::inputName(input) : frames.failed, problem);
    const bool written = format == Format::Png ? target->writePng(sink) : target->finish();
    if (!written || !writeError.empty())
        return tool::fail("render", tool::outputName(output),
                          writeError.empty() ? "cannot write: the drawing could not be encoded" : writeError);
    target.reset();
    /* Everything is written and synced before any file is put in place. */
    if (!out.finish(writeError))
        return tool::fail("render", tool::outputName(output), writeError);
    for (const std::unique_ptr<tool::Output>& file : frames.files) {
        std::string reason;
        if (!file->commit(reason))
            return tool::fail("render", file->path(), reason);
    }
    if (!out.commit(writeError))
        return tool::fail("render", tool::outputName(output), writeError);
    return 0;
}

} // namespace picta::render

int renderCommand(int argc, char** argv)
{
    return picta::render::run(argc, argv);
}
