// Text through the view onto an image: the text sample played whole, each of
// its texts laid out by Pango and drawn, and one long wrapped paragraph in a
// frame, laid out and drawn again and again.  Reports texts per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/view/view.h"
#include "picta/harness.h"
#include "picta/host/chunk_file.h"
#include "picta/host/draw_target.h"
#include "picta/source.h"
#include "vector/player.h"

namespace {

// A source file, or a source text when path is empty, compiled and opened.
std::unique_ptr<CHFileRec> compiled(const std::string& path, const std::string& text = "")
{
    picta::ChunkDocument doc;
    std::string error;
    const bool done = path.empty() ? picta::compileSource(text, "bench.src", doc, error)
                                   : picta::compileSourceFile(path, doc, error);
    return done ? std::make_unique<CHFileRec>(std::move(doc)) : nullptr;
}

void playWhole(benchmark::State& state, CHFileRec* file, int width, int height, int texts)
{
    if (!file) {
        state.SkipWithError("the document did not compile");
        return;
    }
    auto target = picta::du::Target::image(width, height);
    picta::View view(file->handle(), target->output(), width, height);
    view.setLogging(false);
    view.open();
    view.dataArrived();
    DisplayInfo& display = view.display();
    HDC hdc = target->hdc();
    for (auto _ : state) {
        InitVectorPlay(hdc, nullptr, &display, PLAY_WINDOW);
        while (!PlayNextVectorChunk(hdc, &display)) {
        }
        CleanupVectorPlay(hdc, &display);
        if (!(display.flags & DF_COMPLETE))
            state.SkipWithError("the picture did not complete");
    }
    view.close();
    state.SetItemsProcessed(state.iterations() * texts);
}

void BM_TextSample(benchmark::State& state)
{
    static std::unique_ptr<CHFileRec> file = compiled(std::string(PICTA_BENCH_SAMPLES) + "/text.src");
    playWhole(state, file.get(), 1000, 760, 33); // its point texts and frames
}
BENCHMARK(BM_TextSample)->Unit(benchmark::kMillisecond);

void BM_WrappedParagraph(benchmark::State& state)
{
    std::string words;
    for (int i = 0; i < 60; ++i)
        words += "a paragraph of words wrapped in its frame ";
    static std::unique_ptr<CHFileRec> file =
        compiled("", "section\nheader 0 0 600 800 upi=96\npalette\nfont \"DejaVu Sans\" 14\n"
                     "textframe 10 10 590 790\ntext \"" + words + "\"\nendtextframe\nctl 2\n");
    playWhole(state, file.get(), 600, 800, 1);
}
BENCHMARK(BM_WrappedParagraph)->Unit(benchmark::kMillisecond);

} // namespace
