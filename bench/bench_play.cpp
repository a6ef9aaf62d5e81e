// The play of generated documents through the chunk store, the record router
// and the handlers onto a drawing target that draws nothing.
//
// A document holds mixed attribute and shape records (pens, brushes, colours,
// modes, rectangles, ellipses, lines, polygons) with a yield item every few
// hundred records, as a long picture would.  The benchmark reports records
// per second, the peak growth of the heap in use during the play (looked at
// after every chunk) and the process's peak resident set: the play streams
// the file, so the heap's growth stays flat as the document grows.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "picta/bytes.h"
#include "picta/host/chunk_file.h"
#include "vector/player.h"
#include "picta/host/draw_target.h"
#include "picta/harness.h"
#include "engine/view/view.h"
#include "picta/records.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kRecordsPerChunk = 500;

std::vector<uint8_t> words(std::initializer_list<int32_t> values)
{
    std::vector<uint8_t> out(values.size() * 4);
    size_t i = 0;
    for (int32_t v : values) {
        wqPutU32(&out[i], static_cast<uint32_t>(v));
        i += 4;
    }
    return out;
}

void addHeader(picta::ChunkDocument& doc)
{
    doc.addItem({ITEM_SECTION, 0, 0, 0});
    std::vector<uint8_t> header(CH_HEADER_SIZE, 0);
    wqPutU32(&header[12], kWidth);
    wqPutU32(&header[16], kHeight);
    wqPutU32(&header[20], 72);
    wqPutU32(&header[24], 72);
    wqPutU32(&header[32], 0x00FFFFFF);
    const uint32_t id = doc.addEntries(CLASS_HEADER, header);
    doc.addItem({ITEM_HEADER, id, 0, 0});
}

// n records: one in four an attribute, the rest shapes of a few kinds.
std::unique_ptr<picta::ChunkDocument> makeDocument(int64_t n)
{
    auto doc = std::make_unique<picta::ChunkDocument>();
    addHeader(*doc);
    uint32_t seed = 12345;
    auto next = [&seed](int32_t range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(range));
    };
    for (int64_t i = 0; i < n; ++i) {
        const int32_t x = next(kWidth - 40), y = next(kHeight - 40);
        switch (i % 8) {
        case 0:
            doc->addRecord(SO_SELECTPEN, words({0, next(3), 0, next(0xFFFFFF)}));
            break;
        case 1:
            doc->addRecord(SO_RECTANGLE, words({x, y, x + next(40), y + next(40)}));
            break;
        case 2:
            doc->addRecord(SO_SELECTBRUSH, words({next(3), next(0xFFFFFF), next(6)}));
            break;
        case 3:
            doc->addRecord(SO_ELLIPSE, words({x, y, x + next(40), y + next(40)}));
            break;
        case 4:
            doc->addRecord(SO_LINE, words({x, y, x + next(40), y + next(40)}));
            break;
        case 5:
            doc->addRecord(i % 16 == 5 ? SO_TEXTCOLOR : SO_BKMODE, words({i % 16 == 5 ? next(0xFFFFFF) : 1 + next(2)}));
            break;
        case 6:
            doc->addRecord(SO_ROUNDRECT, words({x, y, x + next(40), y + next(40), 6, 6}));
            break;
        default:
            doc->addRecord(SO_SETPIXEL, words({x, y, next(0xFFFFFF)}));
            break;
        }
        if (i % kRecordsPerChunk == kRecordsPerChunk - 1)
            doc->addItem({ITEM_CONTROL, 5, 0, 0});
    }
    doc->addItem({ITEM_CONTROL, 2, 0, 0});
    return doc;
}

long peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

void BM_PlayDocument(benchmark::State& state)
{
    const int64_t records = state.range(0);
    std::unique_ptr<CHFileRec> file;
    {
        std::unique_ptr<picta::ChunkDocument> doc = makeDocument(records);
        file = std::make_unique<CHFileRec>(std::move(*doc));
    }
    auto target = picta::du::Target::null(kWidth, kHeight);
    picta::View view(file->handle(), target->output(), kWidth, kHeight);
    // The harness's log of host calls is for tests; here it would grow by a
    // few entries a play and hide what the play itself keeps.
    view.setLogging(false);
    view.open();
    view.dataArrived();
    DisplayInfo& display = view.display();
    HDC hdc = target->hdc();

    /* The play as the synchronous paint runs it, with the heap in use looked
     * at after every chunk: what a play keeps per record would show as
     * growth with the document's length. */
    const size_t heapBefore = heapInUse();
    size_t heapPeak = heapBefore;
    for (auto _ : state) {
        InitVectorPlay(hdc, nullptr, &display, PLAY_WINDOW);
        while (!PlayNextVectorChunk(hdc, &display)) {
            const size_t now = heapInUse();
            if (now > heapPeak)
                heapPeak = now;
        }
        CleanupVectorPlay(hdc, &display);
        if (!(display.flags & DF_COMPLETE))
            state.SkipWithError("the picture did not complete");
    }
    view.close();

    state.SetItemsProcessed(state.iterations() * records);
    state.counters["records_per_s"] =
        benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["heap_growth_kb"] = static_cast<double>(heapPeak - heapBefore) / 1024.0;
    state.counters["peak_rss_kb"] = static_cast<double>(peakResidentKb());
}

BENCHMARK(BM_PlayDocument)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
