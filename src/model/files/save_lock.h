#pragma once
// One save at a time in a user folder: the same user on two machines sharing the data root,
// or a settings save beside the Manage Buttons window, must not mix their files. The lock is
// a file created exclusively in the folder, since byte-range locks are not reliable on every
// network share.

#include "model/files/atomic_file.h"

#include <chrono>
#include <filesystem>
#include <string_view>

namespace tarvik::model {

inline constexpr std::string_view SaveLockFileName = ".tarvik-save.lock";
// How long a save waits for another one to end before it gives up.
inline constexpr std::chrono::milliseconds SaveLockWait{5000};
// A save takes well under a second, so a lock this old was left by one that never ended; the
// margin covers machines whose clocks differ, and a lock dated further ahead than it is left
// as well. Ages are measured on the share's clock. A lock whose holder is known to be gone
// (same machine, process ended), or that no save makes (a link, an empty folder), is taken
// at once; one left empty when its holder was only seen so for a second.
inline constexpr std::chrono::seconds SaveLockStale{60};

// Shown when another save kept the lock for the whole wait.
inline constexpr std::string_view SaveBusyMessage =
    "Another save of these files is in progress - please try again in a moment";

class SaveLock {
public:
    // Takes the folder's lock, waiting up to `wait` while another save holds it. Fails at
    // once, naming it, for a lock that can never be taken (a folder with files in it), and
    // names one it cannot remove after the wait.
    SaveLock(const std::filesystem::path& folder, std::chrono::milliseconds wait);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // ok while held; otherwise why not, with `busy` set when another save kept it.
    const WriteResult& result() const { return result_; }
    explicit operator bool() const { return result_.ok; }

private:
    std::filesystem::path file_;
    WriteResult result_;
};

} // namespace tarvik::model
