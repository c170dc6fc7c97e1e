// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh folder under the system's temporary folder, removed with its contents.

#include "model/files/native_path.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace tarvik::model::test {

class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("tarvik-model-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder as a data root: its path with a trailing separator.
    std::string root() const { return PathText(path_ / ""); }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Tries `step` until it succeeds, for a few seconds, then once more, letting it say why.
// A network share's client may still hold a file that was closed a moment ago, and refuses
// to remove or rename it until it lets go.
template <typename Step> void WhenLetGo(Step step) {
    for (int tries = 0; tries < 250; ++tries) {
        std::error_code busy;
        step(busy);
        if (!busy)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    step();
}

// Removes a file or an empty folder.
inline void RemoveWhenLetGo(const std::filesystem::path& path) {
    WhenLetGo([&](auto&&... ec) { std::filesystem::remove(path, ec...); });
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Dates the file's last write `age` back. The access time goes with it: a network share's
// client may drop a change of the write time alone. A share's server stamps a written file
// anew when its client lets go of it, so the file is dated only after a rename, which the
// client refuses until then.
inline void MakeOlder(const std::filesystem::path& file, std::chrono::seconds age) {
    const std::filesystem::path aside = file.string() + ".dating";
    WhenLetGo([&](auto&&... ec) { std::filesystem::rename(file, aside, ec...); });
    std::filesystem::rename(aside, file);
#ifdef _WIN32
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - age);
#else
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(
        (std::chrono::system_clock::now() - age).time_since_epoch());
    const timespec when{static_cast<time_t>(since.count() / 1'000'000'000),
                        static_cast<long>(since.count() % 1'000'000'000)};
    const timespec times[2] = {when, when};
    if (::utimensat(AT_FDCWD, file.c_str(), times, 0) != 0)
        throw std::filesystem::filesystem_error("cannot date the file", file,
                                                std::error_code(errno, std::generic_category()));
#endif
}

// Names in the folder, so a test can tell that no temporary file was left.
inline std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace tarvik::model::test
