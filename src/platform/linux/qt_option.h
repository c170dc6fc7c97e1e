// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own command-line options, read before the application object takes them out.

#include <string_view>

namespace tarvik::platform {

// A Qt option given as "-name value" or "--name value", read as Qt reads it: the word after
// the name is its value whatever it is, and the last one given counts. Qt knows no
// "-name=value".
struct QtOption {
    bool given = false;          // the name is there, also as the last word with no value
    const char* value = nullptr; // nothing when no value follows the name
};
QtOption qtOption(int argc, const char* const* argv, std::string_view name);

} // namespace tarvik::platform
