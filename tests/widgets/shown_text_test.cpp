// SPDX-License-Identifier: GPL-3.0-or-later
// What is shown of a stored text: the same characters as the whole text read from its bytes,
// however long it is and whatever its encoding.

#include "widgets/shown_text.h"

#include "platform/bytes.h"
#include "support/long_text.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <string>

namespace tarvik::widgets {
namespace {

using test::sameText;

std::string repeated(const std::string& part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += part;
    return text;
}

struct BytesCase {
    const char* name;
    std::string bytes;
};

// Long enough that their head alone is read, and around that length.
std::vector<BytesCase> storedTexts() {
    const std::size_t boxLength = QLineEdit().maxLength();
    const std::size_t headBytes = 3 * (boxLength + 1);
    return {
        {"short", "Calc"},
        {"empty", ""},
        {"ASCII", repeated("Text Editor ", 20000)},
        {"two-byte UTF-8", repeated("\xC3\xA9", 100000)},
        {"three-byte UTF-8", repeated("\xE2\x82\xAC", 100000)},
        {"four-byte UTF-8, pairs cut at odd lengths", repeated("\xF0\x9F\x98\x80", 100000)},
        // Valid UTF-8 up to a byte far past the head: the whole reads in the ANSI code page.
        {"ANSI byte at the end", repeated("\xC3\xA9", 100000) + "\xE9"},
        {"exactly the head's bytes", std::string(headBytes, 'h')},
        {"one byte past the head", std::string(headBytes, 'h') + "\xE9"},
    };
}

TEST(ShownText, TheHeadOfStoredBytesIsTheHeadOfTheirWholeText) {
    const qsizetype box = QLineEdit().maxLength();
    for (const BytesCase& c : storedTexts()) {
        SCOPED_TRACE(c.name);
        const QString whole = platform::fromBytes(c.bytes);
        for (const qsizetype units : {qsizetype{1}, MaxShownLength, MaxShownLength + 1, box}) {
            SCOPED_TRACE(units);
            EXPECT_TRUE(sameText(textHead(c.bytes, units), whole.left(units)));
        }
        EXPECT_TRUE(sameText(shownBytes(c.bytes), shownText(whole)));
    }
}

TEST(ShownText, ALongTextIsCutWithAnEllipsisAndNeverInsideACharacter) {
    const QString ellipsis(QChar(0x2026));
    const QString fits(MaxShownLength, QLatin1Char('f'));
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString pairAtTheCut = QString(MaxShownLength - 1, QLatin1Char('p')) + pair;
    const struct {
        const char* name;
        QString text, shown;
    } cases[] = {
        {"fits", fits, fits},
        {"one too long", fits + QLatin1Char('x'), fits + ellipsis},
        {"megabytes", QString(4'000'000, QLatin1Char('m')),
         QString(MaxShownLength, QLatin1Char('m')) + ellipsis},
        {"a pair across the cut stays out whole", pairAtTheCut + QLatin1Char('x'),
         pairAtTheCut.chopped(2) + ellipsis},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(sameText(shownText(c.text), c.shown));
    }
}

// An edit box holds only its first maxLength() characters: untouched, those stand for the
// whole stored text; any edit makes the box's text the one to keep.
TEST(ShownText, AnEditBoxStandsForTheBytesItWasGivenUntilEdited) {
    for (const BytesCase& c : storedTexts()) {
        SCOPED_TRACE(c.name);
        QLineEdit box;
        showInBox(box, c.bytes);
        EXPECT_TRUE(sameText(box.text(), platform::fromBytes(c.bytes).left(box.maxLength())));
        EXPECT_TRUE(holdsAsShown(box, c.bytes));
        box.home(false);
        box.del();
        EXPECT_EQ(holdsAsShown(box, c.bytes), c.bytes.empty());
    }
}

} // namespace
} // namespace tarvik::widgets
