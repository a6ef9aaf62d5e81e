// The PNG of an image target: the report-like bar chart drawn at 1000 by 750
// pixels, encoded into memory by the drawing layer's writer and by Cairo's
// own, in images per second with the size of the file each makes.  Both are
// given the same surface, opaque (written as RGB) and with transparency
// (written as RGBA, from premultiplied colours).
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "picta/harness.h"
#include "picta/host/chunk_file.h"
#include "picta/host/draw_target.h"
#include "picta/source.h"

namespace {

// The report chart drawn onto an image of its own size; null on failure.
std::unique_ptr<picta::du::Target> drawnReport(picta::du::ImageFormat format, std::string& error)
{
    picta::ChunkDocument doc;
    if (!picta::compileSourceFile(PICTA_BENCH_SAMPLES "/charts/report.src", doc, error))
        return nullptr;
    auto file = picta::ChunkFile::fromBytes(doc.serialise(), error);
    if (!file)
        return nullptr;
    auto target = picta::du::Target::image(1000, 750, format);
    picta::View view(file->handle(), target->output(), 1000, 750);
    view.open();
    view.paintUntilComplete();
    view.close();
    if (format == picta::du::ImageFormat::ARGB32) {
        // A translucent band across the chart, so that the alpha path runs.
        cairo_t* cr = cairo_create(target->surface());
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, 0.2, 0.4, 0.8, 0.5);
        cairo_rectangle(cr, 0, 300, 1000, 150);
        cairo_fill(cr);
        cairo_destroy(cr);
    }
    return target;
}

cairo_status_t intoString(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void encode(benchmark::State& state, picta::du::ImageFormat format, bool cairoWriter)
{
    std::string error;
    auto target = drawnReport(format, error);
    if (!target) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::string png;
    for (auto _ : state) {
        png.clear();
        bool ok = false;
        if (cairoWriter)
            ok = cairo_surface_write_to_png_stream(target->surface(), intoString, &png) == CAIRO_STATUS_SUCCESS;
        else
            ok = target->writePng([&png](const unsigned char* data, size_t size) {
                png.append(reinterpret_cast<const char*>(data), size);
                return true;
            });
        if (!ok) {
            state.SkipWithError("the PNG could not be made");
            return;
        }
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(png.size());
    state.counters["images/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PngReportChartOpaque(benchmark::State& state) { encode(state, picta::du::ImageFormat::RGB24, false); }
void BM_PngReportChartOpaqueCairoWriter(benchmark::State& state) { encode(state, picta::du::ImageFormat::RGB24, true); }
void BM_PngReportChartAlpha(benchmark::State& state) { encode(state, picta::du::ImageFormat::ARGB32, false); }
void BM_PngReportChartAlphaCairoWriter(benchmark::State& state) { encode(state, picta::du::ImageFormat::ARGB32, true); }
BENCHMARK(BM_PngReportChartOpaque)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngReportChartOpaqueCairoWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngReportChartAlpha)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngReportChartAlphaCairoWriter)->Unit(benchmark::kMillisecond);

} // namespace
