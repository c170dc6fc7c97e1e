// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One save at a time in a user folder: the same user on two machines sharing the data root,
// or a settings save beside the Manage Buttons window, must not mix their files. The lock is
// a folder and a file created exclusively in the user folder, since byte-range locks are not
// reliable on every network share; the file is the one earlier versions of the program take.

#include "model/files/atomic_file.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace tarvik::model {

inline constexpr std::string_view SaveLockFileName = ".tarvik-save.lock";
// Taken first, as a folder: some clients of a share make a file even when one of that name is
// there, but none makes a folder twice. The holder is the name of the one file in it.
inline constexpr std::string_view SaveLockFolderName = ".tarvik-save.lock.d";
// How long a save waits for another one to end before it gives up.
inline constexpr std::chrono::milliseconds SaveLockWait{5000};
// A save takes well under a second, so a lock this old was left by one that never ended; the
// margin covers machines whose clocks differ, and a lock dated further ahead than it is left
// as well. Ages are measured on the share's clock, the one evidence that holds for every
// client of a share. A lock whose holder is known to be gone (same machine, process ended),
// or that no save makes (a link, an empty folder), is taken at once; an empty one once it is
// older than a holder takes to write its name.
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
    std::filesystem::path folder_; // the lock's folder
    std::filesystem::path file_;
    std::string holder_; // what this lock holds
    WriteResult result_;
};

// Holding the lock: removes the lock folders that saves killed while making them left.
void RemoveLockLeftovers(const std::filesystem::path& userFolder);

} // namespace tarvik::model
