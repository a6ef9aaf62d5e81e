// A libFuzzer entry: the input is the bytes of a chunk file, resealed (its
// length and checksum words rewritten) so that changed bytes reach the checks
// of the tables and the classes instead of the checksum.  A file the reader
// accepts is read through every item and drawn through a view on an image
// target (so that the drawing layer's Cairo road is fuzzed too, not only the
// play): opened, selected, painted until complete within a bound, zoomed in
// and painted again, zoomed out and closed.
//
// What is not needed to reach the code is left out, so that a job runs
// about a thousand inputs a second: the target is small (64 x 48: every
// figure still goes through Cairo and the mixing of raster operations, on
// a sixth of the pixels of 160 x 120), and the picture is painted twice (at
// 1:1 with the selection shown, and zoomed in), which reaches what a third
// paint after the zoom out reached.
//
// Not built by default; docs/robustness.md says how to build and run it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "picta/host/chunk_file.h"
#include "picta/host/draw_target.h"
#include "picta/harness.h"
#include "picta/host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    if (bytes.size() >= 16)
        picta::chunkReseal(bytes);
    std::string error;
    std::unique_ptr<picta::ChunkFile> file = picta::ChunkFile::fromBytes(bytes, error);
    if (!file)
        return 0;

    // The parse of the whole file that `picta dump` reads it through.
    const uint32_t items = file->document().itemCount();
    for (uint32_t id = 0; id < items; ++id) {
        ChunkItemInfo item{};
        if (CHGetItem(file->handle(), CLASS_ITEM, id, &item, nullptr) != CH_OK)
            continue;
        const uint8_t* locked = nullptr;
        if (CHLockItemRange(file->handle(), CLASS_RECORD, item.a, item.b, &locked) == CH_OK)
            CHUnlockItemRange(file->handle(), CLASS_RECORD, item.a, item.b);
    }

    picta::ChunkFile& reader = *file;
    picta::View view(std::move(file), picta::du::Target::image(64, 48, picta::du::ImageFormat::RGB24));
    view.setLogging(false);
    view.open();
    view.resize(64, 48);
    view.dataArrived();
    // Selected before it is painted, so that the paint redraws the band.
    view.send(DE_SELECT_ALL);
    // Every idle message plays at least one item: the bound is never
    // reached by a picture that can be read to its end.
    const uint64_t bound = 2ull * items + 64;
    for (uint64_t i = 0; i < bound && !view.complete(); ++i) {
        DisplayInfo& d = view.display();
        if (!(d.flags & DF_BACKGROUND_PAINT) && d.playMode == PLAY_NONE)
            view.paint();
        if (!view.servicePaint())
            view.idle();
        if (d.vectorInfo.nextItemId == WQ_NO_ITEM)
            break;
    }
    view.changeOption(OPT_ZOOM_COMMAND, 1);
    view.servicePaint();
    view.changeOption(OPT_ZOOM_COMMAND, 2);
    view.close();
    if (reader.outstandingLocks() != 0)
        __builtin_trap();
    return 0;
}
