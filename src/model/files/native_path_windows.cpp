#include "model/files/native_path.h"

#include <windows.h>

namespace tarvik::model {
namespace {

// usedDefault, when given, tells whether a character had no ANSI form.
std::string ToAnsi(const std::wstring& wide, BOOL* usedDefault) {
    if (wide.empty())
        return {};
    if (GetACP() == CP_UTF8)
        usedDefault = nullptr; // refused for UTF-8, which holds every character anyway
    const DWORD flags = usedDefault ? WC_NO_BEST_FIT_CHARS : 0;
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_ACP, flags, wide.data(), size, nullptr, 0, nullptr, usedDefault);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide.data(), size, bytes.data(), length, nullptr,
                        usedDefault);
    return bytes;
}

} // namespace

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
    std::wstring wideMode;
    for (const char* c = mode; *c; ++c)
        wideMode.push_back(static_cast<wchar_t>(*c));
    return _wfopen(path.c_str(), wideMode.c_str());
}

std::optional<std::string> PathBytes(const std::filesystem::path& path) {
    BOOL usedDefault = FALSE;
    std::string bytes = ToAnsi(path.native(), &usedDefault);
    if (usedDefault)
        return std::nullopt;
    return bytes;
}

std::string PathText(const std::filesystem::path& path) {
    return ToAnsi(path.native(), nullptr);
}

bool IsHiddenOrSystemFile(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

std::vector<std::optional<FileStamp>>
StampsOfFiles(const std::vector<std::filesystem::path>& paths) {
    std::vector<std::optional<FileStamp>> stamps;
    stamps.reserve(paths.size());
    for (const auto& path : paths)
        stamps.push_back(StampOfFile(path));
    return stamps;
}

std::optional<FileStamp> StampOfFile(const std::filesystem::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    const auto join = [](DWORD high, DWORD low) {
        return (static_cast<std::uint64_t>(high) << 32) | low;
    };
    FileStamp stamp;
    stamp.bytes = join(data.nFileSizeHigh, data.nFileSizeLow);
    stamp.written = static_cast<std::int64_t>(
        join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime));
    return stamp;
}

} // namespace tarvik::model
