// The chunk store: compiling a source, opening the file, and walking the
// items of a picture as a play step does (read each item, lock and unlock
// its record data).  The walk must stay linear in the number of items, also
// when the document is only partly published.
#include <benchmark/benchmark.h>

#include <string>

#include "picta/host/chunk_file.h"
#include "picta/source.h"

namespace {

std::string pictureSource(int records)
{
    std::string s = "section flags=2\nheader 0 0 640 480\npalette 0 0x00FFFFFF\n";
    for (int i = 0; i < records; ++i) {
        s += "data u32:" + std::to_string(i) + "\n";
        s += "rectangle " + std::to_string(i % 600) + " 10 " + std::to_string(i % 600 + 20) + " 40\n";
    }
    return s + "ctl 2\n";
}

std::vector<uint8_t> pictureFile(int records)
{
    picta::ChunkDocument doc;
    std::string error;
    picta::compileSource(pictureSource(records), "bench.src", doc, error);
    return doc.serialise();
}

void BM_CompileSource(benchmark::State& state)
{
    std::string source = pictureSource(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        picta::ChunkDocument doc;
        std::string error;
        benchmark::DoNotOptimize(picta::compileSource(source, "bench.src", doc, error));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CompileSource)->Arg(1000)->Arg(10000);

void BM_OpenFile(benchmark::State& state)
{
    std::vector<uint8_t> bytes = pictureFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(picta::ChunkFile::fromBytes(bytes, error));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_OpenFile)->Arg(1000)->Arg(10000);

// Walks the items; with `partly` the last tenth is not yet published.
void walk(benchmark::State& state, bool partly)
{
    std::string error;
    auto file = picta::ChunkFile::fromBytes(pictureFile(static_cast<int>(state.range(0))), error);
    if (partly)
        file->setPublishedItems(file->document().itemCount() * 9 / 10);
    for (auto _ : state) {
        uint32_t id = 0, next = 0, played = 0;
        ChunkItemInfo item{};
        while (id != WQ_NO_ITEM && CHGetItem(file->handle(), CLASS_ITEM, id, &item, &next) == 0) {
            const uint8_t* data = nullptr;
            if (item.type >= 0x100 && item.b &&
                CHLockItemRange(file->handle(), CLASS_RECORD, item.a, item.b, &data) == 0) {
                played += data[0];
                CHUnlockItemRange(file->handle(), CLASS_RECORD, item.a, item.b);
            }
            id = next;
        }
        benchmark::DoNotOptimize(played);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_WalkItems(benchmark::State& state)
{
    walk(state, false);
}
BENCHMARK(BM_WalkItems)->Arg(1000)->Arg(10000);

void BM_WalkPartlyPublished(benchmark::State& state)
{
    walk(state, true);
}
BENCHMARK(BM_WalkPartlyPublished)->Arg(1000)->Arg(10000);

} // namespace
