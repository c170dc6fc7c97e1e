#pragma once
// A key combination that reaches the program wherever the keyboard focus is.

#include <QKeySequence>
#include <QObject>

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

signals:
    // The combination was pressed; holding it down does not repeat this.
    void activated();
};

} // namespace tarvik::platform
