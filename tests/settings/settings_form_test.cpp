// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_form.h"

#include "model/files/atomic_file.h"
#include "model/files/file_read.h"
#include "settings/hotkey_field.h"
#include "support/scripted_dialogs.h"
#include "support/unwritable_file_cases.h"
#include "widgets/color_box.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps each \r\n as given, and an existing file is truncated first. The temporary
// stream closes at the end of the statement, so the bytes have been handed to the file before the
// caller goes on.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that can't be read yields a marker text instead of an exception, so the comparison in the
// test fails and prints what happened.
std::string readBytes(const fs::path& path) {
    return model::ReadFileBytes(path).value_or("<unreadable>");
}

// What a new user's UserSettings.ini holds.
const std::string NewUserSettings = "[User Settings]\r\n"
                                    "Users Name = \r\n"
                                    "Tarvik always stays on top =NO\r\n"
                                    "Auto minimise After App Launch =NO\r\n"
                                    "Button Colour=clWhite\r\n"
                                    "Button Hover Colour=clCream\r\n"
                                    "Button Height=40\r\n"
                                    "Button Width=180\r\n"
                                    "Panel Gradients=YES\r\n"
                                    "Panel Label on side=YES\r\n"
                                    "Button Icons=YES\r\n";

// What the launcher hands the dialog, as one row of a table: the stored settings it shows
// and what only the window knows.
struct CurrentDisplay {
    // The rows in the tests fill these fields by position, so their order matters: {" Bob ", true,
    // false, ...} means AutoMinimise on and StaysOnTop off. Two neighbouring fields of one type
    // swapped here would still compile and silently change the meaning of each row.
    std::string UsersName;
    bool AutoMinimise = false;
    bool StaysOnTop = false;
    // Blue is in the higher byte and red in the lowest: 0x00FF0000 is expected in the file as
    // clBlue.
    model::Colour RegularButtonColor = 0;
    model::Colour HotButtonColor = 0;
    int ButtonHeight = model::ButtonHeightSetting.byDefault;
    int ButtonWidth = model::ButtonWidthSetting.byDefault;
    bool GradientFill = false;
    bool VerticalCategoryCaptions = false;
    bool ShowButtonIcons = false;
    // In the stored text form, such as "Ctrl+Alt+Space"; empty means no hotkey.
    std::string ShowLauncherHotkey;
    // Not a stored setting: fill() passes it only in the second argument of fillControls, and it
    // never reaches the file.
    QString GrantedHotkey;
};

// Splits one row into the two arguments of fillControls: the stored settings, with the path OK
// will write to, and the values known to the window. StaysOnTop and both colours go in through
// both, with equal values, so no test here depends on which of the two the form shows.
void fill(TsettingsForm& form, const CurrentDisplay& d, const std::string& settingsFile) {
    model::UserData data;
    data.paths.userSettingsFile = settingsFile;
    model::UserSettings& stored = data.settings;
    stored.UsersName = d.UsersName;
    stored.AutoMinimise = d.AutoMinimise;
    stored.StaysOnTop = d.StaysOnTop;
    stored.ButtonColour = d.RegularButtonColor;
    stored.ButtonHoverColour = d.HotButtonColor;
    stored.ButtonHeight = d.ButtonHeight;
    stored.ButtonWidth = d.ButtonWidth;
    stored.PanelGradients = d.GradientFill;
    stored.PanelLabelOnSide = d.VerticalCategoryCaptions;
    stored.ButtonIcons = d.ShowButtonIcons;
    stored.ShowLauncherHotkey = d.ShowLauncherHotkey;
    form.fillControls(data,
                      {d.StaysOnTop, d.RegularButtonColor, d.HotButtonColor, d.GrantedHotkey});
}

// The options not given keep the defaults of the struct: check boxes off, colours 0, no hotkey.
CurrentDisplay display(std::string name, int height, int width) {
    CurrentDisplay shown;
    shown.UsersName = std::move(name);
    shown.ButtonHeight = height;
    shown.ButtonWidth = width;
    return shown;
}

// Every option other than in `d`: a fill after which setting `d` changes every control.
CurrentDisplay otherThan(const CurrentDisplay& d) {
    // GrantedHotkey stays as copied, since the user has no control to change it.
    CurrentDisplay other = d;
    other.UsersName = d.UsersName + "x";
    other.AutoMinimise = !d.AutoMinimise;
    other.StaysOnTop = !d.StaysOnTop;
    // Navy, unless the row already has navy; the two sizes below work the same way. A row with
    // height 100 is first filled as 40, one with height 40 as 41.
    other.RegularButtonColor =
        d.RegularButtonColor == model::clNavy ? model::clWhite : model::clNavy;
    other.HotButtonColor = d.HotButtonColor == model::clNavy ? model::clWhite : model::clNavy;
    other.ButtonHeight = d.ButtonHeight == 40 ? 41 : 40;
    other.ButtonWidth = d.ButtonWidth == 180 ? 181 : 180;
    other.GradientFill = !d.GradientFill;
    other.VerticalCategoryCaptions = !d.VerticalCategoryCaptions;
    other.ShowButtonIcons = !d.ShowButtonIcons;
    other.ShowLauncherHotkey = d.ShowLauncherHotkey == "Ctrl+F1" ? "Ctrl+F2" : "Ctrl+F1";
    return other;
}

// The user sets every control to the options in `d`.
void chooseAsUser(TsettingsForm& form, const CurrentDisplay& d) {
    // Works on the form's own widgets, whose change signals come only when a value really differs;
    // that is why the test fills the form from otherThan() first. Mind the crossing: CheckBox2 is
    // AutoMinimise and CheckBox1 is StaysOnTop.
    form.Edit1->setText(QString::fromStdString(d.UsersName));
    form.CheckBox2->setChecked(d.AutoMinimise);
    form.CheckBox1->setChecked(d.StaysOnTop);
    form.ColorBox1->setSelected(d.RegularButtonColor);
    form.ColorBox3->setSelected(d.HotButtonColor);
    // A slider limits the value to its range, so a row asking for 100 leaves 80 here, and 80 is
    // what the file then gets.
    form.TrackBar1->setValue(d.ButtonHeight);
    form.TrackBar2->setValue(d.ButtonWidth);
    form.CheckBox3->setChecked(d.GradientFill);
    form.CheckBox4->setChecked(d.VerticalCategoryCaptions);
    form.CheckBox5->setChecked(d.ShowButtonIcons);
    form.Hotkey->setStoredText(d.ShowLauncherHotkey);
}

// Each test gets its own folder, recorder of dialogs and form. The form is declared last, so it is
// destroyed first, while the folder and the recorder still exist.
class SettingsFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so nothing is written to a
        // folder that could not be made.
        ASSERT_TRUE(folder.isValid());
        file = fs::path(folder.path().toStdString()) / "UserSettings.ini";
        target = file.string();
        // isVisible() of a child is true only while its window is shown, so the form must be up
        // before a test asks about its controls.
        form.show();
    }

    // Looks through all descendants for both the object name and the type, so a control that keeps
    // its name but changes its class is reported as not found. A function that returns a value
    // can't use ASSERT, hence EXPECT.
    template <typename T> T* control(const char* name) {
        T* found = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void pressOk() { control<QToolButton>("SpeedButton2")->click(); }

    test::ScriptedDialogs dialogs;
    QTemporaryDir folder;
    fs::path file;
    std::string target; // the file the form is filled to write
    TsettingsForm form;
};

// `display` is what the user chooses in the open dialog, not what the dialog is filled with;
// `after` is the whole file, byte for byte.
struct WriteCase {
    const char* name;
    std::optional<std::string> before; // nothing: no file yet
    CurrentDisplay display;
    std::string after;
};

// Each case fills the form with options that all differ from the row, sets the row as a user
// would, presses OK and compares the whole file. With every control changed, every key has to be
// written.
TEST_F(SettingsFormTest, OkWritesEveryKeyAndCloses) {
    // Height 100 is above the slider's range and is written as 80. 0x00FFFFFF has a name and
    // becomes clWhite; 0x00D9FFFF has none and is written in hex as $00D9FFFF.
    const CurrentDisplay plain{" Bob ", true, false, 0x00FFFFFF, 0x00D9FFFF,       100,
                               150,     true, false, true,       "Ctrl+Alt+Space", {}};
    const CurrentDisplay noName{"",  false, true, model::clNone, 0x00FF0000, 30,
                                250, false, true, false,         "",         {}};
    // A colour with a high byte set keeps it on the way through: 0xFF00000F must come out as
    // clBtnFace.
    const CurrentDisplay ann{"Ann", false, false, 0xFF00000F, 0x00C0DCC0, 55,
                             200,   true,  true,  true,       "Meta+F9",  {}};
    // Between them the cases fix how lines are matched and placed. Section and key names match in
    // any letter case and with blanks around the equals sign; a matched line is rewritten where it
    // stands, in the form's spelling. Missing keys follow the last line of the section, in the
    // form's order. "Button Height=1" under [Other] must survive, although the same key is written
    // in the user's section.
    const WriteCase cases[] = {
        {"new user's file: every line rewritten in place", NewUserSettings, plain,
         "[User Settings]\r\n"
         "Users Name=\" Bob \"\r\n" // in quotes, which keep its blanks when it is read
         "Tarvik always stays on top=NO\r\n"
         "Auto minimise After App Launch=YES\r\n"
         "Button Colour=clWhite\r\n"
         "Button Hover Colour=$00D9FFFF\r\n"
         "Button Height=80\r\n"
         "Button Width=150\r\n"
         "Panel Gradients=YES\r\n"
         "Panel Label on side=NO\r\n"
         "Button Icons=YES\r\n"
         "Show Launcher Hotkey=Ctrl+Alt+Space\r\n"},
        {"no file: created with the keys in order", std::nullopt, noName,
         "[User Settings]\r\n"
         "Users Name=\r\n"
         "Tarvik always stays on top=YES\r\n"
         "Auto minimise After App Launch=NO\r\n"
         "Button Colour=clNone\r\n"
         "Button Hover Colour=clBlue\r\n"
         "Button Height=30\r\n"
         "Button Width=250\r\n"
         "Panel Gradients=NO\r\n"
         "Panel Label on side=YES\r\n"
         "Button Icons=NO\r\n"
         "Show Launcher Hotkey=\r\n"},
        {"other sections and unknown keys kept",
         "[Other]\r\nButton Height=1\r\n[user settings]\r\nBUTTON HEIGHT = 55\r\nMy Key=7\r\n", ann,
         "[Other]\r\nButton Height=1\r\n[user settings]\r\nButton Height=55\r\nMy Key=7\r\n"
         "Users Name=Ann\r\n"
         "Tarvik always stays on top=NO\r\n"
         "Auto minimise After App Launch=NO\r\n"
         "Button Colour=clBtnFace\r\n"
         "Button Hover Colour=clMoneyGreen\r\n"
         "Button Width=200\r\n"
         "Panel Gradients=YES\r\n"
         "Panel Label on side=YES\r\n"
         "Button Icons=YES\r\n"
         "Show Launcher Hotkey=Meta+F9\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its file behind, and the case without `before` must start with
        // none. Removing a file that isn't there is no error.
        fs::remove(file);
        if (c.before)
            writeBytes(file, *c.before);
        // OK in the previous case closed the form.
        form.show();
        // The form is reused, so an Accepted left over from the previous case would satisfy the
        // check below even if this OK did nothing.
        form.setResult(QDialog::Rejected);
        fill(form, otherThan(c.display), target);
        chooseAsUser(form, c.display);
        pressOk();
        EXPECT_EQ(readBytes(file), c.after);
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_FALSE(form.isVisible());
    }
    // Checked once after the loop: none of the cases may have shown a message.
    EXPECT_TRUE(dialogs.messages.empty());
}

// The same user changed an option on another machine while this dialog was open: OK writes
// the options changed here and keeps that one.
TEST_F(SettingsFormTest, AnOptionChangedElsewhereSinceTheFillStays) {
    writeBytes(file, NewUserSettings);
    form.show();
    // The row leaves ShowButtonIcons off while the file says YES. The last check on the text
    // expects YES still, so a control the user has not touched must not overwrite a line that is
    // there.
    CurrentDisplay loaded = display("", 40, 180);
    loaded.StaysOnTop = false;
    fill(form, loaded, target);
    // The other machine's change: the file now says 250 while the form still shows 180. Only the
    // height is moved afterwards, so OK must write 60 and leave 250 alone.
    ASSERT_TRUE(model::WriteProfileValue(file, "User Settings", "Button Width", "250"));
    form.TrackBar1->setValue(60);
    pressOk();
    const std::string written = readBytes(file);
    EXPECT_NE(written.find("Button Height=60\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Button Width=250\r\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Button Icons=YES\r\n"), std::string::npos) << written;
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// Where the desktop decides the combination, what it granted is shown beside the field;
// elsewhere nothing is.
TEST_F(SettingsFormTest, WhatTheDesktopGrantedIsShownBesideTheField) {
    form.show();
    auto* granted = control<QLabel>("HotkeyGranted");
    // The last two values are the stored combination and the granted one. They differ on purpose:
    // the label must show Meta+F9 while the field keeps Ctrl+Alt+Space, so a grant never replaces
    // what the user asked for.
    fill(form, {"Zoe", true, true, 0, 0, 45, 175, false, true, false, "Ctrl+Alt+Space", "Meta+F9"},
         target);
    EXPECT_TRUE(granted->isVisible());
    EXPECT_EQ(granted->toolTip(), "Desktop: Meta+F9");
    EXPECT_EQ(granted->text(), "Desktop: Meta+F9");
    EXPECT_EQ(control<HotkeyEdit>("HotkeyEdit")->storedText(), "Ctrl+Alt+Space");
    EXPECT_TRUE(form.rect().contains(granted->geometry()));
    // The same row without a grant, on the form that has just shown one: a refill has to hide the
    // label again, not merely leave it hidden from the start.
    fill(form, {"Zoe", true, true, 0, 0, 45, 175, false, true, false, "Ctrl+Alt+Space", {}},
         target);
    EXPECT_FALSE(granted->isVisible());
}

TEST_F(SettingsFormTest, ControlsShowTheCurrentDisplay) {
    // Covers a colour the box has a name for and one it hasn't: 0x00F0FBFF shows as Cream,
    // 0x00123456 as Custom... The sizes 45 and 175 lie inside the sliders' ranges, so they must
    // appear unchanged.
    fill(form,
         {"Zoe", true, true, 0x00F0FBFF, 0x00123456, 45, 175, false, true, false, "Shift+F11", {}},
         target);
    EXPECT_EQ(control<QLineEdit>("Edit1")->text(), "Zoe");
    EXPECT_TRUE(control<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("CheckBox2")->isChecked());
    EXPECT_EQ(control<widgets::ColorBox>("ColorBox1")->currentText(), "Cream");
    EXPECT_EQ(control<widgets::ColorBox>("ColorBox3")->currentText(), "Custom...");
    EXPECT_EQ(control<QSlider>("TrackBar1")->value(), 45);
    EXPECT_EQ(control<QSlider>("TrackBar2")->value(), 175);
    EXPECT_FALSE(control<QCheckBox>("CheckBox3")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("CheckBox4")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("CheckBox5")->isChecked());
    EXPECT_EQ(control<HotkeyEdit>("HotkeyEdit")->keySequence(), QKeySequence("Shift+F11"));
}

// The field holds one combination as typed; the next one replaces it, and Backspace or the
// clear button leave none, which OK writes as an empty value.
TEST_F(SettingsFormTest, HotkeyFieldTakesOneTypedCombination) {
    struct Step {
        const char* name;
        // Called with the field filled with Ctrl+Alt+Space and focused.
        std::function<void(HotkeyEdit&)> act;
        const char* written; // the key's line in the file after OK
    };
    // The first step types nothing. The file has no hotkey line at the start, so OK must add the
    // combination shown even though the user left it alone.
    const Step steps[] = {
        {"as shown", [](HotkeyEdit&) {}, "Show Launcher Hotkey=Ctrl+Alt+Space"},
        {"typed",
         [](HotkeyEdit& e) {
             QTest::keyClick(&e, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
         },
         "Show Launcher Hotkey=Ctrl+Shift+F5"},
        {"a second combination replaces the first",
         [](HotkeyEdit& e) {
             // Two separate combinations: only Meta+L may remain, not a sequence of K and L.
             QTest::keyClick(&e, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
             QTest::keyClick(&e, Qt::Key_L, Qt::MetaModifier);
         },
         "Show Launcher Hotkey=Meta+L"},
        {"Backspace clears",
         [](HotkeyEdit& e) {
             // Something is typed first, so that Backspace has to remove a fresh combination and
             // not only the one from the fill.
             QTest::keyClick(&e, Qt::Key_K, Qt::ControlModifier);
             QTest::keyClick(&e, Qt::Key_Backspace);
         },
         "Show Launcher Hotkey="},
        {"the clear button clears",
         [](HotkeyEdit& e) {
             QTest::keyClick(&e, Qt::Key_K, Qt::ControlModifier);
             // Calls the field's clear() directly rather than clicking the button.
             e.clear();
         },
         "Show Launcher Hotkey="},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Each step starts again from a file without the hotkey, so a line written by the step
        // before can't satisfy the check.
        writeBytes(file, NewUserSettings);
        form.show();
        CurrentDisplay shown = display("Bob", 40, 180);
        shown.ShowLauncherHotkey = "Ctrl+Alt+Space";
        fill(form, shown, target);
        auto* edit = control<HotkeyEdit>("HotkeyEdit");
        edit->setFocus();
        step.act(*edit);
        pressOk();
        const std::string written = readBytes(file);
        // The line end is part of the search: "Show Launcher Hotkey=" alone would also be found in
        // front of a combination, and the two clearing steps would pass without clearing.
        EXPECT_NE(written.find(std::string(step.written) + "\r\n"), std::string::npos) << written;
        // The designed keys are written as before, the hotkey after them.
        EXPECT_EQ(written.find("Show Launcher Hotkey"), written.rfind("Show Launcher Hotkey"));
        // The key was not in the file, so it must follow Button Icons, the last line that was.
        EXPECT_NE(written.find("Button Icons=YES\r\nShow Launcher Hotkey="), std::string::npos);
    }
}

// Plain Escape and Return in the field answer the dialog, as anywhere in it.
TEST_F(SettingsFormTest, EscapeAndReturnInTheHotkeyFieldAnswerTheDialog) {
    const struct {
        Qt::Key key;
        QDialog::DialogCode result;
    } cases[] = {{Qt::Key_Escape, QDialog::Rejected}, {Qt::Key_Return, QDialog::Accepted}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        writeBytes(file, NewUserSettings);
        form.show();
        // Starts from the opposite result, so the expected one can only come from the key press.
        form.setResult(c.result == QDialog::Accepted ? QDialog::Rejected : QDialog::Accepted);
        CurrentDisplay shown = display("Bob", 40, 180);
        shown.ShowLauncherHotkey = "Ctrl+Alt+Space";
        fill(form, shown, target);
        auto* edit = control<HotkeyEdit>("HotkeyEdit");
        edit->setFocus();
        // Sent to the field, not to the form: the field has to let the key through to the dialog.
        QTest::keyClick(edit, c.key);
        EXPECT_EQ(form.result(), c.result);
        EXPECT_FALSE(form.isVisible());
        // The key must not be taken as a new combination either.
        EXPECT_EQ(edit->keySequence(), QKeySequence("Ctrl+Alt+Space"));
    }
}

TEST_F(SettingsFormTest, TrackBarsKeepToTheirRangesInStepsOfFive) {
    struct Case {
        int given, shown;
    };
    QSlider* height = control<QSlider>("TrackBar1");
    QSlider* width = control<QSlider>("TrackBar2");
    // Heights are limited to 30..80 and widths, always 120 more, to 150..250: 100 gives 80 and
    // 220, 29 gives 30 and 150, -5 gives 30 and 150. 63 stays 63 and its width 183, so a filled
    // value is not rounded to a multiple of five; the step applies to keys only.
    for (auto [given, shown] : {Case{100, 80}, Case{29, 30}, Case{-5, 30}, Case{63, 63}}) {
        SCOPED_TRACE(given);
        fill(form, display("", given, given + 120), target);
        EXPECT_EQ(height->value(), shown);
        EXPECT_EQ(width->value(), std::clamp(given + 120, 150, 250));
    }
    // One slider at its lower end and one at its upper: the same key moves the height from 30 to
    // 35 and must leave the width at 250.
    fill(form, display("", 30, 250), target);
    QTest::keyClick(height, Qt::Key_Right);
    QTest::keyClick(width, Qt::Key_Right);
    EXPECT_EQ(height->value(), 35);
    EXPECT_EQ(width->value(), 250);
}

// The desktop's font may draw a caption wider than the designed one; the sliders then start
// after it, together, instead of covering its end.
TEST_F(SettingsFormTest, TrackBarsLeaveTheirCaptionsWhole) {
    for (const auto& [name, caption] :
         {std::pair{"TrackBar1", "Button Height"}, std::pair{"TrackBar2", "Button Width"}}) {
        SCOPED_TRACE(caption);
        const QSlider* slider = control<QSlider>(name);
        // The caption is found by its text, so a change of wording in the form must be made here
        // too.
        const QLabel* label = nullptr;
        for (const QLabel* candidate : form.findChildren<QLabel*>())
            if (candidate->text() == QLatin1String(caption))
                label = candidate;
        ASSERT_NE(label, nullptr);
        // Where the drawn text ends in the font in use, which need not be where the label's own
        // rectangle ends.
        const int textEnd = label->x() + label->fontMetrics().horizontalAdvance(label->text());
        EXPECT_LT(textEnd, slider->x());
        // The label showing a slider's value is named after it, for example TrackBar1Value.
        const QLabel* value = control<QLabel>((std::string(name) + "Value").c_str());
        // QRect::right() is the last column inside the rectangle, so the value must start beyond
        // it to stay clear of the slider.
        EXPECT_GT(value->x(), slider->geometry().right());
        EXPECT_LE(value->geometry().right(), form.width());
    }
    // Both sliders must start at the same x even if only one caption needs the room.
    EXPECT_EQ(control<QSlider>("TrackBar1")->geometry().left(),
              control<QSlider>("TrackBar2")->geometry().left());
}

// The header's credit names the licence, whole: every line inside its label, the label
// below the emblem and within the header.
TEST_F(SettingsFormTest, CreditNamesTheLicenceUnclipped) {
    const QLabel* credit = control<QLabel>("Credit");
    ASSERT_NE(credit, nullptr);
    EXPECT_TRUE(credit->text().contains(QLatin1String("GNU GPL v3 or later")))
        << credit->text().toStdString();
    const QStringList lines = credit->text().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        // Measured line by line, since a single line wider than the label would be cut off.
        EXPECT_LE(credit->fontMetrics().horizontalAdvance(line), credit->width());
    }
    EXPECT_LE(credit->fontMetrics().height() * lines.size(), credit->height());
    // The two positions can be compared because both widgets have the same parent, which the last
    // check makes sure of.
    EXPECT_GE(credit->y(), form.Image1->geometry().bottom());
    // A child's geometry is relative to its parent, as is the parent's own rect().
    EXPECT_TRUE(credit->parentWidget()->rect().contains(credit->geometry()));
    EXPECT_EQ(credit->parentWidget(), form.Image1->parentWidget()); // the header
}

TEST_F(SettingsFormTest, PastedLineBreakCannotAddLinesToTheFile) {
    writeBytes(file, NewUserSettings);
    fill(form, display("", 40, 180), target);
    // Puts the text in at the cursor, as a paste does. Everything from the line break on must be
    // gone: the name is written as Bob, with the next key directly after it, and 999 appears
    // nowhere.
    control<QLineEdit>("Edit1")->insert("Bob\r\nButton Height=999");
    pressOk();
    const std::string written = readBytes(file);
    EXPECT_NE(written.find("Users Name=Bob\r\nTarvik always"), std::string::npos) << written;
    EXPECT_EQ(written.find("999"), std::string::npos) << written;
}

TEST_F(SettingsFormTest, FailedWriteShowsTheErrorAndStaysOpen) {
    // Each case brings a target path, a step that makes it unwritable and one that makes it
    // writable again.
    const auto cases = test::unwritableFileCases(folder.path().toStdString(), "UserSettings.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        // The form is filled with the target of the case, not with the fixture's own file.
        target = c.target.string();
        dialogs.messages.clear();
        form.show();
        form.setResult(QDialog::Rejected);
        fill(form, display("Bob", 40, 180), target);
        pressOk();
        // Fatal, because the next lines index the first message. Exactly one: a failed OK must not
        // report twice.
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, test::RecordedMessage::Error);
        EXPECT_EQ(dialogs.messages[0].text,
                  "Unable to write to " + QString::fromStdString(c.target.string()));
        EXPECT_TRUE(form.isVisible());
        EXPECT_NE(form.result(), QDialog::Accepted);
        // The failed attempt must not have left a file at the target.
        EXPECT_FALSE(fs::is_regular_file(c.target));
        // The user mends the cause and presses OK again.
        c.mend();
        // There is no new fill in between: the form must still hold the name and the path after
        // the failure.
        pressOk();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_NE(readBytes(c.target).find("Users Name=Bob\r\n"), std::string::npos);
    }
}

TEST_F(SettingsFormTest, CancelWritesNothing) {
    struct Case {
        const char* name;
        std::function<void(TsettingsForm&)> cancel;
    };
    const Case cases[] = {
        {"cross button",
         [](TsettingsForm& f) {
             // The cross is looked up in the form passed in, because these lambdas capture nothing
             // and can't use control().
             f.findChild<QToolButton*>(QStringLiteral("SpeedButton3"))->click();
         }},
        {"Escape key", [](TsettingsForm& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(file, NewUserSettings);
        form.show();
        // Accepted beforehand, so that Rejected has to come from this cancel.
        form.setResult(QDialog::Accepted);
        // These values differ from the file, so writing what the controls show would be seen in
        // the byte comparison at the end.
        fill(form, {"Changed", true, true, 0, 0, 80, 250, false, false, false, "F8", {}}, target);
        c.cancel(form);
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(readBytes(file), NewUserSettings);
    }
}

} // namespace
} // namespace tarvik
