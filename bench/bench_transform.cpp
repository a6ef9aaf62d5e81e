// Records under a transform onto the null target: an arc kept whole under a
// translation and flattened under a turn, and a path of rectangles filled and
// stroked.  Routing a transformed record rebuilds it in the play state's own
// buffer, so these measure the work of the transform step and the path, not
// allocation.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/shape_bench.h"
#include "picta/bytes.h"
#include "picta/records.h"

namespace {

using picta::bench::ShapeBench;

// One record's data, big-endian.
struct Stored {
    Stored(uint16_t type, std::vector<uint32_t> words) : bytes(4 * words.size())
    {
        for (size_t i = 0; i < words.size(); ++i)
            wqPutU32(&bytes[4 * i], words[i]);
        header = {type, static_cast<uint16_t>(bytes.size()), bytes.empty() ? nullptr : bytes.data()};
    }
    std::vector<uint8_t> bytes;
    RecordHeader header{};
};

void play(ShapeBench& b, const Stored& r)
{
    PlayVectorRecord(b.hdc(), b.display.get(), b.vi(), &r.header, 0, nullptr);
}

// Arg 0: a translation, 1: a turn of 30 degrees about the arc's centre.
void ArcUnderTransform(benchmark::State& state)
{
    ShapeBench b;
    const bool turn = state.range(0) != 0;
    play(b, turn ? Stored(SO_TRANSFORM, {1, 0x2, 500, 500, 0, 0, 0, 0, 0, 0, 300})
                 : Stored(SO_TRANSFORM, {1, 0xC, 0, 0, 10, 20, 0, 0, 0, 0, 0}));
    const Stored arc(SO_ARC, {300, 300, 700, 600, 700, 450, 300, 450});
    for (auto _ : state)
        play(b, arc);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ArcUnderTransform)->ArgName("turned")->Arg(0)->Arg(1);

// A path of ten rectangles, begun, ended, filled and stroked.
void PathOfRectangles(benchmark::State& state)
{
    ShapeBench b;
    const Stored begin(SO_BEGINPATH, {0, 0, 0, 0, 0, 0});
    const Stored end(SO_ENDPATH, {});
    const Stored close(SO_CLOSEPATH, {3});
    std::vector<Stored> rectangles;
    for (uint32_t k = 0; k < 10; ++k)
        rectangles.emplace_back(SO_RECTANGLE, std::vector<uint32_t>{10 + 40 * k, 10, 40 + 40 * k, 200});
    for (auto _ : state) {
        play(b, begin);
        for (const Stored& r : rectangles)
            play(b, r);
        play(b, end);
        play(b, close);
    }
    state.SetItemsProcessed(state.iterations() * 13);
}
BENCHMARK(PathOfRectangles);

} // namespace
