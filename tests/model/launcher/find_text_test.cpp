// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/launcher/find_text.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace tarvik::model {

// Searches captions for typed text and checks the place found, given as a start and a length in
// the caption. This printer makes a failed comparison readable; GoogleTest finds it through the
// namespace of its argument, so it must stay outside the unnamed namespace.
void PrintTo(const FoundText& found, std::ostream* out) {
    *out << "at " << found.start << ", " << found.length << " long";
}

namespace {

TEST(FindText, CaseAndAccentsDoNotCountAndThePlaceCoversTheCaptionsLetters) {
    struct Case {
        const char* name;
        // Char32_t text holds one code point per element, so places count code points and not
        // bytes.
        std::u32string_view caption;
        std::u32string_view typed;
        std::optional<FoundText> found;
    };
    // A place covers what the caption holds, which may be longer than the typed text: "cafe"
    // matches five code points when the accent is a separate one, and "e b" starts at 3 and spans
    // e, accent, blank and b. Typed text that is empty or just an accent finds nothing. The sharp
    // s is not expanded to ss.
    const Case cases[] = {
        {"start of caption", U"Firefox", U"fire", FoundText{0, 4}},
        {"inside, other case", U" Text Editor", U"EDIT", FoundText{6, 4}},
        {"first of two places", U"abcabc", U"bc", FoundText{1, 2}},
        {"whole caption", U"Mail", U"mail", FoundText{0, 4}},
        {"blank inside the typed text", U"Visual Studio Code", U"l st", FoundText{5, 4}},
        {"accent in the caption", U"Caf\u00e9 Menu", U"cafe", FoundText{0, 4}},
        {"accent typed", U"Cafe", U"CAF\u00c9", FoundText{0, 4}},
        {"stroke letters", U"\u0141\u00f3d\u017a maps", U"lodz", FoundText{0, 4}},
        {"capital with accent", U"\u00c5ngstr\u00f6m", U"angstrom", FoundText{0, 8}},
        {"decomposed accent taken in", U"cafe\u0301 bar", U"cafe", FoundText{0, 5}},
        {"decomposed accent skipped", U"cafe\u0301 bar", U"e b", FoundText{3, 4}},
        {"Cyrillic capitals", U"\u041f\u043e\u0447\u0442\u0430", U"\u043f\u043e\u0447",
         FoundText{0, 3}},
        {"Greek capitals", U"\u0394\u0395\u039b\u03a4\u0391", U"\u03b4\u03b5\u03bb",
         FoundText{0, 3}},
        {"sharp s stays itself", U"Stra\u00dfe", U"strasse", std::nullopt},
        {"no match", U"Firefox", U"fox!", std::nullopt},
        {"typed longer than caption", U"Fox", U"Foxes", std::nullopt},
        {"empty typed text", U"Firefox", U"", std::nullopt},
        {"accent only typed", U"cafe\u0301", U"\u0301", std::nullopt},
        {"empty caption", U"", U"a", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindInCaption(c.caption, c.typed), c.found);
    }
}

} // namespace
} // namespace tarvik::model
