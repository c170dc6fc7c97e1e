// SPDX-License-Identifier: GPL-3.0-or-later
#include "shown_panel.h"
#include "widgets/category_buttons.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using tarvik::widgets::CategoryButtons;

namespace {

// Builds a shown panel of two categories, the first open with two buttons and the second collapsed
// with one, and reads it back through Qt's accessibility interfaces. Tests start at the root
// interface, go down to categories and then to buttons, and compare names, states and positions
// with the panel, or act on an item and watch the panel's signals. Each test gets a fresh panel,
// so opening a category or clearing the panel in one doesn't affect another.
class PanelAccessibility : public testing::Test {
protected:
    void SetUp() override {
        panel.setButtonWidth(180);
        const int software = panel.addCategory(" Software", QColor(255, 235, 234), false);
        panel.addButton(software, " Notepad", 0);
        // Blanks on both sides, so that the trimmed accessible name differs from the caption the
        // click signal carries.
        panel.addButton(software, " Calc ", -1);
        // The last argument makes the category start collapsed; the tests of hidden buttons and of
        // toggling rely on it.
        const int web = panel.addCategory(" Web", QColor(234, 255, 235), true);
        panel.addButton(web, " Mail", 4);
        // A fatal failure in a helper ends only the helper; this wrapper ends the set-up too, and
        // the test body is then skipped.
        ASSERT_NO_FATAL_FAILURE(tarvik::test::showAtContentSize(panel));
        root = QAccessible::queryAccessibleInterface(&panel);
        ASSERT_NE(root, nullptr);
    }

    CategoryButtons panel;
    // Qt's accessibility cache owns the interface, so the fixture never deletes it.
    QAccessibleInterface* root = nullptr;
};

TEST_F(PanelAccessibility, EveryCategoryAndButtonIsExposedWithItsTrimmedCaption) {
    struct Expected {
        QString name;
        bool expanded;
        QStringList buttons;
    };
    const std::vector<Expected> expected{
        {"Software", true, {"Notepad", "Calc"}},
        {"Web", false, {"Mail"}},
    };
    ASSERT_EQ(root->childCount(), 2);
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        QAccessibleInterface* category = root->child(c);
        ASSERT_NE(category, nullptr);
        EXPECT_EQ(category->text(QAccessible::Name), expected[c].name);
        EXPECT_EQ(category->role(), QAccessible::Grouping);
        EXPECT_TRUE(category->state().expandable);
        EXPECT_EQ(category->state().expanded, expected[c].expanded);
        EXPECT_EQ(category->state().collapsed, !expected[c].expanded);
        EXPECT_EQ(category->parent(), root);
        EXPECT_EQ(root->indexOfChild(category), c);
        EXPECT_EQ(root->child(c), category) << "one interface per category";
        // Must stop the test on a mismatch, because the count bounds the index into the expected
        // names below.
        ASSERT_EQ(category->childCount(), expected[c].buttons.size());
        for (int b = 0; b < category->childCount(); ++b) {
            SCOPED_TRACE(b);
            QAccessibleInterface* button = category->child(b);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(QAccessible::Name), expected[c].buttons[b]);
            EXPECT_EQ(button->role(), QAccessible::Button);
            EXPECT_EQ(button->parent(), category);
            EXPECT_EQ(category->indexOfChild(button), b);
            // Buttons of a collapsed category are not shown.
            EXPECT_EQ(button->state().invisible, !expected[c].expanded);
            EXPECT_EQ(button->rect().isEmpty(), !expected[c].expanded);
        }
    }
    // One past the last child gives null at both levels: two categories, and two buttons in
    // Software.
    EXPECT_EQ(root->child(2), nullptr);
    EXPECT_EQ(root->child(0)->child(2), nullptr);
}

TEST_F(PanelAccessibility, PressingAButtonLaunchesItAndToggleOpensItsCategory) {
    QSignalSpy clicked(&panel, &CategoryButtons::buttonClicked);
    QSignalSpy collapsed(&panel, &CategoryButtons::categoryCollapsed);
    QAccessibleInterface* calc = root->child(0)->child(1);
    QAccessibleActionInterface* actions = calc->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(clicked.count(), 1);
    // The signal's third argument keeps the caption as it was added, blanks included.
    EXPECT_EQ(clicked[0][2].toString(), " Calc ");

    QAccessibleInterface* web = root->child(1);
    web->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // The signal is sent on opening too, not just on collapsing: Web was collapsed before the
    // toggle.
    ASSERT_EQ(collapsed.count(), 1);
    EXPECT_TRUE(web->state().expanded);
    EXPECT_FALSE(web->child(0)->state().invisible);
}

TEST_F(PanelAccessibility, AnAssistiveToolFindsTheItemUnderAPointAndTheFocusedOne) {
    // childAt takes screen coordinates, so the viewport point is mapped first.
    const QPoint notepad = panel.viewport()->mapToGlobal(QPoint(100, 20));
    QAccessibleInterface* category = root->childAt(notepad.x(), notepad.y());
    ASSERT_EQ(category, root->child(0));
    // The search goes down one level per call: the root answers with the category, the category
    // with its button.
    EXPECT_EQ(category->childAt(notepad.x(), notepad.y()), category->child(0));
    EXPECT_TRUE(category->child(0)->rect().contains(notepad));

    panel.activateWindow();
    // Keyboard focus needs an active window, so the key presses wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    panel.setFocus();
    QTest::keyClick(&panel, Qt::Key_Down);
    QTest::keyClick(&panel, Qt::Key_Down);
    // The root names the focused button itself, not the category around it; two presses of Down
    // end on Calc.
    ASSERT_EQ(root->focusChild(), category->child(1));
    EXPECT_TRUE(category->child(1)->state().focused);
    EXPECT_FALSE(category->child(0)->state().focused);
}

TEST_F(PanelAccessibility, ClearingThePanelEmptiesTheTree) {
    // The id is kept rather than the pointer, which may dangle once the panel is cleared; looking
    // up an id that is gone gives null.
    const QAccessible::Id oldId = QAccessible::uniqueId(root->child(0)->child(0));
    panel.clear();
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_EQ(root->child(0), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(oldId), nullptr);
    // The root taken before the clearing must also show what is added afterwards.
    const int fresh = panel.addCategory(" Fresh", Qt::white, false);
    panel.addButton(fresh, " New", -1);
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->text(QAccessible::Name), "Fresh");
    EXPECT_EQ(root->child(0)->child(0)->text(QAccessible::Name), "New");
}

} // namespace
