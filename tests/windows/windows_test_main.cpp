// SPDX-License-Identifier: GPL-3.0-or-later
// The Win32 platform tests need the application object (Qt's windows platform) and,
// for the single-instance tests, copies of this program that act as a second process.
#include "windows/child_modes.h"

#include "platform/platform.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

namespace tarvik::windows_test {

std::optional<int> runChildMode(const char* argument) {
    if (std::strcmp(argument, claimInstance) == 0)
        return platform::systemPlatform().lockSingleInstance() ? 0 : 1;
    if (std::strcmp(argument, waitForInput) == 0) {
        while (std::getchar() != EOF) {
        }
        return 0;
    }
    return std::nullopt;
}

} // namespace tarvik::windows_test

int main(int argc, char** argv) {
    if (argc > 1)
        if (const auto code = tarvik::windows_test::runChildMode(argv[1]))
            return *code;
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
