// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/user/last_load.h"

#include "model/files/atomic_file.h"
#include "model/files/file_read.h"
#include "model/files/native_path.h"
#include "model/pictures/bitmap.h"

#include <set>
#include <system_error>

namespace tarvik::model {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view CopyFolderName = "Last load";
// Which data root the copy is of.
constexpr std::string_view RootFileName = "Data root.txt";
constexpr std::uint64_t MaxKeptFileBytes = 1024 * 1024;

// Writes only what differs: most loads find the copy as it was.
bool KeepBytes(const fs::path& file, std::string_view bytes) {
    std::error_code ec;
    if (fs::file_size(file, ec) == bytes.size() && !ec)
        if (const auto kept = ReadFileBytes(file); kept && *kept == bytes)
            return true;
    return static_cast<bool>(WriteFileAtomically(file, bytes));
}

// The user's four files as the load read them; false when one of them could not be read now,
// or is larger than a copy is kept of: such files would cost the start their size twice
// over in memory, for a view that is only needed while the share is away.
bool KeepUserFiles(const UserPaths& from, const fs::path& user) {
    for (const std::string* file : {&from.userSettingsFile, &from.userDataFile,
                                    &from.userCategoriesFile, &from.categorySettingsFile}) {
        const fs::path path = NativePath(*file);
        const FileContents now = ReadFileContents(path, MaxKeptFileBytes);
        const fs::path copy = user / path.filename();
        std::error_code ec;
        if (now.state == FileContents::Read) {
            if (!KeepBytes(copy, now.bytes))
                return false;
        } else if (now.state == FileContents::Missing) {
            fs::remove(copy, ec);
        } else {
            return false;
        }
    }
    return true;
}

// The pictures the load showed, as a load of the copy finds them by their names.
void KeepPictures(const LauncherData& data, const fs::path& pictures) {
    std::error_code ec;
    fs::create_directories(pictures, ec);
    std::set<fs::path> shown;
    for (std::size_t k = 0; k < data.pictures.size(); ++k) {
        if (!data.pictures[k])
            continue;
        const fs::path file =
            pictures / NativePath(data.model.userImagesList[BuiltInImageCount + k] + ".jpg");
        shown.insert(file);
        if (!fs::exists(file, ec))
            SaveBitmapAsJpeg(*data.pictures[k], file);
    }
    for (fs::directory_iterator it(pictures, ec), end; !ec && it != end; it.increment(ec))
        if (!shown.count(it->path()))
            fs::remove(it->path(), ec);
}

} // namespace

void LastLoad::Keep(std::string_view dataRoot, std::string_view windowsUserName,
                    const LauncherData& data) const {
    if (folder_.empty() || !data.unreadFiles.empty() || data.saveUnderWay)
        return;
    const fs::path copy = folder_ / std::string(CopyFolderName);
    const fs::path user = copy / NativePath(ProgramPath(windowsUserName));
    std::error_code ec;
    fs::create_directories(user, ec);
    const std::string root = DataRootPrefix(dataRoot);
    const auto keptRoot = ReadFileBytes(copy / std::string(RootFileName));
    if (keptRoot && *keptRoot != root) { // another data root's copy: this one starts afresh
        fs::remove_all(copy, ec);
        fs::create_directories(user, ec);
    }
    // The root is marked even when the files are not copied: the user's folder was seen there.
    if (!KeepBytes(copy / std::string(RootFileName), root) || !KeepUserFiles(data.paths, user))
        return;
    if (data.settings.ButtonIcons)
        KeepPictures(data, copy / std::string(ButtonImagesFolderName));
}

bool LastLoad::SeenUnder(std::string_view dataRoot, std::string_view windowsUserName) const {
    return !RootFor(dataRoot, windowsUserName).empty();
}

bool LastLoad::IsAway(std::string_view dataRoot, std::string_view windowsUserName) const {
    std::error_code ec;
    return !fs::is_directory(NativePath(MakeUserPaths(dataRoot, windowsUserName).userFolder), ec) &&
           SeenUnder(dataRoot, windowsUserName);
}

std::string LastLoad::RootFor(std::string_view dataRoot, std::string_view windowsUserName) const {
    if (folder_.empty())
        return {};
    const fs::path copy = folder_ / std::string(CopyFolderName);
    const auto keptRoot = ReadFileBytes(copy / std::string(RootFileName));
    std::error_code ec;
    if (!keptRoot || *keptRoot != DataRootPrefix(dataRoot) ||
        !fs::is_directory(copy / NativePath(ProgramPath(windowsUserName)), ec))
        return {};
    return PathText(copy / "");
}

} // namespace tarvik::model
