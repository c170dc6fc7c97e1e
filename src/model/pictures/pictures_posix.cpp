// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/pictures/pictures.h"

#include "model/files/atomic_file.h"

#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace tarvik::model {

// Straight from the folder's entries: a shared folder may hold tens of thousands of them.
void ForEachPictureFile(const std::string& folder,
                        const std::function<void(std::string_view)>& take,
                        const std::function<void(std::string_view)>& temporary) {
    // The closer runs on each way out, also when a callback throws, and unique_ptr never calls it
    // for a null pointer, so a failed opendir needs no cleanup.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir.get())) {
        // A view into the entry, which the next readdir may overwrite: a callback that keeps the
        // name must copy it.
        const std::string_view name = entry->d_name;
        if (!IsPictureFileName(name)) {
            if (temporary && IsTemporaryFileName(name))
                temporary(name);
            continue;
        }
        bool regular = entry->d_type == DT_REG;
        // Some file systems leave the type unknown, and a link says nothing of its target. Flags
        // of 0 make fstatat follow links, so a link to a regular file counts and a dangling one
        // does not.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat info {};
            regular = ::fstatat(::dirfd(dir.get()), entry->d_name, &info, 0) == 0 &&
                      S_ISREG(info.st_mode);
        }
        if (regular)
            take(name);
    }
}

} // namespace tarvik::model
