// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/text.h"

namespace tarvik::model {

// No system here has an ANSI code page of its own: the Windows build's usual one stands in.
std::string Utf8FromAnsi(std::string_view bytes) {
    return Utf8FromWindows1252(bytes);
}

std::string TextToWrite(std::string_view text) {
    return std::string(text);
}

} // namespace tarvik::model
