// Whole `picta render` processes against the same drawing issued straight to
// Cairo (picta_cairo_baseline), in one run: wall time and peak resident set
// of each, run in pairs (the order alternating) with medians, so that load
// from other work on the machine falls on both sides alike.  Also the
// arrival of a document over time against its render at once, and the
// source compiler (`picta pack`) on the picture's source.
//
// The picture is bench/rect_picture.h's.  PICTA_BENCH_PICTA names another
// picta binary to measure (an older build, say) with the same fixtures.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "picta/host/chunk_file.h"
#include "picta/source.h"
#include "rect_picture.h"

extern char** environ;

namespace {

const char* pictaTool()
{
    const char* other = std::getenv("PICTA_BENCH_PICTA");
    return other && *other ? other : PICTA_BENCH_TOOL;
}

/* The fixtures and outputs of a run, removed when it ends. */
struct WorkDir {
    std::string path;
    WorkDir()
    {
        char pattern[] = "/tmp/picta-bench-XXXXXX";
        if (const char* made = mkdtemp(pattern))
            path = made;
    }
    ~WorkDir()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
};

const std::string& workDir()
{
    static const WorkDir dir;
    return dir.path;
}

/* The picture of n records as source and as a packed file, made once. */
struct Fixture {
    std::string source;
    std::string packed;
};

const Fixture& fixture(int64_t records)
{
    static std::map<int64_t, Fixture> made;
    auto it = made.find(records);
    if (it != made.end())
        return it->second;
    Fixture f;
    f.source = workDir() + "/rects-" + std::to_string(records) + ".src";
    f.packed = workDir() + "/rects-" + std::to_string(records) + ".pic";
    const std::string text = bench::rectPictureSource(records);
    picta::ChunkDocument doc;
    std::string error;
    if (!picta::compileSource(text, f.source, doc, error)) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        std::exit(1);
    }
    const std::vector<uint8_t> bytes = doc.serialise();
    for (const auto& [path, data, size] :
         {std::tuple{f.source, static_cast<const void*>(text.data()), text.size()},
          std::tuple{f.packed, static_cast<const void*>(bytes.data()), bytes.size()}}) {
        FILE* out = std::fopen(path.c_str(), "wb");
        if (!out || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) {
            std::fprintf(stderr, "bench: cannot write %s\n", path.c_str());
            std::exit(1);
        }
    }
    return made.emplace(records, f).first->second;
}

struct Run {
    double seconds = 0;
    /* User and system time: on a machine others use, a process waiting for
     * a core counts in its wall time and not here. */
    double cpuSeconds = 0;
    double peakMb = 0;
    bool ok = false;
};

/* Processes are started by a spawner forked before anything large is
 * made: a child's peak resident set, as wait4 reports it, counts what the
 * process it was forked from held, so the commands must not be started
 * from this process once the fixtures have been built in it. */
class Spawner {
public:
    Spawner()
    {
        int request[2], answer[2];
        if (pipe(request) != 0 || pipe(answer) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(request[1]);
            close(answer[0]);
            serve(request[0], answer[1]);
            _exit(0);
        }
        close(request[0]);
        close(answer[1]);
        request_ = request[1];
        answer_ = answer[0];
    }

    Run run(const std::vector<std::string>& args)
    {
        std::string packed;
        for (const std::string& a : args) {
            packed += a;
            packed += '\0';
        }
        const uint32_t size = static_cast<uint32_t>(packed.size());
        Run r;
        if (request_ < 0 || !writeAll(request_, &size, sizeof size) || !writeAll(request_, packed.data(), size) ||
            !readAll(answer_, &r, sizeof r))
            return Run{};
        return r;
    }

private:
    static bool writeAll(int fd, const void* data, size_t n)
    {
        const char* p = static_cast<const char*>(data);
        while (n > 0) {
            const ssize_t k = write(fd, p, n);
            if (k <= 0)
                return false;
            p += k;
            n -= static_cast<size_t>(k);
        }
        return true;
    }

    static bool readAll(int fd, void* data, size_t n)
    {
        char* p = static_cast<char*>(data);
        while (n > 0) {
            const ssize_t k = read(fd, p, n);
            if (k <= 0)
                return false;
            p += k;
            n -= static_cast<size_t>(k);
        }
        return true;
    }

    static void serve(int in, int out)
    {
        uint32_t size = 0;
        while (readAll(in, &size, sizeof size)) {
            std::string packed(size, '\0');
            if (!readAll(in, packed.data(), size))
                break;
            std::vector<char*> argv;
            for (size_t at = 0; at < packed.size(); at = packed.find('\0', at) + 1)
                argv.push_back(&packed[at]);
            argv.push_back(nullptr);
            Run run;
            const auto start = std::chrono::steady_clock::now();
            pid_t pid = 0;
            int status = 0;
            rusage usage{};
            if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 &&
                wait4(pid, &status, 0, &usage) == pid) {
                run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                                 double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
                run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
                run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            }
            if (!writeAll(out, &run, sizeof run))
                break;
        }
    }

    pid_t pid_ = -1;
    int request_ = -1;
    int answer_ = -1;
};

// Made while the process is still small, before the benchmarks run.
Spawner spawner;

Run runProcess(const std::vector<std::string>& args)
{
    return spawner.run(args);
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

/* Runs the two commands in pairs, one pair an iteration, and reports the
 * medians of each side, of the per-pair ratio b / a in wall and in processor
 * time, and the peaks. */
void pairs(benchmark::State& state, const std::vector<std::string>& a, const std::vector<std::string>& b,
           const char* aName, const char* bName)
{
    std::vector<double> ta, tb, ratio, cpuRatio, ma, mb;
    bool flip = false;
    for (auto _ : state) {
        Run ra, rb;
        if (flip) {
            rb = runProcess(b);
            ra = runProcess(a);
        } else {
            ra = runProcess(a);
            rb = runProcess(b);
        }
        flip = !flip;
        if (!ra.ok || !rb.ok) {
            state.SkipWithError("a process failed");
            return;
        }
        ta.push_back(ra.seconds);
        tb.push_back(rb.seconds);
        ratio.push_back(rb.seconds / ra.seconds);
        if (ra.cpuSeconds > 0)
            cpuRatio.push_back(rb.cpuSeconds / ra.cpuSeconds);
        ma.push_back(ra.peakMb);
        mb.push_back(rb.peakMb);
        state.SetIterationTime(rb.seconds);
    }
    state.counters[std::string(aName) + "_s"] = median(ta);
    state.counters[std::string(bName) + "_s"] = median(tb);
    state.counters["ratio"] = median(ratio);
    state.counters["cpu_ratio"] = median(cpuRatio);
    state.counters[std::string(aName) + "_MB"] = median(ma);
    state.counters[std::string(bName) + "_MB"] = median(mb);
}

const char* extension(int64_t format)
{
    return format == 0 ? ".png" : format == 1 ? ".pdf" : ".svg";
}

/* picta render against straight Cairo for one output format (0 PNG, 1 PDF,
 * 2 SVG) and a number of records. */
void BM_RenderAgainstCairo(benchmark::State& state)
{
    const int64_t format = state.range(0), records = state.range(1);
    const Fixture& f = fixture(records);
    const std::string out = workDir() + "/out-" + std::to_string(records);
    pairs(state, {PICTA_BENCH_BASELINE, std::to_string(records), out + "-cairo" + extension(format)},
          {pictaTool(), "render", f.packed, "-o", out + "-picta" + extension(format)}, "cairo", "picta");
}
BENCHMARK(BM_RenderAgainstCairo)
    ->ArgNames({"format", "records"})
    ->Args({0, 10000})
    ->Args({0, 100000})
    ->Args({0, 1000000})
    ->Args({1, 10000})
    ->Args({1, 100000})
    ->Args({2, 10000})
    ->Args({2, 100000})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

/* The picture arriving `step` items at a time against its render at once. */
void BM_ArriveAgainstAtOnce(benchmark::State& state)
{
    const int64_t records = state.range(0), step = state.range(1);
    const Fixture& f = fixture(records);
    const std::string out = workDir() + "/arrive-" + std::to_string(records) + ".png";
    pairs(state, {pictaTool(), "render", f.packed, "-o", out},
          {pictaTool(), "render", f.packed, "-o", out, "--arrive", std::to_string(step)}, "at_once", "arriving");
}
BENCHMARK(BM_ArriveAgainstAtOnce)
    ->ArgNames({"records", "step"})
    ->Args({100000, 100})
    ->Args({1000000, 100})
    ->Args({100000, 1})
    ->UseManualTime()
    // Two plays against one leave a small difference in a long run: on a
    // shared machine three pairs moved its median by a tenth.
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);

/* picta pack of the picture's source, a whole process. */
void BM_Pack(benchmark::State& state)
{
    const Fixture& f = fixture(state.range(0));
    const std::string out = workDir() + "/packed-" + std::to_string(state.range(0)) + ".pic";
    std::vector<double> t;
    for (auto _ : state) {
        Run r = runProcess({pictaTool(), "pack", f.source, "-o", out});
        if (!r.ok) {
            state.SkipWithError("picta pack failed");
            return;
        }
        t.push_back(r.seconds);
        state.SetIterationTime(r.seconds);
    }
    state.counters["median_s"] = median(t);
}
BENCHMARK(BM_Pack)->ArgNames({"records"})->Arg(100000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
