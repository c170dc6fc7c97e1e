// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/shown_text.h"

#include "model/files/text.h"
#include "platform/bytes.h"

#include <QLineEdit>

namespace tarvik::widgets {

QStringView shownPart(const QString& text) {
    if (text.size() <= MaxShownLength)
        return text;
    return QStringView(text).first(MaxShownLength -
                                   (text.at(MaxShownLength - 1).isHighSurrogate() ? 1 : 0));
}

QString shownText(const QString& text) {
    const QStringView part = shownPart(text);
    return part.size() == text.size() ? text : part.toString() + QChar(0x2026);
}

QString shownBytes(std::string_view bytes) {
    // One unit more than is shown tells whether the text goes on.
    return shownText(textHead(bytes, MaxShownLength + 1));
}

// Every character takes at most three bytes per UTF-16 unit, in UTF-8 and in the ANSI code
// pages alike; a character the cut splits lies past the units wanted.
QString textHead(std::string_view bytes, qsizetype units) {
    const std::size_t enough = 3 * (static_cast<std::size_t>(units) + 1);
    if (bytes.size() <= enough)
        return platform::fromBytes(bytes).left(units);
    // How the bytes read is decided by all of them, as platform::fromBytes decides it.
    const std::string_view head = bytes.substr(0, enough);
    const std::string text = model::IsUtf8(bytes) ? std::string(head) : model::Utf8FromAnsi(head);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).left(units);
}

void showInBox(QLineEdit& box, std::string_view bytes) {
    box.setText(textHead(bytes, box.maxLength()));
}

bool holdsAsShown(const QLineEdit& box, std::string_view bytes) {
    return box.text() == textHead(bytes, box.maxLength());
}

} // namespace tarvik::widgets
