// SPDX-License-Identifier: GPL-3.0-or-later
#include "manage/add_edit_buttons_form.h"

#include "model/pictures/bitmap.h"
#include "support/fake_platform.h"
#include "support/scripted_dialogs.h"
#include "support/two_colour_icon.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace tarvik {
namespace {

using test::twoColourIcon;

// Holds the arguments of one file dialog call apart from the parent. The start value may be a
// folder or a complete file path, and the tests compare it to see where the dialog would have
// opened.
struct FileDialogCall {
    QString caption;
    QString start;
    QString filter;
};

// Passes everything on to the scripted dialogs and notes how the file dialogs were opened.
class FileDialogRecorder final : public widgets::Dialogs {
public:
    // Construction registers this object as the dialogs in use, taking the place of the script it
    // wraps. The script therefore has to exist first, and a form that opens a dialog afterwards
    // reaches the recorder.
    explicit FileDialogRecorder(test::ScriptedDialogs& script) : script_(script) {
        widgets::setDialogs(this);
    }
    // Hands the registration back to the script, so the script must still be alive at this point.
    // The fixture ensures that by declaring the script before the recorder.
    ~FileDialogRecorder() override { widgets::setDialogs(&script_); }
    // A copy would share the script, and its destructor would end the registration while the first
    // recorder was still in use.
    FileDialogRecorder(const FileDialogRecorder&) = delete;
    FileDialogRecorder& operator=(const FileDialogRecorder&) = delete;

    std::vector<FileDialogCall> opens;
    std::vector<FileDialogCall> saves;

    void warning(QWidget* parent, const QString& text) override { script_.warning(parent, text); }
    void information(QWidget* parent, const QString& text) override {
        script_.information(parent, text);
    }
    void error(QWidget* parent, const QString& text) override { script_.error(parent, text); }
    bool question(QWidget* parent, const QString& text, bool yesIsDefault) override {
        return script_.question(parent, text, yesIsDefault);
    }
    int execModal(QDialog& dialog) override { return script_.execModal(dialog); }
    QString openFileName(QWidget* parent, const QString& caption, const QString& start,
                         const QString& filter) override {
        // The call is noted before the script answers, so a dialog that the script cancels is
        // counted as well.
        opens.push_back({caption, start, filter});
        return script_.openFileName(parent, caption, start, filter);
    }
    QString saveFileName(QWidget* parent, const QString& caption, const QString& start,
                         const QString& filter) override {
        saves.push_back({caption, start, filter});
        return script_.saveFileName(parent, caption, start, filter);
    }
    QString folderName(QWidget* parent, const QString& caption, const QString& dir) override {
        return script_.folderName(parent, caption, dir);
    }
    std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) override {
        return script_.chooseColour(parent, initial);
    }

private:
    test::ScriptedDialogs& script_;
};

const QString UnableToLocateIcon = "Unable to locate an icon for the specified location";

// The fake platform's tables and the picture functions take narrow strings. Keys are built with
// this one conversion, so that a path put into a table matches the same path looked up later.
std::string bytes(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

// JPEG is lossy, so a saved colour does not come back exactly. With a tolerance of 40, a channel
// of 220 passes from 180 upwards and a channel of 0 passes up to 40, which still keeps the red and
// blue halves of the test icon apart.
void expectNear(const std::uint8_t* pixel, const QColor& colour) {
    const int expected[] = {colour.red(), colour.green(), colour.blue()};
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(pixel[channel], expected[channel], 40) << "channel " << channel;
}

// Gives each test a fresh form with two categories, a pictures folder path inside a temporary
// directory and one existing file, `tool`, which the fake platform treats as a program with an
// icon. Tests fill the boxes, call or click a handler, then look at the form, the recorded
// messages and the noted file dialogs.
class ButtonEditor : public ::testing::Test {
protected:
    ButtonEditor() {
        // Two entries make 0 and 1 valid categories for fill(), while -1 stands for no selection.
        form.ComboBox1->addItems({"Tools", "Games"});
        // Only the path is handed over; the folder itself is not created here. Tests that save or
        // look up pictures make it first, and the failed-write test depends on its absence.
        form.usePicturesFolder(bytes(picturesFolder()));
        tool = makeFile("tool");
        // Being a program and having an icon are separate facts in the fake platform. The first
        // decides whether the icon button is enabled, the second whether pressing it finds
        // anything.
        fake.programFiles.insert(bytes(tool));
        fake.icons[bytes(tool)] = twoColourIcon();
    }

    // The trailing slash matters because the tests append file names directly, as in
    // picturesFolder() + "Calc.jpg".
    QString picturesFolder() const { return QDir(temp.path()).filePath("Button Images") + "/"; }

    QString makeFile(const QString& name) const {
        QFile file(QDir(temp.path()).filePath(name));
        // EXPECT is used because the ASSERT macros return without a value, which does not compile
        // in a function returning a QString. The file is closed when `file` goes out of scope, so
        // its content is on disk once the caller has the path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        return file.fileName();
    }

    // Sets the boxes from code, which is not the same as a user leaving them. Tests that need the
    // form refreshed trigger it themselves through FormShow(), Edit1Exit(), a real showing or a
    // change of focus.
    void fill(int category, const QString& name, const QString& target) {
        form.ComboBox1->setCurrentIndex(category);
        form.Edit1->setText(name);
        form.Edit2->setText(target);
        form.ComboBox2->setCurrentIndex(0);
    }

    // Gets the icon of `tool`, so that the offer to save it is showing.
    void extractToolIcon() {
        // Category, name and target are all set again, so the helper works from whatever state an
        // earlier case left. A failed ASSERT in here ends this helper and not the calling test.
        fill(0, "Calc", tool);
        form.SpeedButton5Click();
        // The form may not be on screen, in which case isVisible() is false for every child.
        // isVisibleTo() tells whether the control would show if the form did.
        ASSERT_TRUE(form.Image1->isVisibleTo(&form));
        ASSERT_TRUE(form.SpeedButton6->isVisibleTo(&form));
    }

    // Picks the texts of one kind in the order they were recorded. Callers that must rule out
    // other kinds also check the size of script.messages.
    std::vector<QString> messages(test::RecordedMessage::Kind kind) const {
        std::vector<QString> texts;
        for (const auto& message : script.messages)
            if (message.kind == kind)
                texts.push_back(message.text);
        return texts;
    }

    // The order of these members matters. Destruction runs in reverse, so the form goes first,
    // then the platform, the recorder and the script it refers to, and the temporary directory
    // with its files goes last.
    QTemporaryDir temp;
    test::ScriptedDialogs script;
    FileDialogRecorder files{script};
    test::FakePlatform fake;
    // Built after the dialogs and the fake platform, so both are in place before the form's
    // constructor runs.
    TAddEditButtonsForm form;
    QString tool;
};

TEST_F(ButtonEditor, OffersTheDesignedControlsToItsCaller) {
    EXPECT_EQ(form.objectName(), "TAddEditButtonsForm");
    EXPECT_EQ(form.windowTitle(), "Button");
    EXPECT_EQ(form.size(), QSize(933, 293));
    // Each public pointer is paired with its object name, and findChild() must return that very
    // widget. This catches a control that is misnamed, missing from the form's children or
    // assigned to the wrong member.
    const std::vector<std::pair<QWidget*, QString>> controls = {{form.ComboBox1, "ComboBox1"},
                                                                {form.Edit1, "Edit1"},
                                                                {form.Edit2, "Edit2"},
                                                                {form.ComboBox2, "ComboBox2"},
                                                                {form.SpeedButton4, "SpeedButton4"},
                                                                {form.SpeedButton5, "SpeedButton5"},
                                                                {form.SpeedButton6, "SpeedButton6"},
                                                                {form.SpeedButton8, "SpeedButton8"},
                                                                {form.SpeedButton9, "SpeedButton9"},
                                                                {form.Image1, "Image1"},
                                                                {form.Image2, "Image2"},
                                                                {form.Label9, "Label9"}};
    for (const auto& [control, name] : controls) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(form.findChild<QWidget*>(name), control);
    }
    QStringList entries;
    for (int i = 0; i < form.ComboBox2->count(); ++i)
        entries << form.ComboBox2->itemText(i);
    // The order is part of the contract, because dropped items choose an entry by number: 1 is
    // APPLICATION, 2 FOLDER, 3 DOCUMENT and 4 WEB PAGE. Entry 0 is blank, and fill() selects it.
    EXPECT_EQ(entries, QStringList({"", "APPLICATION", "FOLDER", "DOCUMENT", "WEB PAGE", "DEVICE",
                                    "OTHER"}));
    EXPECT_FALSE(form.ComboBox1->isEditable());
    EXPECT_FALSE(form.ComboBox2->isEditable());
}

// The rows fix the order of the checks: category, name, target, then commas. The first row fails
// the first three at once and still reports just the category.
TEST_F(ButtonEditor, SaveReportsTheFirstFailingCheckAndKeepsTheDialogOpen) {
    struct Case {
        int category;
        QString name, target;
        QString warning; // empty: closes with OK
        // The target box is tidied even when saving is refused. A lone quote becomes empty text,
        // and a quoted path loses its quotes and outer blanks, but three blanks stay as they are
        // although they count as no target.
        QString targetAfter;
    };
    // Commas are refused in the name and in the target, including inside bracketed parameters such
    // as [a,b]. The last row passes every check: its target is stripped of blanks and quotes,
    // while its name keeps the blanks around it.
    const std::vector<Case> cases = {
        {-1, "", "", "No category selected", ""},
        {-1, "Calc", "calc.exe", "No category selected", "calc.exe"},
        {0, "   ", "", "No button name entered", ""},
        {0, "Calc", "\"", "No application to launch selected", ""},
        {0, "Calc", "   ", "No application to launch selected", "   "},
        {1, "My,Calc", "calc.exe", "commas are not permitted", "calc.exe"},
        {1, "Calc", " \"calc.exe [a,b]\" ", "commas are not permitted", "calc.exe [a,b]"},
        {1, " Calc ", R"(  "C:\Tools\calc.exe"  )", "", R"(C:\Tools\calc.exe)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.name + "|" + c.target).toStdString());
        script.messages.clear();
        fill(c.category, c.name, c.target);
        // The form is shared by all rows and an accepted save hides it, so it is shown again for
        // each one.
        form.show();
        // Clears the result of the previous row, so that Accepted can only come from this click.
        form.setResult(0);
        // Clicking the button instead of calling the handler also tests that the two are
        // connected.
        form.SpeedButton8->click();
        EXPECT_EQ(form.Edit2->text(), c.targetAfter);
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(script.messages.empty());
            EXPECT_EQ(form.result(), QDialog::Accepted);
            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(form.Edit1->text(), c.name) << "the name is handed back as typed";
        } else {
            ASSERT_EQ(script.messages.size(), 1u);
            EXPECT_EQ(script.messages[0].kind, test::RecordedMessage::Warning);
            EXPECT_EQ(script.messages[0].text, c.warning);
            EXPECT_TRUE(form.isVisible());
            EXPECT_NE(form.result(), QDialog::Accepted);
        }
    }
}

TEST_F(ButtonEditor, CancelClosesWithoutChecking) {
    // These values would fail the first check of a save, so the empty message list proves that
    // cancelling skips the checks.
    fill(-1, "", "");
    form.show();
    form.SpeedButton9->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(script.messages.empty());
}

TEST_F(ButtonEditor, LeavingTheBoxesTidiesTheTargetAndRefreshes) {
    fill(0, "", "  \"calc.exe\"  ");
    form.show();
    form.activateWindow();
    // Focus changes reach the boxes only while their window is active, so the test must wait for
    // that before moving the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_FALSE(form.SpeedButton5->isEnabled());

    form.Edit2->setFocus();
    // Moving the focus on to the name box is what makes the target box lose it, and that turns the
    // quoted text into plain calc.exe.
    form.Edit1->setFocus();
    EXPECT_EQ(form.Edit2->text(), "calc.exe");
    EXPECT_FALSE(form.SpeedButton5->isEnabled()) << "no name yet";

    form.Edit1->setText("Calc");
    // The focus was still in the name box after the step above, so this move leaves that box and
    // triggers its refresh.
    form.Edit2->setFocus();
    EXPECT_TRUE(form.SpeedButton5->isEnabled()) << "leaving the name box refreshes";
}

// A target qualifies in one of two ways: its text contains .exe anywhere and in any letter case,
// or it names an existing file that the platform calls a program. The name box must hold something
// as well, and a single blank is enough.
TEST_F(ButtonEditor, GetApplicationIconIsOfferedForProgramsOnly) {
    const QString notes = makeFile("notes.txt");
    const QString missing = QDir(temp.path()).filePath("gone");
    // Marked as a program but not present on disk, so its row shows that the platform's answer
    // alone does not enable the button.
    fake.programFiles.insert(bytes(missing));
    struct Case {
        QString name, target;
        bool enabled;
    };
    // "setup.exeX" and a folder named Tools.EXE both pass because the position of .exe is not
    // looked at, and none of the .exe targets exists. In the row with [--verbose], the bracketed
    // part is dropped before the file is looked up. The text file has the same content as `tool`,
    // so content plays no part.
    const std::vector<Case> cases = {
        {"Calc", "calc.exe", true},
        {"Calc", R"(C:\Tools.EXE\readme.txt)", true},
        {"Calc", "setup.exeX", true},
        {" ", "calc.exe", true},
        {"", "calc.exe", false},
        {"Calc", "", false},
        {"Calc", "calc.ex", false},
        {"Calc", tool, true},
        {"Calc", tool + " [--verbose]", true},
        {"Calc", notes, false},
        {"Calc", missing, false},
        {"Calc", temp.path(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.name + "|" + c.target).toStdString());
        fill(0, c.name, c.target);
        // Calling the show handler directly refreshes the buttons without putting the form on
        // screen.
        form.FormShow();
        EXPECT_EQ(form.SpeedButton5->isEnabled(), c.enabled);
    }
}

// Follows one icon all the way: extracted from the program, previewed at 32 by 32, saved as a 25
// by 25 JPEG and then shown as the button's picture in place of the label.
TEST_F(ButtonEditor, SavedIconBecomesTheButtonPicture) {
    ASSERT_TRUE(QDir().mkpath(picturesFolder()));
    fill(0, "Calc", tool);
    form.show();
    EXPECT_TRUE(form.Label9->isVisible());
    EXPECT_FALSE(form.Image2->isVisible());

    form.SpeedButton5->click();
    ASSERT_TRUE(form.Image1->isVisible());
    ASSERT_TRUE(form.SpeedButton6->isVisible());
    const QImage preview = form.Image1->pixmap().toImage();
    ASSERT_EQ(preview.size(), QSize(32, 32));
    // The preview has not been through JPEG, so its colours are compared exactly, unlike those of
    // the saved file.
    EXPECT_EQ(preview.pixelColor(3, 3), QColor(220, 0, 0));
    EXPECT_EQ(preview.pixelColor(28, 28), QColor(0, 0, 220));

    // The user types the name without its extension.
    const QString expected = picturesFolder() + "Calc.jpg";
    script.fileNames.push_back(picturesFolder() + "Calc");
    form.SpeedButton6->click();
    ASSERT_EQ(files.saves.size(), 1u);
    // The dialog is preset with the button's name plus .jpg. The same full path is expected on
    // disk below, although the scripted answer has no extension, so the form has to add it.
    EXPECT_EQ(files.saves[0].start, expected);
    EXPECT_EQ(files.saves[0].filter, "*.jpg");
    EXPECT_TRUE(script.messages.empty());

    const auto saved = model::LoadJpegAsBitmap(bytes(expected));
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->width, 25);
    ASSERT_EQ(saved->height, 25);
    // Both samples lie on the middle row, near the left and right edges. Scaled back from 25 to 32
    // pixels, x = 3 is about 4 and x = 21 about 27, well inside the red and blue areas.
    expectNear(saved->Pixel(3, 12), QColor(220, 0, 0));
    expectNear(saved->Pixel(21, 12), QColor(0, 0, 220));
    // Hidden files are listed too, so a leftover temporary file whose name starts with a dot would
    // also fail the comparison.
    EXPECT_EQ(QDir(picturesFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Calc.jpg"}))
        << "no temporary file is left behind";

    EXPECT_TRUE(form.Image2->isVisible());
    EXPECT_EQ(form.Image2->pixmap().size(), QSize(25, 25));
    EXPECT_FALSE(form.Label9->isVisible());
    EXPECT_FALSE(form.SpeedButton6->isVisible());
    EXPECT_FALSE(form.Image1->isVisible());

    // The next showing keeps the picture and starts without the icon offer.
    form.hide();
    form.show();
    EXPECT_TRUE(form.Image2->isVisible());
    EXPECT_FALSE(form.SpeedButton6->isVisible());
}

TEST_F(ButtonEditor, SavingOverAPictureInAnotherLetterCaseReplacesIt) {
    ASSERT_TRUE(QDir().mkpath(picturesFolder()));
    // The button is called "Calc" while the file on disk is calc.jpg. On a case-sensitive file
    // system, presetting "Calc.jpg" would lead to a second picture beside the first.
    QFile old(picturesFolder() + "calc.jpg");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("not a picture");
    old.close();
    extractToolIcon();
    script.fileNames.push_back(picturesFolder() + "calc.jpg");
    form.SpeedButton6Click();
    ASSERT_EQ(files.saves.size(), 1u);
    EXPECT_EQ(files.saves[0].start, picturesFolder() + "calc.jpg");
    EXPECT_EQ(QDir(picturesFolder()).entryList(QDir::Files), QStringList({"calc.jpg"}));
    // The old content was not a decodable picture, so loading it now proves that the file was
    // really replaced.
    EXPECT_TRUE(model::LoadJpegAsBitmap(bytes(picturesFolder() + "calc.jpg")).has_value());
}

TEST_F(ButtonEditor, PictureThatCannotBeWrittenIsReportedAndTheOfferStays) {
    // The pictures folder does not exist.
    extractToolIcon();
    const QString path = picturesFolder() + "Calc.jpg";
    script.fileNames.push_back(path);
    form.SpeedButton6Click();
    const auto errors = messages(test::RecordedMessage::Error);
    ASSERT_EQ(errors.size(), 1u);
    const QString start = "Cannot create file \"" + path + "\". ";
    // Only the fixed beginning is compared, and the next check merely wants more text after it.
    // The wording of the reason is left open.
    EXPECT_TRUE(errors[0].startsWith(start)) << errors[0].toStdString();
    EXPECT_GT(errors[0].size(), start.size()) << "the reason follows";
    EXPECT_FALSE(QFile::exists(path));
    // The icon and its save button remain, so the user can choose another place without extracting
    // the icon again.
    EXPECT_TRUE(form.SpeedButton6->isVisibleTo(&form));
    EXPECT_TRUE(form.Image1->isVisibleTo(&form));
}

TEST_F(ButtonEditor, FailedIconLookupHidesTheOfferAndForgetsTheOldIcon) {
    const QString noIcon = makeFile("plain");
    struct Case {
        QString target;
        const char* what;
    };
    // The program with [x] is an instructive row: bracketed parameters do not stop the icon button
    // from being enabled, yet the lookup behind it fails for such a target. Both rules hold at the
    // same time.
    const std::vector<Case> cases = {
        {noIcon, "an existing file without an icon"},
        {QDir(temp.path()).filePath("missing.exe"), "a missing file"},
        {temp.path(), "a folder"},
        {tool + " [x]", "a program with bracketed parameters"},
        {tool + "[--help]", "parameters without a blank before them"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings the offer back before each row, so that finding it hidden afterwards is the work
        // of the failed lookup and not left over from the row before.
        extractToolIcon();
        script.messages.clear();
        form.Edit2->setText(c.target);
        form.SpeedButton5Click();
        const auto notes = messages(test::RecordedMessage::Information);
        // The total and the count of information messages must both be one, which rules out an
        // additional warning or error.
        ASSERT_EQ(script.messages.size(), 1u);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0], UnableToLocateIcon);
        EXPECT_FALSE(form.SpeedButton6->isVisibleTo(&form));
        EXPECT_FALSE(form.Image1->isVisibleTo(&form));
    }
    // After the icon-less file, saving would have offered the earlier program's icon.
    form.Edit2->setText(noIcon);
    form.SpeedButton5Click();
    EXPECT_TRUE(form.Image1->pixmap().isNull());
}

TEST_F(ButtonEditor, PicturePreviewShowsWhatTheLauncherWouldShow) {
    ASSERT_TRUE(QDir().mkpath(picturesFolder()));
    model::Bitmap green(25, 25);
    // Pixels take three bytes each with green in the middle, so pixel 2 occupies bytes 6 to 8 and
    // its green is byte 7.
    for (int i = 0; i < 25 * 25; ++i)
        green.rgb[static_cast<std::size_t>(i) * 3 + 1] = 200;
    ASSERT_TRUE(model::SaveBitmapAsJpeg(green, bytes(picturesFolder() + "calc.jpg")));
    // The upper-case extension is deliberate: the name part matches in any letter case, but the
    // extension has to be .jpg exactly, so "Paint" finds no picture.
    ASSERT_TRUE(model::SaveBitmapAsJpeg(green, bytes(picturesFolder() + "Paint.JPG")));
    QFile broken(picturesFolder() + "Broken.jpg");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    struct Case {
        QString name;
        bool picture;   // Image2 shown, Label9 hidden
        bool decodable; // the preview holds an image
    };
    // "CALC" and " Calc " both find calc.jpg, since case and outer blanks are ignored. "Broken"
    // finds its file but cannot decode it, so the picture control is shown with nothing in it and
    // the label stays hidden.
    const std::vector<Case> cases = {
        {"CALC", true, true},    {" Calc ", true, true},  {"Broken", true, false},
        {"Paint", false, false}, {"Calc2", false, false}, {"", false, false},
    };
    form.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(("[" + c.name + "]").toStdString());
        form.Edit1->setText(c.name);
        // Setting the text does not count as leaving the box, so the exit handler that refreshes
        // the preview is called here.
        form.Edit1Exit();
        EXPECT_EQ(form.Image2->isVisible(), c.picture);
        EXPECT_EQ(form.Label9->isVisible(), !c.picture);
        if (c.picture) {
            EXPECT_EQ(form.Image2->pixmap().isNull(), !c.decodable);
        }
    }
}

TEST_F(ButtonEditor, BrowseStartsAtTheTargetOrWhereItLastEnded) {
    const QString chosen = makeFile("chosen");
    // Neither an empty target nor a bare command name contains a folder, and nothing has been
    // chosen yet, so both fall back to the home directory.
    for (const QString& target : {QString(), QString("xterm")}) {
        SCOPED_TRACE(target.toStdString());
        form.Edit2->setText(target);
        form.BrowseForApp();
        ASSERT_FALSE(files.opens.empty());
        EXPECT_EQ(files.opens.back().start, QDir::homePath()) << "nothing to start from";
        files.opens.clear();
    }
    // The two answers are used in order: the first dialog returns a file, the second is cancelled.
    script.fileNames = {chosen, ""};
    // The quotes around the target have to be removed before it is tested for existence; otherwise
    // the file would not be found and could not be preset.
    fill(0, "Calc", "\"" + tool + "\"");
    form.SpeedButton4->click();
    ASSERT_EQ(files.opens.size(), 1u);
    EXPECT_EQ(files.opens[0].caption, "Select Application to Launch");
    EXPECT_EQ(files.opens[0].start, tool) << "an existing file is preset";
    EXPECT_EQ(form.Edit2->text(), chosen);

    form.Edit2->clear();
    form.BrowseForApp();
    ASSERT_EQ(files.opens.size(), 2u);
    EXPECT_EQ(files.opens[1].start, chosen) << "an empty target keeps the last choice";
    EXPECT_EQ(form.Edit2->text(), "") << "a cancelled dialog changes nothing";

    // The blank after the first slash is missing from the expected start, so the folder is tidied
    // as well as cut off the file name.
    form.Edit2->setText("/opt/ Games/run.sh");
    form.BrowseForApp();
    ASSERT_EQ(files.opens.size(), 3u);
    EXPECT_EQ(files.opens[2].start, "/opt/Games/") << "a missing file gives its folder";
}

} // namespace
} // namespace tarvik
