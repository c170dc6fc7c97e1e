// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/qt_option.h"

namespace tarvik::platform {

// Finds one option in a single pass: a match consumes the next word, so "-platform -platform xcb"
// yields "-platform", and a final bare "-platform" keeps an earlier value.
QtOption qtOption(int argc, const char* const* argv, std::string_view name) {
    QtOption option;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (!argument.starts_with('-') || argument.substr(1) != name)
            continue;
        option.given = true;
        if (i + 1 < argc)
            option.value = argv[++i];
    }
    return option;
}

} // namespace tarvik::platform
