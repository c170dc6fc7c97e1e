// SPDX-License-Identifier: GPL-3.0-or-later
#include "manage/add_edit_category_form.h"

#include "model/files/atomic_file.h"
#include "model/files/file_read.h"
#include "support/scripted_dialogs.h"
#include "support/unwritable_file_cases.h"
#include "widgets/color_box.h"
#include "widgets/picture_button.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// A file that cannot be read yields a marker text instead of an exception, so a failed comparison
// prints the marker next to the expected content.
std::string readBytes(const fs::path& path) {
    return model::ReadFileBytes(path).value_or("<unreadable>");
}

// Runs the category editor against a settings file in a temporary directory and compares the file
// byte for byte. Tests fill the editor through open(), press a button and then check the file, the
// dialog's result and the recorded messages.
class CategoryEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal check cannot be used in a constructor, which is why this stands in SetUp(). The
        // paths below are of no use without the directory.
        ASSERT_TRUE(folder.isValid());
        file = fs::path(folder.path().toStdString()) / "CategorySettings.ini";
        target = file.string();
    }

    // Binary mode keeps each \r\n as written. The temporary stream is closed at the end of the
    // statement, so the bytes are on disk before the editor reads them.
    void writeFile(const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
    // As the caller opens it: shown, with a fresh result.
    void open(const QString& name, bool automatic, bool expanded) {
        editor.show();
        // Starting from Rejected means that a later Accepted must come from the save.
        editor.setResult(QDialog::Rejected);
        // Filling comes before the three values are set, so that it cannot overwrite them. The
        // colour picker is left alone by this call, and a colour selected beforehand is still the
        // one saved.
        editor.fillFor(target, {});
        control<QLineEdit>("Edit2")->setText(name);
        control<QCheckBox>("CheckBox1")->setChecked(automatic);
        control<QCheckBox>("CheckBox2")->setChecked(expanded);
    }
    void pressSave() { control<QToolButton>("SpeedButton2")->click(); }
    // Looks the control up by object name and type, so a renamed or replaced control is reported
    // under the name that was asked for.
    template <typename T> T* control(const char* name) {
        T* found = editor.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Declared before the editor, so the scripted dialogs are there when it is built and outlive
    // it.
    test::ScriptedDialogs dialogs;
    QTemporaryDir folder;
    fs::path file;
    std::string target; // the file the editor is filled to write
    TAddEditCategoryForm editor;
};

struct SaveCase {
    const char* name;
    std::string before; // empty: no file
    QString categoryName;
    bool automatic;
    // Blue is in the high byte and red in the low one: 0x00FF0000 is saved as clBlue and
    // 0x0000FFFF as clYellow.
    model::Colour picked;
    bool expanded;
    std::string after;
    int result;
};

TEST_F(CategoryEditorTest, SaveWritesTheSectionOfTheTypedName) {
    // An automatic colour is written as an empty value whatever the picker holds. Otherwise a
    // colour with a known name is written by that name and the rest as hexadecimal, as with
    // $00D9FFFF. Typing "Work" updates an existing [work] section and leaves its spelling, and the
    // key written as "Colour = clLime" is replaced, not added a second time.
    const SaveCase cases[] = {
        {"automatic colour ignores the picker", "", "Work", true, 0x000000FF, true,
         "[Work]\r\nColour=\r\nDefault Expanded=YES\r\n", QDialog::Accepted},
        {"colour without a name", "", "Work", false, 0x00D9FFFF, true,
         "[Work]\r\nColour=$00D9FFFF\r\nDefault Expanded=YES\r\n", QDialog::Accepted},
        {"blanks around the name are kept", "", " Work ", false, 0x00FF0000, false,
         "[ Work ]\r\nColour=clBlue\r\nDefault Expanded=NO\r\n", QDialog::Accepted},
        {"blank name writes, then cancels", "", "   ", true, 0, false,
         "[   ]\r\nColour=\r\nDefault Expanded=NO\r\n", QDialog::Rejected},
        {"other sections stay, own values replaced",
         "[A]\r\nColour=clRed\r\n[work]\r\nColour = clLime\r\nDefault Expanded=NO\r\n", "Work",
         false, 0x0000FFFF, true,
         "[A]\r\nColour=clRed\r\n[work]\r\nColour=clYellow\r\nDefault Expanded=YES\r\n",
         QDialog::Accepted},
        {"a name another category has is accepted", "[Work]\r\nColour=\r\n", "Work", true, 0, true,
         "[Work]\r\nColour=\r\nDefault Expanded=YES\r\n", QDialog::Accepted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts without a file or with exactly its own content, so nothing saved by the
        // row before can leak in.
        fs::remove(file);
        if (!c.before.empty())
            writeFile(c.before);
        // Selected before the editor is opened, which also checks that opening does not reset the
        // picker.
        control<widgets::ColorBox>("ColorBox1")->setSelected(c.picked);
        open(c.categoryName, c.automatic, c.expanded);
        pressSave();
        EXPECT_EQ(readBytes(file), c.after);
        EXPECT_EQ(editor.result(), c.result);
        EXPECT_FALSE(editor.isVisible());
        EXPECT_EQ(control<QLineEdit>("Edit2")->text(), c.categoryName);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CategoryEditorTest, PickerLeftOnItsDesignedGrey) {
    open("Work", false, false);
    // The picker has not been touched in this test, so the value saved is the one the form was
    // designed with.
    pressSave();
    EXPECT_EQ(readBytes(file), "[Work]\r\nColour=clGray\r\nDefault Expanded=NO\r\n");
    EXPECT_EQ(editor.result(), QDialog::Accepted);
}

TEST_F(CategoryEditorTest, CommaIsRefusedAndNothingWritten) {
    const std::string before = "[Work]\r\nColour=clRed\r\nDefault Expanded=YES\r\n";
    // Covers a comma alone, in the middle, at the end and at the start of the name.
    for (const QString name : {",", "My,Work", "Work,", ",Work"}) {
        SCOPED_TRACE(name.toStdString());
        writeFile(before);
        dialogs.messages.clear();
        open(name, false, false);
        pressSave();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, test::RecordedMessage::Warning);
        EXPECT_EQ(dialogs.messages[0].text, "commas are not permitted");
        // The values in the editor differ from those in the file, so a save that slipped through
        // would change these bytes.
        EXPECT_EQ(readBytes(file), before);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.Edit2->text(), name);
    }
}

TEST_F(CategoryEditorTest, FailedWriteWritesNeitherKeyAndStaysOpen) {
    const auto cases =
        test::unwritableFileCases(folder.path().toStdString(), "CategorySettings.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // Has to be set before open(), which passes the target on to the editor.
        target = c.target.string();
        dialogs.messages.clear();
        open("Work", true, true);
        pressSave();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, test::RecordedMessage::Error);
        EXPECT_EQ(dialogs.messages[0].text,
                  "Unable to write to " + QString::fromStdString(c.target.string()));
        EXPECT_TRUE(editor.isVisible());
        // A failed save must not leave a partly written file at the target.
        EXPECT_FALSE(fs::is_regular_file(c.target));
        c.mend();
        // Pressed again without refilling the editor: after the failure it still holds the name,
        // the options and the target, so the second save succeeds once the obstacle is gone.
        pressSave();
        EXPECT_EQ(editor.result(), QDialog::Accepted);
        EXPECT_EQ(readBytes(c.target), "[Work]\r\nColour=\r\nDefault Expanded=YES\r\n");
    }
}

TEST_F(CategoryEditorTest, PastedLineBreakEndsTheName) {
    open("", true, false);
    // insert() edits the text the way a paste does. If the line break survived, the text after it
    // would reach the settings file as a section header of its own.
    control<QLineEdit>("Edit2")->insert(QStringLiteral("Work\r\n[Other]"));
    EXPECT_EQ(editor.Edit2->text(), "Work");
    pressSave();
    EXPECT_EQ(readBytes(file), "[Work]\r\nColour=\r\nDefault Expanded=NO\r\n");
}

TEST_F(CategoryEditorTest, CancelWritesNothing) {
    open("Work", true, true);
    control<QToolButton>("SpeedButton3")->click();
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    EXPECT_FALSE(editor.isVisible());
    // The file did not exist beforehand, so its absence shows that cancelling does not even create
    // an empty one.
    EXPECT_FALSE(fs::exists(file));
}

// The desktop's own colour dialog, closed by the user without choosing.
TEST_F(CategoryEditorTest, CancelledColourDialogKeepsThePreviousColour) {
    widgets::setDialogs(nullptr);
    // Two colours with names, one that has to be written in hexadecimal, and the special value for
    // no colour.
    const model::Colour before[] = {0x000000FF, 0x00808080, 0x00123456, model::clNone};
    for (const bool byKeyboard : {false, true})
        for (const model::Colour colour : before) {
            SCOPED_TRACE(model::ColourToText(colour) + (byKeyboard ? " by keyboard" : " by mouse"));
            open("Work", false, true);
            editor.ColorBox1->setSelected(colour);
            // A colour outside the list leaves the box on its Custom entry, so pressing Home
            // changes no selection and there is no dialog to cancel.
            if (byKeyboard && editor.ColorBox1->currentIndex() == editor.ColorBox1->customIndex())
                continue; // Home stays on Custom and asks nothing
            bool asked = false;
            // Must be queued before the dialog is opened, because a modal dialog blocks the code
            // below. The timer fires inside the dialog's own event loop and closes it with Escape;
            // without it the test would hang.
            QTimer::singleShot(0, [&asked] {
                auto* colourDialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(colourDialog, nullptr) << "no colour dialog";
                // A failed ASSERT above leaves just this lambda, so the flag tells the test body
                // whether the dialog was really met.
                asked = true;
                QTest::keyClick(colourDialog, Qt::Key_Escape);
            });
            if (byKeyboard) {
                editor.ColorBox1->setFocus();
                QTest::keyClick(editor.ColorBox1, Qt::Key_Home); // Custom is the first entry
            } else {
                editor.ColorBox1->showPopup();
                QAbstractItemView* list = editor.ColorBox1->view();
                const QRect custom =
                    list->visualRect(list->model()->index(editor.ColorBox1->customIndex(), 0));
                // An item view receives its mouse events through the viewport, and visualRect()
                // gives coordinates within that viewport.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, custom.center());
            }
            EXPECT_TRUE(asked);
            EXPECT_EQ(editor.ColorBox1->selected(), colour);
            pressSave();
            EXPECT_EQ(readBytes(file), "[Work]\r\nColour=" + model::ColourToText(colour) +
                                           "\r\nDefault Expanded=YES\r\n");
        }
    // Puts the scripted dialogs back, so that the fixture is torn down with the same registration
    // it was set up with.
    widgets::setDialogs(&dialogs);
}

} // namespace
} // namespace tarvik
