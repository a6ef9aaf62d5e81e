// The view harness: the host's side of DEProc for one view.
#include "picta/harness.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include <X11/Xutil.h>

#include "picta/bytes.h"
#include "picta/deproc.h"
#include "picta/graphic_objects.h"

namespace picta {

namespace {

// Sizes and defaults of the options the engine reads and writes.
struct OptionDefault {
    uint32_t id;
    uint32_t size;
    uint32_t value;
};

// The size is the width in bytes of the stored value. It matters beyond the default: writeOption
// copies exactly that many bytes from the engine, so a wrong size here would read too much or too
// little.
constexpr OptionDefault kOptionDefaults[] = {
    {OPT_DTR_SETTING, 4, 0},
    {OPT_DTR_SETTING2, 2, 0},
    {OPT_SCALING_MODE, 4, SCALE_KEEP},
    {OPT_SCALED_SIZE, 16, 0},
    {OPT_ZOOM_COMMAND, 4, 0},
    {OPT_PAGE_BKGD_SCREEN, 2, 1},
    {OPT_PAGE_BKGD_DEVICE, 2, 1},
    {OPT_GRAPHIC_FRAMES_OFF, 2, 0},
};

// Only as many low-order bytes as fit are kept: size 2 and value 1 give 00 01, size 2 and 0x12345
// give 23 45. With size 16 the value lands in the last four bytes and the first twelve stay zero.
std::vector<uint8_t> encode(uint32_t size, uint32_t value)
{
    std::vector<uint8_t> bytes(size, 0);
    // Right-aligned big-endian: the low-order bytes go last.
    for (uint32_t i = 0; i < size && i < 4; ++i)
        bytes[size - 1 - i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
}

bool isOptionEvent(const std::string& name)
{
    return name == "readOption" || name == "writeOption";
}

// The words of an option value, for the log: 16 bytes as four 32-bit words,
// 4 bytes as one, 2 bytes as one 16-bit word.
std::vector<int64_t> optionWords(const std::vector<uint8_t>& bytes)
{
    std::vector<int64_t> words;
    const WQBytes v = wqBytes(bytes.data(), bytes.size());
    if (bytes.size() == 2) {
        words.push_back(wqGetU16(v, 0));
    } else {
        for (size_t off = 0; off + 4 <= bytes.size(); off += 4)
            words.push_back(wqGetU32(v, off));
    }
    return words;
}

} // namespace

std::string HarnessEvent::str() const
{
    std::string s = name + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i)
            s += ",";
        char buf[32];
        // Only the option id, the first argument, is in hex: id 16 read with size 4 gives
        // readOption(0x10,4).
        if (i == 0 && isOptionEvent(name))
            std::snprintf(buf, sizeof buf, "0x%llX", static_cast<unsigned long long>(args[i]));
        else
            std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(args[i]));
        s += buf;
    }
    return s + ")";
}

View::View(CHFILE file, OutputInfo* output, int32_t width, int32_t height)
    : clientWidth_(width), clientHeight_(height)
{
    for (const OptionDefault& d : kOptionDefaults)
        options_[d.id] = encode(d.size, d.value);

    // From here display_ holds pointers into this very object (the section record here, the host
    // data below), so a View has to stay at one address while the engine uses the block.
    display_.sectionRecord = &section_;
    display_.chunkFile = file;
    display_.sectionNumber = 0;
    display_.fileType = 0;
    display_.messageEntry = &View::cbMessageEntry;
    display_.beginDraw = &View::cbBeginDraw;
    display_.endDraw = &View::cbEndDraw;
    display_.readOption = &View::cbReadOption;
    display_.writeOption = &View::cbWriteOption;
    display_.hostMessage = &View::cbHostMessage;
    display_.outputInfo = output;
    display_.hScrollBar = nullptr;
    display_.vScrollBar = nullptr;
    display_.getClientRect = &View::cbGetClientRect;
    display_.requestRepaint = &View::cbRequestRepaint;
    display_.scrollContents = &View::cbScrollContents;
    display_.prepareInvert = &View::cbPrepareInvert;
    display_.chartNotice = &View::cbChartNotice;
    display_.paintRegion = nullptr;
    // The cast to HostView comes before the pointer turns into void*, and View::of undoes both
    // steps in reverse. Storing a plain View pointer could give another address, and readers of
    // hostData that expect a HostView would go astray.
    display_.hostData = static_cast<HostView*>(this);
}

// The delegated constructor takes the handle, output and size while the parameters still own their
// objects; the moves come after it, in the body. A null target gives a null output and a 0 by 0
// client area.
View::View(std::unique_ptr<ChunkFile> file, std::unique_ptr<du::Target> target)
    : View(file ? file->handle() : nullptr, target ? target->output() : nullptr, target ? target->width() : 0,
           target ? target->height() : 0)
{
    ownedFile_ = std::move(file);
    ownedTarget_ = std::move(target);
    // An image target can move its own pixels when the view scrolls. Other targets get no handler
    // here, so scrollContents marks the whole view for painting instead.
    if (ownedTarget_ && ownedTarget_->kind() == du::Kind::Image)
        scrollImageSurface(ownedTarget_->surface());
}

View::~View()
{
    // The engine is closed first, while the options, the log and the rest of the members its
    // callbacks use still exist.
    if (isOpen())
        close();
    dropInvalidRegion();
    // The output block may outlive the view, so the pointer hook must not be left aimed at it. If
    // another view has since put its own hook on the same block, that one stays.
    if (OutputInfo* out = display_.outputInfo; out && out->queryPointerData == this) {
        out->queryPointer = nullptr;
        out->queryPointerData = nullptr;
    }
}

View* View::of(DisplayInfo* display)
{
    return static_cast<View*>(static_cast<HostView*>(display->hostData));
}

void View::record(std::string name, std::vector<int64_t> args)
{
    if (!logging_)
        return;
    log_.push_back(HarnessEvent{std::move(name), std::move(args)});
}

// ---- driving the view ---------------------------------------------------------

int32_t View::send(int32_t msg, uint32_t wParam, intptr_t lParam)
{
    // Only messages sent by the host pass here. Those the engine sends through cbMessageEntry go
    // to DEProc directly and are logged as messageEntry, whatever logSends_ says.
    if (logSends_)
        record("DEProc", {msg, wParam, static_cast<int64_t>(lParam)});
    return DEProc(msg, wParam, lParam, &display_);
}

void View::open()
{
    // The flags change before DE_OPEN goes out, whereas close() sets closed_ only after DE_CLOSE.
    // Callbacks made during either message therefore still find the view open by these flags.
    opened_ = true;
    closed_ = false;
    send(DE_OPEN);
}

void View::dataArrived()
{
    send(DE_DATA_ARRIVED);
}

void View::paint()
{
    // Cleared before the message, so that a repaint the engine asks for while painting stays
    // pending for the next servicePaint().
    repaintPending_ = false;
    // A null region sets no bounds. A request for the whole view wins over the rectangles gathered
    // in invalid_, which are then dropped unused.
    HRGN region = invalidAll_ ? nullptr : invalid_;
    display_.paintRegion = region;
    invalidAll_ = false;
    send(DE_PAINT);
    // The region only bounds the play this paint starts.
    display_.paintRegion = nullptr;
    // Only now may the region be destroyed: during DE_PAINT the display block borrowed it.
    dropInvalidRegion();
}

bool View::servicePaint()
{
    if (!repaintPending_)
        return false;
    paint();
    return true;
}

void View::idle()
{
    // New items are published and announced before the idle step, so that step can already use
    // them. Without a publisher, or when it returns false, only DE_IDLE is sent.
    if (publish_ && publish_(arrivalStep_))
        send(DE_DATA_ARRIVED);
    send(DE_IDLE);
}

// Paints once, then takes up to maxSteps steps, each either a pending repaint or, if there is
// none, an idle step. With maxSteps 0 the result is simply whether the first paint completed the
// view.
bool View::paintUntilComplete(int maxSteps)
{
    paint();
    for (int step = 0; step < maxSteps; ++step) {
        if (complete())
            return true;
        if (!servicePaint())
            idle();
    }
    return complete();
}

// Only stores the rectangle, which the engine sees when it next asks through cbGetClientRect;
// resize() also tells it with DE_SIZE.
void View::setClientRect(int32_t left, int32_t top, int32_t width, int32_t height)
{
    clientLeft_ = left;
    clientTop_ = top;
    clientWidth_ = width;
    clientHeight_ = height;
}

void View::resize(int32_t width, int32_t height)
{
    setClientRect(clientLeft_, clientTop_, width, height);
    // The order is left, top, bottom, right: a 640 by 480 view at the origin sends 0, 0, 480, 640.
    // The array lives only for the length of the call.
    const int32_t rect[4] = {clientLeft_, clientTop_, clientTop_ + clientHeight_, clientLeft_ + clientWidth_};
    send(DE_SIZE, 0, reinterpret_cast<intptr_t>(rect));
}

void View::close()
{
    send(DE_CLOSE);
    closed_ = true;
}

int32_t View::drawToRect(DrawToRectParams& p, OutputInfo* output)
{
    DisplayInfo& d = display_;
    const intptr_t block = reinterpret_cast<intptr_t>(&p);
    // All four messages share the caller's block, and their order is fixed: init, map, draw,
    // deinit. The result is that of DE_DTR_DRAW alone.
    send(DE_DTR_INIT, 0, block);
    send(DE_DTR_MAP, 0, block);
    // The drawing stays inside the destination: its rectangle is the update
    // region of the play.  The output block is the target's only for the
    // drawing, as a host points it at the printer or the file.
    OutputInfo* window = d.outputInfo;
    HRGN region = DUCreateRectRgn(p.destLeft, p.destTop, p.destRight, p.destBottom);
    HRGN paintRegion = d.paintRegion;
    d.outputInfo = output;
    d.paintRegion = region;
    const int32_t drawn = send(DE_DTR_DRAW, 0, block);
    // The window's output and region are put back before the temporary region is deleted and
    // before DE_DTR_DEINIT, so neither that message nor a later paint meets the target's.
    d.outputInfo = window;
    d.paintRegion = paintRegion;
    DUDeleteRgn(region);
    send(DE_DTR_DEINIT, 0, block);
    // A palette left in the block is deleted here and its field cleared, so the caller must not
    // free it and can use the block again.
    if (p.palette) {
        DUDeletePalette(&d, p.palette);
        p.palette = nullptr;
    }
    return drawn;
}

void View::setArrival(uint32_t itemsPerIdle, std::function<bool(uint32_t)> publish)
{
    arrivalStep_ = itemsPerIdle;
    publish_ = std::move(publish);
}

// The file is captured by reference and has to outlive the arrival set up here.
void View::setArrival(ChunkFile& file, uint32_t firstItems, uint32_t itemsPerIdle)
{
    file.setPublishedItems(firstItems);
    setArrival(itemsPerIdle, [&file](uint32_t n) {
        if (file.complete())
            return false;
        // The sum is made in 64 bits and capped: 4294967290 published items plus 10 give
        // 4294967295 instead of wrapping round to 4.
        const uint64_t next = static_cast<uint64_t>(file.publishedItems()) + n;
        file.setPublishedItems(next > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(next));
        return true;
    });
}

// ---- options ----------------------------------------------------------------------

void View::setOption(uint32_t id, uint32_t value)
{
    auto it = options_.find(id);
    // A known option keeps its width whatever the value; an unknown id becomes a 4-byte option.
    // The engine is not told, which is what changeOption() adds.
    const uint32_t size = it != options_.end() ? static_cast<uint32_t>(it->second.size()) : 4;
    options_[id] = encode(size, value);
}

void View::setOptionBytes(uint32_t id, std::vector<uint8_t> bigEndian)
{
    options_[id] = std::move(bigEndian);
}

void View::changeOption(uint32_t id, uint32_t value)
{
    // Stored first, so that an engine reading the option in answer to DE_OPTION_CHANGED gets the
    // new value.
    setOption(id, value);
    send(DE_OPTION_CHANGED, 0, static_cast<intptr_t>(id));
}

uint32_t View::option(uint32_t id) const
{
    auto it = options_.find(id);
    if (it == options_.end())
        return 0;
    uint32_t value = 0;
    const size_t n = it->second.size();
    // Only the last four bytes count: 00 01 gives 1, and a 16-byte value gives its fourth word.
    for (size_t i = n > 4 ? n - 4 : 0; i < n; ++i)
        value = (value << 8) | it->second[i];
    return value;
}

const std::vector<uint8_t>* View::optionBytes(uint32_t id) const
{
    auto it = options_.find(id);
    return it == options_.end() ? nullptr : &it->second;
}

std::array<uint32_t, 4> View::scaledSizeOption() const
{
    std::array<uint32_t, 4> words{};
    const std::vector<uint8_t>* bytes = optionBytes(OPT_SCALED_SIZE);
    if (!bytes)
        return words;
    const WQBytes v = wqBytes(bytes->data(), bytes->size());
    for (size_t i = 0; i < 4; ++i)
        wqU32(v, 4 * i, &words[i]);
    return words;
}

void View::setPageBackground(bool onScreen, bool onDevice)
{
    setOption(OPT_PAGE_BKGD_SCREEN, onScreen ? 1 : 0);
    setOption(OPT_PAGE_BKGD_DEVICE, onDevice ? 1 : 0);
}

void View::readOption(uint32_t id, uint32_t size, void* destination)
{
    record("readOption", {id, size});
    auto it = options_.find(id);
    if (it == options_.end() || !destination)
        return; // an option this host does not know leaves the destination alone
    const std::vector<uint8_t>& value = it->second;
    auto* out = static_cast<uint8_t*>(destination);
    // A value asked for in another width is widened or cut at the high end,
    // as a number would be.
    if (size >= value.size()) {
        std::memset(out, 0, size - value.size());
        std::memcpy(out + (size - value.size()), value.data(), value.size());
    } else {
        std::memcpy(out, value.data() + (value.size() - size), size);
    }
}

void View::writeOption(uint32_t id, const void* source)
{
    // The engine passes no size: it follows from the option.
    auto it = options_.find(id);
    // Without a stored value there is no width to copy, so the write of an unknown option is
    // logged by its id alone and dropped.
    if (it == options_.end() || !source) {
        record("writeOption", {id});
        return;
    }
    std::vector<uint8_t>& value = it->second;
    std::memcpy(value.data(), source, value.size());
    std::vector<int64_t> args{id};
    for (int64_t w : optionWords(value))
        args.push_back(w);
    record("writeOption", std::move(args));
    // Every change of the scaled size is reported back at once.
    if (id == OPT_SCALED_SIZE && reportScaledSize_)
        send(DE_OPTION_CHANGED, 0, static_cast<intptr_t>(OPT_SCALED_SIZE));
}

// ---- host messages ----------------------------------------------------------------

uint32_t View::sectionStart(uint16_t section)
{
    // Starts entered in the map take precedence over the file. What the walk below finds is not
    // added to it, so each such call walks the items again from item 0.
    auto it = sectionStarts_.find(section);
    if (it != sectionStarts_.end())
        return it->second;
    // The id of the section's own section item: the n-th ITEM_SECTION.
    uint32_t id = 0;
    uint32_t seen = 0;
    // The guard ends the walk after a million items, should the chain of next ids run in a circle.
    for (uint32_t guard = 0; id != WQ_NO_ITEM && guard < 1000000; ++guard) {
        ChunkItemInfo item{};
        uint32_t next = WQ_NO_ITEM;
        if (CHGetItem(display_.chunkFile, CLASS_ITEM, id, &item, &next) != CH_OK)
            break;
        // Sections count from 0: for section 2 the third section item is returned. The counter
        // moves only on section items, since the type is tested first. With too few of them the
        // result is 0.
        if (item.type == ITEM_SECTION && seen++ == section)
            return id;
        id = next;
    }
    return 0;
}

void View::hostMessage(int32_t msg, uint32_t wParam, intptr_t lParam)
{
    // The first switch logs and the second acts, so that events caused by measuring or drawing an
    // object follow the message that asked for it.
    switch (msg) {
    case HM_SECTION_START: {
        auto* out = reinterpret_cast<uint32_t*>(lParam);
        const uint32_t id = sectionStart(static_cast<uint16_t>(wParam));
        if (out)
            *out = id;
        record("hostMessage", {msg, wParam, id});
        break;
    }
    case HM_DRAW_OBJECT:
    case HM_ACTIVATE_OBJECT:
    case HM_OBJECT_SIZE: {
        // Logged by the object's item id (offset 160 of its block).
        uint32_t itemId = WQ_NO_ITEM;
        if (lParam)
            wqU32(wqBytes(reinterpret_cast<const void*>(lParam), CH_GRAPHICOBJECT_SIZE), 160, &itemId);
        record("hostMessage", {msg, wParam, itemId});
        break;
    }
    default:
        record("hostMessage", {msg, wParam, static_cast<int64_t>(lParam)});
        break;
    }

    switch (msg) {
    case HM_OBJECT_SIZE:
        if (lParam)
            measureObject(*reinterpret_cast<GraphicObject*>(lParam));
        break;
    case HM_DRAW_OBJECT:
        if (lParam)
            drawObject(*reinterpret_cast<GraphicObject*>(lParam));
        break;
    case HM_SELECTION_STATE:
        selectionState_ = wParam != 0;
        break;
    case HM_VSCROLL_SHOW:
        bars_.vShown = lParam == 1;
        break;
    case HM_HSCROLL_SHOW:
        bars_.hShown = lParam == 1;
        break;
    case HM_HSCROLL_POS:
        // The position is the signed low half of lParam, so 0xFFFF means -1; the range below is
        // the unsigned high half, so 0x01F40000 means 500.
        bars_.hPosition = static_cast<int16_t>(lParam & 0xFFFF);
        break;
    case HM_HSCROLL_RANGE:
        bars_.hRange = static_cast<int32_t>((static_cast<uint32_t>(lParam) >> 16) & 0xFFFF);
        break;
    default:
        break;
    }
    // Called last, so the handler finds the scroll bar and selection state already updated.
    if (onHostMessage)
        onHostMessage(msg, wParam, lParam);
}

// ---- repaint and scrolling ------------------------------------------------------

void View::dropInvalidRegion()
{
    // The pointer is nulled after the region is destroyed, so paint() and the destructor can both
    // call this without freeing it twice.
    if (invalid_) {
        XDestroyRegion(invalid_);
        invalid_ = nullptr;
    }
}

void View::invalidate(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // An empty rectangle neither creates a region nor makes a repaint pending. Right and bottom
    // are exclusive: 10, 20, 30, 50 is 20 wide and 30 high.
    if (right <= left || bottom <= top)
        return;
    if (!invalid_)
        invalid_ = XCreateRegion();
    XRectangle r;
    r.x = static_cast<short>(left);
    r.y = static_cast<short>(top);
    r.width = static_cast<unsigned short>(right - left);
    r.height = static_cast<unsigned short>(bottom - top);
    XUnionRectWithRegion(&r, invalid_, invalid_);
    repaintPending_ = true;
}

WQRect View::invalidBounds() const
{
    // Covers only the rectangles gathered by invalidate(). A request for the whole view sets
    // invalidAll_ and does not show here or in invalidContains().
    if (!invalid_)
        return WQRect{0, 0, 0, 0};
    XRectangle box;
    XClipBox(invalid_, &box);
    return WQRect{box.x, box.y, box.x + box.width, box.y + box.height};
}

bool View::invalidContains(int32_t x, int32_t y) const
{
    return invalid_ && XPointInRegion(invalid_, x, y);
}

void View::scrollContents(int32_t dx, int32_t dy)
{
    if (onScrollPixels)
        onScrollPixels(dx, dy);
    else
        invalidAll_ = true; // nothing moved: all of it needs painting
    const int32_t left = clientLeft_, top = clientTop_;
    const int32_t right = clientLeft_ + clientWidth_, bottom = clientTop_ + clientHeight_;
    // Contents moved by (dx, dy): the strips they left behind are uncovered.
    if (dx > 0)
        invalidate(left, top, left + dx < right ? left + dx : right, bottom);
    else if (dx < 0)
        invalidate(right + dx > left ? right + dx : left, top, right, bottom);
    if (dy > 0)
        invalidate(left, top, right, top + dy < bottom ? top + dy : bottom);
    else if (dy < 0)
        invalidate(left, bottom + dy > top ? bottom + dy : top, right, bottom);
    if (dx || dy)
        repaintPending_ = true;
}

void View::scrollImageSurface(cairo_surface_t* surface)
{
    // The handler keeps this view and the surface without owning either, so the surface has to
    // live as long as the handler can be called.
    onScrollPixels = [this, surface](int32_t dx, int32_t dy) {
        if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
            return;
        // What lands inside the client rectangle after the move.
        const int32_t left = std::max(clientLeft_, clientLeft_ + dx);
        const int32_t top = std::max(clientTop_, clientTop_ + dy);
        const int32_t right = std::min(clientLeft_ + clientWidth_, clientLeft_ + clientWidth_ + dx);
        const int32_t bottom = std::min(clientTop_ + clientHeight_, clientTop_ + clientHeight_ + dy);
        if (right <= left || bottom <= top)
            return;
        cairo_surface_flush(surface);
        // Source and destination overlap on one surface, so the pixels are moved by way of a copy.
        cairo_surface_t* copy = cairo_surface_create_similar_image(
            surface, cairo_image_surface_get_format(surface), cairo_image_surface_get_width(surface),
            cairo_image_surface_get_height(surface));
        cairo_t* cr = cairo_create(copy);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cr = cairo_create(surface);
        cairo_rectangle(cr, left, top, right - left, bottom - top);
        cairo_clip(cr);
        // The source operator replaces pixels, alpha included, where the default one would blend
        // the moved picture over the old. The pixel at x, y comes from x - dx, y - dy of the copy,
        // and the clip keeps the rest of the surface untouched.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, copy, dx, dy);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(copy);
    };
}

// ---- HostView -------------------------------------------------------------------

void View::vScrollPos(int16_t position)
{
    record("vScrollPos", {position});
    // The vertical bar's position and range come through these HostView calls, the horizontal
    // bar's through hostMessage().
    bars_.vPosition = position;
}

void View::vScrollRange(int16_t minimum, int16_t maximum)
{
    record("vScrollRange", {minimum, maximum});
    bars_.vMinimum = minimum;
    bars_.vMaximum = maximum;
}

void View::freeGlyphWidthTables()
{
    record("freeGlyphWidthTables", {});
}

// ---- the log --------------------------------------------------------------------

std::vector<std::string> View::logLines() const
{
    std::vector<std::string> lines;
    lines.reserve(log_.size());
    for (const HarnessEvent& e : log_)
        lines.push_back(e.str());
    return lines;
}

std::string View::logText() const
{
    std::string text;
    for (const HarnessEvent& e : log_)
        text += e.str() + "\n";
    return text;
}

std::vector<HarnessEvent> View::events(const std::string& name) const
{
    std::vector<HarnessEvent> out;
    for (const HarnessEvent& e : log_)
        if (e.name == name)
            out.push_back(e);
    return out;
}

size_t View::count(const std::string& name) const
{
    size_t n = 0;
    for (const HarnessEvent& e : log_)
        n += e.name == name;
    return n;
}

std::vector<HarnessEvent> View::hostMessages(int32_t msg) const
{
    std::vector<HarnessEvent> out;
    // The message number is the first argument of every hostMessage event, so it can be matched
    // there.
    for (const HarnessEvent& e : log_)
        if (e.name == "hostMessage" && !e.args.empty() && e.args[0] == msg)
            out.push_back(e);
    return out;
}

// ---- callbacks ------------------------------------------------------------------

int32_t View::cbMessageEntry(int32_t msg, uint32_t wParam, intptr_t lParam, DisplayInfo* display)
{
    View* v = of(display);
    v->record("messageEntry", {msg, wParam, static_cast<int64_t>(lParam)});
    return DEProc(msg, wParam, lParam, display);
}

void View::cbBeginDraw(DisplayInfo* display)
{
    View* v = of(display);
    v->record("beginDraw", {});
    ++v->drawDepth_;
    if (v->onBeginDraw)
        v->onBeginDraw();
}

void View::cbEndDraw(DisplayInfo* display)
{
    View* v = of(display);
    v->record("endDraw", {});
    // An end without a begin is noted in the flag and the depth stays at 0: begin, end, end leaves
    // depth 0 and the flag set.
    if (v->drawDepth_ == 0)
        v->drawUnbalanced_ = true;
    else
        --v->drawDepth_;
    if (v->onEndDraw)
        v->onEndDraw();
}

void View::cbReadOption(DisplayInfo* display, uint32_t id, uint32_t size, void* destination)
{
    of(display)->readOption(id, size, destination);
}

void View::cbWriteOption(DisplayInfo* display, uint32_t id, uint32_t /*size*/, const void* source)
{
    of(display)->writeOption(id, source);
}

void View::cbHostMessage(DisplayInfo* display, int32_t msg, uint32_t wParam, intptr_t lParam)
{
    of(display)->hostMessage(msg, wParam, lParam);
}

void View::cbGetClientRect(DisplayInfo* display, int32_t rect[4])
{
    View* v = of(display);
    // left, top, bottom, right
    rect[0] = v->clientLeft_;
    rect[1] = v->clientTop_;
    rect[2] = v->clientTop_ + v->clientHeight_;
    rect[3] = v->clientLeft_ + v->clientWidth_;
    v->record("getClientRect", {rect[0], rect[1], rect[2], rect[3]});
}

void View::cbRequestRepaint(DisplayInfo* display, int32_t a, int32_t b)
{
    View* v = of(display);
    v->record("requestRepaint", {a, b});
    // Nothing is painted from inside the engine's call: the request only marks the whole view, and
    // the next paint() or servicePaint() carries it out. The two arguments are just logged.
    ++v->repaintRequests_;
    v->repaintPending_ = true;
    v->invalidAll_ = true;
}

void View::cbScrollContents(DisplayInfo* display, int32_t dx, int32_t dy, int32_t zero)
{
    View* v = of(display);
    v->record("scrollContents", {dx, dy, zero});
    v->scrollContents(dx, dy);
}

void View::cbPrepareInvert(DisplayInfo* display)
{
    of(display)->record("prepareInvert", {});
}

void View::setPointer(int32_t x, int32_t y)
{
    pointerKnown_ = true;
    pointerX_ = x;
    pointerY_ = y;
    // The hook goes on the output block in use at this moment; a block put in its place later has
    // none until this is called again.
    if (OutputInfo* out = display_.outputInfo) {
        out->queryPointer = &View::cbQueryPointer;
        out->queryPointerData = this;
    }
}

void View::clearPointer()
{
    // Going through setPointer() leaves the hook installed, so the engine can still ask and is
    // told that the position is unknown.
    setPointer(0, 0);
    pointerKnown_ = false;
}

int32_t View::cbQueryPointer(OutputInfo* output, int32_t* x, int32_t* y)
{
    View* v = static_cast<View*>(output->queryPointerData);
    // For an unknown position the result is 0 and x and y are left unwritten; the query is logged
    // without arguments.
    if (!v || !v->pointerKnown_) {
        if (v)
            v->record("queryPointer", {});
        return 0;
    }
    v->record("queryPointer", {v->pointerX_, v->pointerY_});
    *x = v->pointerX_;
    *y = v->pointerY_;
    return 1;
}

void View::cbChartNotice(DisplayInfo* display, int32_t what)
{
    View* view = of(display);
    // Logged before the handler runs, so whatever the handler sets off comes later in the log.
    view->record("chartNotice", {what});
    if (view->onChartNotice)
        view->onChartNotice(what);
}

} // namespace picta
