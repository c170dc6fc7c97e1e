// SPDX-License-Identifier: GPL-3.0-or-later
// The tray icon, the shared menu, minimise and restore, and quitting with the fade.

#include "app_test_support.h"

#include "widgets/bevel_panel.h"
#include "widgets/category_buttons.h"
#include "widgets/picture_button.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

namespace tarvik::test {
namespace {

UserFiles twoCategories(const std::string& extraSetting = "") {
    return {{"[User Settings]", "Users Name = Ann Smith", extraSetting},
            {"Tools", "Games"},
            {"[Tools]", "Default Expanded=YES", "[Games]", "Default Expanded=NO"},
            {"Tools,Edit,editor,1", "Games,Play,game,2"}};
}

struct TrayCase {
    std::string name;
    std::vector<QRect> above; // relative to the launcher window
    bool staysShown;
};

// A shown window hides on a tray click unless windows above it cover it completely;
// then it only comes to the front.
TEST_F(AppTest, TrayClickHidesAVisibleWindowOrBringsACoveredOneToTheFront) {
    writeUser(twoCategories());
    const auto form = loadedForm();
    const QRect w = form->geometry();
    const TrayCase cases[] = {
        {"nothing above", {}, false},
        {"covered by one window", {w.adjusted(-10, -10, 10, 10)}, true},
        {"covered by two halves",
         {w.adjusted(0, 0, -w.width() / 2, 0), w.adjusted(w.width() / 2, 0, 0, 0)},
         true},
        {"one pixel column free", {w.adjusted(0, 0, -1, 0)}, false},
        {"windows beside it only", {w.translated(-w.width(), 0)}, false},
    };
    for (const TrayCase& c : cases) {
        SCOPED_TRACE(c.name);
        form->show();
        form->MinimizeRestore1->setText("Minimise");
        fake.stacking = c.above;
        fake.stackingQueries.clear();
        form->TrayIconClick();
        EXPECT_EQ(fake.stackingQueries, std::vector<const QWidget*>{form.get()});
        EXPECT_EQ(form->isVisible(), c.staysShown);
        EXPECT_EQ(form->MinimizeRestore1->text(), c.staysShown ? "Minimise" : "Restore");
    }
}

// Restoring re-reads the panel, so the window lands where the desktop now leaves room.
TEST_F(AppTest, TrayClickRestoresAHiddenWindowInItsPlace) {
    writeUser(twoCategories());
    const auto form = loadedForm();
    form->show();
    form->Minimise();
    ASSERT_FALSE(form->isVisible());
    ASSERT_EQ(form->MinimizeRestore1->text(), "Restore");
    fake.panel = bottomPanel(30);
    form->MinimizeRestore1->trigger();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->MinimizeRestore1->text(), "Minimise");
    EXPECT_EQ(form->geometry(), QRect(1704, 839, 215, 210));
}

TEST_F(AppTest, MinimiseButtonAndTitleDoubleClickHideTheWindow) {
    writeUser(twoCategories());
    const auto form = loadedForm();
    form->show();
    QTest::mouseClick(form->SpeedButton2, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->MinimizeRestore1->text(), "Restore");

    form->show();
    form->MinimizeRestore1->setText("Minimise");
    QTest::mouseDClick(form->Panel1, Qt::LeftButton, {}, QPoint(190, 20));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->MinimizeRestore1->text(), "Restore");
}

// Without a system tray the window keeps a taskbar entry and minimises to it.
TEST_F(AppTest, WithoutASystemTrayTheWindowMinimisesToTheTaskbar) {
    writeUser(twoCategories());
    const auto form = loadedForm();
    form->show();
    form->checkSystemTray(); // the offscreen desktop has no tray
    ASSERT_TRUE(form->withoutTray());
    EXPECT_EQ(fake.offTaskbar(form.get()), std::optional<bool>(false));
    form->Minimise();
    EXPECT_TRUE(form->isMinimized());
    EXPECT_EQ(form->MinimizeRestore1->text(), "Restore");
    form->TrayIconClick();
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->MinimizeRestore1->text(), "Minimise");
}

// The title panel's hints show on hover although the launcher is not the active window.
TEST_F(AppTest, TitlePanelHintsShowInAnInactiveWindow) {
    writeUser(twoCategories());
    const auto form = loadedForm();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(form->isActiveWindow());
    QToolTip::hideText();
    QTest::mouseMove(form->SpeedButton3, QPoint(5, 5));
    QTest::mouseMove(form->SpeedButton3, QPoint(10, 10));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_EQ(QToolTip::text(), "Settings");
}

TEST_F(AppTest, MenuTitlePanelAndTrayIconAreAsDesigned) {
    writeUser(twoCategories());
    const auto form = loadedForm();
    form->MinimizeRestore1->setText("Minimise");
    QStringList captions;
    for (const QAction* action : form->PopupMenu1->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // The designed items in their order, Add Application beside Manage Buttons; the log-in
    // item follows them.
    EXPECT_EQ(captions,
              QStringList({"Settings", "Manage Buttons", "Add Application...", "-", "Minimise",
                           "Quit Tarvik", "-", "Start Tarvik when I log in"}));
    EXPECT_EQ(form->TrayIcon->contextMenu(), form->PopupMenu1);
    EXPECT_EQ(form->TrayIcon->toolTip(), "Tarvik | Ann Smith");

    // Left to right in the title panel, each at its size, with its hint.
    struct Tool {
        QWidget* control;
        QSize size;
        QString tooltip;
    };
    const Tool tools[] = {
        {form->SpeedButton3, {34, 35}, "Settings"},
        {form->SpeedButton4, {43, 35}, "Manage Buttons"},
        {form->Bevel1, {3, 41}, ""},
        {form->SpeedButton5, {34, 35}, "Expand All Panels"},
        {form->SpeedButton6, {34, 35}, "Collapse All Panels"},
        {form->Bevel2, {3, 41}, ""},
        {form->SpeedButton2, {44, 35}, ""},
    };
    int right = 0;
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.control->objectName().toStdString());
        EXPECT_EQ(tool.control->size(), tool.size);
        EXPECT_EQ(tool.control->toolTip(), tool.tooltip);
        EXPECT_GT(tool.control->x(), right);
        right = tool.control->geometry().right();
    }
    EXPECT_LT(right, form->Panel1->width() - 2);
    EXPECT_EQ(form->Panel1->height(), 45);
}

// Quitting works from the tray menu also while the window is hidden.
TEST_F(AppTest, QuitFadesTheWindowOutAndEndsTheProgram) {
    writeUser(twoCategories());
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        const auto form = loadedForm();
        form->setVisible(shown);
        QSignalSpy ended(form.get(), &TTarvikMainForm::programEndRequested);
        form->Shutdown1->trigger();
        EXPECT_EQ(form->alphaBlendValue(), 0);
        EXPECT_EQ(form->windowOpacity(), 0.0);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(ended.count(), 1);
        EXPECT_TRUE(form->programEnded());
    }
}

} // namespace
} // namespace tarvik::test
