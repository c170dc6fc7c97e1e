// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/pictures/pictures.h"

#include "model/files/atomic_file.h"
#include "model/files/native_path.h"

#include <filesystem>

namespace tarvik::model {

void ForEachPictureFile(const std::string& folder,
                        const std::function<void(std::string_view)>& take,
                        const std::function<void(std::string_view)>& temporary) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With an error code the constructor does not throw for a folder it cannot open: ec is set and
    // the loop never starts. A failing increment ends the walk the same way, after the names
    // already reported.
    fs::directory_iterator it(NativePath(folder), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        auto name = PathBytes(it->path().filename());
        if (!name)
            continue; // a name the 8-bit code page cannot hold
        if (!IsPictureFileName(*name)) {
            if (temporary && IsTemporaryFileName(*name))
                temporary(*name);
            continue;
        }
        // Kept apart from ec, which the loop condition tests: a file whose type cannot be read is
        // passed over without ending the walk.
        std::error_code fileError;
        if (it->is_regular_file(fileError) && !IsHiddenOrSystemFile(it->path()))
            take(*name);
    }
}

} // namespace tarvik::model
