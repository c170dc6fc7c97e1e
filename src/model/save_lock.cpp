#include "model/save_lock.h"

#include "model/atomic_file_system.h"
#include "model/file_read.h"
#include "model/line_file.h"
#include "model/native_path.h"

#include <charconv>
#include <memory>
#include <thread>

namespace tarvik::model {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The holder writes its name at once; a lock still empty after this was left half made.
constexpr std::chrono::seconds EmptyLockStale{1};
constexpr std::chrono::milliseconds RetryPause{20};
constexpr int ReleaseAttempts = 50;

std::string HolderText() {
    return JoinLines({system::HostName(), std::to_string(system::ProcessId())});
}

bool HolderIsGone(const Lines& holder) {
    if (holder.size() < 2 || holder[0] != system::HostName())
        return false;
    std::uint64_t id = 0;
    const std::string& text = holder[1];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc() && end == text.data() + text.size() && id != 0 &&
           !system::IsProcessRunning(id);
}

bool IsOlderThan(const fs::path& file, std::chrono::seconds age) {
    std::error_code ec;
    const auto written = fs::last_write_time(file, ec);
    return !ec && written <= fs::file_time_type::clock::now() - age;
}

bool IsStale(const fs::path& file, const std::optional<std::string>& bytes) {
    if (!bytes)
        return IsOlderThan(file, SaveLockStale);
    if (bytes->empty())
        return IsOlderThan(file, EmptyLockStale);
    return HolderIsGone(SplitLines(*bytes)) || IsOlderThan(file, SaveLockStale);
}

// Removes a lock whose holder has gone, unless another save took it over meanwhile.
bool BreakIfStale(const fs::path& file) {
    const auto stamp = StampOfFile(file);
    const auto bytes = ReadFileBytes(file);
    if (!stamp || !IsStale(file, bytes) || StampOfFile(file) != stamp)
        return false;
    std::error_code ec;
    return fs::remove(file, ec);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Creates the lock with the holder's name; `taken` when another save has it.
WriteResult TryCreate(const fs::path& file, bool& taken) {
    std::error_code error;
    std::unique_ptr<std::FILE, FileCloser> lock{system::CreateNewFile(file, error)};
    taken = error == std::errc::file_exists;
    if (!lock)
        return {false, PathText(file) + ": " + error.message()};
    const std::string holder = HolderText();
    std::fwrite(holder.data(), 1, holder.size(), lock.get());
    return {};
}

} // namespace

SaveLock::SaveLock(const fs::path& folder, std::chrono::milliseconds wait)
    : file_(folder / fs::path(std::string(SaveLockFileName))) {
    const auto deadline = Clock::now() + wait;
    for (;;) {
        bool taken = false;
        result_ = TryCreate(file_, taken);
        if (result_ || !taken)
            return;
        if (BreakIfStale(file_))
            continue;
        if (Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(RetryPause);
    }
    result_ = {false, std::string(SaveBusyMessage), true};
}

// Another save may be reading the lock at this moment, which on some systems keeps it from
// being removed; it lets go at once.
SaveLock::~SaveLock() {
    if (!result_)
        return;
    for (int attempt = 0; attempt < ReleaseAttempts; ++attempt) {
        std::error_code ec;
        fs::remove(file_, ec);
        if (!ec)
            return;
        std::this_thread::sleep_for(RetryPause);
    }
}

} // namespace tarvik::model
