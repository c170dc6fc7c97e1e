// SPDX-License-Identifier: GPL-3.0-or-later
// The whole launcher load against a plain read of the same files and a plain
// libjpeg decode of the same pictures.

#include "model/files/line_file.h"
#include "model/launcher/launcher_load.h"
#include "model/pictures/bitmap.h"
#include "model/pictures/picture_cache.h"
#include "model/pictures/pictures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

namespace fs = std::filesystem;
using namespace tarvik::model;

constexpr int CategoryCount = 100;
constexpr int SmallPictures = 500;
constexpr int LargePictures = 50;
constexpr int LargeSide = 256;
// Each count gets two users in DataRoot, one with pictures and one without. A benchmark argument
// must be one of these counts, because the user's folder is named after it.
constexpr int RecordCounts[] = {500, 1000, 2000, 4000};

// The channels wrap at 256: with seed 0, x = 40 gives 280, stored as 24. The seed shifts each
// channel by a different amount, so that neighbouring pictures differ.
Bitmap Gradient(int side, int seed) {
    Bitmap bitmap(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = bitmap.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 7 + seed);
            p[1] = static_cast<std::uint8_t>(y * 5 + seed * 3);
            p[2] = static_cast<std::uint8_t>((x ^ y) + seed * 11);
        }
    return bitmap;
}

// Used both to write the folders and to find them again: 2000 records give BENCH2000P with
// pictures and BENCH2000 without.
std::string UserName(int records, bool pictures) {
    return "BENCH" + std::to_string(records) + (pictures ? "P" : "");
}

void WriteUser(const fs::path& root, int records, bool pictures) {
    const fs::path folder = root / UserName(records, pictures);
    fs::create_directories(folder);
    Lines categories, categorySettings, data;
    for (int c = 0; c < CategoryCount; ++c) {
        categories.push_back("Category " + std::to_string(c));
        // Only even categories get a settings section, so the load meets both kinds. Of those,
        // multiples of four are expanded: category 0 says YES, category 2 says NO.
        if (c % 2 == 0)
            categorySettings.insert(categorySettings.end(),
                                    {"[" + categories.back() + "]", "Colour=$00D9FFFF",
                                     "Default Expanded=" + std::string(c % 4 ? "NO" : "YES")});
    }
    // Deals the records out to the categories in turn. Record 123 becomes "Category
    // 23,Button123,C:/Programs/tool123.exe [--open file123.txt],4", as 123 % 7 is 4.
    for (int r = 0; r < records; ++r)
        data.push_back("Category " + std::to_string(r % CategoryCount) + ",Button" +
                       std::to_string(r) + ",C:/Programs/tool" + std::to_string(r) +
                       ".exe [--open file" + std::to_string(r) + ".txt]," + std::to_string(r % 7));
    WriteLineFile(folder / "UserCategories.txt", categories);
    WriteLineFile(folder / "CategorySettings.ini", categorySettings);
    WriteLineFile(folder / "UserData.txt", data);
    WriteLineFile(folder / "UserSettings.ini",
                  {"[User Settings]", "Users Name = Bench", "Button Colour=clWhite",
                   "Button Height=40", "Button Width=180", "Panel Gradients=YES",
                   "Panel Label on side=YES", pictures ? "Button Icons=YES" : "Button Icons=NO"});
}

// One data root for the whole run, removed at exit.
struct DataRoot {
    fs::path path;

    DataRoot() {
        // The random number keeps runs that go on at the same time out of each other's folders.
        path =
            fs::temp_directory_path() / ("tarvik-bench-" + std::to_string(std::random_device{}()));
        const fs::path images = path / "Button Images";
        fs::create_directories(images);
        // Writes 550 pictures, Button0 to Button499 at PictureSide and Button500 to Button549 at
        // 256 pixels a side. All users of this root share them.
        for (int i = 0; i < SmallPictures + LargePictures; ++i) {
            const int side = i < SmallPictures ? PictureSide : LargeSide;
            SaveBitmapAsJpeg(Gradient(side, i), images / ("Button" + std::to_string(i) + ".jpg"));
        }
        for (int records : RecordCounts)
            for (bool pictures : {true, false})
                WriteUser(path, records, pictures);
    }
    ~DataRoot() {
        // Taking an error code keeps remove_all from throwing out of the destructor over a file it
        // cannot remove.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    // Joining with an empty name ends the path in a separator: /tmp/x becomes /tmp/x/.
    std::string Root() const { return (path / "").string(); }
};

// Built on the first call and shared by every later one. The benchmarks call it before their timed
// loop, so writing the files is not measured.
const DataRoot& Data() {
    static const DataRoot root;
    return root;
}

// The colour cycle and images path live outside the loop and carry over from one iteration to the
// next. No picture cache is passed, unlike in BM_Reload.
void RunLoad(benchmark::State& state, bool pictures) {
    const std::string root = Data().Root();
    const std::string user = UserName(static_cast<int>(state.range(0)), pictures);
    AutoColourCycle colours;
    std::string imagesPath;
    for (auto _ : state) {
        LoadResult result = LoadLauncher(root, user, colours, imagesPath);
        // A load that yields the wrong number of categories would give a meaningless time, so it
        // is reported as an error.
        if (!result.ok || result.data.CategoryCount != CategoryCount)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(result);
    }
    // Counts records, not loads, so that the rates for different record counts can be compared.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Load(benchmark::State& state) {
    RunLoad(state, true);
}
void BM_LoadWithoutPictures(benchmark::State& state) {
    RunLoad(state, false);
}

// A reload: the pictures decoded by the load before are kept, as the launcher keeps them.
void BM_Reload(benchmark::State& state) {
    const std::string root = Data().Root();
    const std::string user = UserName(static_cast<int>(state.range(0)), true);
    AutoColourCycle colours;
    std::string imagesPath;
    // Outside the timed loop, so only the first iteration starts with an empty cache; the later
    // ones get what the earlier ones left in it.
    PictureCache cache;
    for (auto _ : state) {
        LoadResult result = LoadLauncher(root, user, colours, imagesPath, cache);
        if (!result.ok || result.data.CategoryCount != CategoryCount)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, which adds
// nothing to the caller's sum.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A plain full decode, with libjpeg's own error handling left as it is.
std::size_t DecodeWhole(const fs::path& path, std::vector<std::uint8_t>& pixels) {
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (!file)
        return 0;
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before the decompressor is created, because creating it
    // can already report an error. The standard handler ends the process on a fatal one.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Reading the header sets the default output format, so this choice must come after it and
    // before decompression starts.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // The output size is known only once decompression has started. A picture 256 pixels wide has
    // rows of 768 bytes, and 256 such rows take 196608 bytes.
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 3;
    pixels.resize(stride * info.output_height);
    // The library advances output_scanline as it delivers rows, which both places the next row in
    // the buffer and ends the loop.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + info.output_scanline * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return pixels.size();
}

// The least any load must do: read the four user files and decode every picture.
void BM_Baseline(benchmark::State& state) {
    const fs::path root = Data().path;
    const fs::path user = root / UserName(static_cast<int>(state.range(0)), true);
    const fs::path images = root / "Button Images";
    // Kept across pictures and iterations, so the buffer is seldom allocated anew and the time is
    // mostly reading and decoding.
    std::vector<std::uint8_t> pixels;
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const char* name :
             {"UserSettings.ini", "UserData.txt", "UserCategories.txt", "CategorySettings.ini"})
            bytes += ReadAll(user / name).size();
        // Decodes all 550 pictures whatever the record count. The sizes are summed so that the
        // work has a result the compiler must keep.
        for (const auto& entry : fs::directory_iterator(images))
            bytes += DecodeWhole(entry.path(), pixels);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A data root shared by many users: one user with 20 buttons and their 20 pictures, 200
// other users' folders, and beside the user's pictures none or 20,000 of the others'.
constexpr int SharedUsers = 200;
constexpr int OwnButtons = 20;

struct SharedRoot {
    fs::path path;

    explicit SharedRoot(int otherPictures) {
        path = fs::temp_directory_path() /
               ("tarvik-bench-shared-" + std::to_string(std::random_device{}()));
        const fs::path images = path / "Button Images";
        fs::create_directories(images);
        // Encoded once and written under every name, so the roots differ in the number of files
        // and not in what a picture holds.
        const std::string picture = EncodeJpeg(Gradient(PictureSide, 3)).value();
        const auto write = [](const fs::path& file, const std::string& bytes) {
            std::ofstream(file, std::ios::binary) << bytes;
        };
        Lines data;
        for (int b = 0; b < OwnButtons; ++b) {
            data.push_back("Tools,Tool" + std::to_string(b) + ",/usr/bin/tool" + std::to_string(b) +
                           "," + std::to_string(b % 7));
            write(images / ("Tool" + std::to_string(b) + ".jpg"), picture);
        }
        // Spreads the pictures evenly over the users: 20000 make 100 for each of the 200. Number
        // 4321 becomes "User121 Button21.jpg".
        for (int p = 0; p < otherPictures; ++p)
            write(images / ("User" + std::to_string(p % SharedUsers) + " Button" +
                            std::to_string(p / SharedUsers) + ".jpg"),
                  picture);
        // Runs from 0 to 200 inclusive: 0 is ANNA, the user that is loaded, and the rest are USER1
        // to USER200. All get the same four files.
        for (int u = 0; u <= SharedUsers; ++u) {
            const fs::path folder = path / (u ? "USER" + std::to_string(u) : "ANNA");
            fs::create_directories(folder);
            WriteLineFile(folder / "UserCategories.txt", {"Tools"});
            WriteLineFile(folder / "CategorySettings.ini", {"[Tools]", "Default Expanded=YES"});
            WriteLineFile(folder / "UserData.txt", data);
            WriteLineFile(folder / "UserSettings.ini", {"[User Settings]", "Button Icons=YES"});
        }
    }
    ~SharedRoot() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string Root() const { return (path / "").string(); }
};

// The first call builds both roots, whichever is asked for, so it takes long; callers make it
// before timing. Any argument other than 0 selects the root with 20000 extra pictures.
const SharedRoot& Shared(int otherPictures) {
    static const SharedRoot none(0);
    static const SharedRoot many(20000);
    return otherPictures ? many : none;
}

// A start of that user: nothing decoded yet. Argument: the other users' pictures.
void BM_SharedFolderStart(benchmark::State& state) {
    const std::string root = Shared(static_cast<int>(state.range(0))).Root();
    AutoColourCycle colours;
    std::string imagesPath;
    for (auto _ : state) {
        // Made anew inside the loop, so each iteration decodes its pictures again. Moving it out
        // would turn this into the reload benchmark.
        PictureCache cache;
        LoadResult result = LoadLauncher(root, "ANNA", colours, imagesPath, cache);
        // Exactly the user's own 20 pictures must be loaded; a count that includes others'
        // pictures, or misses some, is an error.
        if (!result.ok || result.data.pictures.size() != OwnButtons)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(result);
    }
}

// A reload of that user: the pictures decoded by the load before are kept.
void BM_SharedFolderReload(benchmark::State& state) {
    const std::string root = Shared(static_cast<int>(state.range(0))).Root();
    AutoColourCycle colours;
    std::string imagesPath;
    // Lives across iterations, which is the one difference from BM_SharedFolderStart.
    PictureCache cache;
    for (auto _ : state) {
        LoadResult result = LoadLauncher(root, "ANNA", colours, imagesPath, cache);
        if (!result.ok || result.data.pictures.size() != OwnButtons)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(result);
    }
}

// Uses 2000 records, as BM_Reload does and BM_Load does among others, so the three can be set side
// by side.
BENCHMARK(BM_Baseline)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SharedFolderStart)->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SharedFolderReload)->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reload)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWithoutPictures)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
