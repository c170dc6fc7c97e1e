// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher's edits of one button without the Manage Buttons window: a button's own menu
// and the moves a drag makes leave the files exactly as the window would, and a failed save
// says why and changes nothing.

#include "app_test_support.h"

#include "manage/add_edit_buttons_form.h"
#include "manage/manage_my_data_form.h"
#include "model/files/file_read.h"
#include "widgets/category_buttons.h"

#include <QLineEdit>
#include <QTableWidget>

#include <functional>

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;

// Runs the launcher's quick edits (modify, remove, move and open containing folder) against a
// small set of user files and checks three things after them: the bytes on disk, the captions on
// the panel and the messages shown. The fixture's writeOriginal puts the starting files back, and
// GetUserData must follow it so that the launcher's memory matches the disk again. The same edits
// made through the Manage Buttons form serve as the reference for the menu edits.
const QString CategoriesNotWritten =
    QStringLiteral("Unable to create categories data file - please try again in a moment");
const QString UserDataNotWritten =
    QStringLiteral("Unable to create user data file - please try again in a moment");
const QString RemoveQuestion = QStringLiteral("Are you sure you wish to remove this button?");

// Keeps one launcher open over a known pair of category and record files. The panel shows Tools
// with Edit and Calc, then Games with Chess and Go; Old/Gone has no listed category, so it has no
// button but must survive every save.
class QuickEditTest : public LauncherTest {
protected:
    // The records are not in the window's order, and one category is no longer listed.
    void SetUp() override {
        // Calls AppTest::SetUp and opens the launcher itself, because the files have to be written
        // before the launcher loads them.
        AppTest::SetUp();
        writeUser({{"[User Settings]", "Button Icons=NO"},
                   {},
                   {"[Tools]", "Default Expanded=YES", "[Games]", "Default Expanded=YES"},
                   {}});
        writeOriginal();
        openLauncher();
    }

    // The records are deliberately not in the form a save gives them. Games stands before Tools,
    // Calc has no fourth field and that of Gone is empty. A save groups the records by category
    // and fills those fields with 0, so even a save that changes no button shows up as different
    // bytes.
    void writeOriginal() const {
        writeLines("data/TESTER/UserCategories.txt", {"Tools", "Games"});
        writeLines("data/TESTER/UserData.txt",
                   {"Games,Chess,chess,0", "Tools,Edit,edit [a],2", "Old,Gone,gone,",
                    "Tools,Calc,calc", "Games,Go,go,1"});
    }
    // Compares raw bytes, so a change in line endings or record order counts as a difference.
    std::pair<std::string, std::string> files() const {
        return {bytes(userFile("UserCategories.txt")), bytes(userFile("UserData.txt"))};
    }
    // Flattens the panel into one list, category by category. The list does not show where a
    // category ends, so a test that cares which category a button is in must look at the records
    // as well.
    std::vector<QString> captions() const {
        std::vector<QString> all;
        for (int c = 0; c < form->theButtons->categoryCount(); ++c)
            for (int b = 0; b < form->theButtons->buttonCount(c); ++b)
                all.push_back(form->theButtons->buttonCaption(c, b));
        return all;
    }
    // The Manage Buttons window's row of a record, as it fills its grid.
    int manageRowOf(const std::string& name) {
        for (int row = 0; row < manage.grid->rowCount(); ++row)
            if (manage.grid->item(row, TManageMyDataForm::ButtonColumn)->text() ==
                QString::fromStdString(name))
                return row;
        // No row has this name. The first match wins when names repeat.
        return -1;
    }
    // Opens the button's own menu on panel button (category, button) and picks an item.
    void pick(QAction* TTarvikMainForm::*item, int category, int button) {
        // The menu has to be opened first: trigger() carries no position, so this call is what
        // tells the form which button the action is for.
        form->theButtonsButtonMenu(category, button, QPoint(10, 10));
        (form.get()->*item)->trigger();
    }
};

// Each edit is made once in the Manage Buttons window and once from the button's menu, on
// the same files; the files must come out byte for byte the same.
TEST_F(QuickEditTest, MenuEditsWriteWhatTheManageButtonsWindowWrites) {
    // Plays the user in the button editor: fills in a new name and target and accepts. The cast
    // relies on that editor being the dialog shown.
    const auto renameCalc = [](QDialog& dialog) {
        auto& editor = static_cast<TAddEditButtonsForm&>(dialog);
        editor.Edit1->setText(QStringLiteral("Calculator"));
        editor.Edit2->setText(QStringLiteral("gnome-calculator [--mode=basic]"));
        return static_cast<int>(QDialog::Accepted);
    };
    struct Case {
        const char* what;
        std::function<void(TManageMyDataForm&)> inWindow;
        QAction* TTarvikMainForm::*item;
        std::vector<QString> captionsAfter;
    };
    const Case cases[] = {
        {"modify",
         [&](TManageMyDataForm& window) {
             window.gridSelectCell(0, manageRowOf("Calc"));
             window.ModifyButton();
         },
         &TTarvikMainForm::ModifyButton1,
         {"Edit", "Calculator", "Chess", "Go"}},
        {"remove",
         [&](TManageMyDataForm& window) {
             window.gridSelectCell(0, manageRowOf("Calc"));
             window.SpeedButton5Click();
         },
         &TTarvikMainForm::RemoveButton1,
         {"Edit", "Chess", "Go"}},
    };
    // Each pass makes the reference first: the edit in the window, saved, gives byWindow. The
    // files are then restored and reloaded, and the menu makes the same edit from the same start.
    const auto original = files();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.onModal = renameCalc;
        dialogs.answers = {true};
        manage.fillFrom(form->userData());
        c.inWindow(manage);
        manage.SaveAndClose();
        const auto byWindow = files();
        // Without this check, two edits that both did nothing would compare as equal and pass.
        ASSERT_NE(byWindow, original);
        writeOriginal();
        ASSERT_EQ(files(), original);
        form->GetUserData();

        // Drops any message from the window's run, so that the count below covers the menu edit
        // alone.
        dialogs.messages.clear();
        dialogs.onModal = renameCalc;
        dialogs.answers = {true};
        pick(c.item, 0, 1); // Tools/Calc
        EXPECT_EQ(files(), byWindow);
        EXPECT_EQ(captions(), c.captionsAfter); // reloaded
        if (c.item == &TTarvikMainForm::RemoveButton1) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].text, RemoveQuestion);
            // Yes must not be the default answer to a question that deletes something.
            EXPECT_FALSE(dialogs.messages[0].yesIsDefault);
        }
        writeOriginal();
        form->GetUserData();
    }
}

// Cancelling the editor or answering No writes nothing and keeps the launcher as it was.
TEST_F(QuickEditTest, CancelledMenuEditsWriteNothing) {
    const auto original = files();
    // Sets the file's time an hour back, so that a rewrite with identical bytes is still noticed
    // by its new time. The stamp is read back from the file, since a file system may round the
    // time it was given.
    fs::last_write_time(userFile("UserData.txt"),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    const auto stamp = fs::last_write_time(userFile("UserData.txt"));
    for (QAction* TTarvikMainForm::*item :
         {&TTarvikMainForm::ModifyButton1, &TTarvikMainForm::RemoveButton1}) {
        dialogs.onModal = {};
        dialogs.answers = {false};
        pick(item, 0, 1);
        EXPECT_EQ(files(), original);
        EXPECT_EQ(fs::last_write_time(userFile("UserData.txt")), stamp);
        EXPECT_EQ(captions(), (std::vector<QString>{"Edit", "Calc", "Chess", "Go"}));
    }
}

TEST_F(QuickEditTest, MovesPutTheRecordWhereItWasDropped) {
    struct Case {
        const char* what;
        std::function<void(TTarvikMainForm&)> move;
        // For example, moving Go before Edit changes its category to Tools and keeps its fourth
        // field 1. The save also puts the other records in category order, with Old last.
        model::Lines records; // empty: nothing written
        std::vector<QString> captionsAfter;
    };
    // Looks up the record behind a panel position. The cases call it inside their move, so it sees
    // the panel as reloaded for that case and not as it was when the table was built.
    const auto rec = [this](int category, int button) {
        return form->theButtons->buttonRecord(category, button);
    };
    const Case cases[] = {
        {"before a button of another category",
         [&](TTarvikMainForm& f) { f.moveButtonBefore(rec(1, 1), rec(0, 0)); },
         {"Tools,Go,go,1", "Tools,Edit,edit [a],2", "Tools,Calc,calc,0", "Games,Chess,chess,0",
          "Old,Gone,gone,0"},
         {"Go", "Edit", "Calc", "Chess"}},
        {"to the end of another category",
         [&](TTarvikMainForm& f) { f.moveButtonToEnd(rec(0, 0), 1); },
         {"Tools,Calc,calc,0", "Games,Chess,chess,0", "Games,Go,go,1", "Games,Edit,edit [a],2",
          "Old,Gone,gone,0"},
         {"Calc", "Chess", "Go", "Edit"}},
        {"onto itself",
         [&](TTarvikMainForm& f) { f.moveButtonBefore(rec(0, 1), rec(0, 1)); },
         {},
         {"Edit", "Calc", "Chess", "Go"}},
        {"to the end of its own category, where it is",
         [&](TTarvikMainForm& f) { f.moveButtonToEnd(rec(1, 1), 1); },
         {},
         {"Edit", "Calc", "Chess", "Go"}},
    };
    const auto original = files();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.move(*form);
        if (c.records.empty()) {
            // No save may happen here. Since the starting records are not in saved form, any save
            // would have changed the bytes.
            EXPECT_EQ(files(), original);
        } else {
            // A move between categories touches the records only; the category file must keep its
            // exact bytes.
            EXPECT_EQ(files().first, original.first);
            EXPECT_EQ(model::ReadLineFile(userFile("UserData.txt")), c.records);
        }
        EXPECT_EQ(captions(), c.captionsAfter);
        EXPECT_TRUE(dialogs.messages.empty());
        writeOriginal();
        form->GetUserData();
    }
}

// Every quick edit saves as the window does: when the user folder cannot be written the
// window's message is shown, no file changes and the launcher shows what it showed.
TEST_F(QuickEditTest, FailedSaveSaysWhyAndChangesNothing) {
    const fs::path folder = userFile("");
    const fs::path away = path("data/TESTER.away");
    // One way to make saving fail, with the step that undoes it and the message it must lead to.
    struct Block {
        const char* what;
        std::function<void()> block, unblock;
        QString message;
    };
    // The two blocks stop the save at different points. With the whole folder gone, the category
    // file already fails and its message is shown. With only the records file blocked, the
    // categories can be written and the failure comes from the user data. The folder "inside"
    // keeps the blocking folder from being removed as an empty one.
    const Block blocks[] = {
        {"user folder replaced by a file",
         [&] {
             fs::rename(folder, away);
             ASSERT_TRUE(model::WriteLineFile(path("data/TESTER"), {"not a folder"}));
         },
         [&] {
             fs::remove(path("data/TESTER"));
             fs::rename(away, folder);
         },
         CategoriesNotWritten},
        {"folder in place of the records file",
         [&] {
             fs::rename(userFile("UserData.txt"), away);
             fs::create_directories(userFile("UserData.txt") / "inside");
         },
         [&] {
             fs::remove_all(userFile("UserData.txt"));
             fs::rename(away, userFile("UserData.txt"));
         },
         UserDataNotWritten},
    };
    struct Edit {
        const char* what;
        std::function<void()> run;
    };
    // All three edits aim at Tools/Edit, the button at (0, 0). They can be run one after another
    // without a reload only because each failed save must leave that button in place.
    const Edit edits[] = {
        {"modify",
         [&] {
             dialogs.onModal = [](QDialog& dialog) {
                 static_cast<TAddEditButtonsForm&>(dialog).Edit1->setText("Renamed");
                 return static_cast<int>(QDialog::Accepted);
             };
             pick(&TTarvikMainForm::ModifyButton1, 0, 0);
         }},
        {"remove",
         [&] {
             dialogs.answers = {true};
             pick(&TTarvikMainForm::RemoveButton1, 0, 0);
         }},
        {"move", [&] { form->moveButtonToEnd(form->theButtons->buttonRecord(0, 0), 1); }},
    };
    const auto original = files();
    const model::Lines loaded = form->launcherModel().LoadedUserData;
    for (const Block& b : blocks) {
        for (const Edit& e : edits) {
            SCOPED_TRACE(std::string(b.what) + ", " + e.what);
            dialogs.messages.clear();
            b.block();
            e.run();
            // Reads the blocking file before unblock() deletes it, to show that the failed save
            // did not write over it. In the second block data/TESTER is a folder, so the string
            // stays empty and the check below is skipped.
            const auto blockedFiles = fs::is_regular_file(path("data/TESTER"))
                                          ? bytes(path("data/TESTER"))
                                          : std::string();
            ASSERT_FALSE(dialogs.messages.empty());
            EXPECT_EQ(dialogs.messages.back().kind, RecordedMessage::Information);
            // Looks at the last message, because removing asks its question first.
            EXPECT_EQ(dialogs.messages.back().text, b.message);
            b.unblock();
            if (!blockedFiles.empty()) {
                EXPECT_EQ(blockedFiles, "not a folder\r\n");
            }
            EXPECT_EQ(files(), original);
            // A failed save must leave the records in memory as they were too, or the next
            // successful save would write the edit that was reported as failed.
            EXPECT_EQ(form->launcherModel().LoadedUserData, loaded);
            EXPECT_EQ(captions(), (std::vector<QString>{"Edit", "Calc", "Chess", "Go"}));
        }
    }
}

TEST_F(QuickEditTest, OpenContainingFolderOnlyForFilesAndFolders) {
    const std::string tools = path("tools");
    fs::create_directories(tools + "/sub");
    ASSERT_TRUE(model::WriteLineFile(tools + "/run.sh", {"echo"}));
    struct Case {
        std::string target;
        std::optional<std::string> opens;
    };
    // Bracketed parameters are ignored when looking for the file. A folder opens its parent, with
    // or without a final slash, so "/sub/" gives tools and not sub. A missing file, a bare command
    // name and a web address get no menu item.
    const Case cases[] = {
        {tools + "/run.sh", tools},
        {tools + "/run.sh [--now]", tools},
        {tools + "/sub", tools},
        {tools + "/sub/", tools},
        {tools + "/missing.sh", std::nullopt},
        {"sh", std::nullopt},
        {"https://example.org/", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        writeLines("data/TESTER/UserData.txt", {"Tools,Run," + c.target + ",0"});
        form->GetUserData();
        fake.opens.clear();
        // Opening the menu decides whether the item is visible, so this comes before the check in
        // every pass.
        form->theButtonsButtonMenu(0, 0, QPoint(10, 10));
        EXPECT_EQ(form->OpenContainingFolder1->isVisible(), c.opens.has_value());
        form->ButtonMenu->hide();
        if (!c.opens)
            continue;
        form->OpenContainingFolder1->trigger();
        ASSERT_EQ(fake.opens.size(), 1u);
        EXPECT_EQ(fake.opens[0].target, *c.opens);
        // The parameters belong to the program and must not reach the folder, even for "run.sh
        // [--now]".
        EXPECT_EQ(fake.opens[0].parameters, "");
    }
}

} // namespace
} // namespace tarvik::test
