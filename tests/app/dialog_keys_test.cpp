// SPDX-License-Identifier: GPL-3.0-or-later
// The windows answer the keyboard as desktop dialogs do: Enter accepts, Escape cancels,
// Enter on a focused button presses that button, Tab goes in reading order, and Manage
// Buttons opens, removes and switches pages from the keyboard.

#include "app/data_location_select_form.h"
#include "manage/add_edit_buttons_form.h"
#include "manage/add_edit_category_form.h"
#include "manage/manage_my_data_form.h"
#include "settings/settings_form.h"
#include "support/fake_platform.h"
#include "support/scripted_dialogs.h"
#include "support/user_data.h"
#include "widgets/picture_button.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tarvik {
namespace {

// Builds real dialogs, gives one widget the focus, sends key events through QTest and judges the
// result by signals, focus and geometry. keyedDialogs() pairs each dialog with its first input and
// its two closing buttons, so one table of keys or one Tab walk can run over all four. The slider
// test instead searches the settings form's labels by position and text. ManageKeysTest builds on
// the same fixture: it fills the Manage Buttons window with two rows per list, and the scripted
// dialogs log the editors and questions that the keys bring up. Focus needs an active window, so
// dialogs are shown and activated before any key is sent.
struct KeyedDialog {
    const char* name;
    std::unique_ptr<QDialog> dialog;
    QWidget* firstInput;
    QAbstractButton* ok;
    QAbstractButton* cancel;
};

// Each block takes the raw pointer p before moving d into the entry. The move hands over ownership
// but leaves the dialog where it is on the heap, so p and the widget pointers read through it stay
// valid, also when the vector grows, for as long as the entry lives.
std::vector<KeyedDialog> keyedDialogs() {
    std::vector<KeyedDialog> list;
    {
        auto d = std::make_unique<TsettingsForm>();
        auto* p = d.get();
        list.push_back({"settings", std::move(d), p->Edit1, p->SpeedButton2, p->SpeedButton3});
    }
    {
        auto d = std::make_unique<TAddEditCategoryForm>();
        auto* p = d.get();
        list.push_back(
            {"category editor", std::move(d), p->Edit2, p->SpeedButton2, p->SpeedButton3});
    }
    {
        auto d = std::make_unique<TAddEditButtonsForm>();
        auto* p = d.get();
        list.push_back({"button editor", std::move(d), p->Edit1, p->SpeedButton8, p->SpeedButton9});
    }
    {
        auto d = std::make_unique<TDataLocationSelectForm>();
        auto* p = d.get();
        list.push_back({"data location", std::move(d), p->Edit2, p->SpeedButton2, p->SpeedButton3});
    }
    return list;
}

// hasFocus() is true only inside the active window, so the wait for activation must come before
// setFocus(). The ASSERT macros need a void function, and a failure returns from this helper
// alone, not from the test that called it.
void focusOn(QDialog& dialog, QWidget* widget) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    widget->setFocus();
    ASSERT_TRUE(widget->hasFocus());
}

class DialogKeysTest : public ::testing::Test {
protected:
    test::ScriptedDialogs script;
    test::FakePlatform fake;
};

TEST_F(DialogKeysTest, EnterAcceptsEscapeCancelsEnterOnCancelCancels) {
    struct KeyCase {
        const char* what;
        Qt::Key key;
        bool focusOnCancel;
        bool okPressed;
    };
    // okPressed also fixes the Cancel count, since exactly one of the two buttons must be clicked.
    // In the last row the same Return key as in the first has to press Cancel, because the focus
    // is on it.
    const KeyCase keys[] = {
        {"Enter in the first box", Qt::Key_Return, false, true},
        {"keypad Enter", Qt::Key_Enter, false, true},
        {"Escape", Qt::Key_Escape, false, false},
        {"Enter on the focused Cancel", Qt::Key_Return, true, false},
    };
    for (const KeyCase& k : keys) {
        // The list is built afresh for each key, so a dialog closed by one key is never reused for
        // the next: 4 keys by 4 dialogs give 16 separate dialogs. The temporary vector lives until
        // the inner loop ends.
        for (KeyedDialog& d : keyedDialogs()) {
            SCOPED_TRACE(std::string(d.name) + ": " + k.what);
            // The spies must exist before the key is sent, or the click would go uncounted.
            // Counting both buttons also catches a key that clicks twice or clicks both.
            QSignalSpy ok(d.ok, &QAbstractButton::clicked);
            QSignalSpy cancel(d.cancel, &QAbstractButton::clicked);
            focusOn(*d.dialog, k.focusOnCancel ? d.cancel : d.firstInput);
            // Qt reports the keypad's Enter as Key_Enter with KeypadModifier and the main one as
            // Key_Return, so the event is built the way a keyboard would deliver it.
            const Qt::KeyboardModifiers modifiers =
                k.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
            QTest::keyClick(QApplication::focusWidget(), k.key, modifiers);
            EXPECT_EQ(ok.count(), k.okPressed ? 1 : 0);
            EXPECT_EQ(cancel.count(), k.okPressed ? 0 : 1);
        }
    }
}

// Each Tab moves to the right on the same line, or down to a later line. The button editor
// keeps its own designed order (category, name, default icon, target).
TEST_F(DialogKeysTest, TabFollowsTheReadingOrder) {
    for (KeyedDialog& d : keyedDialogs()) {
        // name is a const char*, so the literal is wrapped in std::string to compare characters
        // and not addresses.
        if (d.name == std::string("button editor"))
            continue;
        SCOPED_TRACE(d.name);
        focusOn(*d.dialog, d.firstInput);
        QWidget* previous = d.firstInput;
        int steps = 0;
        // The limit of 30 steps ends the walk when Tab circles without meeting Cancel; the check
        // after the loop then reports it.
        while (previous != d.cancel && steps++ < 30) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* next = QApplication::focusWidget();
            ASSERT_NE(next, nullptr);
            // Widgets may sit in different parents, so both rectangles are mapped to the dialog
            // before they are compared.
            const QRect a(previous->mapTo(d.dialog.get(), QPoint()), previous->size());
            const QRect b(next->mapTo(d.dialog.get(), QPoint()), next->size());
            // Two widgets share a line when their vertical spans overlap. With a from 10 to 29, a
            // next widget at top 15 is on the same line and must lie further right; one at top 40
            // is on a later line and passes because 40 > 10, wherever its left edge is.
            const bool sameLine = b.top() < a.bottom() && a.top() < b.bottom();
            EXPECT_TRUE(sameLine ? b.left() > a.left() : b.top() > a.top())
                << previous->objectName().toStdString() << " then "
                << next->objectName().toStdString();
            previous = next;
        }
        EXPECT_EQ(previous, d.cancel) << "Tab never reached Cancel";
    }
}

TEST_F(DialogKeysTest, EverySliderShowsItsValue) {
    TsettingsForm settings;
    settings.show();
    for (QSlider* slider : {settings.TrackBar1, settings.TrackBar2}) {
        SCOPED_TRACE(slider->objectName().toStdString());
        // setValue() clamps to the slider's maximum, so this relies on a range of at least 15;
        // otherwise the label would show the clamped number and not this one.
        const int value = slider->minimum() + 15;
        slider->setValue(value);
        bool shown = false;
        for (QLabel* label : settings.findChildren<QLabel*>()) {
            const QRect place(label->mapTo(&settings, QPoint()), label->size());
            const QRect track(slider->mapTo(&settings, QPoint()), slider->size());
            // The track is widened by 4 pixels to the left and 60 to the right, and the label must
            // touch that area but not the track itself. For a track from x 100 to 299, a label
            // starting at 305 counts, one at 290 overlaps the track and one at 370 is too far
            // away. The height is not widened, so the label must also be level with the slider.
            if (label->isVisible() && label->text() == QString::number(value) &&
                place.intersects(track.adjusted(-4, 0, 60, 0)) && !place.intersects(track))
                shown = true;
        }
        EXPECT_TRUE(shown) << "no label beside the slider shows " << value;
    }
}

class ManageKeysTest : public DialogKeysTest {
protected:
    // Row 1 is "Games" in both lists, which the tests use as the selection. A failed ASSERT in
    // SetUp keeps the test body from running.
    void SetUp() override {
        manage.fillFrom(test::userDataOf({"Tools", "Games"}, {"Tools", "Games"}, {"Edit", "Play"},
                                         {"edit.exe", "play.exe"}, {"0", "0"}));
        manage.show();
        manage.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&manage));
    }
    // The key goes straight to the given widget, so callers first switch to the page that holds
    // it.
    void press(QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        focus->setFocus();
        QTest::keyClick(focus, key, modifiers);
    }
    TManageMyDataForm manage;
};

TEST_F(ManageKeysTest, EnterModifiesAndDeleteRemovesTheSelection) {
    struct PageCase {
        int page;
        QAbstractItemView* view;
        QString editor, question;
    };
    const PageCase pages[] = {
        {1, manage.grid, "TAddEditButtonsForm", "Are you sure you wish to remove this button?"},
        {0, manage.CategoriesList, "TAddEditCategoryForm",
         "Are you sure you wish to remove this category and all the buttons linked to it?"},
    };
    for (const PageCase& p : pages) {
        SCOPED_TRACE(p.editor.toStdString());
        // Both pages share one script, so its logs are emptied to make the counts below belong to
        // this page alone.
        script.modalsShown.clear();
        script.messages.clear();
        manage.PageControl1->setCurrentIndex(p.page);
        p.view->setCurrentIndex(p.view->model()->index(1, 0));
        press(p.view, Qt::Key_Return);
        EXPECT_EQ(script.modalsShown, std::vector<QString>{p.editor});
        press(p.view, Qt::Key_Delete);
        // The size is asserted first because the lines below index the first message.
        ASSERT_EQ(script.messages.size(), 1u);
        EXPECT_EQ(script.messages[0].text, p.question);
        // With Yes not the default, a further Enter on the question would not delete anything.
        EXPECT_FALSE(script.messages[0].yesIsDefault);
    }
    EXPECT_EQ(manage.grid->item(1, 0)->text(), "Games") << "No keeps the row";
    EXPECT_EQ(manage.CategoriesList->count(), 2) << "No keeps the category";
}

TEST_F(ManageKeysTest, ControlTabAndPageKeysSwitchPages) {
    struct PageCase {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Qt delivers Shift+Tab as Key_Backtab, so the backward case names that key and still carries
    // both modifiers.
    const PageCase cases[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
        {"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier},
    };
    // Every key is tried from both pages, which covers wrapping too: a step forward from page 1
    // comes round to 0, and a step back from page 0 comes round to 1.
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.what);
        manage.PageControl1->setCurrentIndex(1);
        press(manage.grid, c.key, c.modifiers);
        EXPECT_EQ(manage.PageControl1->currentIndex(), 0);
        manage.PageControl1->setCurrentIndex(0);
        press(manage.CategoriesList, c.key, c.modifiers);
        EXPECT_EQ(manage.PageControl1->currentIndex(), 1);
    }
}

} // namespace
} // namespace tarvik
