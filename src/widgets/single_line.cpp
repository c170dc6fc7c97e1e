// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/single_line.h"

#include <QLineEdit>
#include <algorithm>

namespace tarvik::widgets {

// Cuts an edit box's text at its first CR, LF or NUL on every change; the setText() this makes
// re-enters the handler with nothing left to cut.
void keepToOneLine(QLineEdit& edit) {
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, [&edit](const QString& text) {
        const auto end = std::find_if(text.begin(), text.end(), [](QChar c) {
            return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.isNull();
        });
        if (end != text.end())
            edit.setText(text.left(end - text.begin()));
    });
}

} // namespace tarvik::widgets
