// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/display_platform.h"

#include "platform/linux/layer_shell.h"
#include "platform/linux/qt_option.h"
#include "platform/platform.h"

#include <cstdlib>

namespace tarvik::platform {
namespace {

// A variable set to an empty string counts as not set.
bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

} // namespace

DisplaySession currentDisplaySession(int argc, const char* const* argv) {
    DisplaySession session;
    session.chosenByUser = named("QT_QPA_PLATFORM") || qtOption(argc, argv, "platform").given;
    session.wayland = named("WAYLAND_DISPLAY");
    session.x11 = named("DISPLAY");
    // Only where the choice is ours: a round trip to the compositor.
    session.layerShell = !session.chosenByUser && session.wayland && layerShellOffered();
    return session;
}

// Decides from the session alone, without touching the environment. A Wayland session gets
// "wayland" with a layer shell, and "xcb" without one if an X server is named. With neither, or
// outside Wayland, Qt is left to choose.
std::optional<std::string> displayPlatformFor(const DisplaySession& session) {
    if (session.chosenByUser || !session.wayland)
        return std::nullopt;
    if (session.layerShell)
        return std::string("wayland");
    if (!session.x11)
        return std::nullopt;
    return std::string("xcb");
}

// The result has the form of command line words for Qt. It is empty when nothing is to be forced,
// so a platform the user named is never overridden.
std::vector<std::string> displayPlatformArguments(int argc, const char* const* argv) {
    const std::optional<std::string> chosen = displayPlatformFor(currentDisplaySession(argc, argv));
    if (!chosen)
        return {};
    return {"-platform", *chosen};
}

} // namespace tarvik::platform
