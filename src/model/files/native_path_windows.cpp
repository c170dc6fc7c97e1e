// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/native_path.h"

#include "model/files/text.h"

#include <windows.h>

namespace tarvik::model {
namespace {

// Turns the program's text into UTF-16 for the wide Windows calls, and native paths back into
// UTF-8. Text coming in first passes through TextAsUtf8, so the conversion here starts from its
// result. On the way back the caller chooses between refusing a name that has no UTF-8 form and
// accepting a changed one. Stamps come from a single attribute query for each file.
std::wstring WideFromUtf8(std::string_view text) {
    // MultiByteToWideChar treats a size of 0 as an error, so empty text is answered first.
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    // Without a buffer the call only counts UTF-16 units; the second call fills exactly that many.
    // As the size is given, no closing zero is counted.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

// strict refuses a name with a lone surrogate half, which no UTF-8 text holds.
std::optional<std::string> Utf8FromWide(const std::wstring& wide, bool strict) {
    // Must come before the conversion, where a length of 0 means failure.
    if (wide.empty())
        return std::string();
    // Without the flag a lone surrogate becomes U+FFFD instead of failing the call.
    const DWORD flags = strict ? WC_ERR_INVALID_CHARS : 0;
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, flags, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length == 0)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, flags, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

} // namespace

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
    std::wstring wideMode;
    for (const char* c = mode; *c; ++c)
        wideMode.push_back(static_cast<wchar_t>(*c));
    return _wfopen(path.c_str(), wideMode.c_str());
}

std::filesystem::path NativePath(std::string_view bytes) {
    return std::filesystem::path(WideFromUtf8(TextAsUtf8(bytes)));
}

std::string ProgramPath(std::string_view bytes) {
    return TextAsUtf8(bytes);
}

std::optional<std::string> PathBytes(const std::filesystem::path& path) {
    // Strict, since a name with a replaced character would no longer lead to the same file.
    return Utf8FromWide(path.native(), true);
}

std::string PathText(const std::filesystem::path& path) {
    return Utf8FromWide(path.native(), false).value_or(std::string());
}

bool IsHiddenOrSystemFile(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing file would
    // count as hidden.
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
        // Widened before the shift, as a 32-bit value cannot be shifted by 32: high 1 and low 5
        // give 4294967301.
        return (static_cast<std::uint64_t>(high) << 32) | low;
    };
    FileStamp stamp;
    stamp.bytes = join(data.nFileSizeHigh, data.nFileSizeLow);
    // Counted in 100 ns steps since 1601, not in the nanoseconds of the POSIX build. changed keeps
    // its 0, so equality here rests on size and write time.
    stamp.written = static_cast<std::int64_t>(
        join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime));
    return stamp;
}

} // namespace tarvik::model
