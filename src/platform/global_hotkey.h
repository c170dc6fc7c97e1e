// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A key combination that reaches the program wherever the keyboard focus is.

#include <QKeySequence>
#include <QObject>
#include <QString>

class QWidget;

namespace tarvik::platform {

enum class HotkeyResult {
    Registered,  // the combination now reaches the program; also when none was asked for
    Taken,       // another program holds it
    Unusable,    // this keyboard or system cannot give the combination
    Unsupported, // the desktop offers no combinations for the whole screen
};

class GlobalHotkey : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Releases the combination held so far, then claims the first one of the sequence;
    // an empty sequence claims none. Lock keys (Caps Lock, Num Lock) do not matter.
    virtual HotkeyResult setKey(const QKeySequence& key) = 0;
    // After the window was raised and asked for the keyboard: tells the window manager,
    // where it needs telling, that the request comes from the user's last press, so that
    // it is not refused as a window stealing the keyboard.
    virtual void activatedByPress(QWidget& window) { Q_UNUSED(window); }
    // Whether the window has the keyboard as the window system sees it now; the
    // toolkit's own view follows a moment later, and a press changes it for that moment.
    virtual bool hasKeyboard(const QWidget& window) const;

    // Where the desktop decides which combination the program gets: the one it granted,
    // in the desktop's own words; empty where the one asked for holds, or none is granted
    // yet.
    virtual QString granted() const { return {}; }

signals:
    // The combination was pressed; holding it down does not repeat this.
    void activated();
    void grantedChanged();
};

} // namespace tarvik::platform
