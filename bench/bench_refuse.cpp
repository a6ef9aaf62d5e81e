// Refusing what is not a chunk file: a 2 GiB file of zeros (sparse, so that it
// costs no disk) must be refused from its header, in about the time of one
// small read, whatever its size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "picta/host/chunk_file.h"

namespace {

void BM_RefuseZeros(benchmark::State& state)
{
    char path[] = "/tmp/picta-bench-zeros-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0 || ftruncate(fd, off_t(state.range(0)) << 20) != 0) {
        state.SkipWithError("cannot make the file of zeros");
        return;
    }
    close(fd);
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(picta::ChunkFile::open(path, error));
    }
    std::remove(path);
    state.SetLabel(std::to_string(state.range(0)) + " MiB of zeros");
}
BENCHMARK(BM_RefuseZeros)->Arg(1)->Arg(2048);

} // namespace
