// SPDX-License-Identifier: GPL-3.0-or-later
// The Buttons page of the Manage Buttons window and its save, driven through the real button
// editor, on files in a temporary data root loaded as the launcher loads them.

#include "manage/manage_my_data_form.h"

#include "manage/add_application_form.h"
#include "manage/add_edit_buttons_form.h"
#include "manage/add_edit_category_form.h"
#include "model/files/atomic_file.h"
#include "model/files/file_read.h"
#include "model/files/save_lock.h"
#include "model/launcher/colour.h"
#include "model/launcher/launch_target.h"
#include "model/launcher/launcher_load.h"
#include "model/pictures/button_editor_pictures.h"
#include "platform/platform.h"
#include "support/grid_rows.h"
#include "support/long_text.h"
#include "support/scripted_dialogs.h"
#include "widgets/color_box.h"
#include "widgets/picture_button.h"
#include "widgets/shown_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "../platform/test_env.h" // the environment of the installed-applications test

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using test::Rows;
using Message = test::RecordedMessage;

// The questions and failure notes the window is expected to show, compared word for word with what
// the scripted dialogs recorded.
const QString RemoveQuestion = "Are you sure you wish to remove this button?";
const QString SaveQuestion = "Would you like to save changes?";
const QString CategoriesNotWritten =
    "Unable to create categories data file - please try again in a moment";
const QString UserDataNotWritten = "Unable to create user data file - please try again in a moment";
// Stands for a file that cannot be read, so that comparing bytes tells an absent file from an
// empty one, which reads as "".
const std::string Missing = "<missing>";

// What the button editor held when the window showed it.
struct EditorShown {
    QStringList categories;
    // Starts at -2, as does the icon, because -1 already means a combo box with nothing chosen; a
    // value that was not filled in cannot pass for that.
    int category = -2;
    QString name, target;
    int icon = -2;
};

// The fixture behind every test here. open() writes the two files, reopen() loads them and keeps
// the paths and the model, and fillWindow() hands both to the form and shows it. After that a test
// acts through clicks: `dialogs` plays the modal editors through onModal, answers questions from
// `answers` and records messages. The one form serves all cases of a test, so the cases clear
// `shown` and the recorded messages between them where they count them.
class ButtonsPageTest : public ::testing::Test {
protected:
    // The folder must be named USER, the name reopen() passes to the load.
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        root = fs::path(temp.path().toStdString());
        user = root / "USER";
        fs::create_directory(user);
    }
    // Hidden directly, not closed: closing a window with edits would ask whether to save them.
    void TearDown() override { form.hide(); }

    fs::path categoriesFile() const { return user / "UserCategories.txt"; }
    fs::path dataFile() const { return user / "UserData.txt"; }

    // Writes the user's two line files and opens the window on what the launcher loads.
    void open(const std::string& categories, const std::string& data) {
        // A failed ASSERT leaves only this function; the calling test runs on, with the failure
        // recorded.
        ASSERT_TRUE(model::WriteFileAtomically(categoriesFile(), categories).ok);
        ASSERT_TRUE(model::WriteFileAtomically(dataFile(), data).ok);
        reopen();
    }
    // The category editor on the first category, without stored settings: its colour red,
    // its name as it was.
    void makeFirstCategoryRed() {
        fs::remove(user / "CategorySettings.ini");
        dialogs.onModal = [](QDialog& dialog) {
            auto& editor = dynamic_cast<TAddEditCategoryForm&>(dialog);
            editor.CheckBox1->setChecked(false);
            // Red sits in the lowest byte of this value, so 0x000000FF is pure red, and the
            // settings file is expected to name it clRed.
            editor.ColorBox1->setSelected(0x000000FF);
            editor.SpeedButton2->click();
            return editor.result();
        };
        // The handler is in place before the click, because the click runs the editor to its end
        // before it returns. The tab and the current row come first, since the button works on the
        // category chosen in the list.
        control<QTabWidget>("PageControl1").setCurrentIndex(0);
        control<QListWidget>("CategoriesList").setCurrentRow(0);
        click("SpeedButton11");
    }
    // Loads the files as they are on disk now. Tests call it after a save to see what the next
    // opening shows, which may be in another order than the saved lines.
    void reopen() {
        model::AutoColourCycle colours;
        std::string images;
        const model::LoadResult loaded =
            model::LoadLauncher(root.string() + "/", "USER", colours, images);
        ASSERT_TRUE(loaded.ok) << loaded.error;
        const model::UserPaths& paths = loaded.data.paths;
        // Copied out of the load result, which ends with this function. A test may then point
        // `files` elsewhere and call fillWindow() without loading again.
        files = {{paths.userCategoriesFile, paths.userDataFile},
                 paths.categorySettingsFile,
                 paths.buttonImagesPath};
        shownModel = loaded.data.model;
        fillWindow();
    }
    // The window filled again from the last load, on `files`.
    void fillWindow() {
        // Takes the model from memory and the paths from `files`, so the window can show buttons
        // that were read from one place and save them to another. Edits made in the window before
        // are lost, as the model was not changed by them.
        const model::LauncherModel& m = shownModel;
        // Hidden first, so that a case which left the window open starts like one that closed it.
        form.hide();
        model::UserData data;
        data.lists = m;
        data.paths.userCategoriesFile = files.buttonSet.categories;
        data.paths.userDataFile = files.buttonSet.records;
        data.unreadFiles = files.buttonSet.unreadAtLoad;
        data.paths.categorySettingsFile = files.categorySettings;
        data.picturesFolder = files.pictures;
        form.fillFrom(data);
        form.show();
    }

    template <typename T> T& control(const char* name) {
        // Finds the control by object name and type together; a name that belongs to a widget of
        // another type counts as not found.
        T* found = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Qt ignores click() on a disabled button, so a button the window has disabled does nothing
    // here, as it would for a user.
    void click(const char* button) { control<QToolButton>(button).click(); }
    QTableWidget& grid() { return control<QTableWidget>("grid"); }
    // The middle of the name cell, in the coordinates of the viewport, which is why the mouse
    // events below go to the viewport and not to the grid.
    QPoint onRow(int row) { return grid().visualItemRect(grid().item(row, 1)).center(); }
    // Selects with a real mouse click, so that the form's own handling runs and SelectedRow
    // follows the grid.
    void selectRow(int row) {
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, onRow(row));
    }
    // Answers Yes to the question. The row stays in the grid, marked REMOVED, so the numbers of
    // the rows below it do not shift: removeRow(0) followed by removeRow(1) removes the first two
    // buttons.
    void removeRow(int row) {
        selectRow(row);
        dialogs.answers = {true};
        click("SpeedButton5");
    }

    // Each row as its four cells joined by bars, such as "A|a1|a1.exe|1" for category, name,
    // target and icon index. A row of empty cells reads "|||".
    Rows gridRows() { return test::gridRows(grid()); }
    static std::string bytes(const fs::path& file) {
        return model::ReadFileBytes(file).value_or(Missing);
    }
    // Temporary files are hidden; none may outlive a save, whatever its outcome.
    std::vector<std::string> hiddenFiles() const {
        std::vector<std::string> names;
        // Searches the whole data root, not just the user folder, so that a leftover beside a
        // redirected path is found too.
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.path().filename().string().front() == '.')
                names.push_back(entry.path().string());
        return names;
    }
    // The kinds in the order the messages came, so one comparison checks their number, order and
    // nature.
    std::vector<Message::Kind> messageKinds() const {
        std::vector<Message::Kind> kinds;
        for (const auto& message : dialogs.messages)
            kinds.push_back(message.kind);
        return kinds;
    }

    // Plays the user in the button editor; what the editor showed is kept in `shown`.
    void playEditor(std::function<void(TAddEditButtonsForm&)> user) {
        // `user` is captured by value, because the handler runs later, at the click that opens the
        // editor, and stays installed for further openings until another one replaces it.
        dialogs.onModal = [this, user](QDialog& dialog) {
            // A cast to a reference throws if the window opens some other dialog, so a wrong
            // dialog cannot go unnoticed.
            auto& editor = dynamic_cast<TAddEditButtonsForm&>(dialog);
            // Recorded before `user` acts, so `shown` holds what the window put into the editor
            // and not what was typed afterwards.
            EditorShown seen;
            for (int i = 0; i < editor.ComboBox1->count(); ++i)
                seen.categories.append(editor.ComboBox1->itemText(i));
            seen.category = editor.ComboBox1->currentIndex();
            seen.name = editor.Edit1->text();
            seen.target = editor.Edit2->text();
            seen.icon = editor.ComboBox2->currentIndex();
            shown.push_back(seen);
            // The same editor object is used again and would keep the result of its last use.
            // Starting from Rejected, a save that the editor refuses is not taken for an accepted
            // one.
            editor.setResult(QDialog::Rejected);
            editor.show();
            user(editor);
            editor.hide();
            return editor.result();
        };
    }
    // Fills every control and presses the save button. -1 leaves a combo box without a choice;
    // without a category the editor refuses and stays open, so a test of that must cancel
    // afterwards.
    static void enter(TAddEditButtonsForm& editor, int category, const QString& name,
                      const QString& target, int icon) {
        editor.ComboBox1->setCurrentIndex(category);
        editor.Edit1->setText(name);
        editor.Edit2->setText(target);
        editor.ComboBox2->setCurrentIndex(icon);
        editor.SpeedButton8->click();
    }
    static void cancel(TAddEditButtonsForm& editor) { editor.SpeedButton9->click(); }
    // A previous use of the editor leaves its controls behind.
    void dirtyEditor() {
        // Every control gets a value that no test expects, so one which the window forgets to set
        // shows up as "Stale", "stale name" or index 5. Call it after open() and before the click
        // that shows the editor.
        TAddEditButtonsForm& editor = form.buttonEditor();
        editor.ComboBox1->clear();
        editor.ComboBox1->addItems({"Stale", "Other"});
        editor.ComboBox1->setCurrentIndex(1);
        editor.Edit1->setText("stale name");
        editor.Edit2->setText("stale.exe");
        editor.ComboBox2->setCurrentIndex(5);
    }

    // Declared first and so destroyed last: the scripted dialogs are still there while the form
    // goes. The temporary folder, too, is deleted only after the form is gone.
    test::ScriptedDialogs dialogs;
    QTemporaryDir temp;
    fs::path root, user;
    TManageMyDataForm form;
    // One entry for each opening of the button editor. Its size tells whether a click opened the
    // editor once, twice or not at all.
    std::vector<EditorShown> shown;
    // The paths the window saves to. Changing one has no effect on the open window until
    // fillWindow() runs.
    ManageButtonsFiles files;
    model::LauncherModel shownModel;
};

// Checks how the stored text of a row turns into choices in the editor, above all where the
// category or the icon index matches no entry.
TEST_F(ButtonsPageTest, ModifyButtonOpensTheEditorOnTheSelectedRow) {
    struct Case {
        const char* name;
        std::string categories, data;
        int row;
        int category, icon; // the editor's choices; -1 for none
    };
    // The icon list ends at index 6: a stored 6 is chosen, while 7 and -1 lie outside and leave
    // nothing chosen. Text that is no number, such as x2, or the 3,9,7 left after the third comma,
    // shows entry 0 instead. For categories, "work" matches both Work and WORK, and the first
    // wins, giving 0.
    const Case cases[] = {
        {"category and icon of the row", "A\r\nB\r\n",
         "A,a1,a1.exe,1\r\nB, My b1 , \"/opt/b 1\" [-x] ,3\r\n", 1, 1, 3},
        {"category matched ignoring case, first match", "Work\r\nWORK\r\n", "work,w1,w1.exe,2\r\n",
         0, 0, 2},
        {"category not in the list", "A\r\n", "Gone,g1,g1.exe,6\r\n", 0, -1, 6},
        {"removed row", "A\r\nREMOVEd\r\n", "REMOVED,r1,r1.exe,6\r\n", 0, 1, 6},
        {"index beyond the list", "A\r\n", "A,a1,a1.exe,7\r\n", 0, 0, -1},
        {"negative index", "A\r\n", "A,a1,a1.exe,-1\r\n", 0, 0, -1},
        {"index that is no number shows the empty entry", "A\r\n", "A,a1,a1.exe,x2\r\n", 0, 0, 0},
        {"five fields: the index is no number", "A\r\n", "A,a1,a1.exe,3,9,7\r\n", 0, 0, 0},
    };
    playEditor(cancel);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.categories, c.data);
        // Taken before the editor opens, to prove below that cancelling leaves every cell as it
        // was.
        const Rows before = gridRows();
        dirtyEditor();
        shown.clear();
        dialogs.messages.clear();
        selectRow(c.row);
        click("SpeedButton3");
        ASSERT_EQ(shown.size(), 1u);
        // Splitting "A\r\nB\r\n" gives "A", "B" and an empty last part, which mid() drops before
        // the comparison.
        const QStringList listed = QString::fromStdString(c.categories).split("\r\n");
        EXPECT_EQ(shown[0].categories, listed.mid(0, listed.size() - 1));
        EXPECT_EQ(shown[0].category, c.category);
        // Compared with the cells and not with the file's text, because blanks and quotes in the
        // file may be read away; the editor has to agree with the grid.
        EXPECT_EQ(shown[0].name, grid().item(c.row, 1)->text());
        EXPECT_EQ(shown[0].target, grid().item(c.row, 2)->text());
        EXPECT_EQ(shown[0].icon, c.icon);
        EXPECT_TRUE(dialogs.messages.empty());
        // Cancelled: the grid stays, but the window counts as changed.
        EXPECT_EQ(gridRows(), before);
        EXPECT_TRUE(form.DataChanged);
    }
}

// Covers the way back from the editor to the row, by button and by double click, and that the
// other rows and the selection stay put.
TEST_F(ButtonsPageTest, ModifyButtonWritesTheEditorsValuesIntoTheRow) {
    struct Case {
        const char* name;
        int row;
        bool doubleClick;
        std::function<void(TAddEditButtonsForm&)> user;
        Rows rows;
    };
    // In the first case row 1 changes from category A to B and keeps the blanks around " New name
    // ". An icon of -1, nothing chosen, is written as 0. The last case expects the rows exactly as
    // they were opened.
    const Case cases[] = {
        {"every value, blanks kept",
         1,
         false,
         [](auto& e) { enter(e, 1, " New name ", "new.exe [-a -b]", 5); },
         {"A|a1|a1.exe|1", "B| New name |new.exe [-a -b]|5", "B|b1|b1.exe|3"}},
        {"no default icon chosen is stored as 0",
         0,
         false,
         [](auto& e) { enter(e, 0, "a1", "a1.exe", -1); },
         {"A|a1|a1.exe|0", "A|a2|a2.exe|2", "B|b1|b1.exe|3"}},
        {"double click on the row",
         2,
         true,
         [](auto& e) { enter(e, 0, "b1", "b1.exe", 3); },
         {"A|a1|a1.exe|1", "A|a2|a2.exe|2", "A|b1|b1.exe|3"}},
        {"cancelled", 2, false, cancel, {"A|a1|a1.exe|1", "A|a2|a2.exe|2", "B|b1|b1.exe|3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open("A\r\nB\r\n", "A,a1,a1.exe,1\r\nA,a2,a2.exe,2\r\nB,b1,b1.exe,3\r\n");
        playEditor(c.user);
        shown.clear();
        selectRow(c.row);
        // The double click comes after a single click on the same row; the count of one below also
        // shows that the two together open the editor only once.
        if (c.doubleClick)
            QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, onRow(c.row));
        else
            click("SpeedButton3");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(gridRows(), c.rows);
        // The form's own SelectedRow and the grid's current row are two separate values, and the
        // buttons rely on their agreeing after each action.
        EXPECT_EQ(form.SelectedRow, c.row);
        EXPECT_EQ(grid().currentRow(), c.row);
        EXPECT_TRUE(form.DataChanged);
    }
}

// Also shows that the editor opens empty for a new button, whatever it held before, and that a
// refused or cancelled entry adds no row.
TEST_F(ButtonsPageTest, AddButtonAppendsTheNewButtonAsTheLastRow) {
    struct Case {
        const char* name;
        std::function<void(TAddEditButtonsForm&)> user;
        Rows rows;
        int selected;
    };
    // The rows as opened, which are also the expected rows of both cases that end in a cancel.
    const Rows given = {"A|a1|a1.exe|1", "B|b1|b1.exe|2", "B|b2|b2.exe|3"};
    const Case cases[] = {
        {"saved",
         [](auto& e) { enter(e, 0, "new", "new.exe", 4); },
         {"A|a1|a1.exe|1", "B|b1|b1.exe|2", "B|b2|b2.exe|3", "A|new|new.exe|4"},
         3},
        {"cancelled", cancel, given, 1},
        {"refused (no category), then cancelled",
         [](auto& e) {
             // The refusal leaves the editor open, so the same handler goes on to cancel it. Only
             // one opening is recorded, since both steps happen within it.
             enter(e, -1, "new", "new.exe", 4);
             cancel(e);
         },
         given, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open("A\r\nB\r\n", "A,a1,a1.exe,1\r\nB,b1,b1.exe,2\r\nB,b2,b2.exe,3\r\n");
        dirtyEditor();
        playEditor(c.user);
        shown.clear();
        // Row 1 is neither first nor last, so a row inserted at the selection could be told from
        // one appended: the new button must come fourth, at index 3, although its category A is
        // listed first. After a cancel the selection is still 1.
        selectRow(1);
        click("SpeedButton4");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].categories, (QStringList{"A", "B"}));
        // No category is chosen for a new button, so the user must pick one, whereas the icon
        // starts at entry 0.
        EXPECT_EQ(shown[0].category, -1);
        EXPECT_EQ(shown[0].name, "");
        EXPECT_EQ(shown[0].target, "");
        EXPECT_EQ(shown[0].icon, 0);
        EXPECT_EQ(gridRows(), c.rows);
        EXPECT_EQ(form.SelectedRow, c.selected);
        EXPECT_EQ(grid().currentRow(), c.selected);
        EXPECT_TRUE(form.DataChanged);
        // Even a cancelled add makes the close ask.
        dialogs.messages.clear();
        // No answer is queued for this question and the file stays as it was opened, even where a
        // button was added: an unanswered question counts as No here.
        click("SpeedButton15");
        ASSERT_EQ(messageKinds(), std::vector{Message::Question});
        EXPECT_EQ(dialogs.messages[0].text, SaveQuestion);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(bytes(dataFile()), "A,a1,a1.exe,1\r\nB,b1,b1.exe,2\r\nB,b2,b2.exe,3\r\n");
    }
}

// Runs No before Yes on the same two rows, to show that the answer alone decides whether the row
// is marked and the window counts as changed.
TEST_F(ButtonsPageTest, RemoveButtonMarksTheRowOnlyAfterYes) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        open("A\r\n", "A,a1,a1.exe,1\r\nA,a2,a2.exe,2\r\n");
        dialogs.messages.clear();
        dialogs.answers = {yes};
        selectRow(1);
        click("SpeedButton5");
        ASSERT_EQ(messageKinds(), std::vector{Message::Question});
        EXPECT_EQ(dialogs.messages[0].text, RemoveQuestion);
        // No is the default here, so pressing Enter by habit removes nothing. The question on
        // closing has Yes as its default instead.
        EXPECT_FALSE(dialogs.messages[0].yesIsDefault);
        // Only the category cell changes, to REMOVED; name, target and icon stay in the row, which
        // is why a removed button can still be brought back by modifying it.
        EXPECT_EQ(gridRows(),
                  (Rows{"A|a1|a1.exe|1", yes ? "REMOVED|a2|a2.exe|2" : "A|a2|a2.exe|2"}));
        EXPECT_EQ(form.DataChanged, yes);
    }
}

// SpeedButton13 moves a row up and SpeedButton14 down, with the selection following the moved row.
// SpeedButton2 and SpeedButton6 only jump to the last and the first row.
TEST_F(ButtonsPageTest, MovesAndJumpsActOnTheSelectedRow) {
    struct Case {
        const char* button;
        std::string data;
        int selected;
        Rows rows;
        int selectedAfter;
        bool changed;
    };
    const std::string three = "A,a,a.exe,1\r\nA,b,b.exe,2\r\nA,c,c.exe,3\r\n";
    const Rows abc = {"A|a|a.exe|1", "A|b|b.exe|2", "A|c|c.exe|3"};
    // Moving the first row up or the last one down does nothing and must not count as a change, or
    // closing would ask for no reason. Jumps never count as a change, even when they alter the
    // selection.
    const Case cases[] = {
        {"SpeedButton13", three, 1, {"A|b|b.exe|2", "A|a|a.exe|1", "A|c|c.exe|3"}, 0, true},
        {"SpeedButton13", three, 2, {"A|a|a.exe|1", "A|c|c.exe|3", "A|b|b.exe|2"}, 1, true},
        {"SpeedButton13", three, 0, abc, 0, false},
        {"SpeedButton14", three, 0, {"A|b|b.exe|2", "A|a|a.exe|1", "A|c|c.exe|3"}, 1, true},
        {"SpeedButton14", three, 2, abc, 2, false},
        {"SpeedButton2", three, 0, abc, 2, false},
        {"SpeedButton6", three, 2, abc, 0, false},
        {"SpeedButton2", "A,a,a.exe,1\r\n", 0, {"A|a|a.exe|1"}, 0, false},
        {"SpeedButton6", "A,a,a.exe,1\r\n", 0, {"A|a|a.exe|1"}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " on row " + std::to_string(c.selected));
        open("A\r\n", c.data);
        selectRow(c.selected);
        click(c.button);
        EXPECT_EQ(gridRows(), c.rows);
        EXPECT_EQ(form.SelectedRow, c.selectedAfter);
        EXPECT_EQ(grid().currentRow(), c.selectedAfter);
        // Looks at the target cell, not the name cell that was clicked, to see that the selection
        // covers more of the row than one cell.
        EXPECT_TRUE(grid().item(c.selectedAfter, 2)->isSelected());
        EXPECT_EQ(form.DataChanged, c.changed);
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

// Each case edits, saves and loads again. The saved bytes show the order and form of the lines,
// the reopened grid how the load groups them by category; the two differ on purpose in several
// cases.
TEST_F(ButtonsPageTest, SaveWritesBothListsAsTheyStand) {
    struct Case {
        const char* name;
        std::string categories, data;
        std::function<void()> edit;
        std::string savedCategories, savedData;
        Rows reopened; // the grid of the next opening
    };
    // The first case has plain line feeds and a record without an index. Any rewrite would turn
    // "A\nB" into "A\r\nB\r\n" and add the missing index, so equal bytes prove that nothing was
    // written. The grid still shows A before B, since it groups by the order of the category list.
    const Case cases[] = {
        {"no edits: nothing is written",
         "A\nB",
         "B,b1,b1.exe\nA,a1,a1.exe,2",
         [] {},
         "A\nB",
         "B,b1,b1.exe\nA,a1,a1.exe,2",
         {"A|a1|a1.exe|2", "B|b1|b1.exe|0"}},
        {"every button removed",
         "A\r\nB\r\n",
         "A,a1,a1.exe,1\r\nB,b1,b1.exe,2\r\n",
         [this] {
             // With both rows removed the data file is written empty, not deleted, and the next
             // opening shows one row of empty cells.
             removeRow(0);
             removeRow(1);
         },
         "A\r\nB\r\n",
         "",
         {"|||"}},
        {"rows in the order they were moved to",
         "A\r\nB\r\n",
         "A,A1,x,0\r\nA,A2,x,0\r\nB,B1,x,0\r\nB,B2,x,0\r\n",
         [this] {
             // Row 2 is B1; one step up puts it between A1 and A2, and the file keeps that order.
             // The next load groups by category again, so the reopened grid reads A1, A2, B1, B2.
             selectRow(2);
             click("SpeedButton13");
         },
         "A\r\nB\r\n",
         "A,A1,x,0\r\nB,B1,x,0\r\nA,A2,x,0\r\nB,B2,x,0\r\n",
         {"A|A1|x|0", "A|A2|x|0", "B|B1|x|0", "B|B2|x|0"}},
        {"removed rows left out; a modified removed row comes back",
         "A\r\n",
         "A,a1,a1.exe,1\r\nA,a2,a2.exe,2\r\nA,a3,a3.exe,3\r\n",
         [this] {
             // Both rows carry the REMOVED mark until the editor writes category A over the second
             // one. Only a1 is then left out of the file, while a2 is saved again.
             removeRow(0);
             removeRow(1);
             playEditor([](auto& e) { enter(e, 0, "a2", "a2.exe", 2); });
             selectRow(1);
             click("SpeedButton3");
         },
         "A\r\n",
         "A,a2,a2.exe,2\r\nA,a3,a3.exe,3\r\n",
         {"A|a2|a2.exe|2", "A|a3|a3.exe|3"}},
        {"empty index written as 0, fields as they were read",
         "A\r\n",
         "A,a1,a1.exe,\r\nA,a2\r\n",
         [this] {
             // The move is there to make a change, without which nothing would be written. The
             // line "A,a2" has two fields and is read as a category and a target with no name, so
             // it comes back as "A,,a2,0"; the empty index of the other line becomes 0 as well.
             selectRow(1);
             click("SpeedButton13");
         },
         "A\r\n",
         "A,,a2,0\r\nA,a1,a1.exe,0\r\n",
         {"A||a2|0", "A|a1|a1.exe|0"}},
        {"the empty row of an empty model is no record",
         "A\r\n",
         "",
         [this] {
             click("SpeedButton3"); // nothing to modify
             EXPECT_FALSE(form.DataChanged);
             // The button added takes the place of the empty row: one record is saved, with no
             // line of bare commas before it.
             playEditor([](auto& e) { enter(e, 0, "n", "n.exe", 1); });
             click("SpeedButton4");
         },
         "A\r\n",
         "A,n,n.exe,1\r\n",
         {"A|n|n.exe|1"}},
        {"category list as edited",
         "A\r\nB\r\nC\r\n",
         "A,a1,x,0\r\nB,b1,x,0\r\nC,c1,x,0\r\n",
         [this] {
             // Category A is removed and the other two change places. The record of A is left out,
             // but those of B and C keep their order in the file; the new category order shows
             // only when the next load puts C first.
             auto& list = control<QListWidget>("CategoriesList");
             list.setCurrentRow(0);
             dialogs.answers.push_back(true);
             click("SpeedButton9");
             list.setCurrentRow(1);
             click("SpeedButton7");
         },
         "C\r\nB\r\n",
         "B,b1,x,0\r\nC,c1,x,0\r\n",
         {"C|c1|x|0", "B|b1|x|0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.categories, c.data);
        c.edit();
        // Drops the questions asked during the edit, so the expectation below speaks of the save
        // alone.
        dialogs.messages.clear();
        shown.clear();
        click("SpeedButton12");
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_FALSE(form.DataChanged);
        EXPECT_EQ(bytes(categoriesFile()), c.savedCategories);
        EXPECT_EQ(bytes(dataFile()), c.savedData);
        EXPECT_TRUE(hiddenFiles().empty());
        // Reads the files just written through the launcher's own load, which shows that the saved
        // form can be read back.
        reopen();
        EXPECT_EQ(gridRows(), c.reopened);
    }
}

// Names and targets in any 8-bit bytes: those written on another system, or in another
// code page, are not text in this one. Each byte from 0x80 to 0xFF appears in a row the user
// does not touch; the edit is made on one row, or on the category list.
TEST_F(ButtonsPageTest, SaveKeepsTheBytesOfWhatTheUserDidNotTouch) {
    // None of the three is valid UTF-8: the first two end in a lone 0xE9 and the third begins with
    // a byte that cannot start a character. Converting them to text and back could change them, so
    // the save has to keep the bytes themselves.
    const std::vector<std::string> categories = {"Caf\xE9", "Tools \xC3\xA9t\xE9",
                                                 "\x81\x8D\x8F\x90\x9D"};
    std::vector<std::string> lines;
    // Eight rows of sixteen bytes: the first has 0x80 to 0x87 in its name and 0x88 to 0x8F in its
    // target, the last ends at 0xFF. The counter is an int, as a char could not run past the last
    // value. No byte here can be a comma or a line end, so the fields stay apart.
    for (int byte = 0x80; byte <= 0xFF; byte += 16) {
        const int row = (byte - 0x80) / 16;
        std::string name, target;
        for (int i = 0; i < 8; ++i) {
            name += static_cast<char>(byte + i);
            target += static_cast<char>(byte + 8 + i);
        }
        // The categories take turns and the icon index stays within 0 to 6: row 4, for example,
        // gets the second category and icon 4.
        lines.push_back(categories[static_cast<std::size_t>(row) % 3] + "," + name + ",/opt/" +
                        target + " [" + name + "]," + std::to_string(row % 7));
    }
    // Grouped as the window groups them, so that only the edits move a line.
    std::ranges::stable_sort(lines, {}, [&](const std::string& line) {
        // The key is the position of the line's category in the list. Rows 0 to 7 become 0, 3, 6,
        // 1, 4, 7, 2, 5; the stable sort keeps rows of one category in their order, as the window
        // is expected to.
        return std::ranges::find(categories, line.substr(0, line.find(','))) - categories.begin();
    });
    // The literal is split after \xC9 because a hexadecimal escape takes in every hex digit that
    // follows, and the "d" of the next word is one.
    const std::string edited = "Caf\xE9,\xC9"
                               "dit\xE9,\\\\server\\D\xE9mo\xFF.exe,4";
    // Placed second, among the rows of the first category, so it becomes grid row 1, the row the
    // cases below select. The grouping still holds.
    lines.insert(lines.begin() + 1, edited);
    // Every line ends in CR LF, the form the save writes, so an untouched file and a rewritten one
    // can be compared byte for byte.
    const auto file = [](const std::vector<std::string>& lines) {
        std::string bytes;
        for (const auto& line : lines)
            bytes += line + "\r\n";
        return bytes;
    };
    // This and the next helper work on copies, so each case states its expected lines as one
    // difference from the same starting list.
    const auto without = [&](std::size_t index) {
        auto less = lines;
        less.erase(less.begin() + static_cast<std::ptrdiff_t>(index));
        return less;
    };
    const auto with = [&](std::size_t index, const std::string& line) {
        auto changed = lines;
        changed[index] = line;
        return changed;
    };
    auto categoriesAndNew = categories;
    categoriesAndNew.push_back("New");

    struct Case {
        const char* name;
        std::function<void()> edit;
        std::vector<std::string> savedCategories, savedLines;
    };
    const Case cases[] = {
        {"a name typed in one row; its category and target as they were",
         [this] {
             // Only the name is typed. The category and the target are whatever the window put
             // into the controls, and their original bytes must still come out, though the
             // controls hold them as text.
             playEditor([](TAddEditButtonsForm& e) {
                 e.Edit1->setText("Renamed");
                 e.SpeedButton8->click();
             });
             selectRow(1);
             click("SpeedButton3");
         },
         categories, with(1, "Caf\xE9,Renamed,\\\\server\\D\xE9mo\xFF.exe,4")},
        {"a row opened in the editor and saved unchanged",
         [this] {
             // Saving without typing counts as a change and rewrites the file, yet every line must
             // come out as it went in.
             playEditor([](TAddEditButtonsForm& e) { e.SpeedButton8->click(); });
             selectRow(1);
             click("SpeedButton3");
         },
         categories, lines},
        {"a row removed", [this] { removeRow(1); }, categories, without(1)},
        {"a row moved",
         [this] {
             selectRow(1);
             click("SpeedButton13");
         },
         categories,
         [&] {
             // Built and called at once, since the expected list is needed as a value: the first
             // two lines swapped, the rest untouched.
             auto moved = lines;
             std::swap(moved[0], moved[1]);
             return moved;
         }()},
        {"a category added",
         [this] {
             // Plays the category editor in place of the button editor. The new name goes to the
             // end of the category list, and the records stay as they were.
             dialogs.onModal = [](QDialog& dialog) {
                 auto& editor = dynamic_cast<TAddEditCategoryForm&>(dialog);
                 editor.Edit2->setText("New");
                 editor.SpeedButton2->click();
                 return editor.result();
             };
             control<QTabWidget>("PageControl1").setCurrentIndex(0);
             click("SpeedButton10");
         },
         categoriesAndNew, lines},
        {"a category's colour changed, its name left as it was",
         [this] {
             makeFirstCategoryRed();
             // Checked before the window's own save: the colour is already on disk when the
             // category editor closes. The section name must have the category's raw byte, or it
             // would no longer match the category list.
             EXPECT_EQ(bytes(user / "CategorySettings.ini"),
                       "[Caf\xE9]\r\nColour=clRed\r\nDefault Expanded=NO\r\n");
         },
         categories, lines},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(file(categories), file(lines));
        c.edit();
        dialogs.messages.clear();
        click("SpeedButton12");
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(form.result(), QDialog::Accepted);
        // Compares whole files, so a changed byte in any row counts, not just in the one that was
        // edited.
        EXPECT_EQ(bytes(categoriesFile()), file(c.savedCategories));
        EXPECT_EQ(bytes(dataFile()), file(c.savedLines));
    }
}

// Names of megabytes from a hand-edited file show cut in the window and its editors, which
// hold less than the whole; whatever the user changes beside them, the save writes them whole.
TEST_F(ButtonsPageTest, ALongNameShowsCutAndIsSavedWhole) {
    // Grows by 13 bytes a turn until it passes a million. The accented letter takes two bytes in
    // UTF-8, so a length in bytes and one in characters differ all along the name.
    std::string words = "Caf\xC3\xA9";
    while (words.size() < 1'000'000)
        words += " Caf\xC3\xA9 Editor";
    const std::string category = "Tools " + words;
    const std::string categories = category + "\r\nOther\r\n";
    // Builds the file of one record, used both for what is opened and for what is expected after
    // the save.
    const auto data = [&](const std::string& in, const std::string& name,
                          const std::string& target) {
        return in + "," + name + "," + target + ",1\r\n";
    };
    // What a cell or a list entry should show: the bytes read as text, then cut by the same
    // function the widgets use.
    const auto shownOf = [](const std::string& bytes) {
        return widgets::shownText(platform::fromBytes(bytes));
    };
    struct Case {
        const char* name;
        std::function<void(TAddEditButtonsForm&)> user;
        std::string in, target; // of the saved record
    };
    // The name is expected whole in every case, though the editor holds only its beginning. `in`
    // and `target` give the category and the target that the saved record should have.
    const Case cases[] = {
        {"saved unchanged", [](auto& e) { e.SpeedButton8->click(); }, category, "/bin/true"},
        {"target changed",
         [](auto& e) {
             e.Edit2->setText("/bin/false");
             e.SpeedButton8->click();
         },
         category, "/bin/false"},
        {"moved to another category",
         [](auto& e) {
             e.ComboBox1->setCurrentIndex(1);
             e.SpeedButton8->click();
         },
         "Other", "/bin/true"},
    };
    // The last byte, no UTF-8, makes the whole name read in the ANSI code page.
    for (const std::string& name : {words, words + "\xE9"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            open(categories, data(category, name, "/bin/true"));
            // Compared inside EXPECT_TRUE, here and below, so that a failure does not print
            // megabytes of text.
            EXPECT_TRUE(test::sameText(grid().item(0, 0)->text(), shownOf(category)));
            EXPECT_TRUE(test::sameText(grid().item(0, 1)->text(), shownOf(name)));
            EXPECT_TRUE(test::sameText(control<QListWidget>("CategoriesList").item(0)->text(),
                                       shownOf(category)));
            playEditor([&](TAddEditButtonsForm& editor) {
                EXPECT_TRUE(test::sameText(editor.ComboBox1->itemText(0), shownOf(category)));
                c.user(editor);
            });
            selectRow(0);
            click("SpeedButton3");
            ASSERT_EQ(shown.size(), 1u);
            // The line edit holds no more than its maximum length, which is taken from a fresh one
            // instead of being written here as a number. Taking the name back from it unchecked
            // would save the cut one.
            EXPECT_TRUE(test::sameText(shown[0].name,
                                       platform::fromBytes(name).left(QLineEdit().maxLength())));
            shown.clear();
            click("SpeedButton12");
            EXPECT_TRUE(dialogs.messages.empty());
            // The category list must be whole too, although the record was moved or changed beside
            // it.
            EXPECT_TRUE(bytes(categoriesFile()) == categories);
            EXPECT_TRUE(bytes(dataFile()) == data(c.in, name, c.target));
        }
    }

    // The category's own editor: its colour changed, its name as it was.
    open(categories, data(category, words, "/bin/true"));
    makeFirstCategoryRed();
    click("SpeedButton12");
    EXPECT_TRUE(dialogs.messages.empty());
    // The section name is the full category, so the settings stay tied to it; a cut name would
    // belong to no category in the list.
    EXPECT_TRUE(bytes(user / "CategorySettings.ini") ==
                "[" + category + "]\r\nColour=clRed\r\nDefault Expanded=NO\r\n");
    EXPECT_TRUE(bytes(categoriesFile()) == categories);
    EXPECT_TRUE(bytes(dataFile()) == data(category, words, "/bin/true"));
}

// A category list and records from different saves would hide buttons or bring back removed
// categories: a save that cannot write one file replaces neither.
TEST_F(ButtonsPageTest, FailedSaveReplacesNeitherFileAndKeepsTheWindowOpen) {
    // Each case blocks one of the two files after the load, tries to save in two ways, then clears
    // the block and saves for real.
    const fs::path blocker = root / "blocker";
    // References to the members of `files`, so they follow each open(), which sets the paths anew,
    // and let a case redirect the window by assigning to them.
    std::string& categoriesPath = files.buttonSet.categories;
    std::string& dataPath = files.buttonSet.records;
    const auto underAFile = [&](std::string& path, const char* name) {
        // Runs only when the case calls it, so the helper's own arguments are captured by value;
        // the path alone is a reference, since it is what the case changes.
        return [&path, name, blocker] {
            // A plain file where a folder is needed: nothing can be created or read below it,
            // whatever the permissions are.
            model::WriteFileAtomically(blocker, "a file, not a folder");
            path = (blocker / name).string();
        };
    };
    const auto folderInPlace = [](const fs::path& file) {
        return [file] {
            fs::remove(file);
            // The folder gets something inside it, so it cannot be cleared away by a plain remove
            // that would take an empty folder.
            fs::create_directories(file / "inside");
        };
    };
    // Both files are in the user folder again (files of two folders are never saved
    // together), and the window, filled again on them, has the same edit to save.
    const auto removeBlockers = [&] {
        // Leaves a folder where the blocking file was. The user files are restored only as far as
        // needed: a folder in a file's place is deleted, leaving no file, and a read-only file
        // gets its write permission back.
        fs::remove_all(blocker);
        fs::create_directory(blocker);
        categoriesPath = categoriesFile().string();
        dataPath = dataFile().string();
        for (const fs::path& file : {categoriesFile(), dataFile()}) {
            if (fs::is_directory(file))
                fs::remove_all(file);
            else if (fs::exists(file))
                fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
        }
    };
    const auto readOnly = [](const fs::path& file) {
        return [file] {
            // Replaces all permissions, so no write bit is left. On POSIX systems a rename can
            // still replace such a file, as it needs write permission only in the folder; the save
            // is expected to refuse nonetheless.
            fs::permissions(file,
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        };
    };
    struct Case {
        const char* name;
        std::function<void()> block;
        QString message;
    };
    // The message names the file that could not be written, which is why each way of blocking is
    // tried on both files.
    const Case cases[] = {
        {"categories file in a path through a file",
         underAFile(categoriesPath, "UserCategories.txt"), CategoriesNotWritten},
        {"folder in place of the categories file", folderInPlace(categoriesFile()),
         CategoriesNotWritten},
        {"user data file in a path through a file", underAFile(dataPath, "UserData.txt"),
         UserDataNotWritten},
        {"folder in place of the user data file", folderInPlace(dataFile()), UserDataNotWritten},
        {"categories file made read-only", readOnly(categoriesFile()), CategoriesNotWritten},
        {"user data file made read-only", readOnly(dataFile()), UserDataNotWritten},
        {"folder in place of the user data file, no categories file yet",
         [&] {
             // With no categories file at the start, the failed save must not leave one behind:
             // the bytes read as missing both before and after.
             fs::remove(categoriesFile());
             folderInPlace(dataFile())();
         },
         UserDataNotWritten},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(blocker);
        open("A\nB", "A,a1,a1.exe,1\nB,b1,b1.exe,2");
        // Blocked after the load, so that only the save meets the obstacle. The refill then gives
        // the window the changed paths with the model already read.
        c.block();
        fillWindow();
        removeRow(0);
        // Read with the block in place: a path through a file reads as missing, a read-only file
        // as its old contents. Either must be the same after the attempts.
        const std::string categoriesBefore = bytes(categoriesPath);
        const std::string dataBefore = bytes(dataPath);
        dialogs.messages.clear();
        // Meant for the question the cross asks in the second attempt; the save button asks
        // nothing.
        dialogs.answers = {true};
        // First the save button, then the cross answered with Yes. The second attempt shows that
        // the first failure lost no edits and that a failed save also stops the close.
        for (const char* attempt : {"SpeedButton12", "SpeedButton15"}) {
            SCOPED_TRACE(attempt);
            click(attempt);
            ASSERT_FALSE(dialogs.messages.empty());
            // The last message, because the cross puts its question before the failure note.
            EXPECT_EQ(dialogs.messages.back().kind, Message::Information);
            EXPECT_EQ(dialogs.messages.back().text, c.message);
            EXPECT_TRUE(form.isVisible());
            EXPECT_TRUE(form.DataChanged);
            EXPECT_EQ(bytes(categoriesPath), categoriesBefore);
            EXPECT_EQ(bytes(dataPath), dataBefore);
            EXPECT_EQ(hiddenFiles(), std::vector<std::string>{});
        }
        EXPECT_EQ(messageKinds(),
                  (std::vector{Message::Information, Message::Question, Message::Information}));
        // The cause is gone: the same window saves.
        removeBlockers();
        fillWindow();
        // The refill dropped the earlier removal, so it is made again.
        removeRow(0);
        // Counted after the removal, whose own question is among the messages; the save must add
        // none.
        const std::size_t messagesBefore = dialogs.messages.size();
        click("SpeedButton12");
        EXPECT_EQ(dialogs.messages.size(), messagesBefore);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Accepted);
        // Both files now have CR LF line ends, so both were replaced, though only a button was
        // removed.
        EXPECT_EQ(bytes(categoriesPath), "A\r\nB\r\n");
        EXPECT_EQ(bytes(dataPath), "B,b1,b1.exe,2\r\n");
        EXPECT_TRUE(hiddenFiles().empty());
    }
}

// The same user saving on another machine, or a dialog's save beside this window: the save
// waits a few seconds for it, then says so and keeps the window and its edits.
TEST_F(ButtonsPageTest, SaveWhileAnotherSaveRunsSaysSoAndKeepsTheWindowOpen) {
    // Opened with plain line feeds, so that any write during the other save would show in the
    // bytes.
    open("A\nB", "A,a1,a1.exe,1\nB,b1,b1.exe,2");
    removeRow(0);
    dialogs.messages.clear();
    {
        // A wait of zero takes the lock at once or fails. It is held to the end of this block, so
        // the click below runs out of time waiting for it.
        const model::SaveLock other(user, std::chrono::milliseconds(0));
        ASSERT_TRUE(other);
        click("SpeedButton12");
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, Message::Information);
        EXPECT_EQ(dialogs.messages[0].text, QString::fromLatin1(model::SaveBusyMessage));
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.DataChanged);
        EXPECT_EQ(bytes(categoriesFile()), "A\nB");
        EXPECT_EQ(bytes(dataFile()), "A,a1,a1.exe,1\nB,b1,b1.exe,2");
    }
    // The lock went with the block. The window was not filled again, so this save writes the very
    // edit that could not be saved before, and adds no message.
    click("SpeedButton12");
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(bytes(dataFile()), "B,b1,b1.exe,2\r\n");
    EXPECT_TRUE(hiddenFiles().empty());
}

// Runs three ways of closing against three situations, so that none of them skips the question or
// asks it without need.
TEST_F(ButtonsPageTest, ClosingAsksWhetherToSaveOnlyAfterEdits) {
    struct Trigger {
        const char* name;
        std::function<void()> close;
    };
    // Escape is sent to the grid, where the focus of a user working on the rows would be, and must
    // still reach the window.
    const Trigger triggers[] = {
        {"cross", [this] { click("SpeedButton15"); }},
        {"Escape", [this] { QTest::keyClick(&grid(), Qt::Key_Escape); }},
        {"desktop", [this] { form.close(); }},
    };
    struct Case {
        const char* name;
        bool edited, yes;
        int result;
        std::string savedData;
    };
    const std::string given = "A,a1,a1.exe,1\nA,a2,a2.exe,2";
    // Without a save the file keeps its exact bytes, down to the missing line end; with one it
    // holds the remaining record, ended by CR LF.
    const Case cases[] = {
        {"no edits", false, false, QDialog::Rejected, given},
        {"edits, No", true, false, QDialog::Rejected, given},
        {"edits, Yes", true, true, QDialog::Accepted, "A,a2,a2.exe,2\r\n"},
    };
    for (const auto& trigger : triggers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(trigger.name) + ", " + c.name);
            open("A", given);
            if (c.edited)
                removeRow(0);
            ASSERT_EQ(form.DataChanged, c.edited);
            // Drops the question of the removal and sets the answer for the closing one, so the
            // two cannot be confused.
            dialogs.messages.clear();
            dialogs.answers = {c.yes};
            // Neither Accepted nor Rejected, so the result checked below must have been set by the
            // close and not be left over from the case before.
            form.setResult(-1);
            trigger.close();
            if (c.edited) {
                ASSERT_EQ(messageKinds(), std::vector{Message::Question});
                EXPECT_EQ(dialogs.messages[0].text, SaveQuestion);
                EXPECT_TRUE(dialogs.messages[0].yesIsDefault);
            } else {
                EXPECT_TRUE(dialogs.messages.empty());
            }
            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(form.result(), c.result);
            EXPECT_EQ(bytes(categoriesFile()), c.yes ? "A\r\n" : "A");
            EXPECT_EQ(bytes(dataFile()), c.savedData);
        }
    }
}

TEST_F(ButtonsPageTest, ButtonAddedThroughTheGivenEditorIsSavedToUserData) {
    // An editor owned by the test takes the place of the form's own, set before the window is
    // filled.
    TAddEditButtonsForm editor;
    form.setButtonEditor(&editor);
    open("Tools\r\nWeb\r\n", "Tools,Calc,calc.exe,1\r\n");
    dialogs.onModal = [&editor](QDialog& dialog) {
        // It must be this very object, not merely an editor of the same type.
        EXPECT_EQ(&dialog, &editor);
        editor.show();
        editor.ComboBox1->setCurrentIndex(1);
        editor.Edit1->setText("My Site");
        // Typed with blanks and quotes around it; the saved record has neither, while the blank
        // inside the target stays.
        editor.Edit2->setText("  \"https://example.org/a b\"  ");
        editor.ComboBox2->setCurrentIndex(4);
        editor.SpeedButton8->click();
        return editor.result();
    };
    click("SpeedButton4");
    click("SpeedButton12");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(bytes(dataFile()),
              "Tools,Calc,calc.exe,1\r\nWeb,My Site,https://example.org/a b,4\r\n");
    EXPECT_EQ(bytes(categoriesFile()), "Tools\r\nWeb\r\n");
}

// Hovering over a cell: the tooltip it shows, empty for none.
QString tooltipOver(QTableWidget& grid, int row, int column) {
    // Qt hides a tooltip after a short delay, so the wait is needed: a tip left from the cell
    // before would be taken for this cell's.
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    QWidget* viewport = grid.viewport();
    const QPoint at = grid.visualItemRect(grid.item(row, column)).center();
    // The event carries the position twice, in the viewport to find the cell and on the screen to
    // place the tip. It is delivered before sendEvent returns, so the tip can be checked at once.
    QHelpEvent hover(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &hover);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(ButtonsPageTest, CutShortTextShowsWholeAsTooltip) {
    const std::string longName = "Text Editor With Every Plugin Enabled";
    // 120 letters in a row with no break, far more than the column has room for.
    const std::string longTarget = "/opt/editor/bin/" + std::string(120, 'e') + " [--new]";
    open("Tools\r\n", "Tools,Edit,edit.exe,0\r\nTools," + longName + "," + longTarget + ",0\r\n");
    struct TipCase {
        int row, column;
        QString tip;
    };
    // The tip depends on the cell, not on the row: the short category of the long row shows none,
    // as does each text of the row above.
    const TipCase cases[] = {
        {0, 1, ""},
        {0, 2, ""},
        {1, 1, QString::fromStdString(longName)},
        {1, 2, QString::fromStdString(longTarget)},
        {1, 0, ""},
    };
    for (const TipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        // Compared as standard strings, which the test library prints readably when they differ.
        EXPECT_EQ(tooltipOver(grid(), c.row, c.column).toStdString(), c.tip.toStdString());
    }
}

#ifndef _WIN32
// An application installed for the test is listed with its icon, found by a keyword, and
// Enter on it opens the button editor filled as for its dropped desktop entry; the button
// added launches the application.
TEST_F(ButtonsPageTest, AddApplicationListsFindsAndAddsAnInstalledApplication) {
    // Everything the test installs lies in the temporary folder: desktop entries, the program, its
    // picture and the file it writes when started.
    const QString tree = temp.path() + "/xdg";
    ASSERT_TRUE(QDir().mkpath(tree + "/data/applications"));
    ASSERT_TRUE(QDir().mkpath(tree + "/bin"));
    const QString ran = tree + "/ran";
    const QString program = tree + "/bin/tarvik-sketch";
    // The program writes its arguments to a side file and renames it when complete, so whoever
    // waits for the result cannot read it half written.
    ASSERT_TRUE(test::writeProgram(program, "#!/bin/sh\necho \"$@\" > " + ran.toUtf8() +
                                                ".part && mv " + ran.toUtf8() + ".part " +
                                                ran.toUtf8() + "\n"));
    QImage picture(24, 24, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(tree + "/sketch.png"));
    // The entry has a plain and a German name, a keyword that appears in neither, and a %U
    // placeholder in its command; each is checked further down.
    ASSERT_TRUE(test::writeFile(tree + "/data/applications/sketch.desktop",
                                "[Desktop Entry]\nType=Application\nName=Sketch Pad\n"
                                "Name[de]=Skizzenblock\nGenericName=Drawing Program\n"
                                "Keywords=paint;doodle;\nExec=" +
                                    program.toUtf8() + " --blank %U\nIcon=" + tree.toUtf8() +
                                    "/sketch.png\n"));
    ASSERT_TRUE(test::writeFile(tree + "/data/applications/other.desktop",
                                "[Desktop Entry]\nType=Application\nName=Other\nExec=sh\n"));
    // Its program does not exist, so the entry must be left out of the list.
    ASSERT_TRUE(
        test::writeFile(tree + "/data/applications/gone.desktop",
                        "[Desktop Entry]\nType=Application\nName=Gone\nExec=no-such-tool\n"));
    test::ScopedEnv env;
    env.set("XDG_DATA_HOME", tree + "/data");
    // Points to a folder that does not exist; otherwise the applications of the machine running
    // the test would be listed too.
    env.set("XDG_DATA_DIRS", tree + "/none");
    // LANGUAGE takes precedence over LC_ALL where it is set, so it is emptied for the German names
    // to be chosen.
    env.set("LANGUAGE", "");
    env.set("LC_ALL", "de_DE.UTF-8");
    open("A\r\nB\r\n", "A,a1,a1.exe,1\r\n");
    fs::create_directories(files.pictures);

    QStringList listed, shownAfterFilter;
    bool iconListed = false;
    QString editorName, editorTarget;
    int editorIcon = -1;
    bool iconOffered = false;
    // One handler plays both dialogs, told apart by their type: first the list of applications,
    // then the button editor that opens from it. Values are only collected here and are checked
    // after the click has returned.
    dialogs.onModal = [&](QDialog& dialog) {
        dialog.show();
        if (auto* chooser = dynamic_cast<TAddApplicationForm*>(&dialog)) {
            for (int row = 0; row < chooser->ApplicationList->count(); ++row)
                listed << chooser->ApplicationList->item(row)->text();
            iconListed = !chooser->ApplicationList->item(1)->icon().isNull();
            // Part of the keyword "doodle", in capitals: the search must look beyond the names and
            // ignore case.
            QTest::keyClicks(chooser->FilterEdit, "DOOD");
            // The filter hides entries and keeps them in the list, so the count alone would not
            // show what was found.
            for (int row = 0; row < chooser->ApplicationList->count(); ++row)
                if (!chooser->ApplicationList->item(row)->isHidden())
                    shownAfterFilter << chooser->ApplicationList->item(row)->text();
            // Enter is pressed in the filter field itself, without a move to the list, and takes
            // the entry that was found.
            QTest::keyClick(chooser->FilterEdit, Qt::Key_Return);
        } else {
            auto& editor = dynamic_cast<TAddEditButtonsForm&>(dialog);
            editorName = editor.Edit1->text();
            editorTarget = editor.Edit2->text();
            editorIcon = editor.ComboBox2->currentIndex();
            // Asks whether the picture would be visible within the editor, and whether the editor
            // still has to save the icon it offers.
            iconOffered = editor.Image1->isVisibleTo(&editor) && editor.offersUnsavedIcon();
            editor.setResult(QDialog::Rejected);
            // Saved as filled, with nothing typed, so the new row shows what the window itself
            // made of the desktop entry.
            editor.SpeedButton8->click();
        }
        dialog.hide();
        return dialog.result();
    };
    selectRow(0);
    click("AddApplication1");

    EXPECT_EQ(listed,
              (QStringList{"Other", "Skizzenblock"})); // by name; the uninstalled one left out
    EXPECT_TRUE(iconListed);
    EXPECT_EQ(shownAfterFilter, QStringList{"Skizzenblock"});
    EXPECT_EQ(editorName, "Skizzenblock");
    // The arguments go into brackets after the program, and the placeholder is gone: "--blank %U"
    // becomes "[--blank]".
    EXPECT_EQ(editorTarget, program + " [--blank]");
    EXPECT_EQ(editorIcon, 1);
    EXPECT_TRUE(iconOffered);
    ASSERT_EQ(gridRows(), (Rows{"A|a1|a1.exe|1",
                                ("A|Skizzenblock|" + program + " [--blank]|1").toStdString()}));
    // The icon is kept under the button's name once the button is saved, as exactly one picture
    // file.
    EXPECT_EQ(model::PictureFilesOfButton(files.pictures, "Skizzenblock").size(), 1u);

    // The saved button starts the application as the launcher would.
    const model::LaunchAction launch =
        model::ParseLaunchTarget((program + " [--blank]").toStdString());
    // Really starts the program, with the program and its parameters as parsed from the button's
    // target.
    ASSERT_TRUE(platform::platform().shellOpen(launch.program, launch.parameters).ok);
    // The file has the argument without its brackets; the line end comes from echo.
    EXPECT_EQ(test::waitForFile(ran), std::optional<QByteArray>("--blank\n"));
}

#endif

} // namespace
} // namespace tarvik
