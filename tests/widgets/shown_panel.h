// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel on the screen as the tests of its drawing, keys and drags need it.

#include "widgets/category_buttons.h"

#include <QTest>
#include <gtest/gtest.h>

namespace tarvik::test {

// Shown at the size of its content, so that every item is in view.
inline void showAtContentSize(widgets::CategoryButtons& panel) {
    panel.resize(panel.contentSize());
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
}

// The active window, holding the keyboard focus.
inline void focusPanel(widgets::CategoryButtons& panel) {
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    panel.setFocus();
    ASSERT_TRUE(panel.hasFocus());
}

} // namespace tarvik::test
