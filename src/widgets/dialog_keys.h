// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys of a desktop dialog for windows whose OK and Cancel are picture buttons: Enter
// presses the focused button, or OK when no button has the focus; Escape presses Cancel.

class QAbstractButton;
class QDialog;

namespace tarvik::widgets {

void answerKeys(QDialog& dialog, QAbstractButton& ok, QAbstractButton& cancel);

} // namespace tarvik::widgets
