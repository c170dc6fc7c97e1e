// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string_view>

#if !defined(TARVIK_VERSION) || !defined(TARVIK_RELEASE_YEAR)
#error "TARVIK_VERSION and TARVIK_RELEASE_YEAR come from the project version in CMake"
#endif

namespace tarvik {
namespace {

constexpr std::string_view Usage =
    "Usage: tarvik [--help | --version | --toggle]\n"
    "\n"
    "A small launcher window docked above the taskbar, with launch buttons in coloured\n"
    "category panels. Without an option it starts (one copy per user log-on).\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and licence and exit\n"
    "  --toggle       show the running launcher with the keyboard on it, or hide it when\n"
    "                 it has the keyboard (for a desktop's own key binding); starts\n"
    "                 Tarvik when it is not running\n"
    "\n"
    "Qt's standard options (such as -platform, -display and -style) are accepted too.\n";

// After the version line, which scripts read, the terms anyone who got a copy may rely on.
constexpr std::string_view Licence =
    "Copyright (C) 2025-" TARVIK_RELEASE_YEAR " The Tarvik developers\n"
    "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// Qt's own options: session managers and users may pass them when restarting the program.
constexpr std::array QtOptionsWithValue{
    std::string_view("platform"),        std::string_view("platformpluginpath"),
    std::string_view("platformtheme"),   std::string_view("plugin"),
    std::string_view("qwindowgeometry"), std::string_view("qwindowicon"),
    std::string_view("qwindowtitle"),    std::string_view("session"),
    std::string_view("display"),         std::string_view("name"),
    std::string_view("style"),           std::string_view("stylesheet"),
    std::string_view("geometry"),        std::string_view("title")};
// These take no value. They are kept apart from the list above so that the argument after one of
// them is still checked.
constexpr std::array QtFlags{std::string_view("reverse"), std::string_view("widgetcount"),
                             std::string_view("nograb"), std::string_view("dograb"),
                             std::string_view("sync")};

// An empty name matches nothing, as neither list has an empty entry. HandleCommandLine relies on
// this to reject arguments that are not options.
template <typename List> bool listed(const List& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Qt writes its options with one dash or two, and a value either after "=" or as the
// next argument.
std::string_view qtOptionName(std::string_view argument) {
    // Both -style=fusion and --style=fusion give "style". A plain word, a lone dash or an empty
    // argument gives an empty name, and so does "--".
    if (argument.size() < 2 || argument[0] != '-')
        return {};
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    // Without a "=", find returns npos and substr keeps the whole rest.
    return argument.substr(0, argument.find('='));
}

} // namespace

// Reads the arguments from left to right, and the first help, version or unknown option decides
// the result: 0 for the first two, 2 for the last.
std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out,
                                     std::ostream& err) {
    // Only noted during the loop and acted on after it, so "--toggle --help" prints the help and
    // "--toggle --wrong" fails, both without disturbing a running copy.
    bool toggle = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            out << Usage;
            return 0;
        }
        if (argument == "--version" || argument == "-v") {
            out << "tarvik " << TARVIK_VERSION << '\n' << Licence;
            return 0;
        }
        if (argument == "--toggle") {
            toggle = true;
            continue;
        }
        // Tarvik's own options were compared whole above, so they need their exact dashes:
        // "-toggle" arrives here, is in neither list and is refused.
        const std::string_view name = qtOptionName(argument);
        if (listed(QtFlags, name))
            continue;
        if (listed(QtOptionsWithValue, name)) {
            // In "-platform offscreen" the value is the next argument and has to be skipped, or
            // "offscreen" would be refused as unknown. "-platform=offscreen" carries its value, so
            // nothing is skipped. A skipped value is never looked at: "-title --help" starts the
            // program. As the last argument, the option is let through without a value.
            if (argument.find('=') == std::string_view::npos && i + 1 < argc)
                ++i;
            continue;
        }
        // The usage goes to err here but to out for --help, so a caller reading the output does
        // not take a failure for an answer.
        err << "tarvik: unknown option '" << argument << "'\n\n" << Usage;
        return 2;
    }
    // With no copy to ask, this start is the one that shows the launcher.
    if (toggle && platform::platform().askRunningCopyToToggle())
        return 0;
    // Empty rather than 0, as 0 would tell the caller to exit successfully instead of starting.
    return std::nullopt;
}

} // namespace tarvik
