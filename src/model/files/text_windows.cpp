// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/text.h"

#include <windows.h>

namespace tarvik::model {
namespace {

std::wstring WideFrom(UINT codePage, std::string_view bytes) {
    if (bytes.empty())
        return {};
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), length);
    return wide;
}

// usedDefault, when given, tells whether a character had no form in the code page.
std::string BytesFrom(UINT codePage, const std::wstring& wide, BOOL* usedDefault = nullptr) {
    if (wide.empty())
        return {};
    const DWORD flags = usedDefault ? WC_NO_BEST_FIT_CHARS : 0;
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, usedDefault);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), size, bytes.data(), length, nullptr,
                        usedDefault);
    return bytes;
}

bool IsAscii(std::string_view bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

std::string Utf8FromAnsi(std::string_view bytes) {
    return BytesFrom(CP_UTF8, WideFrom(CP_ACP, bytes));
}

std::string TextToWrite(std::string_view text) {
    if (IsAscii(text) || GetACP() == CP_UTF8)
        return std::string(text);
    BOOL usedDefault = FALSE;
    const std::wstring wide = WideFrom(CP_UTF8, text);
    std::string ansi = BytesFrom(CP_ACP, wide, &usedDefault);
    // Best-fit forms are refused above; a code page may still map two characters to one
    // byte, which only a way back tells.
    if (!usedDefault && !IsUtf8(ansi) && WideFrom(CP_ACP, ansi) == wide)
        return ansi;
    return std::string(text);
}

} // namespace tarvik::model
