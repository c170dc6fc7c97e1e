// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher opens the settings dialog and the Manage Buttons window modally, filled
// from what it shows; OK reloads everything, and after a cancel the launcher takes its
// stay-on-top setting back.

#include "app_test_support.h"

#include "app/program_start.h"
#include "manage/add_edit_buttons_form.h"
#include "manage/add_edit_category_form.h"
#include "manage/manage_my_data_form.h"
#include "settings/settings_form.h"
#include "widgets/category_buttons.h"
#include "widgets/form_look.h"
#include "widgets/picture_button.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTableWidget>

namespace tarvik::test {
namespace {

// Opens the settings dialog and the Manage Buttons window from the launcher while a callback in
// dialogs.onModal acts as the user inside the open window. The callback inspects or changes things
// and returns the dialog's result, and the test then checks what the launcher did with that
// result. Because the callback can write user files while the window is open, a reload can be told
// apart from data that was merely kept. The last test needs no launcher and compares fonts only.
UserFiles onTopUser(const std::string& onTop) {
    return {{"[User Settings]", "Users Name = Ann", "Tarvik always stays on top =" + onTop,
             "Button Height=50", "Button Width=200", "Panel Label on side=YES"},
            {"Tools", "Games"},
            {"[Tools]", "Default Expanded=YES"},
            {"Tools,Edit,editor,1", "Games,Play,game,2"}};
}

// Adds a settings dialog to the opened launcher and shows the form. Each test then writes its own
// user files and calls GetUserData, since the launcher was opened before those files existed.
class SettingsAndManageButtonsTest : public LauncherTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        openLauncher();
        form->setSettingsForm(&settings);
        form->show();
    }

    // Opens one of the two windows as its menu item does.
    void open(bool settingsDialog) {
        (settingsDialog ? form->Settings1 : form->ManageButtons1)->trigger();
    }

    // The launcher is handed a pointer to this dialog, so a test can read its controls while it is
    // open.
    TsettingsForm settings;
};

TEST_F(SettingsAndManageButtonsTest, CancelKeepsTheDataAndGivesTheStayOnTopSettingBack) {
    for (const std::string onTop : {"YES", "NO"}) {
        for (const bool settingsDialog : {true, false}) {
            SCOPED_TRACE(onTop + (settingsDialog ? ", settings" : ", manage buttons"));
            // Written anew in each pass, because the callback of the pass before left only one
            // category on disk.
            writeUser(onTopUser(onTop));
            ASSERT_TRUE(form->GetUserData());
            ASSERT_EQ(form->staysOnTop(), onTop == "YES");
            // Starts as true so that the check below fails if the callback never runs.
            bool onTopWhileOpen = true;
            dialogs.onModal = [&](QDialog&) {
                onTopWhileOpen = form->staysOnTop();
                // Changes the disk behind the launcher's back. A reload after the cancel would
                // show one category instead of two.
                writeLines("data/TESTER/UserCategories.txt", {"Games"});
                return int(QDialog::Rejected);
            };
            open(settingsDialog);
            EXPECT_FALSE(onTopWhileOpen);
            // The setting is off while the window is open and must return to its earlier value,
            // which for "NO" means that it stays off.
            EXPECT_EQ(form->staysOnTop(), onTop == "YES");
            EXPECT_EQ(form->theButtons->categoryCount(), 2); // nothing reloaded
            EXPECT_TRUE(form->isVisible());
        }
    }
}

TEST_F(SettingsAndManageButtonsTest, OkReloadsFromTheFiles) {
    for (const bool settingsDialog : {true, false}) {
        SCOPED_TRACE(settingsDialog ? "settings" : "manage buttons");
        writeUser(onTopUser("YES"));
        ASSERT_TRUE(form->GetUserData());
        // The callback writes the files itself in place of the window's own save, so the new
        // values can reach the launcher only by a reload after OK.
        dialogs.onModal = [&](QDialog&) {
            writeUser(onTopUser("NO"));
            writeLines("data/TESTER/UserCategories.txt", {"Games"});
            return int(QDialog::Accepted);
        };
        open(settingsDialog);
        EXPECT_FALSE(form->staysOnTop());
        // Must stop here if the category is missing, as the next line reads the caption at index
        // 0.
        ASSERT_EQ(form->theButtons->categoryCount(), 1);
        EXPECT_EQ(form->theButtons->categoryCaption(0), " Games");
    }
}

// The dialog shows what the launcher shows; its OK writes it back unchanged.
TEST_F(SettingsAndManageButtonsTest, SettingsOpenWithTheLaunchersDisplayAndOkKeepsItOnTop) {
    writeUser(onTopUser("YES"));
    ASSERT_TRUE(form->GetUserData());
    dialogs.onModal = [&](QDialog&) {
        EXPECT_EQ(settings.Edit1->text(), "Ann");
        // The launcher itself is not on top while the dialog is open, so the box has to be ticked
        // from the user's setting and not from the window's momentary state.
        EXPECT_TRUE(settings.CheckBox1->isChecked());
        EXPECT_EQ(settings.TrackBar1->value(), 50);
        EXPECT_EQ(settings.TrackBar2->value(), 200);
        EXPECT_TRUE(settings.CheckBox4->isChecked());
        // Uses the dialog's real save, so the values checked afterwards have gone through the
        // files and back.
        settings.SaveSettingsAndClose();
        return settings.result();
    };
    open(true);
    EXPECT_EQ(dialogs.modalsShown, std::vector<QString>{settings.objectName()});
    EXPECT_TRUE(form->staysOnTop());
    EXPECT_EQ(form->theButtons->buttonHeight(), 50);
    EXPECT_EQ(form->width(), 22 + 222 + 44);
}

TEST_F(SettingsAndManageButtonsTest, ManageButtonsOpensWithCopiesOfTheModel) {
    writeUser(onTopUser("NO"));
    ASSERT_TRUE(form->GetUserData());
    dialogs.onModal = [&](QDialog&) {
        EXPECT_EQ(manage.CategoriesList->count(), 2);
        EXPECT_EQ(manage.CategoriesList->item(0)->text(), "Tools");
        EXPECT_EQ(manage.grid->rowCount(), 2);
        // Row 1 is the second record, Games/Play, and column 1 holds its name.
        EXPECT_EQ(manage.grid->item(1, 1)->text(), "Play");
        return int(QDialog::Rejected);
    };
    // Uses the launcher's button rather than the menu item, so this way in is covered too.
    form->SpeedButton4->click();
    EXPECT_EQ(dialogs.modalsShown, std::vector<QString>{manage.objectName()});
}

// The fonts loaded while the launcher idles are the designed ones the other windows show,
// so that none of them waits for a font the first time it opens.
TEST(LaterWindowsFonts, AreTheDesignedFontsTheWindowsShow) {
    const std::vector<QFont> prepared = LaterWindowsFonts();
    // Two fonts count as the same when families, pixel size, bold and italic agree; other
    // properties are not compared.
    const auto isPrepared = [&](const QFont& font) {
        return std::any_of(prepared.begin(), prepared.end(), [&](const QFont& one) {
            return one.families() == font.families() && one.pixelSize() == font.pixelSize() &&
                   one.bold() == font.bold() && one.italic() == font.italic();
        });
    };
    TManageMyDataForm manage;
    TAddEditButtonsForm buttonEditor;
    TAddEditCategoryForm categoryEditor;
    TsettingsForm settings;
    int designed = 0;
    // The list type is spelled out because the four addresses have different pointer types, from
    // which the loop could not deduce a common one.
    for (QWidget* window :
         std::initializer_list<QWidget*>{&manage, &buttonEditor, &categoryEditor, &settings}) {
        // Visits nested widgets at every depth, but not the window itself.
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            const QFont font = widget->font();
            if (!font.families().contains(widgets::designedFamily()))
                continue; // a title of another family, or the toolkit's own
            ++designed;
            EXPECT_TRUE(isPrepared(font))
                << window->objectName().toStdString() << " " << widget->objectName().toStdString()
                << ": " << font.pixelSize() << " px" << (font.bold() ? " bold" : "")
                << (font.italic() ? " italic" : "");
        }
    }
    // Guards against an empty success: if the family name no longer matched, every widget would be
    // skipped and no font compared.
    EXPECT_GT(designed, 50);
}

} // namespace
} // namespace tarvik::test
