// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings dialog's field for the key combination that shows the launcher: one
// combination, typed; the clear button, Backspace or Delete leave none. Plain Tab, Return
// and Escape keep their meaning in the dialog.

#include <QKeySequenceEdit>
#include <string>

namespace tarvik {

class HotkeyEdit final : public QKeySequenceEdit {
    Q_OBJECT
public:
    explicit HotkeyEdit(QWidget* parent = nullptr);

    // The combination as UserSettings.ini holds it ("Ctrl+Alt+Space"); empty for none.
    void setStoredText(const std::string& text);
    std::string storedText() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The field and its label below the designed controls, at the given top.
HotkeyEdit* addHotkeyField(QWidget& dialog, int top);

} // namespace tarvik
