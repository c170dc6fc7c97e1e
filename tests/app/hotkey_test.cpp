// SPDX-License-Identifier: GPL-3.0-or-later
// The key combination that shows the launcher: claimed from each load's settings, the
// user told once about one that cannot be had, and the window shown or hidden by it.

#include "app_test_support.h"

#include "settings/hotkey_field.h"
#include "settings/settings_form.h"
#include "widgets/category_buttons.h"
#include "widgets/picture_button.h"

#include <QApplication>
#include <QTest>

namespace tarvik::test {
namespace {

UserFiles userWith(const std::string& hotkeyLine) {
    return {{"[User Settings]", "Users Name = Ann", hotkeyLine},
            {"Tools"},
            {"[Tools]", "Default Expanded=YES"},
            {"Tools,Edit,editor,1"}};
}

struct ConflictCase {
    std::string name;
    std::string line;                             // in UserSettings.ini; empty: no hotkey key
    std::optional<platform::HotkeyResult> answer; // the platform's, for the claimed key
    QString claimed;                              // what was asked of the platform ("" for none)
    QString told;                                 // a text the message holds; empty: no message
};

// Whatever becomes of the combination, the launcher loads and runs; a combination that
// cannot be had is named to the user once, however often the launcher reloads.
TEST_F(AppTest, ACombinationThatCannotBeHadIsToldOnceAndTheLauncherRunsOn) {
    using platform::HotkeyResult;
    const ConflictCase cases[] = {
        {"the default, free", "", std::nullopt, "Ctrl+Alt+Space", ""},
        {"the default, taken", "", HotkeyResult::Taken, "Ctrl+Alt+Space",
         "Ctrl+Alt+Space is in use by another program"},
        {"none", "Show Launcher Hotkey=", std::nullopt, "", ""},
        {"the user's, taken", "Show Launcher Hotkey=Shift+F7", HotkeyResult::Taken, "Shift+F7",
         "Shift+F7 is in use by another program"},
        {"the user's, not on this keyboard", "Show Launcher Hotkey=Meta+F9", HotkeyResult::Unusable,
         "Meta+F9", "Meta+F9 cannot be used"},
        {"no such key", "Show Launcher Hotkey=Ctrl+Alt+Sapce", std::nullopt, "",
         "Ctrl+Alt+Sapce cannot be used"},
        {"no desktop support: nothing to tell", "", HotkeyResult::Unsupported, "Ctrl+Alt+Space",
         ""},
    };
    for (const ConflictCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeUser(userWith(c.line));
        fake.hotkeyResults.clear();
        if (c.answer)
            fake.hotkeyResults[c.claimed] = *c.answer;
        fake.hotkeysClaimed.clear();
        dialogs.messages.clear();
        const auto form = loadedForm();
        ASSERT_TRUE(fake.hotkey);
        EXPECT_EQ(fake.hotkeysClaimed, std::vector<QString>{c.claimed});
        if (c.told.isEmpty()) {
            EXPECT_TRUE(dialogs.messages.empty());
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].kind, RecordedMessage::Information);
            EXPECT_TRUE(dialogs.messages[0].text.contains(c.told))
                << dialogs.messages[0].text.toStdString();
        }
        EXPECT_EQ(form->theButtons->categoryCount(), 1);
        // A reload claims it again, and does not tell again.
        EXPECT_TRUE(form->GetUserData());
        EXPECT_EQ(fake.hotkeysClaimed.size(), 2u);
        EXPECT_EQ(dialogs.messages.size(), c.told.isEmpty() ? 0u : 1u);
        EXPECT_FALSE(form->programEnded());
    }
}

// The dialog's field takes the combination as typed keys, so it is let go while the
// dialog is open; OK claims the new one at once, Cancel the old one again.
TEST_F(AppTest, TheSettingsDialogChangesTheCombinationAtOnce) {
    writeUser(userWith("Show Launcher Hotkey=Ctrl+Alt+Space"));
    const auto form = loadedForm();
    TsettingsForm settings;
    form->setSettingsForm(&settings);
    ASSERT_TRUE(fake.hotkey);
    ASSERT_EQ(fake.hotkey->held(), "Ctrl+Alt+Space");

    QString heldWhileOpen = "(dialog not shown)";
    QString shownInField;
    const auto typeAndAnswer = [&](bool ok) {
        dialogs.onModal = [&, ok](QDialog&) {
            heldWhileOpen = fake.hotkey->held();
            shownInField = settings.Hotkey->keySequence().toString(QKeySequence::PortableText);
            settings.Hotkey->setFocus();
            QTest::keyClick(settings.Hotkey, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
            if (!ok)
                return int(QDialog::Rejected);
            settings.SaveSettingsAndClose();
            return settings.result();
        };
    };
    typeAndAnswer(false);
    form->ChangeSettings();
    EXPECT_EQ(shownInField, "Ctrl+Alt+Space");
    EXPECT_EQ(heldWhileOpen, "");
    EXPECT_EQ(fake.hotkey->held(), "Ctrl+Alt+Space");

    typeAndAnswer(true);
    form->ChangeSettings();
    EXPECT_EQ(heldWhileOpen, "");
    EXPECT_EQ(fake.hotkey->held(), "Ctrl+Shift+L");
    EXPECT_EQ(form->showLauncherHotkey(), "Ctrl+Shift+L");
    EXPECT_TRUE(dialogs.messages.empty());
}

// Hidden: the combination shows it with the keyboard on the buttons. Shown but not the
// active window: it comes to the front. Shown and active: it hides, as Minimise does.
TEST_F(AppTest, TheCombinationShowsTheLauncherOrHidesItWhenItHasTheKeyboard) {
    writeUser(userWith(""));
    const auto form = loadedForm();
    ASSERT_TRUE(fake.hotkey);
    form->show();
    form->Minimise();
    ASSERT_FALSE(form->isVisible());

    fake.hotkey->press();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->MinimizeRestore1->text(), "Minimise");
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_TRUE(form->theButtons->hasFocus());

    // Another window has the keyboard: the launcher only comes to the front.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form->SpeedButton5->setFocus();
    fake.hotkey->press();
    EXPECT_TRUE(form->isVisible());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_TRUE(form->theButtons->hasFocus());

    fake.hotkey->press();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->MinimizeRestore1->text(), "Restore");
}

} // namespace
} // namespace tarvik::test
