// Pen selection through the cache onto a drawing target that draws nothing:
// re-selecting the current pen (no host call at all), alternating between
// cached pens (a re-selection, no creation), and cycling through more pens
// than the cache holds (a creation and a deletion every time).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "vector/player.h"
#include "picta/host/draw_target.h"
#include "engine/view/view.h"

namespace {

struct CacheBench {
    CacheBench() : target(picta::du::Target::null(64, 64))
    {
        display.outputInfo = target->output();
        InitTable(target->hdc(), &display.vectorInfo.primary.penTable, DU_STOCK_PEN, sizeof(PenRecord), CreatePenRtnNP,
                  OBJECT_TABLE_CAPACITY);
    }
    ~CacheBench() { ClearTable(&display, target->hdc(), &display.vectorInfo.primary.penTable, DU_STOCK_PEN); }
    void select(const PenRecord& pen) { WQMSelectPenNP(target->hdc(), &display, &display.vectorInfo, &pen); }

    std::unique_ptr<picta::du::Target> target;
    DisplayInfo display{};
};

void runPens(benchmark::State& state, int distinct)
{
    CacheBench bench;
    std::vector<PenRecord> pens;
    for (int i = 0; i < distinct; ++i)
        pens.push_back(PenRecord{0, i + 1, i + 1, static_cast<uint32_t>(i * 0x010101)});
    size_t i = 0;
    for (auto _ : state) {
        bench.select(pens[i]);
        if (++i == pens.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PenCacheFrontHit(benchmark::State& state)
{
    runPens(state, 1);
}

void BM_PenCacheHitBehindTheFront(benchmark::State& state)
{
    runPens(state, OBJECT_TABLE_CAPACITY);
}

void BM_PenCacheMissAndEvict(benchmark::State& state)
{
    runPens(state, OBJECT_TABLE_CAPACITY + 1);
}

} // namespace

BENCHMARK(BM_PenCacheFrontHit);
BENCHMARK(BM_PenCacheHitBehindTheFront);
BENCHMARK(BM_PenCacheMissAndEvict);
