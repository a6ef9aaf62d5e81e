/*
 * Sets up a display over a drawing target so that single records can be played without a view. A
 * Record turns words into stored bytes with a header pointing at them; play() hands that header to
 * the router together with the rig's own display and vector state. State left by one record is
 * there for the next one, until the destructor cleans up. The callbacks are stubs, except that the
 * client rectangle is answered from the picture bounds.
 */
#include "play_rig.h"

#include <cstring>
#include <vector>

#include "picta/bytes.h"
#include "vector/player.h"

namespace picta::test {

namespace {

void noDraw(DisplayInfo*) {}
void noRepaint(DisplayInfo*, int32_t, int32_t) {}
void noHostMessage(DisplayInfo*, int32_t, uint32_t, intptr_t) {}
void noReadOption(DisplayInfo*, uint32_t, uint32_t, void*) {}
void noWriteOption(DisplayInfo*, uint32_t, uint32_t, const void*) {}
void noScroll(DisplayInfo*, int32_t, int32_t, int32_t) {}
void noNotice(DisplayInfo*, int32_t) {}
int32_t noMessage(int32_t, uint32_t, intptr_t, DisplayInfo*) { return 0; }

// The client rectangle is the whole target: left, top, bottom, right.
void clientRect(DisplayInfo* display, int32_t rect[4])
{
    rect[0] = 0;
    rect[1] = 0;
    rect[2] = display->pictureBounds.bottom;
    rect[3] = display->pictureBounds.right;
}

} // namespace

// Delegates to the vector form, so both cut and store the words in the same way.
Record::Record(uint16_t type, std::initializer_list<uint32_t> words, size_t bytes)
    : Record(type, std::vector<uint32_t>(words), bytes)
{
}

Record::Record(uint16_t type, const std::vector<uint32_t>& words, size_t bytes)
{
    std::vector<uint8_t> all(words.size() * 4);
    size_t i = 0;
    for (uint32_t w : words) {
        wqPutU32(&all[i], w);
        i += 4;
    }
    // Cuts to the shorter of the two: two words with bytes 6 keep 6 bytes, the second word losing
    // its last two. The SIZE_MAX default keeps everything.
    size_ = bytes < all.size() ? bytes : all.size();
    // With no bytes the block stays null, and so does the data pointer in the header.
    if (size_) {
        bytes_.reset(new uint8_t[size_]);
        std::memcpy(bytes_.get(), all.data(), size_);
    }
    // The header points into the shared block, so it stays good in a copy of the Record for as
    // long as the copy lives.
    header_ = {type, static_cast<uint16_t>(size_), bytes_.get()};
}

PlayRig::PlayRig(int width, int height, Surface surface)
    : target_(surface == Surface::Image ? du::Target::image(width, height) : du::Target::null(width, height)),
      display_(std::make_unique<DisplayInfo>())
{
    DisplayInfo& d = *display_;
    // Everything set below relies on coming after this; fields not named there are zero.
    std::memset(&d, 0, sizeof d);
    // The output belongs to target_, which is declared before display_ and so is destroyed after
    // it.
    d.outputInfo = target_->output();
    d.beginDraw = noDraw;
    d.endDraw = noDraw;
    d.requestRepaint = noRepaint;
    d.hostMessage = noHostMessage;
    d.readOption = noReadOption;
    d.writeOption = noWriteOption;
    d.scrollContents = noScroll;
    d.prepareInvert = noDraw;
    d.chartNotice = noNotice;
    d.messageEntry = noMessage;
    d.getClientRect = clientRect;
    d.axisSignX = 1;
    d.axisSignY = 1;
    d.pictureBounds = {0, 0, width, height};
    d.header.left = 0;
    d.header.top = 0;
    d.header.right = width;
    d.header.bottom = height;
    d.header.pageColour = 0x00FFFFFF;
    d.vectorInfo.tile = {15, 0, 0, 0, 0};
}

// The body runs before the members are destroyed, so the drawing context and the display still
// exist for the clean-up.
PlayRig::~PlayRig()
{
    // Whatever the records played allocated (buffers, stacks, caches,
    // regions) goes with a clean-up, as at the end of any play; a second
    // clean-up finds nothing left.
    CleanupVectorPlay(hdc(), display_.get());
}

void PlayRig::play(const Record& record)
{
    PlayVectorRecord(hdc(), display_.get(), &display_->vectorInfo, record.header(), 0, nullptr);
}

} // namespace picta::test
