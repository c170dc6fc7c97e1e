// SPDX-License-Identifier: GPL-3.0-or-later
// The program start: one copy only, the user's name, Tarvik.ini and the first-start
// choice of the data root, and the first load.

#include "app_test_support.h"

#include "app/command_line.h"
#include "app/data_location_select_form.h"
#include "app/program_start.h"
#include "manage/add_edit_buttons_form.h"
#include "manage/add_edit_category_form.h"
#include "manage/manage_my_data_form.h"
#include "model/files/file_read.h"
#include "model/launcher/colour.h"
#include "model/pictures/bitmap.h"
#include "model/pictures/picture_cache.h"
#include "settings/settings_form.h"
#include "widgets/category_buttons.h"
#include "widgets/display_colour.h"
#include "widgets/form_look.h"
#include "widgets/image_list.h"
#include "widgets/picture_button.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <deque>
#include <filesystem>
#include <functional>
#include <sstream>
#include <utility>

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;

// Each message of another kind adds a failure but its text is still collected, so a caller's
// comparison shows both what was said and that the kind was wrong.
std::vector<QString> warnings(const ScriptedDialogs& dialogs) {
    std::vector<QString> texts;
    for (const RecordedMessage& message : dialogs.messages) {
        EXPECT_EQ(message.kind, RecordedMessage::Warning) << message.text.toStdString();
        texts.push_back(message.text);
    }
    return texts;
}

// A file that cannot be read yields a text none of the expected contents use, so a missing file
// fails a comparison plainly instead of passing for an empty one.
std::string fileBytes(const std::string& path) {
    return model::ReadFileBytes(path).value_or("<missing>");
}

// One press of OK: what the box holds before it, and the box, the dialog's result and the messages
// after it.
struct DataLocationCase {
    std::string name;
    std::string typed; // "<root>" stands for an existing folder
    std::string shown; // the box afterwards
    bool accepted;
    QString message; // the one message shown, empty for none
};

// Takes messages of every kind, unlike warnings(), because the folder cases expect a question as
// well as plain refusals.
std::vector<QString> messageTexts(const ScriptedDialogs& dialogs) {
    std::vector<QString> texts;
    for (const RecordedMessage& message : dialogs.messages)
        texts.push_back(message.text);
    return texts;
}

// The same wording is expected by both folder tests below, once refused and once answered either
// way.
const QString CreateQuestion = "Folder does not exist. Would you like to create it?";

// OK adds the final separator before it judges the folder, so even a refused text comes back
// changed: three blanks become three blanks and "/". Only the empty box is left as it was.
TEST_F(AppTest, DataLocationOkButtonChecksTheFolder) {
    const std::string root = path("data");
    const DataLocationCase cases[] = {
        {"empty box: nothing happens", "", "", false, ""},
        {"existing folder gets its separator", root, root + "/", true, ""},
        {"existing folder with its separator", root + "/", root + "/", true, ""},
        {"missing folder: the user says No", root + "/nowhere", root + "/nowhere/", false,
         CreateQuestion},
        {"blanks are not trimmed", "   ", "   /", false, "Folder does not exist"},
        {"relative folder cannot be created", "nowhere", "nowhere/", false,
         "Folder does not exist"},
    };
    // The form is new for each case, but the recorded messages belong to the fixture and have to
    // be cleared by hand, or the comparison of the whole list would see the previous case's
    // message.
    for (const DataLocationCase& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        TDataLocationSelectForm form;
        form.Edit2->setText(QString::fromStdString(c.typed));
        QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);
        EXPECT_EQ(form.Edit2->text().toStdString(), c.shown);
        // A new QDialog has the result Rejected until something accepts it, so this tells whether
        // OK let the folder through.
        EXPECT_EQ(form.result() == QDialog::Accepted, c.accepted);
        // Comparing whole lists also checks the number: no message at all for an empty
        // expectation, otherwise exactly one.
        EXPECT_EQ(messageTexts(dialogs),
                  c.message.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.message});
        // Checked after every case, not just the one that names the folder: neither a refused
        // question nor a refused relative path may leave a folder behind.
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(root + "/nowhere")));
    }
}

// The proposed folder is made by OK; a folder the user typed only after Yes.
TEST_F(AppTest, DataLocationCreatesAMissingFolderOnlyWhenAccepted) {
    // The text counts as a proposal when it is in the box before the form is shown, and as typed
    // when it is put there afterwards. Only a typed folder leads to the question.
    struct CreateCase {
        const char* name;
        bool typedByUser;
        bool pressOk;
        // The replies queued for the question; the cases that expect no question queue none.
        std::deque<bool> answers;
        bool asked, created;
    };
    const CreateCase cases[] = {
        {"proposal accepted with OK", false, true, {}, false, true},
        {"proposal cancelled", false, false, {}, false, false},
        {"typed folder, Yes", true, true, {true}, true, true},
        {"typed folder, No", true, true, {false}, true, false},
    };
    for (const CreateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scratch folder for each case, since one that was created would exist for the next.
        // Nothing of a/b/Tarvik exists yet, so a successful OK has to make all three levels.
        QTemporaryDir scratch;
        const QString folder = scratch.filePath("a/b/Tarvik/");
        dialogs.messages.clear();
        dialogs.answers = c.answers;
        TDataLocationSelectForm form;
        // For a typed folder the box first holds a different proposal, so that the text really
        // changes after show() and the unused proposal can be checked at the end.
        form.Edit2->setText(c.typedByUser ? scratch.filePath("proposal/") : folder);
        form.show();
        if (c.typedByUser)
            form.Edit2->setText(folder);
        QTest::mouseClick(c.pressOk ? form.SpeedButton2 : form.SpeedButton3, Qt::LeftButton);
        EXPECT_EQ(!dialogs.messages.empty(), c.asked);
        if (c.asked) {
            EXPECT_EQ(dialogs.messages[0].kind, RecordedMessage::Question);
            EXPECT_EQ(dialogs.messages[0].text, CreateQuestion);
        }
        // The dialog is accepted exactly when the folder has been made, so both checks use the
        // same expected value.
        EXPECT_EQ(QFileInfo(folder).isDir(), c.created);
        EXPECT_EQ(form.result() == QDialog::Accepted, c.created);
        // A proposal the user has typed over must not be created along the way.
        EXPECT_FALSE(QFileInfo::exists(scratch.filePath("proposal")));
    }
}

TEST_F(AppTest, DataLocationBrowseTakesTheChosenFolder) {
    TDataLocationSelectForm form;
    const QString start = QString::fromStdString(path("data/"));
    form.Edit2->setText(start);
    // One name is queued for two clicks: the first takes it, and the second finds none left, which
    // stands for cancelling the browser.
    dialogs.fileNames = {QString::fromStdString(path("config"))};
    form.Browse->click();
    // Browsing starts from the folder in the box. This is checked before the second click, which
    // would browse again.
    EXPECT_EQ(dialogs.folderStarts, std::vector<QString>{start});
    // The chosen folder goes into the box as it is, without a final separator; that is added by
    // OK.
    EXPECT_EQ(form.Edit2->text().toStdString(), path("config"));
    form.Browse->click(); // cancelled: the box keeps its text
    EXPECT_EQ(form.Edit2->text().toStdString(), path("config"));
    // One sentence tells what the folder is for.
    const QString purpose = form.Label1->text();
    EXPECT_TRUE(purpose.contains("folder") && purpose.endsWith('.') && purpose.count('.') == 1)
        << purpose.toStdString();
}

TEST_F(AppTest, DataLocationCancelButtonRejects) {
    TDataLocationSelectForm form;
    // The box holds an existing folder that OK would take, so the rejection is due to the button
    // and not to the text.
    form.Edit2->setText(QString::fromStdString(path("data/")));
    QTest::mouseClick(form.SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(dialogs.messages.empty());
}

// The first start has no tray icon yet: its one window must stay findable in the taskbar
// and the task switcher, and come to the front.
TEST_F(AppTest, DataLocationIsAnOrdinaryWindowThatComesToTheFront) {
    TDataLocationSelectForm form;
    EXPECT_EQ(form.windowFlags() & Qt::WindowType_Mask, Qt::Window);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
}

// The user confirms the proposal after typing it without its final separator.
TEST_F(AppTest, FirstStartWritesTarvikIniAndCreatesTheNewUser) {
    fake.userName = " tester\n";
    QString proposal;
    bool dialogHasIcon = false;
    dialogs.onModal = [&](QDialog& dialog) {
        auto& form = dynamic_cast<TDataLocationSelectForm&>(dialog);
        proposal = form.Edit2->text();
        dialogHasIcon = !form.windowIcon().isNull();
        form.Edit2->setText(proposal.chopped(1));
        form.SpeedButton2Click();
        return form.result();
    };
    TTarvikMainForm form;
    ASSERT_TRUE(form.FormCreate());

    EXPECT_EQ(dialogs.modalsShown, std::vector<QString>{"TDataLocationSelectForm"});
    EXPECT_EQ(proposal.toStdString(), path("data/"));
    EXPECT_TRUE(dialogHasIcon); // the panel shows the emblem, not a stand-in
    EXPECT_EQ(fileBytes(path("config/Tarvik.ini")),
              "[Application Settings]\r\nUser Data Path = " + path("data/") + "\r\n");
    EXPECT_EQ(form.userData().windowsUserName, "TESTER");
    EXPECT_EQ(form.userData().dataRoot, path("data/"));
    EXPECT_EQ(fileBytes(path("data/TESTER/UserData.txt")), "Software,Notepad,notepad.exe,0\r\n");
    EXPECT_EQ(fileBytes(path("data/TESTER/UserCategories.txt")), "Software\r\n");
    EXPECT_TRUE(fs::is_regular_file(path("data/TESTER/UserSettings.ini")));
    EXPECT_TRUE(fs::is_regular_file(path("data/TESTER/CategorySettings.ini")));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(form.programEnded());
    EXPECT_EQ(form.MinimizeRestore1->text(), "Minimise");
    EXPECT_EQ(fake.offTaskbar(&form), std::optional<bool>(true));

    const widgets::CategoryButtons& panel = *form.theButtons;
    ASSERT_EQ(panel.categoryCount(), 1);
    EXPECT_EQ(panel.categoryCaption(0), " Software");
    EXPECT_FALSE(panel.isCollapsed(0));
    EXPECT_EQ(panel.categoryColor(0), widgets::DisplayColour(model::AutoColourCycle::Entry(2)));
    ASSERT_EQ(panel.buttonCount(0), 1);
    EXPECT_EQ(panel.buttonCaption(0, 0), " Notepad");
    EXPECT_EQ(panel.buttonImageIndex(0, 0), 0);
    EXPECT_EQ(form.TrayIcon->toolTip(), "Tarvik");
    EXPECT_FALSE(form.staysOnTop());
    EXPECT_EQ(form.geometry(), QRect(1673, 829, 246, 210));
}

TEST_F(AppTest, ExistingTarvikIniIsReadWithoutAsking) {
    writeLines("config/Tarvik.ini",
               {"[Application Settings]", "User Data Path = " + path("data/")});
    TTarvikMainForm form;
    ASSERT_TRUE(form.FormCreate());
    EXPECT_TRUE(dialogs.modalsShown.empty());
    EXPECT_EQ(form.userData().dataRoot, path("data/"));
    EXPECT_TRUE(fs::is_directory(path("data/TESTER")));
}

// A start that has to stop: what the system and the user answer, and the one message that must
// follow.
struct FailedStartCase {
    std::string name;
    // No value means that the system gives no name at all. A name of blanks only is a separate
    // case, because it is empty only after trimming.
    std::optional<std::string> userName;
    bool answerOk;        // the data location dialog
    std::string dataRoot; // written to Tarvik.ini by the dialog
    std::string message;
    // The name is looked up before the data root, so a start without a usable name ends before the
    // dialog is reached.
    bool dialogShown;
};

// Each ends the program after its message, before anything is loaded.
TEST_F(AppTest, StartEndsWithAMessageWhenItCannotGoOn) {
    // A plain file where the data root should be: with the root "file/" the user folder would have
    // to lie inside a file, which the system refuses.
    writeLines("file", {"not a folder"});
    const FailedStartCase cases[] = {
        {"no log-on name", std::nullopt, true, path("data/"), "Unable to determine the user name",
         false},
        {"blank log-on name", std::string(" \t "), true, path("data/"),
         "Unable to determine the user name", false},
        {"data location cancelled", std::string("tester"), false, path("data/"),
         "Unable to open Tarvik settings file", true},
        {"user folder cannot be made", std::string("tester"), true, path("file/"),
         "Unable to get user data", true},
    };
    for (const FailedStartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must be a first start. An ini file left by an earlier case would answer the
        // question of the data root, and the dialog would not come up.
        fs::remove(path("config/Tarvik.ini"));
        dialogs.messages.clear();
        dialogs.modalsShown.clear();
        fake.userName = c.userName;
        fake.dataRoot = c.dataRoot;
        dialogs.onModal = [&](QDialog&) {
            return c.answerOk ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        TTarvikMainForm form;
        EXPECT_FALSE(form.FormCreate());
        EXPECT_TRUE(form.programEnded());
        // Exactly one message is allowed: a start that has given up must not go on to a later step
        // and report that as well.
        EXPECT_EQ(warnings(dialogs), std::vector<QString>{QString::fromStdString(c.message)});
        EXPECT_EQ(!dialogs.modalsShown.empty(), c.dialogShown);
        EXPECT_FALSE(fs::exists(path("data/TESTER")));
        EXPECT_EQ(form.theButtons->categoryCount(), 0);
    }
}

// The user folder can be made but its files cannot: the launcher starts empty and says so.
TEST_F(AppTest, NewUserFilesThatCannotBeWrittenAreReported) {
    // A data root so deep that the user folder just fits the longest path and its files do not.
    const std::size_t folderLength = 4080; // the longest path is 4095 bytes
    const std::string user = "TESTER/";
    std::string root = path("data");
    while (root.size() + 200 + 2 + user.size() < folderLength)
        root += "/" + std::string(200, 'd');
    root += "/";
    root += std::string(folderLength - user.size() - root.size() - 1, 'e') + "/";
    fs::create_directories(root);
    ASSERT_EQ((root + user).size(), folderLength);

    TTarvikMainForm form;
    form.useUser(root, "TESTER");
    EXPECT_TRUE(form.GetUserData());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, RecordedMessage::Error);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Unable to write to " +
                                                    QString::fromStdString(root) + "TESTER/"))
        << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(fs::is_directory(root + "TESTER"));
    EXPECT_EQ(form.theButtons->categoryCount(), 0);
    EXPECT_FALSE(form.programEnded());
}

// A file too large to be one of ours is named in a warning; what it holds reads as missing.
TEST_F(AppTest, FilesTooLargeToReadAreNamed) {
    writeLines("config/Tarvik.ini",
               {"[Application Settings]", "User Data Path = " + path("data/")});
    writeUser({{"[User Settings]", "Users Name = Tester"}, {"Tools"}, {}, {"Tools,Calc,calc,1"}});
    const auto tooLarge = [&](const std::string& file) {
        fs::resize_file(path(file), model::MaxDataFileBytes + 1); // sparse
        return QString::fromStdString(path(file) + " is larger than 64 MB and was not read.");
    };
    const QString message = tooLarge("data/TESTER/UserData.txt");
    {
        TTarvikMainForm form;
        ASSERT_TRUE(form.FormCreate());
        EXPECT_EQ(warnings(dialogs), std::vector<QString>{message});
        EXPECT_EQ(form.theButtons->categoryCount(), 0);
        EXPECT_EQ(form.userData().settings.UsersName, "Tester");
    }
    dialogs.messages.clear();
    const QString iniMessage = tooLarge("config/Tarvik.ini");
    TTarvikMainForm form;
    EXPECT_FALSE(form.FormCreate());
    EXPECT_TRUE(form.programEnded());
    EXPECT_EQ(warnings(dialogs), std::vector<QString>{iniMessage});
}

TEST_F(AppTest, SecondCopyEndsAtOnceWithoutWindows) {
    fake.lockAvailable = false;
    // The read-ahead is begun before it is known whether this copy may run, so a refused start has
    // to give it up cleanly and return no windows.
    EXPECT_EQ(StartTarvik(StartReadingAhead(path("cache/Tarvik/Pictures.cache"))), nullptr);
    EXPECT_EQ(warnings(dialogs), std::vector<QString>{"You already have Tarvik running."});
    EXPECT_EQ(fake.showRequestsSent, 1) << "the running copy is asked to show its window";
    // Looks through all top-level windows, because a launcher that was built and then dropped from
    // the result would not show in the null pointer alone.
    for (const QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<const TTarvikMainForm*>(window), nullptr);
    EXPECT_FALSE(fs::exists(path("config/Tarvik.ini")));
}

// However the window was put away, a later start's request brings it back to the front.
TEST_F(AppTest, RequestFromALaterStartBringsTheWindowBack) {
    writeLines("config/Tarvik.ini",
               {"[Application Settings]", "User Data Path = " + path("data/")});
    const std::unique_ptr<ProgramWindows> windows =
        StartTarvik(StartReadingAhead(path("cache/Tarvik/Pictures.cache")));
    ASSERT_NE(windows, nullptr);
    // Both ends are needed: the object the windows keep and the callback the fake received. The
    // test calls that callback as a later start would.
    ASSERT_TRUE(windows->showRequests && fake.showListener) << "the first copy listens";
    TTarvikMainForm& form = *windows->TarvikMainForm;
    const QRect docked = form.geometry();
    // The cases run in turn on the same window, each starting from the shown state the previous
    // one restored. The last does nothing, so a request must also leave a visible window as it is.
    const std::vector<std::pair<const char*, std::function<void()>>> putAway = {
        {"hidden to the tray", [&] { form.Minimise(); }},
        {"minimised", [&] { form.showMinimized(); }},
        {"shown", [] {}},
    };
    for (const auto& [name, away] : putAway) {
        SCOPED_TRACE(name);
        away();
        fake.showListener(platform::ShowRequest::Show);
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(form.isMinimized());
        EXPECT_EQ(form.MinimizeRestore1->text(), "Minimise");
        // The window must return to its docked place, not to wherever the window system would put
        // a newly shown window.
        EXPECT_EQ(form.geometry(), docked);
    }
}

// tarvik --toggle asks the running copy and ends; with none running it starts, and so
// shows the launcher itself. Nothing is printed either way.
TEST_F(AppTest, ToggleCommandAsksTheRunningCopyOrStarts) {
    const char* const argv[] = {"tarvik", "--toggle"};
    // The same command is run with and without a listening copy; the request is sent both times,
    // and whether it was heard decides the rest.
    for (const bool listening : {true, false}) {
        SCOPED_TRACE(listening ? "a copy runs" : "none runs");
        fake.copyListening = listening;
        fake.toggleRequestsSent = 0;
        std::ostringstream out, err;
        // A value means the command is done and the program ends with that code. No value tells
        // the caller to go on with a normal start.
        const std::optional<int> exitCode = HandleCommandLine(2, argv, out, err);
        EXPECT_EQ(fake.toggleRequestsSent, 1);
        EXPECT_EQ(exitCode, listening ? std::optional<int>(0) : std::nullopt);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), "");
        EXPECT_EQ(fake.showRequestsSent, 0);
    }
}

// A toggle request does what the key combination does: the launcher put away comes back
// with the keyboard on its buttons; one that has the keyboard hides.
TEST_F(AppTest, ToggleRequestShowsTheLauncherWithTheKeyboardOrHidesIt) {
    writeLines("config/Tarvik.ini",
               {"[Application Settings]", "User Data Path = " + path("data/")});
    const std::unique_ptr<ProgramWindows> windows =
        StartTarvik(StartReadingAhead(path("cache/Tarvik/Pictures.cache")));
    ASSERT_NE(windows, nullptr);
    ASSERT_TRUE(fake.showListener);
    TTarvikMainForm& form = *windows->TarvikMainForm;
    const QRect docked = form.geometry();
    form.Minimise();
    ASSERT_FALSE(form.isVisible());

    fake.showListener(platform::ShowRequest::Toggle);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.geometry(), docked);
    EXPECT_EQ(form.MinimizeRestore1->text(), "Minimise");
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_TRUE(form.theButtons->hasFocus());

    fake.showListener(platform::ShowRequest::Toggle);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.MinimizeRestore1->text(), "Restore");
    // A plain show request never hides it.
    fake.showListener(platform::ShowRequest::Show);
    fake.showListener(platform::ShowRequest::Show);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(AppTest, StartShowsTheLauncherAndCreatesTheOtherWindowsWhenFirstAskedFor) {
    writeLines("config/Tarvik.ini",
               {"[Application Settings]", "User Data Path = " + path("data/")});
    const std::unique_ptr<ProgramWindows> windows =
        StartTarvik(StartReadingAhead(path("cache/Tarvik/Pictures.cache")));
    ASSERT_NE(windows, nullptr);
    EXPECT_TRUE(fake.lockHeld());
    EXPECT_EQ(QApplication::applicationName(), "Tarvik");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "tarvik");
    EXPECT_EQ(widgets::messageTitle(), " Tarvik");
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    ASSERT_TRUE(windows->TarvikMainForm);
    EXPECT_TRUE(windows->TarvikMainForm->isVisible());

    // Once the launcher has been drawn, the tray icon follows; the other windows wait
    // until one is asked for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return windows->TarvikMainForm->TrayIcon->isVisible(); }));
    EXPECT_FALSE(windows->TarvikMainForm->TrayIcon->icon().isNull());
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    QTest::qWait(50);
    EXPECT_EQ(windows->ManageMyDataForm, nullptr);
    EXPECT_EQ(windows->settingsForm, nullptr);
    EXPECT_TRUE(dialogs.messages.empty());

    // The title panel opens them; each is made at its own first use, with the program's
    // icon, and so is each editor Manage Buttons opens.
    dialogs.onModal = [](QDialog&) { return QDialog::Rejected; };
    windows->TarvikMainForm->ChangeSettings();
    ASSERT_TRUE(windows->settingsForm);
    EXPECT_EQ(windows->settingsForm->windowIcon().cacheKey(),
              QApplication::windowIcon().cacheKey());
    EXPECT_FALSE(windows->ManageMyDataForm || windows->AddEditCategoryForm ||
                 windows->AddEditButtonsForm);
    windows->TarvikMainForm->ManageButtons();
    ASSERT_TRUE(windows->ManageMyDataForm);
    EXPECT_FALSE(windows->AddEditCategoryForm || windows->AddEditButtonsForm);
    EXPECT_EQ(windows->ManageMyDataForm->windowIcon().cacheKey(),
              QApplication::windowIcon().cacheKey());
    // Top-level windows of the program, as the launcher's quick edits open the same one.
    TAddEditButtonsForm& buttonEditor = windows->ManageMyDataForm->buttonEditor();
    EXPECT_EQ(&buttonEditor, windows->AddEditButtonsForm.get());
    EXPECT_EQ(buttonEditor.parent(), nullptr);
    EXPECT_EQ(&windows->ManageMyDataForm->buttonEditor(), &buttonEditor);
    TAddEditCategoryForm& categoryEditor = windows->ManageMyDataForm->categoryEditor();
    EXPECT_EQ(&categoryEditor, windows->AddEditCategoryForm.get());
    EXPECT_EQ(categoryEditor.parent(), nullptr);
    EXPECT_EQ(buttonEditor.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    EXPECT_EQ(dialogs.modalsShown, (std::vector<QString>{"TsettingsForm", "ManageMyDataForm"}));
}

// The pictures of a known user are decoded while the windows are built, and those of the
// other users of the shared folder not at all; the launcher shows them, and a picture
// changed since is shown as it is now at the next load, the only one decoded again.
TEST_F(AppTest, StartShowsTheUsersPictures) {
    writeLines("config/Tarvik.ini",
               {"[Application Settings]", "User Data Path = " + path("data/")});
    writeUser({{"[User Settings]", "Button Icons=YES"},
               {"Web"},
               {},
               {"Web,Mail,mail.exe,0", "Web,News,news.exe,1"}});
    std::filesystem::create_directories(path("data/Button Images"));
    // Saves a square picture of one colour, so that a button's picture can be recognised by its
    // red value alone.
    const auto save = [&](const std::string& name, std::uint8_t red, int side = 25) {
        model::Bitmap picture(side, side);
        // The bytes come in threes, red first, so steps of three set the red of every pixel and
        // leave green and blue as they were.
        for (std::size_t i = 0; i < picture.rgb.size(); i += 3)
            picture.rgb[i] = red;
        ASSERT_TRUE(model::SaveBitmapAsJpeg(picture, path("data/Button Images/" + name)));
    };
    save("Mail.jpg", 250);
    save("News.jpg", 120);
    for (int i = 0; i < 20; ++i)
        save("Other" + std::to_string(i) + ".jpg", 60);
    const std::unique_ptr<ProgramWindows> windows =
        StartTarvik(StartReadingAhead(path("cache/Tarvik/Pictures.cache")));
    ASSERT_NE(windows, nullptr);
    TTarvikMainForm& form = *windows->TarvikMainForm;
    ASSERT_EQ(form.ImageList->count(), 12);
    // There are 22 pictures in the folder, but only the two that belong to this user's buttons,
    // Mail and News, may be decoded.
    EXPECT_EQ(windows->pictures->decodes(), 2u);
    const widgets::CategoryButtons& panel = *form.theButtons;
    // Goes from the button to its image index and from there to the picture, as the panel does.
    // The point 12, 12 is the middle of a picture 25 pixels wide, away from any edge effects.
    const auto redOf = [&](int button) {
        return form.ImageList->image(panel.buttonImageIndex(0, button)).pixelColor(12, 12).red();
    };
    // JPEG does not keep colours exactly, hence the margin of 6. The values used are far enough
    // apart that no picture can be taken for another.
    EXPECT_NEAR(redOf(0), 250, 6);
    EXPECT_NEAR(redOf(1), 120, 6);

    save("News.jpg", 10, 40); // another size: told apart even within one clock tick
    ASSERT_TRUE(form.GetUserData());
    EXPECT_NEAR(redOf(1), 10, 6);
    // Two decodes at the start and one for the changed News.jpg make 3; Mail.jpg was taken from
    // memory.
    EXPECT_EQ(windows->pictures->decodes(), 3u);
}

// The pictures decoded at one start are kept for the next, which decodes only the picture
// changed since and shows it as it is now.
TEST_F(AppTest, NextStartDecodesOnlyThePictureChangedSince) {
    writeLines("config/Tarvik.ini",
               {"[Application Settings]", "User Data Path = " + path("data/")});
    writeUser({{"[User Settings]", "Button Icons=YES"},
               {"Web"},
               {},
               {"Web,Mail,mail.exe,0", "Web,News,news.exe,1", "Web,Post,post.exe,2"}});
    std::filesystem::create_directories(path("data/Button Images"));
    const auto save = [&](const std::string& name, std::uint8_t red, int side = 25) {
        model::Bitmap picture(side, side);
        for (std::size_t i = 0; i < picture.rgb.size(); i += 3)
            picture.rgb[i] = red;
        ASSERT_TRUE(model::SaveBitmapAsJpeg(picture, path("data/Button Images/" + name)));
    };
    save("Mail.jpg", 250);
    save("News.jpg", 120);
    save("Post.jpg", 60);
    // The same store is handed to each start below; it is all that carries pictures from one to
    // the next.
    const std::string store = path("cache/Tarvik/Pictures.cache");
    // One start to its first frame; the decodes it made and the red of each button.
    const auto start = [&] {
        // The windows live only inside this lambda, so everything held in memory is gone before
        // the next start.
        const std::unique_ptr<ProgramWindows> windows = StartTarvik(StartReadingAhead(store));
        // The lambda returns a value, so an assertion that leaves the function cannot be used
        // here; the check below returns an empty result instead.
        EXPECT_NE(windows, nullptr);
        if (!windows)
            return std::make_pair(std::size_t{0}, std::vector<int>{});
        TTarvikMainForm& form = *windows->TarvikMainForm;
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.TrayIcon->isVisible(); }));
        std::vector<int> reds;
        for (int button = 0; button < 3; ++button)
            reds.push_back(form.ImageList->image(form.theButtons->buttonImageIndex(0, button))
                               .pixelColor(12, 12)
                               .red());
        return std::make_pair(windows->pictures->decodes(), reds);
    };
    // The at() call throws if a failed start returned no values, rather than reading past the end.
    const auto near = [](const std::vector<int>& reds, const std::vector<int>& expected) {
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(reds.at(i), expected[i], 6) << i;
    };
    const auto [first, firstReds] = start();
    EXPECT_EQ(first, 3u);
    near(firstReds, {250, 120, 60});
    ASSERT_TRUE(fs::exists(store));
    // Nothing has changed on disk, so all three pictures come from the store and none is decoded.
    const auto [second, secondReds] = start();
    EXPECT_EQ(second, 0u);
    near(secondReds, {250, 120, 60});
    save("News.jpg", 10, 40);
    const auto [third, thirdReds] = start();
    EXPECT_EQ(third, 1u);
    near(thirdReds, {250, 10, 60});
    // A fourth start shows that the third also kept the picture it had to decode again, and not
    // just the old contents.
    EXPECT_EQ(start().first, 0u);
}

// Staying on top changes the window's kind after the start has asked for its first frame.
TEST_F(AppTest, TrayAndIconFollowTheFirstFrameOfAWindowThatStaysOnTop) {
    writeLines("config/Tarvik.ini",
               {"[Application Settings]", "User Data Path = " + path("data/")});
    writeUser({{"[User Settings]", "Tarvik always stays on top =YES"},
               {"Web"},
               {},
               {"Web,Mail,mail.exe,0"}});
    const std::unique_ptr<ProgramWindows> windows =
        StartTarvik(StartReadingAhead(path("cache/Tarvik/Pictures.cache")));
    ASSERT_NE(windows, nullptr);
    // Checked first, because without the setting taking effect the wait below would prove nothing
    // about this kind of window.
    ASSERT_TRUE(windows->TarvikMainForm->staysOnTop());
    // The tray icon and the program's icon both wait for the first frame; if that were lost when
    // the window changes, they would never appear.
    EXPECT_TRUE(QTest::qWaitFor([&] { return windows->TarvikMainForm->TrayIcon->isVisible(); }));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

// The start finds the installed family for the designed font ahead; the windows draw in the
// very face the toolkit would have fallen back on, and on Tahoma where it is installed.
TEST_F(AppTest, DesignedFontIsTheInstalledFamilyTheToolkitWouldShow) {
    writeLines("config/Tarvik.ini",
               {"[Application Settings]", "User Data Path = " + path("data/")});
    const std::unique_ptr<ProgramWindows> windows =
        StartTarvik(StartReadingAhead(path("cache/Tarvik/Pictures.cache")));
    ASSERT_NE(windows, nullptr);
    const QString family = widgets::designedFamily();
    EXPECT_TRUE(QFontDatabase::families().contains(family)) << family.toStdString();
    for (const int pixels : {11, 16, 27}) {
        for (const bool bold : {false, true}) {
            SCOPED_TRACE(std::to_string(pixels) + (bold ? " bold" : ""));
            QFont designed(QStringLiteral("Tahoma"));
            designed.setPixelSize(pixels);
            designed.setBold(bold);
            const QFontInfo shown(widgets::tahoma(pixels, bold));
            EXPECT_EQ(shown.family(), QFontInfo(designed).family());
            EXPECT_EQ(shown.bold(), QFontInfo(designed).bold());
            EXPECT_EQ(shown.pixelSize(), pixels);
        }
    }
    const QFontInfo launcher(windows->TarvikMainForm->theButtons->font());
    EXPECT_EQ(launcher.family(), family);
    EXPECT_EQ(launcher.pixelSize(), 16);
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"))) {
        EXPECT_EQ(family, "Tahoma");
    }
}

// A click on the title panel that comes before the first frame still opens the window.
TEST_F(AppTest, WindowAskedForBeforeTheFirstFrameIsCreatedAtOnce) {
    writeLines("config/Tarvik.ini",
               {"[Application Settings]", "User Data Path = " + path("data/")});
    const std::unique_ptr<ProgramWindows> windows =
        StartTarvik(StartReadingAhead(path("cache/Tarvik/Pictures.cache")));
    ASSERT_NE(windows, nullptr);
    ASSERT_EQ(windows->settingsForm, nullptr);
    dialogs.onModal = [](QDialog&) { return QDialog::Rejected; };
    windows->TarvikMainForm->ChangeSettings();
    EXPECT_EQ(dialogs.modalsShown, std::vector<QString>{"TsettingsForm"});
    TsettingsForm* const settings = windows->settingsForm.get();
    ASSERT_NE(settings, nullptr);

    // Each window exists once, whatever is asked for later.
    QTest::qWait(50);
    windows->TarvikMainForm->ManageButtons();
    const TManageMyDataForm* const manage = windows->ManageMyDataForm.get();
    ASSERT_NE(manage, nullptr);
    windows->TarvikMainForm->ChangeSettings();
    windows->TarvikMainForm->ManageButtons();
    EXPECT_EQ(windows->settingsForm.get(), settings);
    EXPECT_EQ(windows->ManageMyDataForm.get(), manage);
    int settingsWindows = 0;
    for (const QWidget* window : QApplication::topLevelWidgets())
        settingsWindows += qobject_cast<const TsettingsForm*>(window) != nullptr;
    EXPECT_EQ(settingsWindows, 1);
}

} // namespace
} // namespace tarvik::test
