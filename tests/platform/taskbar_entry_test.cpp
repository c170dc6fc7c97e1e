// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef _WIN32
#include "platform/platform.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace tarvik::platform {
namespace {

// Going off the taskbar and back changes the window's kind only: its hints stay, and a
// shown window is shown again.
TEST(TaskbarEntry, WindowKindChangesAndEverythingElseStays) {
    // The empty set stands for an ordinary window with no hints asked for.
    const Qt::WindowFlags hintSets[] = {
        {},
        Qt::FramelessWindowHint,
        Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint,
    };
    for (const Qt::WindowFlags hints : hintSets) {
        for (const bool shown : {false, true}) {
            SCOPED_TRACE(testing::Message() << "hints " << hints.toInt() << ", shown " << shown);
            QWidget window;
            window.setWindowFlags(Qt::Window | hints);
            window.setVisible(shown);
            // Masks out the bits that hold the window's kind. What is left are the hints,
            // including those Qt may add itself, so they are read back and not taken from the
            // table.
            const Qt::WindowFlags before = window.windowFlags() & ~Qt::WindowType_Mask;

            platform().keepOffTaskbar(window);
            EXPECT_EQ(window.windowType(), Qt::Tool);
            EXPECT_EQ(window.windowFlags() & ~Qt::WindowType_Mask, before);
            // Qt hides a widget when its window flags change, so a shown window must be shown
            // again afterwards, and a hidden one must stay hidden.
            EXPECT_EQ(window.isVisible(), shown);

            // A second call must change nothing, so callers need not track the state.
            platform().keepOffTaskbar(window);
            EXPECT_EQ(window.windowType(), Qt::Tool);
            EXPECT_EQ(window.isVisible(), shown);

            platform().putOnTaskbar(window);
            EXPECT_EQ(window.windowType(), Qt::Window);
            EXPECT_EQ(window.windowFlags() & ~Qt::WindowType_Mask, before);
            EXPECT_EQ(window.isVisible(), shown);
        }
    }
}

} // namespace
} // namespace tarvik::platform

#endif
