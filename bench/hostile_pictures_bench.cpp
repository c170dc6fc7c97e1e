// What one hostile picture in the shared pictures folder costs the load: the time of
// its decode to a button picture and, as the counter peak_MB, the memory the decode
// adds at its peak. Ordinary pictures are measured beside them for scale.

#include "../tests/model/hostile_jpegs.h"

#include "model/bitmap.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

namespace fs = std::filesystem;
using namespace tarvik::model;
using namespace tarvik::model::test;

struct Picture {
    std::string name;
    fs::path path;
};

// Made once for the whole run: the many-scan picture takes seconds to encode.
const std::vector<Picture>& Pictures() {
    static TempFolder folder;
    static const std::vector<Picture> pictures = [] {
        auto named = HostileJpegs();
        const std::vector<jpeg_scan_info> endless = EndlessScript(3);
        named.emplace_back("2112 scans, 1024 x 1024", ProgressiveJpeg(Noise(1024, 1024), &endless));
        named.emplace_back("ordinary 25 x 25", EncodeJpeg(Noise(25, 25)).value());
        named.emplace_back("ordinary 1024 x 1024 progressive", ProgressiveJpeg(Noise(1024, 1024)));
        std::vector<Picture> made;
        for (std::size_t i = 0; i < named.size(); ++i) {
            const fs::path path = folder.path() / ("picture" + std::to_string(i) + ".jpg");
            WriteBytes(path, named[i].second);
            made.push_back({named[i].first, path});
        }
        return made;
    }();
    return pictures;
}

long MaxResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The peak resident memory of a child that runs `work`, in kilobytes.
long ChildPeak(const std::function<void()>& work) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        work();
        const long peak = MaxResidentKilobytes();
        [[maybe_unused]] const auto written = write(pipeEnds[1], &peak, sizeof peak);
        _exit(0);
    }
    close(pipeEnds[1]);
    long peak = -1;
    if (read(pipeEnds[0], &peak, sizeof peak) != sizeof peak)
        peak = -1;
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return peak;
}

void BM_HostilePicture(benchmark::State& state) {
    const Picture& picture = Pictures()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(picture.name);
    PictureDecoder decoder;
    bool decoded = false;
    for (auto _ : state) {
        auto result = decoder.Load(picture.path);
        decoded = result.has_value();
        benchmark::DoNotOptimize(result);
    }
    const long idle = ChildPeak([] {});
    const long busy = ChildPeak([&] { LoadJpegAsPicture(picture.path); });
    state.counters["peak_MB"] = static_cast<double>(busy - idle) / 1024.0;
    state.counters["decoded"] = decoded ? 1 : 0;
}
BENCHMARK(BM_HostilePicture)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
