// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts of megabytes compared without printing them whole when they differ.

#include <QString>
#include <gtest/gtest.h>
#include <string>

namespace tarvik::test {

inline testing::AssertionResult sameText(const QString& actual, const QString& expected) {
    if (actual == expected)
        return testing::AssertionSuccess();
    const auto outline = [](const QString& text) {
        return std::to_string(text.size()) + " characters \"" + text.left(16).toStdString() +
               "..." + text.right(16).toStdString() + "\"";
    };
    return testing::AssertionFailure()
           << outline(actual) << " where " << outline(expected) << " was expected";
}

} // namespace tarvik::test
