// SPDX-License-Identifier: GPL-3.0-or-later
// What one hostile picture in the shared pictures folder costs the load: the time of
// its decode to a button picture and, as the counter peak_MB, the memory the decode
// adds at its peak. Ordinary pictures are measured beside them for scale. The CPU
// time is the cost; the wall time also holds whatever else the machine runs.

#include "../tests/model/hostile_jpegs.h"

#include "model/pictures/bitmap.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using namespace tarvik::model;
using namespace tarvik::model::test;

constexpr std::size_t PictureCount = 10;

struct Picture {
    std::string name;
    fs::path path;
};

// A script of exactly MaxJpegScans scans, nearly all of them over the largest component.
std::vector<jpeg_scan_info> MostScansAllowed() {
    const auto scan = [](int component, int first, int last) {
        jpeg_scan_info info{};
        info.comps_in_scan = 1;
        info.component_index[0] = component;
        info.Ss = first;
        info.Se = last;
        return info;
    };
    std::vector<jpeg_scan_info> scans{scan(0, 0, 0), scan(1, 0, 0), scan(2, 0, 0), scan(1, 1, 63),
                                      scan(2, 1, 63)};
    const int single = MaxJpegScans - static_cast<int>(scans.size()) - 1;
    for (int band = 1; band <= single; ++band)
        scans.push_back(scan(0, band, band));
    scans.push_back(scan(0, single + 1, 63));
    return scans;
}

// Made once for the whole run: the many-scan picture takes seconds to encode.
const std::vector<Picture>& Pictures() {
    static TempFolder folder;
    static const std::vector<Picture> pictures = [] {
        auto named = HostileJpegs();
        const std::vector<jpeg_scan_info> endless = EndlessScript(3);
        named.emplace_back("2112 scans, 1024 x 1024", ProgressiveJpeg(Noise(1024, 1024), &endless));
        // The worst a picture within every limit can do: the most pixels, the most scans
        // (all of the largest component), the most data.
        const std::vector<jpeg_scan_info> allowed = MostScansAllowed();
        named.emplace_back("64 scans, 1024 x 1024", ProgressiveJpeg(Noise(1024, 1024), &allowed));
        named.emplace_back("1024 x 1024 noise", EncodeJpeg(Noise(1024, 1024), 90).value());
        named.emplace_back("ordinary 25 x 25", EncodeJpeg(Noise(25, 25)).value());
        named.emplace_back("ordinary 1024 x 1024 progressive", ProgressiveJpeg(Noise(1024, 1024)));
        if (named.size() != PictureCount)
            std::abort();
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

// A field of /proc/self/status in kilobytes.
long StatusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

// The most memory `work` adds at any moment, in kilobytes: measured in a child whose
// freed memory is first given back, so that none is reused unseen, and whose peak is
// reset to what it holds.
long PeakAdded(const std::function<void()>& work) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = StatusKilobytes("VmRSS");
        work();
        const long added = StatusKilobytes("VmHWM") - before;
        [[maybe_unused]] const auto written = write(pipeEnds[1], &added, sizeof added);
        _exit(0);
    }
    close(pipeEnds[1]);
    long added = -1;
    if (read(pipeEnds[0], &added, sizeof added) != sizeof added)
        added = -1;
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    return added;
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
    state.counters["peak_MB"] =
        static_cast<double>(PeakAdded([&] { LoadJpegAsPicture(picture.path); })) / 1024.0;
    state.counters["decoded"] = decoded ? 1 : 0;
    state.counters["file_kB"] = static_cast<double>(fs::file_size(picture.path)) / 1024.0;
}
BENCHMARK(BM_HostilePicture)
    ->DenseRange(0, static_cast<int>(PictureCount) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
