// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/mixed_encodings_shown.h"

#include <gtest/gtest.h>

namespace tarvik::platform {
namespace {

// A root that the Windows build (Windows-1252) and the Linux build (UTF-8) both wrote
// shows every caption, category name and target as written; tests/windows runs the same
// check on Windows.
TEST(MixedEncodings, RootWrittenByBothBuildsShowsItsTextsAsWritten) {
    test::mixed_encodings::ExpectShownAsWritten();
}

} // namespace
} // namespace tarvik::platform
