// SPDX-License-Identifier: GPL-3.0-or-later
// Items dropped on a category become buttons through the button editor, one editor per
// item, and are saved as the Manage Buttons window's Add saves them.

#include "app_test_support.h"

#include "manage/add_edit_buttons_form.h"
#include "manage/manage_my_data_form.h"
#include "model/files/file_read.h"
#include "widgets/category_buttons.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;

// Emits the button panel's drop signal with lists of URLs and checks what follows: the editors
// shown, the messages and the exact bytes of UserData.txt. The fixture writes a user and opens the
// launcher, then lends its own editor to the Manage Buttons window, so answer() can read that
// editor's fields and click its buttons. The first test repeats its additions through the window's
// own commands and expects an identical file. The other tests cover a drop with nothing in it and
// a save that cannot be written.
const QString NothingDropped =
    QStringLiteral("The drop holds no file, folder or web address to add as a button.");
const QString UserDataNotWritten =
    QStringLiteral("Unable to create user data file - please try again in a moment");

// A copy of the editor's four fields. One editor object serves every item, so its values must be
// taken before the next item overwrites them.
struct Shown {
    QString category, name, target, icon;
};

class DropToAddTest : public LauncherTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The files must be on disk before the launcher opens and loads them. The Games record
        // comes before the Tools one although Tools is the first category, so a save that puts
        // records in the window's order shows in the file.
        writeUser({{"[User Settings]", "Button Icons=NO"},
                   {"Tools", "Games"},
                   {"[Tools]", "Default Expanded=YES", "[Games]", "Default Expanded=YES"},
                   {"Games,Chess,chess,0", "Tools,Edit,edit [a],2"}});
        openLauncher();
        manage.setButtonEditor(&editor);
    }

    std::string records() const { return bytes(userFile("UserData.txt")); }
    // Each editor shown is noted, and saved or cancelled by the answers in turn.
    void answer(std::deque<bool> saves) {
        // The lambda owns its copy of saves and shortens it on each call, which is why it is
        // mutable. {true, false, true} saves the first and third editors and cancels the second;
        // once the answers run out, further editors are cancelled.
        dialogs.onModal = [this, saves](QDialog&) mutable {
            shown.push_back({editor.ComboBox1->currentText(), editor.Edit1->text(),
                             editor.Edit2->text(), editor.ComboBox2->currentText()});
            const bool save = !saves.empty() && saves.front();
            if (!saves.empty())
                saves.pop_front();
            (save ? editor.SpeedButton8 : editor.SpeedButton9)->click();
            // The click has set the dialog's result, so this returns what running the editor for
            // real would have given.
            return editor.result();
        };
    }
    // The checks after a drop follow at once, so they rely on the connected handlers having
    // finished when emit returns.
    void drop(int category, const QList<QUrl>& items) {
        emit form->theButtons->itemsDropped(category, items);
    }

    TAddEditButtonsForm editor;
    std::vector<Shown> shown;
};

// The records come out as the window's Add would write them: the new ones after every other,
// the rest in the window's order.
TEST_F(DropToAddTest, EachItemGetsItsEditorAndOkAddsItAtTheEnd) {
    const std::string report = path("report.txt");
    ASSERT_TRUE(model::WriteLineFile(report, {"notes"}));
    const std::string entry = path("chess.desktop");
    ASSERT_TRUE(model::WriteLineFile(entry, {"[Desktop Entry]"}));
    // The file on disk holds just a header line; the name and command come from the fake
    // platform's entry for this path.
    fake.shortcuts[entry] = {"Chess", "/usr/games/chess [--new]"};
    answer({true, false, true});
    // The empty QUrl stands between good items, to show that it costs a warning but does not stop
    // those after it: four items, three editors.
    drop(1, {QUrl::fromLocalFile(QString::fromStdString(report)), QUrl(),
             QUrl(QStringLiteral("https://www.debian.org/")),
             QUrl::fromLocalFile(QString::fromStdString(entry))});

    const std::vector<Shown> expected = {
        {"Games", "report", QString::fromStdString(report), "DOCUMENT"},
        {"Games", "debian.org", "https://www.debian.org/", "WEB PAGE"},
        {"Games", "Chess (2)", "/usr/games/chess [--new]", "APPLICATION"},
    };
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].category, expected[i].category);
        EXPECT_EQ(shown[i].name, expected[i].name);
        EXPECT_EQ(shown[i].target, expected[i].target);
        EXPECT_EQ(shown[i].icon, expected[i].icon);
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, RecordedMessage::Warning);
    EXPECT_EQ(dialogs.messages[0].text, "The dropped item cannot become a button: it is not a "
                                        "file, a folder or a web address.");
    // The old records are now in category order, the two saved items follow, and the cancelled web
    // page leaves no line.
    EXPECT_EQ(records(), "Tools,Edit,edit [a],2\r\nGames,Chess,chess,0\r\nGames,report," + report +
                             ",3\r\nGames,Chess (2),/usr/games/chess [--new],1\r\n");
    EXPECT_EQ(form->theButtons->buttonCount(1), 3); // reloaded
    EXPECT_EQ(form->theButtons->buttonCaption(1, 2), "Chess (2)");

    // The Manage Buttons window adding the same button writes the same bytes.
    const std::string byDrop = records();
    // Puts the starting records back and reloads them, so the replay begins where the drop began.
    writeLines("data/TESTER/UserData.txt", {"Games,Chess,chess,0", "Tools,Edit,edit [a],2"});
    form->GetUserData();
    // Both tuples need the same type to form one list, hence the explicit std::string beside
    // report.
    for (const auto& [name, target, icon] :
         {std::tuple("report", report, 3),
          std::tuple("Chess (2)", std::string("/usr/games/chess [--new]"), 1)}) {
        manage.fillFrom(form->userData());
        // Structured bindings are copied by name into the capture, since C++17 lambdas cannot
        // capture them directly. This handler replaces the one set by answer().
        dialogs.onModal = [&, name = name, target = target, icon = icon](QDialog&) {
            editor.ComboBox1->setCurrentIndex(1);
            editor.Edit1->setText(QString::fromStdString(name));
            editor.Edit2->setText(QString::fromStdString(target));
            editor.ComboBox2->setCurrentIndex(icon);
            return static_cast<int>(QDialog::Accepted);
        };
        manage.SpeedButton4Click();
        manage.SaveAndClose();
        // Reloading lets the next round's fillFrom() start from the button just saved.
        form->GetUserData();
    }
    EXPECT_EQ(records(), byDrop);
}

TEST_F(DropToAddTest, AnEmptyDropSaysWhyAndWritesNothing) {
    const std::string before = records();
    drop(0, {});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, NothingDropped);
    EXPECT_TRUE(dialogs.modalsShown.empty());
    EXPECT_EQ(records(), before);
}

// A save that fails says why as the window's does, writes nothing, and offers no more items.
TEST_F(DropToAddTest, AFailedSaveSaysWhyAndStops) {
    const std::string before = records();
    // A directory with something in it takes the file's place, so the save can neither open that
    // path for writing nor put a file over it.
    const fs::path away = path("UserData.away");
    fs::rename(userFile("UserData.txt"), away);
    fs::create_directories(userFile("UserData.txt") / "inside");
    // Both answers are to save, so a single editor shown means the failure itself ended the drop.
    answer({true, true});
    drop(0, {QUrl(QStringLiteral("https://www.debian.org/")),
             QUrl(QStringLiteral("https://example.org/"))});
    EXPECT_EQ(shown.size(), 1u);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, RecordedMessage::Information);
    EXPECT_EQ(dialogs.messages[0].text, UserDataNotWritten);
    // The directory has to go before the real file can be renamed back to its path.
    fs::remove_all(userFile("UserData.txt"));
    fs::rename(away, userFile("UserData.txt"));
    EXPECT_EQ(records(), before);
    EXPECT_EQ(form->theButtons->buttonCount(0), 1);
}

} // namespace
} // namespace tarvik::test
