#include "model/atomic_file.h"

#include "model/native_path.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tarvik::model {
namespace {

namespace fs = std::filesystem;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string ErrorText(const fs::path& path, int error) {
    return PathText(path) + ": " + std::strerror(error);
}

// Hidden (leading ".") and without the target's extension at its end, so no
// folder listing takes it for one of ours.
fs::path TemporaryName(const fs::path& target, unsigned number) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", number);
    fs::path name(".");
    name += target.filename();
    name += suffix;
    return target.parent_path() / name;
}

// Creates a new temporary file beside the target; never opens an existing one.
FilePtr CreateTemporary(const fs::path& target, fs::path& name, int& error) {
    static std::mt19937 numbers{std::random_device{}()};
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = TemporaryName(target, static_cast<unsigned>(numbers()));
        errno = 0;
        if (FilePtr file{OpenFile(name, "wbx")})
            return file;
        error = errno;
        if (error != EEXIST)
            break;
    }
    return nullptr;
}

bool SyncToDisk(std::FILE* file) {
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

// Writes, flushes and closes; the errno of the first failure, 0 when all went well.
int WriteAll(FilePtr file, std::string_view bytes) {
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return errno ? errno : EIO;
    if (std::fflush(file.get()) != 0 || !SyncToDisk(file.get()))
        return errno ? errno : EIO;
    if (std::fclose(file.release()) != 0)
        return errno ? errno : EIO;
    return 0;
}

// The new file keeps the permissions of the one it replaces.
void CopyPermissions(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    const auto status = fs::status(from, ec);
    // A target that doesn't exist yet leaves the new file's own permissions, and a failure to copy
    // them doesn't fail the write.
    if (!ec && fs::exists(status))
        fs::permissions(to, status.permissions(), ec);
}

} // namespace

WriteResult WriteFileAtomically(const fs::path& target, std::string_view bytes) {
    fs::path temporary;
    int error = 0;
    FilePtr file = CreateTemporary(target, temporary, error);
    if (!file)
        return {false, ErrorText(target, error ? error : EIO)};
    if (const int failed = WriteAll(std::move(file), bytes)) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return {false, ErrorText(target, failed)};
    }
    CopyPermissions(target, temporary);
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return {false, PathText(target) + ": " + ec.message()};
    }
    return {};
}

} // namespace tarvik::model
