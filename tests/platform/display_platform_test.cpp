// SPDX-License-Identifier: GPL-3.0-or-later
// On a Wayland session the launcher asks for Wayland where the compositor docks it (a
// layer shell), else for XWayland, where it docks itself, unless the user named a
// platform; elsewhere Qt's own choice stands.
#ifndef _WIN32
#include "platform/linux/display_platform.h"
#include "platform/platform.h"
#include "test_env.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tarvik::platform {
namespace {

struct SessionCase {
    const char* name;
    std::vector<const char*> variables; // name=value, set; the others unset
    std::vector<const char*> arguments; // after the program's name
    std::vector<std::string> added;     // to the arguments of the application object
};

class DisplayPlatform : public ::testing::TestWithParam<SessionCase> {};

TEST_P(DisplayPlatform, ChosenOnlyWhereTheSessionLeavesAChoice) {
    const SessionCase& c = GetParam();
    test::ScopedEnv env;
    for (const char* variable : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"})
        env.unset(variable);
    // No compositor answers from an empty runtime folder, wherever the tests run.
    const QTemporaryDir runtime;
    env.set("XDG_RUNTIME_DIR", runtime.path());
    for (const std::string variable : c.variables) {
        const auto equals = variable.find('=');
        env.set(variable.substr(0, equals).c_str(),
                QString::fromStdString(variable.substr(equals + 1)));
    }
    std::vector<std::string> given = {"tarvik"};
    given.insert(given.end(), c.arguments.begin(), c.arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : given)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    ApplicationArguments arguments(static_cast<int>(given.size()), argv.data());
    std::vector<std::string> made;
    for (int i = 0; i < arguments.count(); ++i)
        made.emplace_back(arguments.values()[i]);
    EXPECT_EQ(arguments.values()[arguments.count()], nullptr);
    std::vector<std::string> expected = given;
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(made, expected);
}

const std::vector<std::string> X11 = {"-platform", "xcb"};

INSTANTIATE_TEST_SUITE_P(
    Sessions, DisplayPlatform,
    ::testing::Values(
        SessionCase{"X11", {"DISPLAY=:1"}, {}, {}},
        SessionCase{"WaylandWithXWayland", {"WAYLAND_DISPLAY=wayland-1", "DISPLAY=:1"}, {}, X11},
        SessionCase{"WaylandWithXWaylandAndOptions",
                    {"WAYLAND_DISPLAY=wayland-1", "DISPLAY=:1"},
                    {"-style", "fusion"},
                    X11},
        SessionCase{"WaylandWithoutXWayland", {"WAYLAND_DISPLAY=wayland-1"}, {}, {}},
        SessionCase{"UserChoseWayland",
                    {"WAYLAND_DISPLAY=wayland-1", "DISPLAY=:1", "QT_QPA_PLATFORM=wayland"},
                    {},
                    {}},
        SessionCase{"UserChoseXcbByOption",
                    {"WAYLAND_DISPLAY=wayland-1", "DISPLAY=:1"},
                    {"-platform", "xcb"},
                    {}},
        SessionCase{"UserChoseWaylandByOption",
                    {"WAYLAND_DISPLAY=wayland-1", "DISPLAY=:1"},
                    {"--platform", "wayland"},
                    {}},
        // Qt takes no "=" form: the word is no choice, and Qt would not see one.
        SessionCase{"EqualsFormIsNoQtOption",
                    {"WAYLAND_DISPLAY=wayland-1", "DISPLAY=:1"},
                    {"--platform=wayland"},
                    X11},
        // Qt would take what is added for the value of a -platform at the end.
        SessionCase{"OptionWithoutItsValue",
                    {"WAYLAND_DISPLAY=wayland-1", "DISPLAY=:1"},
                    {"-style", "fusion", "-platform"},
                    {}},
        SessionCase{"EmptyVariablesNameNothing",
                    {"WAYLAND_DISPLAY=wayland-1", "DISPLAY=:1", "QT_QPA_PLATFORM="},
                    {},
                    X11},
        SessionCase{"NoDisplayAtAll", {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChoiceCase {
    const char* name;
    DisplaySession session;
    std::optional<std::string> platform;
};

class DisplayPlatformChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DisplayPlatformChoice, WaylandWhereTheCompositorDocks) {
    EXPECT_EQ(displayPlatformFor(GetParam().session), GetParam().platform);
}

// chosenByUser, wayland, x11, layerShell
INSTANTIATE_TEST_SUITE_P(
    Sessions, DisplayPlatformChoice,
    ::testing::Values(ChoiceCase{"LayerShell", {false, true, true, true}, "wayland"},
                      ChoiceCase{
                          "LayerShellWithoutXWayland", {false, true, false, true}, "wayland"},
                      ChoiceCase{"NoLayerShell", {false, true, true, false}, "xcb"},
                      ChoiceCase{"NoLayerShellNoXWayland", {false, true, false, false}, {}},
                      ChoiceCase{"UserChoice", {true, true, true, true}, {}},
                      ChoiceCase{"X11Session", {false, false, true, false}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvik::platform

#endif
