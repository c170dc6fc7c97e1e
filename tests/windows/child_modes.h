// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a copy of the test program does when started as a second process.

#include <optional>

namespace tarvik::windows_test {

// "--claim-instance": exits 0 when it got the single-instance lock, 1 when refused.
inline constexpr const char* claimInstance = "--claim-instance";
// "--wait-for-input": reads standard input until it is closed, then exits 0.
inline constexpr const char* waitForInput = "--wait-for-input";

// The exit code of the mode named by the argument; nothing for any other argument.
std::optional<int> runChildMode(const char* argument);

} // namespace tarvik::windows_test
