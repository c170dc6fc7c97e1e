// SPDX-License-Identifier: GPL-3.0-or-later
// Items dropped on the launcher as new buttons: what the button editor is filled with, and
// the message for an item that cannot be a button.
#include "manage/add_edit_buttons_form.h"
#include "manage/dropped_button.h"

#include "model/pictures/bitmap.h"
#include "support/fake_platform.h"
#include "support/scripted_dialogs.h"
#include "support/two_colour_icon.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace tarvik {
namespace {

using test::twoColourIcon;

std::string bytes(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

// Provides a directory for the dropped files, together with scripted dialogs and a fake platform.
// The editor is not a member, since some tests need just the conversion of an item; those that
// need it build it after these members are in place.
class DroppedButtonTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(temp.path()).filePath(name); }
    QString picturesFolder() const { return path("Button Images") + "/"; }

    // The content matters for .url files, whose address is read from it. For the other kinds a
    // single letter will do.
    QString makeFile(const QString& name, const QByteArray& text = "x") const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }

    QTemporaryDir temp;
    test::ScriptedDialogs script;
    test::FakePlatform fake;
};

// Each row drops one item and states the name, target, icon number and icon file it must give. An
// item that cannot be a button still yields whatever could be found out, with the target left
// empty and a problem set.
TEST_F(DroppedButtonTest, EachKindOfItemGetsItsNameTargetAndIcon) {
    const QString report = makeFile("Quarterly report.pdf");
    const QString tool = makeFile("tool.sh");
    fake.programFiles.insert(bytes(tool));
    const QString entry = makeFile("fox.desktop");
    // A shortcut contributes its own name and target, while the icon is looked up through the
    // shortcut file itself.
    fake.shortcuts[bytes(entry)] = {"Fire Fox", "/opt/fox/run [--private]"};
    const QString broken = makeFile("broken.desktop");
    fake.shortcuts[bytes(broken)] = {"Broken", ""};
    const QString site =
        makeFile("Debian.URL", "[InternetShortcut]\r\nURL=https://www.debian.org/\r\n");
    const QString empty = makeFile("empty.url", "[InternetShortcut]\r\n");
    // The address consists of control characters, which is treated as a problem just like the
    // missing address in the file before.
    const QString junk = makeFile("junk.url", "[InternetShortcut]\r\nURL=\x7f\x1b\x7f\r\n");
    const QString comma = makeFile("Smith, John.txt");
    const QString utf8 = makeFile("Grüße.txt");
    const QString leadingBlank = makeFile(" \tPlan.txt");
    const QString controlAtEnd = makeFile("Plan.txt\x01");
    ASSERT_TRUE(QDir().mkpath(path("Projects")));
    // "Quarterly report" is already taken, so the dropped document of that name becomes "Quarterly
    // report (2)".
    const std::vector<std::string> existing = {"Notepad", "Quarterly report"};

    struct Case {
        QUrl item;
        QString name, target;
        // The position in the editor's list of kinds: 1 for programs and shortcuts, 2 for folders,
        // 3 for documents, 4 for web addresses, and 0 where the item could not be classified.
        int icon;
        QString iconFile;
        bool problem;
    };
    const std::vector<Case> cases = {
        {QUrl::fromLocalFile(report), "Quarterly report (2)", report, 3, report, false},
        {QUrl::fromLocalFile(tool), "tool", tool, 1, tool, false},
        {QUrl::fromLocalFile(entry), "Fire Fox", "/opt/fox/run [--private]", 1, entry, false},
        {QUrl::fromLocalFile(path("Projects") + "/"), "Projects", path("Projects") + "/", 2, "",
         false},
        {QUrl::fromLocalFile(site), "Debian", "https://www.debian.org/", 4, "", false},
        {QUrl("https://www.debian.org/News/"), "debian.org", "https://www.debian.org/News/", 4, "",
         false},
        {QUrl::fromLocalFile(broken), "Broken", "", 1, broken, true},
        {QUrl::fromLocalFile(empty), "empty", "", 4, "", true},
        {QUrl::fromLocalFile(junk), "junk", "", 4, "", true},
        {QUrl::fromLocalFile(comma), "Smith John", "", 3, comma, true},
        {QUrl::fromLocalFile(utf8), "Grüße", utf8, 3, utf8, false},
        {QUrl::fromLocalFile(leadingBlank), "Plan", leadingBlank, 3, leadingBlank, false},
        {QUrl::fromLocalFile(controlAtEnd), "Plan", "", 3, controlAtEnd, true},
        {QUrl::fromLocalFile(path("gone.txt")), "", "", 0, "", true},
        {QUrl(), "", "", 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.toString().toStdString());
        const DroppedButton button = droppedButton(c.item, existing);
        // Just the presence of a problem is compared; its wording is printed if the check fails.
        EXPECT_EQ(button.problem.isEmpty(), !c.problem) << button.problem.toStdString();
        EXPECT_EQ(button.name, c.name);
        EXPECT_EQ(button.target, c.target);
        EXPECT_EQ(button.defaultIcon, c.icon);
        EXPECT_EQ(button.iconFile, c.iconFile);
    }
}

TEST_F(DroppedButtonTest, MessageNamesTheItemAndTheReason) {
    const QString file = path("Smith, John.txt");
    // The caller supplies the reason without a full stop, and the message adds one. An empty item
    // has no path to quote, so the second message begins with a general phrase instead.
    EXPECT_EQ(droppedItemMessage(QUrl::fromLocalFile(file), "some reason"),
              "\"" + QDir::toNativeSeparators(file) + "\" cannot become a button: some reason.");
    EXPECT_EQ(droppedItemMessage(QUrl(), "it is not a file, a folder or a web address"),
              "The dropped item cannot become a button: it is not a file, a folder or a web "
              "address.");
}

TEST_F(DroppedButtonTest, EditorShowsTheButtonWithTheFilesIconOffered) {
    const QString entry = makeFile("fox.desktop");
    fake.shortcuts[bytes(entry)] = {"Fire Fox", "/opt/fox/run [--private]"};
    fake.icons[bytes(entry)] = twoColourIcon();
    TAddEditButtonsForm editor;
    // Together with the text on the next line this imitates an editor that was used before.
    // Filling must replace the old category list, not extend it, and must overwrite the old name.
    editor.ComboBox1->addItems({"Old"});
    editor.Edit1->setText("left over");

    const DroppedButton button = droppedButton(QUrl::fromLocalFile(entry), {});
    editor.fillFor({"Software", "Web", "Games"}, droppedRecord(button, "Web"));
    // Called after filling and before showing, because the icon is fetched when the form appears.
    // No button is pressed for it, unlike in the normal editor.
    editor.offerIconOnShow(button.iconFile);
    editor.show();
    EXPECT_EQ(editor.ComboBox1->count(), 3);
    EXPECT_EQ(editor.ComboBox1->currentText(), "Web");
    EXPECT_EQ(editor.Edit1->text(), "Fire Fox");
    EXPECT_EQ(editor.Edit2->text(), "/opt/fox/run [--private]");
    EXPECT_EQ(editor.ComboBox2->currentText(), "APPLICATION");
    ASSERT_TRUE(editor.Image1->isVisible());
    EXPECT_EQ(editor.Image1->pixmap().toImage().pixelColor(3, 3), QColor(220, 0, 0));
    EXPECT_TRUE(editor.SpeedButton6->isVisible());
    EXPECT_TRUE(editor.offersUnsavedIcon());
    EXPECT_TRUE(script.messages.empty());

    // Adding the button saves the icon as its picture; a second save keeps that picture.
    ASSERT_TRUE(QDir().mkpath(picturesFolder()));
    // Returns true when a picture was written. The offer ends with that, so the second call below
    // returns false and the picture stays as it is.
    ASSERT_TRUE(editor.saveOfferedIconFor(bytes(picturesFolder()), "Fire Fox"));
    const auto picture = model::LoadJpegAsBitmap(bytes(picturesFolder() + "Fire Fox.jpg"));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 25);
    EXPECT_FALSE(editor.offersUnsavedIcon());
    EXPECT_FALSE(editor.saveOfferedIconFor(bytes(picturesFolder()), "Fire Fox"));

    // The offer lasts one showing; an item without an icon shows none and says nothing.
    editor.hide();
    const DroppedButton address = droppedButton(QUrl("https://www.debian.org/"), {});
    editor.fillFor({"Software"}, droppedRecord(address, "Software"));
    // A web address has an empty icon file. This must clear the offer without reporting that no
    // icon was found, and the earlier icon must not reappear.
    editor.offerIconOnShow(address.iconFile);
    editor.show();
    EXPECT_EQ(editor.ComboBox2->currentText(), "WEB PAGE");
    EXPECT_FALSE(editor.Image1->isVisible());
    EXPECT_FALSE(editor.offersUnsavedIcon());
    EXPECT_TRUE(script.messages.empty());
}

TEST_F(DroppedButtonTest, AnExistingPictureOfTheNameIsKept) {
    const QString tool = makeFile("tool.sh");
    fake.programFiles.insert(bytes(tool));
    fake.icons[bytes(tool)] = twoColourIcon();
    // The folder has to exist before the next line, since makeFile() creates the file but no
    // folders.
    ASSERT_TRUE(QDir().mkpath(picturesFolder()));
    // Differs in letter case from the button's name "tool", so the search for an existing picture
    // must ignore case here as well.
    const QString picture = makeFile("Button Images/TOOL.jpg", "not replaced");
    TAddEditButtonsForm editor;
    const DroppedButton button = droppedButton(QUrl::fromLocalFile(tool), {});
    editor.fillFor({"Software"}, droppedRecord(button, "Software"));
    editor.offerIconOnShow(button.iconFile);
    editor.show();
    // Confirms that an icon is on offer. The refusal that follows is then due to the existing
    // picture and not to a missing icon.
    ASSERT_TRUE(editor.offersUnsavedIcon());
    EXPECT_FALSE(editor.saveOfferedIconFor(bytes(picturesFolder()), "tool"));
    QFile kept(picture);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The content is compared, not merely the presence of the file, to show that it was not
    // written over.
    EXPECT_EQ(kept.readAll(), "not replaced");
}

} // namespace
} // namespace tarvik
