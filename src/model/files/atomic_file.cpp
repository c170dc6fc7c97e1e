// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/atomic_file.h"

#include "model/files/atomic_file_system.h"
#include "model/files/native_path.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <random>
#include <system_error>

namespace tarvik::model {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view TemporaryEnd = ".tmp";
// Names made here end in TemporaryEnd; this ending is only recognised, by IsTemporaryFileName and
// TargetOfTemporary.
constexpr std::string_view EarlierStagingEnd = ".saving";
// Must match the width of "%08x" in TemporaryName, because names are taken apart again by this
// count.
constexpr std::size_t NumberDigits = 8;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

WriteResult Failed(const fs::path& path, const std::error_code& error) {
    return {false, PathText(path) + ": " + error.message()};
}

// A failed stdio call may leave errno at 0, and an error_code of 0 would read as success to the
// callers; the fallback prevents that.
std::error_code ErrnoOr(int fallback) {
    return {errno ? errno : fallback, std::generic_category()};
}

// Target "a.ini" with number 255 gives ".a.ini.000000ff.tmp" in the same folder, so the later
// rename need not cross file systems.
fs::path TemporaryName(const fs::path& target, unsigned number) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x", number);
    fs::path name(".");
    name += target.filename();
    name += suffix;
    name += TemporaryEnd;
    return target.parent_path() / name;
}

// Creates a new temporary file beside the target; never opens an existing one.
FilePtr CreateTemporary(const fs::path& target, fs::path& name, std::error_code& error) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = NewTemporaryName(target);
        error.clear();
        if (FilePtr file{system::CreateNewFile(name, error)})
            return file;
        // Only a name already taken is worth another number; any other error ends the attempts and
        // goes to the caller.
        if (error != std::errc::file_exists)
            break;
    }
    return nullptr;
}

// Writes, flushes and closes; the first failure, nothing when all went well.
std::error_code WriteAll(FilePtr file, std::string_view bytes) {
    // Cleared so that ErrnoOr cannot report a value left by some earlier call.
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return ErrnoOr(EIO);
    if (std::fflush(file.get()) != 0)
        return ErrnoOr(EIO);
    // The order matters: fflush hands the stdio buffer to the system, and only then can the sync
    // cover all the bytes.
    if (const std::error_code synced = system::SyncFile(file.get()))
        return synced;
    // release() comes first so that FileCloser does not close the file again; closing by hand lets
    // a late error be reported.
    if (std::fclose(file.release()) != 0)
        return ErrnoOr(EIO);
    return {};
}

// The new file keeps the permissions of the one it replaces.
void CopyPermissions(const fs::path& from, const fs::path& to) {
    // Best effort: without an existing target, or when its status cannot be read, the new file
    // keeps the permissions it was created with.
    std::error_code ec;
    const auto status = fs::status(from, ec);
    if (!ec && fs::exists(status))
        fs::permissions(to, status.permissions(), ec);
}

void RemoveQuietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

// Lowercase digits only, as "%08x" writes them.
bool IsHexNumber(std::string_view text) {
    return text.size() == NumberDigits &&
           text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

} // namespace

fs::path NewTemporaryName(const fs::path& target) {
    static std::mt19937 numbers{std::random_device{}()};
    return TemporaryName(target, static_cast<unsigned>(numbers()));
}

WriteResult CheckReplaceable(const fs::path& target) {
    if (system::IsReadOnlyFile(target))
        return {false, PathText(target) + ": the file is read-only"};
    std::error_code ec;
    const auto status = fs::status(target, ec);
    // A target that does not exist yet passes, since the write will create it.
    if (fs::exists(status) && !fs::is_regular_file(status))
        return Failed(target, std::make_error_code(std::errc::is_a_directory));
    return {};
}

// On success the caller owns the file named by `temporary` and must either rename it over the
// target or remove it. On failure it has already been removed, or was never created.
WriteResult WriteTemporaryFile(const fs::path& target, std::string_view bytes,
                               fs::path& temporary) {
    std::error_code error;
    FilePtr file = CreateTemporary(target, temporary, error);
    if (!file)
        return Failed(target, error ? error : std::make_error_code(std::errc::io_error));
    if (const std::error_code failed = WriteAll(std::move(file), bytes)) {
        RemoveQuietly(temporary);
        return Failed(target, failed);
    }
    // Done before the rename, so the target does not appear under its name with other permissions
    // first.
    CopyPermissions(target, temporary);
    return {};
}

// A failed rename leaves the temporary file where it is; removing it is up to the caller, as
// WriteFileAtomically does.
WriteResult ReplaceWithTemporary(const fs::path& temporary, const fs::path& target) {
    if (const std::error_code error = system::RenameOver(temporary, target))
        return Failed(target, error);
    return {};
}

WriteResult WriteFileAtomically(const fs::path& target, std::string_view bytes) {
    if (WriteResult checked = CheckReplaceable(target); !checked)
        return checked;
    fs::path temporary;
    if (WriteResult written = WriteTemporaryFile(target, bytes, temporary); !written)
        return written;
    WriteResult replaced = ReplaceWithTemporary(temporary, target);
    if (!replaced)
        RemoveQuietly(temporary);
    return replaced;
}

// Accepts ".a.ini.000000ff.tmp", but neither "a.ini.tmp", which lacks the leading dot, nor
// ".notes.tmp", which lacks the number.
bool IsTemporaryFileName(std::string_view name) {
    if (name.size() < 2 || name.front() != '.')
        return false;
    // The extra 1 is the leading dot, so at least one character of a target's name must remain:
    // ".x.saving" passes, "..saving" does not.
    if (name.ends_with(EarlierStagingEnd))
        return name.size() > EarlierStagingEnd.size() + 1;
    if (!name.ends_with(TemporaryEnd))
        return false;
    name.remove_suffix(TemporaryEnd.size());
    // "." + at least one character of the target's name + "." + the number
    return name.size() >= NumberDigits + 3 &&
           IsHexNumber(name.substr(name.size() - NumberDigits)) &&
           name[name.size() - NumberDigits - 1] == '.';
}

// Undoes TemporaryName; an empty path means the name is not that of a temporary file.
fs::path TargetOfTemporary(const fs::path& temporary) {
    const auto name = PathBytes(temporary.filename());
    if (!name || !IsTemporaryFileName(*name))
        return {};
    const std::size_t suffix = name->ends_with(EarlierStagingEnd)
                                   ? EarlierStagingEnd.size()
                                   : NumberDigits + 1 + TemporaryEnd.size();
    const fs::path file = temporary.filename();
    const auto& native = file.native();
    // The suffix is plain ASCII, so its length counts the same in native characters. For
    // ".a.ini.000000ff.tmp", 19 characters with a suffix of 13, this takes 5 characters from
    // position 1: "a.ini".
    return temporary.parent_path() / native.substr(1, native.size() - 1 - suffix);
}

namespace {

// A temporary file goes once its last write is `latest` or earlier.
void RemoveIfLeftover(const fs::path& file, fs::file_time_type latest) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return;
    const auto written = fs::last_write_time(file, ec);
    // A file whose time cannot be read is kept.
    if (!ec && written <= latest)
        RemoveQuietly(file);
}

// The age spares recent files, which may belong to a write still in progress.
fs::file_time_type LatestLeftoverWrite(std::chrono::seconds age) {
    return fs::file_time_type::clock::now() - age;
}

} // namespace

void RemoveTemporaryFiles(const fs::path& folder, std::chrono::seconds age,
                          const std::vector<fs::path>& keep) {
    const auto latest = LatestLeftoverWrite(age);
    std::error_code ec;
    // A folder that cannot be opened sets `ec`, so the loop does not run at all; an error while
    // listing ends it early.
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const auto name = PathBytes(it->path().filename());
        // `keep` is compared as paths, not as files on disk, so its entries must be spelled as the
        // listing gives them: `folder` followed by the name.
        if (name && IsTemporaryFileName(*name) &&
            std::find(keep.begin(), keep.end(), it->path()) == keep.end())
            RemoveIfLeftover(it->path(), latest);
    }
}

// Looks only at the given names instead of listing the folder; names that are not temporary ones
// are passed over, so a mixed list is fine.
void RemoveTemporaryFiles(const fs::path& folder, const std::vector<std::string>& names,
                          std::chrono::seconds age) {
    const auto latest = LatestLeftoverWrite(age);
    for (const std::string& name : names)
        if (IsTemporaryFileName(name))
            RemoveIfLeftover(folder / name, latest);
}

} // namespace tarvik::model
