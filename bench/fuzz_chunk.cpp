// A libFuzzer entry: the input is the bytes of a chunk file, resealed (its
// length and checksum words rewritten) so that changed bytes reach the checks
// of the tables and the classes instead of the checksum.  A file the reader
// accepts is read through every item and drawn through a view on an image
// target (so that the drawing layer's Cairo road is fuzzed too, not only the
// play): opened, painted until complete within a bound, zoomed, selected
// and closed.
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
    picta::View view(std::move(file), picta::du::Target::image(160, 120, picta::du::ImageFormat::RGB24));
    view.setLogging(false);
    view.open();
    view.resize(160, 120);
    view.dataArrived();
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
    view.send(DE_SELECT_ALL);
    view.servicePaint();
    view.close();
    if (reader.outstandingLocks() != 0)
        __builtin_trap();
    return 0;
}
