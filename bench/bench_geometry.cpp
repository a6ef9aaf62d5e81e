// Geometry on the play's hot paths: flattening a full-turn arc into its poly
// object, flattening a spline for a path, transforming points through a
// rotated group, and a group push and pop once the storage is in place
// (no allocation after the first round).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "primitives/primitives.h"
#include "picta/records.h"

namespace {

struct GeomBench {
    GeomBench()
    {
        // The VectorInfo is value-initialised, so the signs are set here before any geometry is
        // built from it.
        vi->axisSignX = vi->axisSignY = 1;
        WQMGetPoints(&vi->polyBuffer, 25);
    }
    ~GeomBench()
    {
        // The unique_ptr releases only the VectorInfo itself. The point buffers and the group
        // stack are freed here first, including the two that the benchmarks fill rather than the
        // constructor.
        WQMFreePoints(&vi->polyBuffer);
        WQMFreePoints(&vi->flatBuffer);
        FreeTransform(&vi->groupStack);
    }
    std::unique_ptr<VectorInfo> vi = std::make_unique<VectorInfo>();
};

void ArcFullTurn(benchmark::State& state)
{
    GeomBench b;
    // The start and end points are the same, (100000, 0), which asks for the full turn.
    const ArcBox box = {-100000, -60000, 100000, 60000, 100000, 0, 100000, 0};
    for (auto _ : state) {
        ArcToPolyObject(b.vi.get(), &box, SO_PIE, static_cast<int32_t>(state.range(0)));
        benchmark::DoNotOptimize(b.vi->polyBuffer.points);
    }
    // The count left by the last round stands for every round, since the input does not change.
    state.SetItemsProcessed(state.iterations() * b.vi->polyBuffer.used);
}
BENCHMARK(ArcFullTurn)->Arg(0)->Arg(300);

void SplineForPath(benchmark::State& state)
{
    GeomBench b;
    const int n = static_cast<int>(state.range(0));
    std::vector<WQPoint> pts;
    for (int i = 0; i < n; ++i)
        pts.push_back({i * 100, (i % 2) * 300});
    // Room is taken before the timing starts: 31 points for n = 10, more than the n copied in each
    // round.
    WQMGetPoints(&b.vi->polyBuffer, 3 * n + 1);
    for (auto _ : state) {
        // The points and their count are put back each round, so every call starts from the same
        // zigzag whatever the last one left in the buffer.
        std::copy(pts.begin(), pts.end(), b.vi->polyBuffer.points);
        // The count is narrowed to 16 bits, so an Arg above 32767 would not fit.
        WQMSetUsedPoints(&b.vi->polyBuffer, static_cast<int16_t>(n));
        b.vi->polyRecord = {5, n};
        // The first two arguments are null; the flattened curve is read from flatBuffer.
        WQMPolyObject(nullptr, nullptr, b.vi.get(), &b.vi->polyRecord, &b.vi->polyBuffer, 0);
        benchmark::DoNotOptimize(b.vi->flatBuffer.points);
    }
    state.SetItemsProcessed(state.iterations() * b.vi->flatBuffer.used);
}
BENCHMARK(SplineForPath)->Arg(10)->Arg(1000);

void TransformRotated(benchmark::State& state)
{
    GeomBench b;
    // The first element carries the angle, the second the offsets 50 and -20 and the ratios 3/2
    // and 2/3, each held as a numerator and a denominator.
    TransformElement e[2] = {};
    e[0].flags = 0x2;
    e[0].angle = 300;
    e[1].flags = 0x4 | 0x8 | 0x10 | 0x20;
    e[1].dx = 50;
    e[1].dy = -20;
    e[1].m11Num = 3;
    e[1].m11Den = 2;
    e[1].m22Num = 2;
    e[1].m22Den = 3;
    PushTransformElements(b.vi.get(), &b.vi->groupStack, 2, e);
    SetupTransform(b.vi.get());
    const int n = static_cast<int>(state.range(0));
    std::vector<WQPoint> src(n), dst(n);
    for (int i = 0; i < n; ++i)
        src[i] = {i * 7, i * 13};
    for (auto _ : state) {
        // Writing to a separate array leaves src unchanged, so the results do not compound over
        // the rounds.
        WQMTransformPoints(b.vi.get(), &b.vi->groupStack, dst.data(), src.data(), n);
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(TransformRotated)->Arg(25)->Arg(1000);

void GroupPushPop(benchmark::State& state)
{
    GeomBench b;
    TransformElement e = {};
    e.flags = 0x4;
    e.dx = 10;
    for (auto _ : state) {
        PushTransformElements(b.vi.get(), &b.vi->groupStack, 1, &e);
        SetupTransform(b.vi.get());
        // The pop matches the push, so the stack is back at its starting depth before the next
        // round. SetupTransform follows both changes, and an item therefore counts two setups.
        PopTransform(&b.vi->groupStack);
        SetupTransform(b.vi.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GroupPushPop);

} // namespace
