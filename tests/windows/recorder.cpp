// SPDX-License-Identifier: GPL-3.0-or-later
// Started by the shell in the tests: writes the arguments it was given, one per line in
// UTF-8, to the file named by TARVIK_RECORD, replacing it in one step so that a reader
// never sees half of it. The arguments are read in the system's wide form, so that a
// character outside the ANSI code page arrives as it was sent.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const wchar_t* text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), length, nullptr, nullptr);
    bytes.pop_back(); // the terminating NUL
    return bytes;
}

} // namespace

int main() {
    const wchar_t* record = _wgetenv(L"TARVIK_RECORD");
    if (!record)
        return 2;
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return 6;
    const std::wstring temporary = std::wstring(record) + L".part";
    std::FILE* file = _wfopen(temporary.c_str(), L"wb");
    if (!file)
        return 3;
    for (int i = 1; i < count; ++i)
        std::fprintf(file, "%s\n", utf8(arguments[i]).c_str());
    LocalFree(arguments);
    if (std::fclose(file) != 0)
        return 4;
    return MoveFileExW(temporary.c_str(), record, MOVEFILE_REPLACE_EXISTING) ? 0 : 5;
}
