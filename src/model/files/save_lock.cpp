// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/save_lock.h"

#include "model/files/atomic_file_system.h"
#include "model/files/file_read.h"
#include "model/files/line_file.h"
#include "model/files/native_path.h"

#include <charconv>
#include <memory>
#include <thread>
#include <vector>

namespace tarvik::model {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A lock's folder is made whole, with its holder's name in it, and is empty only while it
// goes. Seen from another client of a share it may look empty for a moment while its holder
// is well alive (the client's cache), so only its time on the share tells: an empty one
// older than this was left. File times are kept in whole seconds, or two, on some systems.
constexpr std::chrono::seconds EmptyLockStale{10};
constexpr std::chrono::milliseconds RetryPause{20};
constexpr std::chrono::seconds LookAgain{1};
// Such a client fails everything for some seconds; a save waits that out too.
constexpr std::chrono::seconds FailingClientWait{15};
// Another client of a share that is reading the lock keeps it from being removed; it lets go
// within moments, but a lock left behind would hold every save up until it is stale.
constexpr std::chrono::seconds ReleaseWait{10};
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

// How long ago a lock was written, on the share's clock; nothing when that cannot be told.
std::optional<fs::file_time_type::duration> AgeOnShare(const fs::path& lock, ShareClock& clock) {
    std::error_code ec;
    const auto written = fs::last_write_time(lock, ec);
    if (ec)
        return std::nullopt;
    return clock.now() - written;
}

// A time further ahead than the margin tells nothing of its age: its machine's clock is
// wrong, and waiting for it could take for ever.
bool IsPastStale(fs::file_time_type::duration age) {
    return age >= SaveLockStale || age <= -SaveLockStale;
}

// A lock is left behind when its holder is known to be gone, or by its age on the share's
// clock. The file is taken only by the holder of the folder, who writes its name into it at once:
// one found empty was left by a save killed as it made it. (An earlier version of the
// program, which takes the file alone, writes its name as fast.)
bool IsStale(const fs::path& file, const std::optional<std::string>& bytes, ShareClock& clock) {
    if (bytes && (bytes->empty() || HolderIsGone(SplitLines(*bytes))))
        return true;
    const auto age = AgeOnShare(file, clock);
    return age && IsPastStale(*age);
}

// What became of a lock found in the way.
enum class Found { Removed, Gone, Held, Stuck };

Found Remove(const fs::path& file, std::error_code& error) {
    if (fs::remove(file, error))
        return Found::Removed;
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec)) ? Found::Stuck : Found::Gone;
}

// The lock in the way as last read: a share's client cannot remove a file that another has
// open, so a waiter reads it only when it has changed, or its holder could never let go.
struct LockSeen {
    std::optional<FileStamp> stamp;
    std::optional<std::string> bytes;
};

// Removes a lock nobody holds any more, unless another save took it over meanwhile; `error`
// says why one that should go cannot.
Found ClearIfLeft(const fs::path& file, ShareClock& clock, LockSeen& seen, std::error_code& error) {
    std::error_code ec;
    const auto status = fs::symlink_status(file, ec);
    if (!fs::exists(status))
        return Found::Gone;
    // No save makes anything but a file: a link or an empty folder goes at once, a folder
    // with anything in it is not ours to empty.
    if (!fs::is_regular_file(status))
        return Remove(file, error);
    const auto stamp = StampOfFile(file);
    if (!stamp)
        return Found::Held;
    if (stamp != seen.stamp) {
        seen = {stamp, ReadFileBytes(file, MaxHolderBytes)};
        if (StampOfFile(file) != stamp)
            seen = {};
    }
    if (!seen.stamp || !IsStale(file, seen.bytes, clock) || StampOfFile(file) != stamp)
        return Found::Held;
    return Remove(file, error);
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

void RemoveQuietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

WriteResult Failed(const fs::path& file, const std::error_code& error) {
    return {false, PathText(file) + ": " + error.message()};
}

// Where the file system cannot publish a file whole, the lock is made and then named.
WriteResult CreateAndFill(const fs::path& file, const std::string& holder, bool& taken) {
    std::error_code error;
    std::unique_ptr<std::FILE, FileCloser> lock{system::CreateNewFile(file, error)};
    taken = error == std::errc::file_exists;
    if (!lock)
        return Failed(file, error);
    std::fwrite(holder.data(), 1, holder.size(), lock.get());
    return {};
}

// Creates the lock with the holder's name already in it, so that nobody ever finds it empty
// while its holder lives; `taken` when something has its name.
WriteResult TryCreate(const fs::path& file, const std::string& holder, bool& taken) {
    taken = false;
    fs::path whole;
    if (!WriteTemporaryFile(file, holder, whole))
        return CreateAndFill(file, holder, taken);
    const std::error_code error = system::PublishNew(whole, file);
    RemoveQuietly(whole);
    if (!error)
        return {};
    if (error == std::errc::function_not_supported)
        return CreateAndFill(file, holder, taken);
    // The file written may be cleared away by a save finishing beside this one: try again.
    taken = error == std::errc::file_exists || error == std::errc::no_such_file_or_directory;
    return Failed(file, error);
}

// The holder's name, as the name of the file in the lock's folder.
std::string HolderEntryName() {
    return system::HostName() + " " + std::to_string(system::ProcessId());
}

// A lock's folder is left behind when its holder is known to be gone, or by its age on the
// share's clock, as the file is; one still without its holder's name once that is old.
bool FolderLockIsLeft(const fs::path& folder, ShareClock& clock) {
    std::error_code ec;
    std::vector<std::string> holders;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (const auto name = PathBytes(it->path().filename()))
            holders.push_back(*name);
    if (ec)
        return false;
    if (holders.size() == 1) {
        const std::size_t blank = holders[0].rfind(' ');
        if (blank != std::string::npos &&
            HolderIsGone({holders[0].substr(0, blank), holders[0].substr(blank + 1)}))
            return true;
    }
    const auto age = AgeOnShare(folder, clock);
    return age && (IsPastStale(*age) || (holders.empty() && *age >= EmptyLockStale));
}

void RemoveFolderLock(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        fs::remove(it->path(), ec);
    fs::remove(folder, ec);
}

enum class Taking { Taken, Busy, Failed };

// Made whole beside its place, holder's name and all, and then put there: a save killed at
// any moment leaves either no lock or one whose holder is known. A rename does not replace a
// folder with anything in it.
std::error_code MakeHeldFolder(const fs::path& folder) {
    const fs::path whole = NewTemporaryName(folder);
    std::error_code ec;
    if (!fs::create_directory(whole, ec))
        return ec ? ec : std::make_error_code(std::errc::file_exists);
    std::unique_ptr<std::FILE, FileCloser> holder{
        system::CreateNewFile(whole / NativePath(HolderEntryName()), ec)};
    if (holder) {
        holder.reset();
        fs::rename(whole, folder, ec);
        if (!ec)
            return {};
        // The folder could be made here, so the name is taken; a share's client may say so
        // in other words (not a folder, is a folder).
        if (ec != std::errc::no_such_file_or_directory && ec != std::errc::io_error)
            ec = std::make_error_code(std::errc::file_exists);
    }
    RemoveFolderLock(whole);
    return ec;
}

// Makes the lock's folder with the holder's name in it. A share's client may fail for a while
// after a look at a folder that another client is removing, so a waiter looks at a folder it
// found held again only once it has changed, or a second later.
Taking TakeFolder(const fs::path& folder, Clock::time_point deadline, ShareClock& clock,
                  WriteResult& result) {
    std::optional<FileStamp> seen;
    Clock::time_point seenAt;
    for (;;) {
        std::error_code ec = MakeHeldFolder(folder);
        if (!ec)
            return Taking::Taken;
        // Made or removed by another client at this moment, or a client answering an
        // input/output error for it: it is looked at again.
        std::error_code kind;
        const bool there = fs::is_directory(fs::symlink_status(folder, kind));
        const bool fleeting = ec == std::errc::file_exists ||
                              ec == std::errc::directory_not_empty || ec == std::errc::io_error ||
                              (ec == std::errc::no_such_file_or_directory &&
                               fs::is_directory(folder.parent_path(), kind));
        if (!there && (!fleeting || Clock::now() >= deadline + FailingClientWait)) {
            result = Failed(folder, ec ? ec : std::make_error_code(std::errc::not_a_directory));
            return Taking::Failed;
        }
        if (there) {
            const auto stamp = StampOfFile(folder);
            const bool look = stamp != seen || Clock::now() - seenAt >= LookAgain;
            if (look) {
                seen = stamp;
                seenAt = Clock::now();
            }
            if (look && FolderLockIsLeft(folder, clock)) {
                RemoveFolderLock(folder);
                continue;
            }
        }
        if (there && Clock::now() >= deadline) {
            result = {false, std::string(SaveBusyMessage), true};
            return Taking::Busy;
        }
        std::this_thread::sleep_for(RetryPause);
    }
}

// Only its own name goes, then the folder, which is then empty unless another save has it.
void ReleaseFolder(const fs::path& folder) {
    const auto deadline = Clock::now() + ReleaseWait;
    std::error_code ec;
    fs::remove(folder / NativePath(HolderEntryName()), ec);
    for (;;) {
        fs::remove(folder, ec);
        if (!ec || ec == std::errc::directory_not_empty || Clock::now() >= deadline)
            return;
        std::this_thread::sleep_for(RetryPause);
    }
}

// The file after the folder: the lock earlier versions of the program take, and the one
// where a share's client does make a file exclusively.
WriteResult TakeFile(const fs::path& file, const std::string& holder, Clock::time_point deadline,
                     ShareClock& clock) {
    LockSeen seen;
    for (;;) {
        bool taken = false;
        WriteResult result = TryCreate(file, holder, taken);
        if (result || !taken)
            return result;
        std::error_code error;
        const Found found = ClearIfLeft(file, clock, seen, error);
        if (found == Found::Removed)
            continue;
        // A folder that cannot go will never be a lock: no wait makes it one.
        std::error_code ec;
        if (found == Found::Stuck && fs::is_directory(fs::symlink_status(file, ec)))
            return Failed(file, error);
        if (Clock::now() >= deadline) {
            // One that cannot be removed is named, so that someone can remove it.
            return found == Found::Stuck ? Failed(file, error)
                                         : WriteResult{false, std::string(SaveBusyMessage), true};
        }
        std::this_thread::sleep_for(RetryPause);
    }
}

// Only its own lock: one taken over as left behind belongs to another save now, which wrote
// its own machine and process into it.
void ReleaseFile(const fs::path& file, const std::string& holder) {
    if (const auto bytes = ReadFileBytes(file, MaxHolderBytes); bytes && *bytes != holder)
        return;
    const auto deadline = Clock::now() + ReleaseWait;
    for (;;) {
        std::error_code ec;
        fs::remove(file, ec);
        if (!ec || Clock::now() >= deadline)
            return;
        std::this_thread::sleep_for(RetryPause);
    }
}

} // namespace

void RemoveLockLeftovers(const fs::path& userFolder) {
    const fs::path lock = userFolder / fs::path(std::string(SaveLockFolderName));
    std::error_code ec;
    std::vector<fs::path> left;
    for (fs::directory_iterator it(userFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (TargetOfTemporary(it->path()) == lock &&
            fs::is_directory(fs::symlink_status(it->path(), kind)))
            left.push_back(it->path());
    }
    for (const fs::path& folder : left)
        RemoveFolderLock(folder);
}

SaveLock::SaveLock(const fs::path& folder, std::chrono::milliseconds wait)
    : folder_(folder / fs::path(std::string(SaveLockFolderName))),
      file_(folder / fs::path(std::string(SaveLockFileName))), holder_(HolderText()) {
    const auto deadline = Clock::now() + wait;
    ShareClock clock(file_);
    if (TakeFolder(folder_, deadline, clock, result_) != Taking::Taken)
        return;
    result_ = TakeFile(file_, holder_, deadline, clock);
    if (!result_)
        ReleaseFolder(folder_);
}

SaveLock::~SaveLock() {
    if (!result_)
        return;
    ReleaseFile(file_, holder_);
    ReleaseFolder(folder_);
}

} // namespace tarvik::model
