// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/hotkey_field.h"

#include "platform/bytes.h"
#include "widgets/form_look.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace tarvik {
namespace {

// Edits a single key combination and converts it to and from the stored text. event() sees a key
// press first and lets isPlain pick the ones left to the dialog; the rest go on to keyPressEvent,
// which clears the entry or cuts what the base class recorded down to one combination.
// addHotkeyField puts the field beside its label.
bool isPlain(const QKeyEvent& key, std::initializer_list<int> codes) {
    // The keypad flag is let through because the keypad's Enter carries it.
    if (key.modifiers() & ~Qt::KeypadModifier)
        return false;
    for (const int code : codes)
        if (key.key() == code)
            return true;
    return false;
}

} // namespace

HotkeyEdit::HotkeyEdit(QWidget* parent) : QKeySequenceEdit(parent) {
    setClearButtonEnabled(true);
}

void HotkeyEdit::setStoredText(const std::string& text) {
    // PortableText keeps the stored form independent of the user's language; storedText writes the
    // same form back.
    setKeySequence(
        QKeySequence::fromString(platform::fromBytes(text).trimmed(), QKeySequence::PortableText));
}

std::string HotkeyEdit::storedText() const {
    return platform::toBytes(keySequence().toString(QKeySequence::PortableText));
}

// The base class takes every key, Tab included, as part of a combination.
bool HotkeyEdit::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isPlain(*key, {Qt::Key_Tab, Qt::Key_Backtab}))
            return QWidget::event(event);
        if (isPlain(*key, {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})) {
            event->ignore(); // on to the dialog
            return false;
        }
    }
    return QKeySequenceEdit::event(event);
}

// One combination is the whole entry: the next key starts a new one.
void HotkeyEdit::keyPressEvent(QKeyEvent* event) {
    if (isPlain(*event, {Qt::Key_Backspace, Qt::Key_Delete})) {
        clear();
        return;
    }
    QKeySequenceEdit::keyPressEvent(event);
    const QKeySequence typed = keySequence();
    if (typed.count() == 0)
        return;
    // Only the first combination is kept. The empty sequence goes in between so that the second
    // call is a change even when the field already held exactly this combination.
    setKeySequence(QKeySequence());
    setKeySequence(QKeySequence(typed[0]));
}

HotkeyEdit* addHotkeyField(QWidget& dialog, int top) {
    auto* label = new QLabel(HotkeyEdit::tr("Show Launcher Hotkey"), &dialog);
    label->setFont(widgets::tahoma(11, true));
    widgets::setTextColour(*label);
    label->move(10, top + 5);
    label->adjustSize();
    auto* edit = new HotkeyEdit(&dialog);
    edit->setObjectName(QStringLiteral("HotkeyEdit"));
    // The field starts right of the label as drawn, so the label must have its font and adjusted
    // size by now.
    edit->setGeometry(label->geometry().right() + 12, top, 200, 24);
    if (auto* line = edit->findChild<QLineEdit*>())
        widgets::setInputColours(*line);
    label->setBuddy(edit);
    edit->setAccessibleName(label->text());
    return edit;
}

} // namespace tarvik
