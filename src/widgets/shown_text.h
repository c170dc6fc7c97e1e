// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt lays out a text it shows at tens of bytes a character, so a name of megabytes from a
// data file would take gigabytes on the screen. What is shown of a text stops at a length
// no screen shows whole on one line; the text itself is kept and saved as it is.

#include <QString>
#include <QStringView>
#include <string_view>

class QLineEdit;

namespace tarvik::widgets {

// More characters than the widest screen holds on one line, narrowest letters included.
inline constexpr qsizetype MaxShownLength = 2000;

// The part of the text that is shown: at most its first MaxShownLength characters, never
// half a character.
QStringView shownPart(const QString& text);

// The shown part, with an ellipsis where the text goes on.
QString shownText(const QString& text);
// The same for stored bytes, read as every stored text is (platform::fromBytes).
QString shownBytes(std::string_view bytes);

// The first `units` UTF-16 units of platform::fromBytes(bytes), without turning all of a
// long text into one.
QString textHead(std::string_view bytes, qsizetype units);

// Stored bytes put into an edit box, which holds only its first maxLength() characters.
void showInBox(QLineEdit& box, std::string_view bytes);
// Whether the box still holds what showInBox put there: then the bytes stand for its text.
bool holdsAsShown(const QLineEdit& box, std::string_view bytes);

} // namespace tarvik::widgets
