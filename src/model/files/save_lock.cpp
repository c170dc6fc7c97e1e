#include "model/files/save_lock.h"

#include "model/files/atomic_file_system.h"
#include "model/files/file_read.h"
#include "model/files/line_file.h"
#include "model/files/native_path.h"

#include <charconv>
#include <memory>
#include <thread>

namespace tarvik::model {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The holder writes its name at once: a lock seen empty and unchanged for this long was left
// half made. By its time an empty lock must be older than this to tell, since file times are
// kept in whole seconds, or two, on some systems.
constexpr std::chrono::seconds EmptyLockWatch{1};
constexpr std::chrono::seconds EmptyLockStale{5};
constexpr std::chrono::milliseconds RetryPause{20};
constexpr int ReleaseAttempts = 50;
// A holder's name is a host name and a number; anything longer is not one.
constexpr std::uint64_t MaxHolderBytes = 1024;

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

// The clock the lock's time was written by: the share's, where the share stamps its files,
// which may differ from this machine's. Read once from a file written there, and moved on by
// this machine's steady clock since.
class ShareClock {
public:
    explicit ShareClock(fs::path lock) : lock_(std::move(lock)) {}

    fs::file_time_type now() {
        if (!read_) {
            read_ = true;
            measured_ = Clock::now();
            base_ = StampOfNewFile().value_or(fs::file_time_type::clock::now());
        }
        return base_ +
               std::chrono::duration_cast<fs::file_time_type::duration>(Clock::now() - measured_);
    }

private:
    std::optional<fs::file_time_type> StampOfNewFile() const {
        fs::path probe;
        if (!WriteTemporaryFile(lock_, {}, probe))
            return std::nullopt;
        std::error_code ec;
        const auto written = fs::last_write_time(probe, ec);
        std::error_code ignored;
        fs::remove(probe, ignored);
        return ec ? std::nullopt : std::optional(written);
    }

    fs::path lock_;
    bool read_ = false;
    Clock::time_point measured_;
    fs::file_time_type base_;
};

// A lock is left behind when its holder is known to be gone, or by its age on the share's
// clock. A time further ahead than the margin tells nothing of its age: its machine's clock
// is wrong, and waiting for it could take for ever.
bool IsStale(const fs::path& file, const std::optional<std::string>& bytes, ShareClock& clock,
             bool emptyForLong) {
    if (emptyForLong || (bytes && !bytes->empty() && HolderIsGone(SplitLines(*bytes))))
        return true;
    std::error_code ec;
    const auto written = fs::last_write_time(file, ec);
    if (ec)
        return false;
    const auto age = clock.now() - written;
    return age >= SaveLockStale || age <= -SaveLockStale ||
           (bytes && bytes->empty() && age >= EmptyLockStale);
}

// An empty lock as this wait first saw it.
struct EmptyLockSeen {
    FileStamp stamp;
    Clock::time_point at;
};

// Whether the lock, empty, has been seen so for EmptyLockWatch; it is watched from now on
// when not.
bool EmptyForLong(const FileStamp& stamp, std::optional<EmptyLockSeen>& seen) {
    if (seen && seen->stamp == stamp)
        return Clock::now() - seen->at >= EmptyLockWatch;
    seen = EmptyLockSeen{stamp, Clock::now()};
    return false;
}

// What became of a lock found in the way.
enum class Found { Removed, Gone, Held, Stuck };

Found Remove(const fs::path& file, std::error_code& error) {
    if (fs::remove(file, error))
        return Found::Removed;
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec)) ? Found::Stuck : Found::Gone;
}

// Removes a lock nobody holds any more, unless another save took it over meanwhile; `error`
// says why one that should go cannot.
Found ClearIfLeft(const fs::path& file, ShareClock& clock, std::optional<EmptyLockSeen>& empty,
                  std::error_code& error) {
    std::error_code ec;
    const auto status = fs::symlink_status(file, ec);
    if (!fs::exists(status))
        return Found::Gone;
    // No save makes anything but a file: a link or an empty folder goes at once, a folder
    // with anything in it is not ours to empty.
    if (!fs::is_regular_file(status))
        return Remove(file, error);
    const auto stamp = StampOfFile(file);
    const auto bytes = ReadFileBytes(file, MaxHolderBytes);
    if (!stamp)
        return Found::Held;
    const bool emptyForLong = bytes && bytes->empty() && EmptyForLong(*stamp, empty);
    if (!IsStale(file, bytes, clock, emptyForLong) || StampOfFile(file) != stamp)
        return Found::Held;
    return Remove(file, error);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Creates the lock with the holder's name; `taken` when something has its name.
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
    ShareClock clock(file_);
    std::optional<EmptyLockSeen> empty;
    for (;;) {
        bool taken = false;
        result_ = TryCreate(file_, taken);
        if (result_ || !taken)
            return;
        std::error_code error;
        const Found found = ClearIfLeft(file_, clock, empty, error);
        if (found == Found::Removed)
            continue;
        // A folder that cannot go will never be a lock: no wait makes it one.
        std::error_code ec;
        if (found == Found::Stuck && fs::is_directory(fs::symlink_status(file_, ec))) {
            result_ = {false, PathText(file_) + ": " + error.message()};
            return;
        }
        if (Clock::now() >= deadline) {
            // One that cannot be removed is named, so that someone can remove it.
            result_ = found == Found::Stuck
                          ? WriteResult{false, PathText(file_) + ": " + error.message()}
                          : WriteResult{false, std::string(SaveBusyMessage), true};
            return;
        }
        std::this_thread::sleep_for(RetryPause);
    }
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
