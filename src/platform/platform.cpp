// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/platform.h"

#include <QWidget>

namespace tarvik::platform {
namespace {

Platform* replacementPlatform = nullptr;

} // namespace

Platform& platform() {
    return replacementPlatform ? *replacementPlatform : systemPlatform();
}

void setPlatform(Platform* replacement) {
    replacementPlatform = replacement;
}

ApplicationArguments::ApplicationArguments(int argc, char** argv)
    : added_(displayPlatformArguments(argc, argv)) {
    values_.assign(argv, argv + argc);
    // These pointers lead into the strings of added_, which must stay unchanged while the
    // arguments are in use.
    for (std::string& argument : added_)
        values_.push_back(argument.data());
    count_ = static_cast<int>(values_.size());
    values_.push_back(nullptr); // argv ends with a null pointer
}

bool GlobalHotkey::hasKeyboard(const QWidget& window) const {
    return window.isActiveWindow();
}

bool setToolWindow(QWidget& window, bool tool) {
    const bool wasVisible = window.isVisible();
    const Qt::WindowFlags type = tool ? Qt::Tool : Qt::Window;
    const Qt::WindowFlags flags = (window.windowFlags() & ~Qt::WindowType_Mask) | type;
    if (flags != window.windowFlags())
        window.setWindowFlags(flags); // hides the window
    // Nothing was shown again if the window was hidden before or its flags already matched.
    if (!wasVisible || window.isVisible())
        return false;
    window.show();
    return true;
}

} // namespace tarvik::platform
